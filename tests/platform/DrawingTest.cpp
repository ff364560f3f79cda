// Drawing into the backing store, read back pixel by pixel.
#include "DvTest.h"
#include "ProbeView.h"

#include <Bitmap.h>
#include <Window.h>

#include <gtest/gtest.h>

using dvtest::Pixel;
using dvtest::ToString;

namespace {

// Draws into the backing store of a shown window and compares single pixels, read in view
// coordinates with Pixel() or in window coordinates with WindowPixel(). The fixture gives each
// test a new white view with coordinates 0 to 82. Marked() lists the positions in one row or
// column that are not white, and Range() builds the list expected. Pixels are read straight after
// a drawing call, but a redraw asked for with Invalidate() is counted only after ProcessEvents().
constexpr rgb_color kWhite{255, 255, 255, 255};
constexpr rgb_color kBlack{0, 0, 0, 255};
constexpr rgb_color kRed{0xcc, 0, 0, 255};

// One shown window with one 83 x 83 view at (10, 10), drawn white.
class DrawingTest : public ::testing::Test {
protected:
	void SetUp() override
	{
		window =
		    new BWindow(BRect(100, 100, 202, 202), "drawing", B_TITLED_WINDOW, B_NOT_RESIZABLE);
		view = new ProbeView(BRect(10, 10, 92, 92));
		window->AddChild(view);
		window->Show();
		dvtest::ProcessEvents();
	}
	void TearDown() override
	{
		window->Lock();
		window->Quit();
		dvtest::ProcessEvents();
	}

	// The pixels of one row or column of the view that are not white.
	std::vector<int> Marked(bool column, int fixed, int from, int to)
	{
		// Filled in ascending order with both ends included, so the result compares equal to a
		// Range() whichever way the line was drawn.
		std::vector<int> out;
		for (int i = from; i <= to; i++) {
			const BPoint p =
			    column ? BPoint(float(fixed), float(i)) : BPoint(float(i), float(fixed));
			if (Pixel(view, p) != kWhite)
				out.push_back(i);
		}
		return out;
	}

	BWindow* window;
	ProbeView* view;
};

// Both ends are included: Range(25, 37) has 13 entries. It is empty when a is greater than b.
std::vector<int> Range(int a, int b)
{
	std::vector<int> r;
	for (int i = a; i <= b; i++)
		r.push_back(i);
	return r;
}

TEST_F(DrawingTest, ShowingTheWindowDrawsEachViewOnceOverItsViewColour)
{
	EXPECT_EQ(view->draws, 1);
	EXPECT_EQ(ToString(Pixel(view, BPoint(0, 0))), ToString(kWhite));
	// The window outside the view is white too.
	EXPECT_EQ(ToString(dvtest::WindowPixel(window, 2, 2)), ToString(kWhite));
	view->Invalidate();
	dvtest::ProcessEvents();
	EXPECT_EQ(view->draws, 2);
}

TEST_F(DrawingTest, OnePixelLinesSetExactlyTheirPixelsWithBothEnds)
{
	struct Row {
		const char* name;
		BPoint from, to;
		bool column; // a vertical line: read a column
		int fixed;
		std::vector<int> expected;
	};
	const Row rows[] = {
	    {"vertical, upwards", BPoint(41, 37), BPoint(41, 25), true, 41, Range(25, 37)},
	    {"vertical, downwards", BPoint(41, 45), BPoint(41, 67), true, 41, Range(45, 67)},
	    {"horizontal", BPoint(45, 41), BPoint(67, 41), false, 41, Range(45, 67)},
	    {"single point", BPoint(5, 5), BPoint(5, 5), false, 5, {5}},
	};
	for (const Row& row : rows) {
		SCOPED_TRACE(row.name);
		// Wipes the previous row's line with the low colour, white here; otherwise Marked() would
		// find it as well.
		view->FillRect(view->Bounds(), B_SOLID_LOW);
		view->SetPenSize(1);
		view->SetHighColor(kBlack);
		view->StrokeLine(row.from, row.to, B_SOLID_HIGH);
		EXPECT_EQ(Marked(row.column, row.fixed, 0, 82), row.expected);
		// Not antialiased: every set pixel has the full colour, and the
		// neighbouring row or column is untouched.
		for (int i : row.expected) {
			const BPoint p = row.column ? BPoint(float(row.fixed), float(i))
			                            : BPoint(float(i), float(row.fixed));
			EXPECT_EQ(ToString(Pixel(view, p)), ToString(kBlack)) << i;
		}
		// For the line in column 41 these two checks read columns 42 and 40.
		EXPECT_TRUE(Marked(row.column, row.fixed + 1, 0, 82).empty());
		EXPECT_TRUE(Marked(row.column, row.fixed - 1, 0, 82).empty());
	}
}

TEST_F(DrawingTest, PenSizeTwoDrawsTwoPixelsWideInTheHighColour)
{
	view->SetPenSize(2);
	view->SetHighColor(0, 0, 0xff);
	view->StrokeLine(BPoint(41, 30), BPoint(41, 60));
	EXPECT_EQ(view->PenSize(), 2);
	int wide = 0;
	// Which two columns a pen of width 2 covers is left open; the scan takes 5 columns on either
	// side of 41 and checks only their number and colour.
	for (int x = 36; x <= 46; x++)
		if (Pixel(view, BPoint(float(x), 45)) != kWhite) {
			EXPECT_EQ(ToString(Pixel(view, BPoint(float(x), 45))), "0,0,255") << x;
			wide++;
		}
	EXPECT_EQ(wide, 2);
}

TEST_F(DrawingTest, TheOriginShiftsDrawingButNotBoundsOrPointer)
{
	view->SetOrigin(BPoint(41, 41));
	EXPECT_EQ(view->Bounds(), BRect(0, 0, 82, 82));
	view->SetHighColor(kRed);
	view->StrokeLine(BPoint(0, -4), BPoint(0, -16)); // the hour finger at 12
	// The origin is added to the line's ends: 41 - 4 = 37 and 41 - 16 = 25.
	EXPECT_EQ(Marked(true, 41, 0, 82), Range(25, 37));
	EXPECT_EQ(ToString(Pixel(view, BPoint(41, 30))), ToString(kRed));

	dvtest::Press(view, BPoint(5, 6));
	dvtest::Release(view, BPoint(5, 6));
	const auto downs = view->Take("down");
	ASSERT_EQ(downs.size(), 1u);
	// Were the origin applied to the pointer, this would be (-36, -35).
	EXPECT_EQ(downs[0].where, BPoint(5, 6));
	EXPECT_EQ(view->ConvertToScreen(BPoint(0, 0)), BPoint(110, 110));
}

TEST_F(DrawingTest, DrawingIsClippedToTheView)
{
	view->SetHighColor(kBlack);
	// Runs past both sides of the view. In the window the view covers columns 10 to 92, and view
	// row 41 is window row 51.
	view->StrokeLine(BPoint(-20, 41), BPoint(120, 41));
	EXPECT_EQ(ToString(dvtest::WindowPixel(window, 9, 51)), ToString(kWhite));
	EXPECT_EQ(ToString(dvtest::WindowPixel(window, 10, 51)), ToString(kBlack));
	EXPECT_EQ(ToString(dvtest::WindowPixel(window, 92, 51)), ToString(kBlack));
	EXPECT_EQ(ToString(dvtest::WindowPixel(window, 93, 51)), ToString(kWhite));
}

TEST_F(DrawingTest, BitmapsDrawAtTheirCornerAndNewOnesAreWhite)
{
	// At (-10, -10) this 84 x 84 bitmap reaches view coordinate 83 - 10 = 73, so (74, 74) keeps
	// the black fill.
	BBitmap blank(BRect(0, 0, 83, 83), B_CMAP8);
	BBitmap picture(BRect(0, 0, 3, 1), B_RGB32);
	ASSERT_EQ(picture.InitCheck(), B_OK);
	// Paint the 4 x 2 picture green, one pixel blue.
	auto* bits = static_cast<uint32*>(picture.Bits());
	for (int i = 0; i < 8; i++)
		bits[i] = 0xff008800;
	// Rows are 4 pixels long, so index 5 is 1 * 4 + 1.
	bits[5] = 0xff0000ff; // (1, 1)

	view->FillRect(view->Bounds()); // black
	view->DrawBitmap(&blank, BPoint(-10, -10));
	EXPECT_EQ(ToString(Pixel(view, BPoint(0, 0))), ToString(kWhite));
	EXPECT_EQ(ToString(Pixel(view, BPoint(73, 73))), ToString(kWhite));
	EXPECT_EQ(ToString(Pixel(view, BPoint(74, 74))), ToString(kBlack));

	view->SetOrigin(BPoint(41, 41));
	// The corner follows the origin: 41 - 41 = 0, the top left of the view.
	view->DrawBitmap(&picture, BPoint(-41, -41));
	EXPECT_EQ(ToString(Pixel(view, BPoint(0, 0))), "0,136,0");
	EXPECT_EQ(ToString(Pixel(view, BPoint(3, 1))), "0,136,0");
	EXPECT_EQ(ToString(Pixel(view, BPoint(1, 1))), "0,0,255");
	// Just right of the 4 pixels of the picture, where the blank bitmap still shows.
	EXPECT_EQ(ToString(Pixel(view, BPoint(4, 0))), ToString(kWhite));
}

TEST(DrawingOutsideAWindow, DoesNothing)
{
	// Never added to a window, so its drawing has nowhere to go; each call must return without
	// effect.
	ProbeView loose(BRect(0, 0, 10, 10));
	BBitmap bitmap(BRect(0, 0, 9, 9), B_RGB32);
	loose.SetHighColor(kBlack);
	loose.StrokeLine(BPoint(0, 0), BPoint(10, 10));
	loose.DrawBitmap(&bitmap, BPoint(0, 0));
	loose.FillRect(loose.Bounds());
	loose.Invalidate();
	EXPECT_EQ(loose.HighColor(), kBlack); // the state is kept all the same
	EXPECT_EQ(loose.draws, 0);
}

} // namespace
