// Lines against a reference rasteriser written here from the rules in
// View.h: every device pixel of the window is compared, at the pixel ratio
// the program runs at (LINE_RATIO; the build makes one program per ratio).
#include "DvTest.h"
#include "ProbeView.h"

#include <Window.h>

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#ifndef LINE_SUITE
#define LINE_SUITE Lines
#endif
#ifndef LINE_RATIO
#define LINE_RATIO 1.0
#endif

namespace {

using Pixels = std::set<std::pair<int64, int64>>; // device (x, y)

constexpr double kRatio = LINE_RATIO;
// The view lies at (10, 10) of the window, 83 units square, with its
// drawing origin moved to its middle: drawing (0, 0) is window (51, 51).
constexpr double kOrigin = 51;
constexpr double kViewLeft = 10, kViewEnd = 93; // window units, the end excluded

int64 FloorDiv(int64 a, int64 b) // b > 0
{
	const int64 q = a / b;
	return q * b > a ? q - 1 : q;
}

// The Bresenham path between two device pixels: one pixel per whole step
// along the longer axis, on the other axis the whole number nearest the
// exact line, the lower one when two are as near.
Pixels Path(int64 x0, int64 y0, int64 x1, int64 y1)
{
	const bool steep = std::llabs(y1 - y0) > std::llabs(x1 - x0);
	if (steep) {
		std::swap(x0, y0);
		std::swap(x1, y1);
	}
	if (x1 < x0) {
		std::swap(x0, x1);
		std::swap(y0, y1);
	}
	const int64 dx = x1 - x0, dy = y1 - y0;
	Pixels out;
	for (int64 x = x0; x <= x1; x++) {
		int64 y = y0;
		if (dx != 0) {
			// The exact line's y times dx, and the two whole numbers around it.
			const int64 exact = y0 * dx + (x - x0) * dy;
			const int64 below = FloorDiv(exact, dx);
			y = exact - below * dx > (below + 1) * dx - exact ? below + 1 : below;
		}
		out.insert(steep ? std::make_pair(y, x) : std::make_pair(x, y));
	}
	return out;
}

// The device pixel a drawing coordinate names.
int64 Named(double drawing)
{
	return int64(std::floor((kOrigin + drawing + 0.5) * kRatio));
}

// The first and last device pixel whose middle lies in the view.
int64 ClipFirst()
{
	return int64(std::ceil(kViewLeft * kRatio - 0.5));
}
int64 ClipLast()
{
	return int64(std::ceil(kViewEnd * kRatio - 0.5)) - 1;
}

// What StrokeLine must set: the pen square stamped at every pixel of the
// path, reaching n / 2 pixels left and up, clipped to the view.
Pixels Expected(BPoint from, BPoint to, float penSize)
{
	const int64 n =
	    std::max<int64>(1, int64(std::floor(double(std::max(penSize, 1.0f)) * kRatio + 0.5)));
	Pixels out;
	for (const auto& [px, py] : Path(Named(from.x), Named(from.y), Named(to.x), Named(to.y))) {
		const int64 left = px - n / 2, top = py - n / 2;
		for (int64 y = std::max(top, ClipFirst()); y < top + n && y <= ClipLast(); y++)
			for (int64 x = std::max(left, ClipFirst()); x < left + n && x <= ClipLast(); x++)
				out.insert({x, y});
	}
	return out;
}

std::string Describe(const Pixels& pixels)
{
	std::ostringstream s;
	int shown = 0;
	for (const auto& [x, y] : pixels) {
		if (shown++ == 12) {
			s << " ... (" << pixels.size() << " in all)";
			break;
		}
		s << " (" << x << ", " << y << ")";
	}
	return s.str();
}

// One shown window with one view, its origin in the middle.
class LINE_SUITE : public ::testing::Test {
protected:
	void SetUp() override
	{
		window = new BWindow(BRect(100, 100, 202, 202), "lines", B_TITLED_WINDOW, B_NOT_RESIZABLE);
		view = new ProbeView(BRect(10, 10, 92, 92));
		window->AddChild(view);
		window->Show();
		dvtest::ProcessEvents();
		view->SetOrigin(BPoint(41, 41));
		ASSERT_EQ(dvtest::Snapshot(window).devicePixelRatio(), kRatio);
		// What the view reports is the store's ratio.
		ASSERT_EQ(view->DevicePixelRatio(), float(kRatio));
	}
	void TearDown() override
	{
		window->Lock();
		window->Quit();
		dvtest::ProcessEvents();
	}

	void Clear()
	{
		view->SetHighColor(255, 255, 255);
		view->FillRect(BRect(-41, -41, 41, 41));
		view->SetHighColor(0, 0, 0);
	}

	// Every device pixel of the window that is not white.
	Pixels Inked()
	{
		const QImage store = dvtest::Snapshot(window);
		Pixels out;
		for (int y = 0; y < store.height(); y++)
			for (int x = 0; x < store.width(); x++)
				if (store.pixel(x, y) != 0xffffffffu)
					out.insert({x, y});
		return out;
	}

	void ExpectPixels(const Pixels& expected)
	{
		const Pixels inked = Inked();
		Pixels missing, extra;
		for (const auto& p : expected)
			if (!inked.count(p))
				missing.insert(p);
		for (const auto& p : inked)
			if (!expected.count(p))
				extra.insert(p);
		EXPECT_TRUE(missing.empty()) << "missing:" << Describe(missing);
		EXPECT_TRUE(extra.empty()) << "extra:" << Describe(extra);
	}

	BWindow* window;
	ProbeView* view;
};

struct LineRow {
	const char* name;
	BPoint from, to;
	float pen;
};

TEST_F(LINE_SUITE, SetExactlyTheBresenhamPixelsOfThePenSquareEitherWay)
{
	const LineRow rows[] = {
	    {"the clock's finger at position 7", {2.677f, -2.973f}, {17.397f, -19.322f}, 1},
	    {"the clock's finger at position 5", {2.0f, -3.464f}, {13.0f, -22.517f}, 1},
	    {"shallow, rising to the right", {-30, 5}, {30, -2}, 1},
	    {"steep, leaning left", {3, -35}, {-4, 33}, 1},
	    {"a tie between two rows takes the upper", {0, 0}, {4, 1}, 1},
	    {"a tie between two columns takes the left", {0, 0}, {1, 4}, 1},
	    {"diagonal", {-10, -10}, {10, 10}, 1},
	    {"halves of a unit round up", {0.5f, -0.5f}, {9.49f, 3.5f}, 1},
	    {"a whole line short of the next pixel", {-0.51f, 0.49f}, {20.49f, -7.51f}, 1},
	    {"out of the view at both ends", {-100, -60}, {100, 70}, 1},
	    {"one end far outside", {-5, 2}, {100000, 30000}, 1},
	    {"horizontal", {-20, 3}, {20, 3}, 1},
	    {"pen 0 is one pixel", {-12, 7}, {15, -4}, 0},
	    {"pen 2, slanted", {-20, 10}, {25, -12}, 2},
	    {"pen 2.5 rounds to 3", {-20, -10}, {25, 12}, 2.5f},
	    {"pen 3, steep", {5, -30}, {-6, 28}, 3},
	    {"a dot of pen 1", {4, 4}, {4, 4}, 1},
	    {"a dot of pen 3", {4, 4}, {4, 4}, 3},
	    {"pen 6 across the view's corner", {-45, -30}, {-30, -45}, 6},
	};
	for (const LineRow& row : rows) {
		for (bool reversed : {false, true}) {
			SCOPED_TRACE(std::string(row.name) + (reversed ? ", drawn backwards" : ""));
			Clear();
			view->SetPenSize(row.pen);
			view->StrokeLine(reversed ? row.to : row.from, reversed ? row.from : row.to);
			ExpectPixels(Expected(row.from, row.to, row.pen));
		}
	}
}

TEST_F(LINE_SUITE, OutlandishEndPointsAndPensStayInTheView)
{
	const float inf = std::numeric_limits<float>::infinity();
	const float nan = std::numeric_limits<float>::quiet_NaN();
	// What a row must draw: nothing, the same as a line of ordinary
	// numbers, or (where doubles cannot place the line exactly) anything
	// at all within the view.
	enum Look { kNothing, kLike, kInside };
	struct Row {
		const char* name;
		BPoint from, to;
		float pen;
		Look look;
		BPoint likeFrom, likeTo;
		float likePen;
	} rows[] = {
	    {"not a number", {nan, 0}, {10, 10}, 1, kNothing, {}, {}, 0},
	    {"infinite", {0, 0}, {inf, 0}, 1, kNothing, {}, {}, 0},
	    {"missing the view by far", {1e9f, -1e9f}, {2e9f, 1e9f}, 1, kNothing, {}, {}, 0},
	    {"far out on both sides", {-1e20f, 3}, {1e20f, 3}, 1, kLike, {-100, 3}, {100, 3}, 1},
	    {"far out up and down", {-7, -1e30f}, {-7, 1e30f}, 2, kLike, {-7, -100}, {-7, 100}, 2},
	    {"from end to end of the floats", {-3e38f, -3e38f}, {3e38f, 3e38f}, 1, kInside, {}, {}, 0},
	    {"a pen wider than the view", {-40, 30}, {40, -30}, 500, kLike, {0, 0}, {0, 0}, 500},
	    {"a pen wider than any screen", {-1e9f, 0}, {1e9f, 0}, 1e30f, kLike, {0, 0}, {0, 0}, 500},
	};
	for (const Row& row : rows) {
		SCOPED_TRACE(row.name);
		Clear();
		view->SetPenSize(row.pen);
		view->StrokeLine(row.from, row.to);
		if (row.look == kInside) {
			for (const auto& [x, y] : Inked())
				ASSERT_TRUE(x >= ClipFirst() && x <= ClipLast() && y >= ClipFirst() &&
				            y <= ClipLast())
				    << x << ", " << y;
		} else {
			ExpectPixels(row.look == kLike ? Expected(row.likeFrom, row.likeTo, row.likePen)
			                               : Pixels());
		}
	}
}

TEST_F(LINE_SUITE, PatternsRunFromTheDrawingOriginAndTranslucentColoursBlend)
{
	Clear();
	view->SetHighColor(0, 0, 0);
	view->SetLowColor(0xcc, 0, 0);
	view->StrokeLine(BPoint(-9, 1), BPoint(9, 1), B_MIXED_COLORS);
	// Row 1 of the mixed pattern is 0x55: odd units high, even ones low.
	for (int x = -9; x <= 9; x++)
		EXPECT_EQ(dvtest::ToString(dvtest::Pixel(view, BPoint(41.0f + float(x), 42))),
		          (x & 1) ? "0,0,0" : "204,0,0")
		    << x;
	ExpectPixels(Expected(BPoint(-9, 1), BPoint(9, 1), 1));

	Clear();
	view->SetHighColor(0, 0, 0, 128);
	view->StrokeLine(BPoint(-9, -1), BPoint(9, -1));
	EXPECT_EQ(dvtest::ToString(dvtest::Pixel(view, BPoint(41, 40))), "127,127,127");
	view->SetHighColor(0, 0, 0, 0);
	view->StrokeLine(BPoint(-9, 5), BPoint(9, 5));
	ExpectPixels(Expected(BPoint(-9, -1), BPoint(9, -1), 1));
}

} // namespace
