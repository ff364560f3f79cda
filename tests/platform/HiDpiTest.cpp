// A screen with two device pixels per unit (QT_SCALE_FACTOR=2): the
// backing store has twice the pixels, lines stay sharp, and view
// coordinates do not change.
#include "DvTest.h"
#include "ProbeView.h"

#include <Window.h>

#include <QImage>

#include <gtest/gtest.h>

namespace {

TEST(HiDpi, DrawsSharpAtTwiceTheResolutionInTheSameViewCoordinates)
{
	auto* window =
	    new BWindow(BRect(100, 100, 202, 202), "hidpi", B_TITLED_WINDOW, B_NOT_RESIZABLE);
	auto* view = new ProbeView(BRect(10, 10, 92, 92));
	// A view in no window draws nothing and counts one pixel per unit.
	EXPECT_EQ(view->DevicePixelRatio(), 1.0f);
	window->AddChild(view);
	window->Show();
	dvtest::ProcessEvents();

	const QImage store = dvtest::Snapshot(window);
	ASSERT_EQ(store.devicePixelRatio(), 2.0);
	EXPECT_EQ(store.width(), 206);
	EXPECT_EQ(view->Bounds(), BRect(0, 0, 82, 82));
	EXPECT_EQ(view->DevicePixelRatio(), 2.0f);

	view->SetOrigin(BPoint(41, 41));
	view->SetHighColor(0, 0, 0);
	view->SetPenSize(1);
	view->StrokeLine(BPoint(0, -4), BPoint(0, -16));
	// Unit column 51 of the window is device columns 102 and 103: both
	// fully black, their neighbours untouched (no half tones).
	for (int x = 100; x <= 105; x++) {
		const rgb_color c = dvtest::WindowPixel(window, x, 2 * 40);
		const bool inLine = x == 102 || x == 103;
		EXPECT_EQ(dvtest::ToString(c), inLine ? "0,0,0" : "255,255,255") << x;
	}
	EXPECT_EQ(dvtest::ToString(dvtest::Pixel(view, BPoint(41, 30))), "0,0,0");

	dvtest::Move(view, BPoint(-3, -3));
	view->Take();
	dvtest::Press(view, BPoint(5, 6));
	dvtest::Release(view, BPoint(5, 6));
	const auto downs = view->Take("down");
	ASSERT_EQ(downs.size(), 1u);
	EXPECT_EQ(downs[0].where, BPoint(5, 6));
	EXPECT_EQ(downs[0].mouse, BPoint(5, 6));
	EXPECT_EQ(view->ConvertToScreen(BPoint(0, 0)), BPoint(110, 110));

	window->Lock();
	window->Quit();
	dvtest::ProcessEvents();
}

} // namespace
