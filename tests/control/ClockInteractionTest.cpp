// The clock control under the pointer, through events injected into its
// window: grabbing and moving fingers, the am/pm menu, dragging the time
// out, and times dragged over and dropped onto it.
#include "ClockTest.h"

#include <MenuItem.h>
#include <Message.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr double kDegree = 3.14159265358979323846 / 180;
constexpr uint32 kTestCommand = 0x54455354; // the control's own message

// Where to point for dial position p: the middle of the step that maps to
// p, at `radius` from the centre (face-centred).
BPoint Dial(int p, double radius = 30)
{
	// Step p covers the 6 degrees that end at p * 6, so its middle lies 3 degrees short of that.
	// For p = 15 the angle is 87 degrees, and at radius 30 the point rounds to (30, -2). p = 0
	// gives -3 degrees, just left of the top.
	const double a = (p * 6 - 3) * kDegree;
	// Angles run clockwise from 12 o'clock and y grows downwards, hence sine for x and minus
	// cosine for y.
	return BPoint(float(std::round(radius * std::sin(a))),
	              float(std::round(-radius * std::cos(a))));
}

// A pixel on the line of a finger at dial position p (face-centred).
BPoint OnFinger(int p, double radius = 20)
{
	// No 3 degrees are taken off here: a finger lies on the border between two steps, not in the
	// middle of one. Position 15 at radius 20 is (20, 0), while Dial(15, 20) is (20, -1).
	const double a = p * 6 * kDegree;
	return BPoint(float(std::round(radius * std::sin(a))),
	              float(std::round(-radius * std::cos(a))));
}

// Times are compared as text so that a failed check prints both readably. The day comes first, so
// two times that differ only in the day do not pass as equal: 10:20:45 on day 0 is "0 10:20:45".
std::string Text(const CTime& t)
{
	char buf[32];
	std::snprintf(buf, sizeof buf, "%d %02d:%02d:%02d", int(t.Day()), int(t.Hour()),
	              int(t.Minute()), int(t.Second()));
	return buf;
}

// A window with one clock that counts the messages it gets, so that a
// message the control might send shows.
class CountingWindow : public BWindow {
public:
	CountingWindow()
	    : BWindow(BRect(100, 100, 202, 202), "clock test", B_TITLED_WINDOW, B_NOT_RESIZABLE)
	{
	}
	void MessageReceived(BMessage* message) override
	{
		// Counted, then still handed to BWindow, so that the window treats the message as it would
		// without the count.
		if (message->what == kTestCommand)
			sent++;
		BWindow::MessageReceived(message);
	}
	int sent = 0;
};

// Each test gets a fresh window holding one clock, and points at it in coordinates whose zero is
// the centre of the face: (0, -20) is 20 units above the centre. The tests read the control's
// state through TestClock's members and the result on screen through Pixel.
class ClockInteraction : public ::testing::Test {
protected:
	void SetUp() override
	{
		window = new CountingWindow;
		clock = new TestClock(BPoint(10, 10), new BMessage(kTestCommand));
		// From here on the window owns the clock; the fixture keeps bare pointers and deletes
		// neither.
		window->AddChild(clock);
		window->Show();
		dvtest::ProcessEvents();
		// The baseline for NewDrags, so that a test sees just the drag-outs started after its own
		// set-up.
		drags = dvtest::DragCount();
	}
	void TearDown() override
	{
		// Messages still queued are delivered first, so that a command sent late is counted before
		// the check below.
		dvtest::ProcessEvents();
		EXPECT_EQ(window->sent, 0) << "the control never sends its message";
		// Quit needs the window locked, and it destroys the window together with the clock, so
		// neither pointer may be used after it. That is why the count is checked before.
		window->Lock();
		window->Quit();
		dvtest::ProcessEvents();
	}

	// Pointer events at face-centred points.
	void Press(BPoint p, uint32 button = B_PRIMARY_MOUSE_BUTTON, uint32 mods = 0)
	{
		dvtest::Press(clock, ClockWindow::At(p), button, mods);
	}
	void Move(BPoint p) { dvtest::Move(clock, ClockWindow::At(p)); }
	void Release(BPoint p, uint32 button = B_PRIMARY_MOUSE_BUTTON)
	{
		dvtest::Release(clock, ClockWindow::At(p), button);
	}
	rgb_color Pixel(BPoint p) { return dvtest::Pixel(clock, ClockWindow::At(p)); }

	// Shows a time; the am/pm mode follows it.
	void ShowTime(const CTime& t)
	{
		clock->Show(t);
		// Reset after Show, so that whatever showing the time adds to the count is left out and a
		// test counts from zero.
		clock->set_time_calls = 0;
	}
	int NewDrags() { return dvtest::DragCount() - drags; }

	CountingWindow* window = nullptr;
	TestClock* clock = nullptr;
	int drags = 0;
};

TEST_F(ClockInteraction, APressGrabsTheFingerWithinReach)
{
	// At 10:20:45 a press at 23 is 3 positions from the minute finger: it is taken and jumps to 23
	// at once. A press at 24 is 4 away and takes nothing. At 2:50 the hour finger stands near 14
	// (2 * 5 + 50 / 12), so a press at 12 takes it; the time stays 2:50, since 12 / 5 is still
	// hour 2. Distances are plain differences: from 59 to 1 is 58, not 2.
	struct Row {
		const char* name;
		CTime time;
		// The mode the control should be in for `time`; it sets nothing, and the assertion in the
		// loop keeps the table consistent.
		bool pm;
		BPoint press;
		// 1 is the hour finger, 2 the minute finger, 3 the second finger.
		int16 finger; // 0 none
		CTime after;  // the time shown after the press
	} rows[] = {
	    {"minute within 3 positions", CTime(0, 10, 20, 45), false, Dial(23), 2,
	     CTime(0, 10, 23, 45)},
	    {"4 positions is out of reach", CTime(0, 10, 20, 45), false, Dial(24), 0,
	     CTime(0, 10, 20, 45)},
	    {"minute wins over the hour", CTime(0, 4, 20, 40), false, Dial(21), 2, CTime(0, 4, 21, 40)},
	    {"hour at 2:50 in am mode", CTime(0, 2, 50, 30), false, Dial(12), 1, CTime(0, 2, 50, 30)},
	    {"hour at 14:50 in pm mode", CTime(0, 14, 50, 30), true, Dial(12), 1, CTime(0, 14, 50, 30)},
	    {"second when neither other is near", CTime(0, 10, 20, 40), false, Dial(42), 3,
	     CTime(0, 10, 20, 42)},
	    // Fingers lying together: the press's distance from the centre
	    // chooses, so that each of them can be taken.
	    {"hour and second: the hour near the centre", CTime(0, 3, 0, 16), false, Dial(16, 12), 1,
	     CTime(0, 3, 0, 16)},
	    {"hour and second: the second further out", CTime(0, 3, 0, 16), false, Dial(16), 3,
	     CTime(0, 3, 0, 16)},
	    {"12:00:00, the hour", CTime(0, 12, 0, 0), true, {0, -10}, 1, CTime(0, 12, 0, 0)},
	    {"12:00:00, the minute", CTime(0, 12, 0, 0), true, {0, -24}, 2, CTime(0, 12, 0, 0)},
	    {"12:00:00, the second", CTime(0, 12, 0, 0), true, {0, -32}, 3, CTime(0, 12, 0, 0)},
	    {"1:05, the hour", CTime(0, 1, 5, 40), false, Dial(5, 12), 1, CTime(0, 1, 5, 40)},
	    {"1:05, the minute", CTime(0, 1, 5, 40), false, Dial(5), 2, CTime(0, 1, 5, 40)},
	    {"10:10:10, the minute", CTime(0, 10, 10, 10), false, Dial(10, 24), 2,
	     CTime(0, 10, 10, 10)},
	    {"10:10:10, the second", CTime(0, 10, 10, 10), false, Dial(10, 32), 3,
	     CTime(0, 10, 10, 10)},
	    {"hour up to 21 pixels", CTime(0, 3, 15, 40), false, {21, 0}, 1, CTime(0, 3, 15, 40)},
	    {"minute beyond", CTime(0, 3, 15, 40), false, {22, 0}, 2, CTime(0, 3, 15, 40)},
	    {"minute up to its tip", CTime(0, 0, 15, 15), false, {26, 0}, 2, CTime(0, 0, 15, 15)},
	    {"second beyond it", CTime(0, 0, 15, 15), false, {27, 0}, 3, CTime(0, 0, 15, 15)},
	    {"a finger alone is taken anywhere", CTime(0, 10, 20, 40), false, Dial(20, 6), 2,
	     CTime(0, 10, 20, 40)},
	    {"no wrap from minute 59 to 1", CTime(0, 10, 59, 30), false, Dial(1), 0,
	     CTime(0, 10, 59, 30)},
	    {"no wrap, but second 0 is near 1", CTime(0, 10, 59, 0), false, Dial(1), 3,
	     CTime(0, 10, 59, 1)},
	    {"(37, 0) is on the face", CTime(0, 1, 15, 40), false, {37, 0}, 2, CTime(0, 1, 15, 40)},
	    {"(38, 0) is not", CTime(0, 1, 15, 40), false, {38, 0}, 0, CTime(0, 1, 15, 40)},
	    {"(0, -37) is on the face", CTime(0, 6, 0, 30), false, {0, -37}, 2, CTime(0, 6, 0, 30)},
	    {"(36, 36): the face is a square",
	     CTime(0, 7, 23, 50),
	     false,
	     {36, 36},
	     2,
	     CTime(0, 7, 23, 50)},
	    {"(38, 38) is off it", CTime(0, 7, 23, 50), false, {38, 38}, 0, CTime(0, 7, 23, 50)},
	};
	for (const Row& row : rows) {
		SCOPED_TRACE(row.name);
		ASSERT_EQ(row.pm, row.time.Hour() > 11) << "the mode follows the time";
		ShowTime(row.time);
		Press(row.press);
		EXPECT_EQ(clock->dragged_finger, row.finger);
		EXPECT_EQ(Text(clock->time), Text(row.after));
		// A press that takes no finger prepares a drag-out of the time instead, even just off the
		// face, as at (38, 0). The two are exclusive: a grabbed finger must leave the drag-out
		// unarmed.
		EXPECT_EQ(clock->drag_armed, row.finger == 0);
		// The time before the press is kept for a grabbed finger, which may have to go back to it.
		// Without a grab the field is not looked at here.
		if (row.finger != 0) {
			EXPECT_EQ(Text(clock->saved_time), Text(row.time));
		}
		EXPECT_EQ(Pixel(BPoint(0, 0)), kWhite) << "redrawn";
		Release(row.press);
		EXPECT_EQ(clock->dragged_finger, 0);
		EXPECT_EQ(clock->set_time_calls, 1) << "every release calls SetTime";
		EXPECT_EQ(Text(clock->last_set), Text(row.after));
	}
}

// Five positions make an hour and the remainder is dropped: 59 / 5 gives 11 and 4 / 5 gives 0. In
// pm mode 12 is added, so the same positions give 23 and 12. The minutes and seconds stay as they
// were.
TEST_F(ClockInteraction, AHeldHourFingerFollowsThePointerInItsMode)
{
	struct Row {
		const char* name;
		bool pm;
		int position;
		int32 hour;
	} rows[] = {
	    {"59 in am", false, 59, 11}, {"59 in pm", true, 59, 23}, {"0 in am", false, 0, 0},
	    {"4 in am", false, 4, 0},    {"4 in pm", true, 4, 12},   {"5 in pm", true, 5, 13},
	    {"30 in am", false, 30, 6},
	};
	for (const Row& row : rows) {
		SCOPED_TRACE(row.name);
		// The hour finger stands at 15 in both modes, with the minute at 0 and the second at 40,
		// both far out of reach. The press at 15 can therefore take nothing but the hour.
		ShowTime(CTime(0, row.pm ? 15 : 3, 0, 40));
		Press(Dial(15));
		ASSERT_EQ(clock->dragged_finger, 1);
		Move(Dial(row.position));
		EXPECT_EQ(Text(clock->time), Text(CTime(0, row.hour, 0, 40)));
		Release(Dial(row.position));
		EXPECT_EQ(Text(clock->last_set), Text(CTime(0, row.hour, 0, 40)));
	}
}

TEST_F(ClockInteraction, OffTheFaceShowsTheTimeBeforeThePressAndBackResumes)
{
	ShowTime(CTime(0, 10, 20, 40));
	Press(Dial(20));
	ASSERT_EQ(clock->dragged_finger, 2);
	EXPECT_EQ(Pixel(OnFinger(20)), kBlue) << "the held finger";

	Move(Dial(25));
	EXPECT_EQ(Text(clock->time), Text(CTime(0, 10, 25, 40)));
	// The face ends 37 units from the centre, so at 60 the earlier time is shown again. The finger
	// stays held all the same, and the next move back onto the face sets it from the pointer, not
	// from where it was left.
	Move(BPoint(60, 0)); // outside the control too: the pointer is captured
	EXPECT_EQ(Text(clock->time), Text(CTime(0, 10, 20, 40)));
	EXPECT_EQ(clock->dragged_finger, 2);
	Move(Dial(30));
	EXPECT_EQ(Text(clock->time), Text(CTime(0, 10, 30, 40)));
	EXPECT_EQ(clock->set_time_calls, 0);

	// Released off the face, the press changes nothing.
	Move(BPoint(0, 39));
	// (0, 39) is off the face but still inside the control, so it is the edge of the face that
	// counts. SetTime is still called, with the time before the press and not the 30 last shown.
	Release(BPoint(0, 39));
	EXPECT_EQ(clock->set_time_calls, 1);
	EXPECT_EQ(Text(clock->last_set), Text(CTime(0, 10, 20, 40)));
	EXPECT_EQ(Pixel(OnFinger(20)), kBlack) << "released, the finger is plain again";
}

TEST_F(ClockInteraction, APlainClickCallsSetTimeWithTheTimeShown)
{
	ShowTime(CTime(0, 9, 0, 0));
	// At 9:00:00 the fingers stand at 45, 0 and 0, at least 15 positions from 30, so this click
	// grabs none.
	dvtest::Click(clock, ClockWindow::At(Dial(30)));
	EXPECT_EQ(clock->set_time_calls, 1);
	EXPECT_EQ(Text(clock->last_set), Text(CTime(0, 9, 0, 0)));
}

TEST_F(ClockInteraction, ThePopUpMenuSwitchesAmAndPm)
{
	struct Row {
		const char* name;
		CTime time;
		bool pm;
		uint32 button, mods;
		// Index 0 is "am" and 1 is "pm". Choosing the other half of the day moves the hour by 12
		// and keeps the rest: 9:30 becomes 21:30 and back.
		int answer; // item index, -1 none
		CTime after;
		bool pmAfter;
	} rows[] = {
	    {"pm with 9:30", CTime(0, 9, 30, 0), false, B_SECONDARY_MOUSE_BUTTON, 0, 1,
	     CTime(0, 21, 30, 0), true},
	    {"am with 21:30", CTime(0, 21, 30, 0), true, B_SECONDARY_MOUSE_BUTTON, 0, 0,
	     CTime(0, 9, 30, 0), false},
	    {"control-click opens it too", CTime(0, 9, 30, 0), false, B_PRIMARY_MOUSE_BUTTON,
	     B_CONTROL_KEY, 1, CTime(0, 21, 30, 0), true},
	    {"the marked item changes nothing", CTime(0, 9, 30, 0), false, B_SECONDARY_MOUSE_BUTTON, 0,
	     0, CTime(0, 9, 30, 0), false},
	    {"closed without a choice", CTime(0, 21, 30, 0), true, B_SECONDARY_MOUSE_BUTTON, 0, -1,
	     CTime(0, 21, 30, 0), true},
	};
	for (const Row& row : rows) {
		SCOPED_TRACE(row.name);
		ASSERT_EQ(row.pm, row.time.Hour() > 11) << "the mode follows the time";
		ShowTime(row.time);
		const int menus = dvtest::LastMenu().count;
		// The answer has to be lined up before the press, because the menu is opened and answered
		// while the press is handled.
		dvtest::AnswerNextMenu(row.answer);
		// On a finger, to show that the menu wins over grabbing.
		const BPoint at = Dial(row.time.Minute(), 20);
		Press(at, row.button, row.mods);

		const dvtest::MenuSeen seen = dvtest::LastMenu();
		EXPECT_EQ(seen.count, menus + 1);
		EXPECT_EQ(seen.where, clock->ConvertToScreen(ClockWindow::At(at)));
		// Both sizes are asserted, not just expected, because the lines below index into the
		// lists.
		ASSERT_EQ(seen.labels.size(), 2u);
		ASSERT_EQ(seen.marked.size(), 2u);
		EXPECT_EQ(seen.labels[0], "am");
		EXPECT_EQ(seen.labels[1], "pm");
		EXPECT_TRUE(seen.radio);
		// Compared with the mode before the choice; the marks after it are checked on the items
		// themselves further down.
		EXPECT_EQ(seen.marked[1], row.pm) << "the marks as the menu opened";

		EXPECT_EQ(Text(clock->time), Text(row.after));
		EXPECT_EQ(clock->is_pm, row.pmAfter);
		EXPECT_EQ(clock->pm_item->IsMarked(), row.pmAfter);
		EXPECT_EQ(clock->am_item->IsMarked(), !row.pmAfter);
		EXPECT_EQ(clock->dragged_finger, 0);
		EXPECT_EQ(clock->set_time_calls, 0) << "a menu choice calls no SetTime";

		// Closing the menu leaves no drag-out pending.
		EXPECT_FALSE(clock->drag_armed);
		// 20 units each way is well beyond the 10 that a pending drag-out allows, so one left
		// armed would start here.
		Move(at + BPoint(20, 20));
		EXPECT_EQ(NewDrags(), 0);
		Release(at + BPoint(20, 20), row.button);
	}
}

TEST_F(ClockInteraction, ADragOutStartsBeyondTenPixels)
{
	struct Row {
		const char* name;
		// The limit is a square, not a circle: (-10, -10) is about 14 units away and still inside,
		// while 11 along one axis is enough to leave it.
		BPoint by;
		bool starts;
	} rows[] = {
	    {"10 right is inside", {10, 0}, false}, {"10 up and 10 left is inside", {-10, -10}, false},
	    {"11 right starts it", {11, 0}, true},  {"11 down starts it", {0, 11}, true},
	    {"11 left starts it", {-11, 3}, true},
	};
	for (const Row& row : rows) {
		SCOPED_TRACE(row.name);
		ShowTime(CTime(0, 9, 5, 7));
		// Counted anew for each row, since NewDrags would add up the drag-outs of all rows so far.
		const int before = dvtest::DragCount();
		// This is (1, 10), at position 30, while 9:05:07 has its fingers near 45, 5 and 7. Nothing
		// is grabbed, so the press arms the drag-out.
		const BPoint at = Dial(30, 10); // no finger near
		Press(at);
		EXPECT_TRUE(clock->drag_armed);
		// The rectangle is centred on the press, not on the face: for (1, 10) it runs from (-9, 0)
		// to (11, 20), edges included.
		EXPECT_EQ(clock->drag_rect, BRect(at.x - 10, at.y - 10, at.x + 10, at.y + 10));
		Move(at + row.by);
		EXPECT_EQ(dvtest::DragCount() - before, row.starts ? 1 : 0);
		EXPECT_EQ(clock->drag_armed, !row.starts);
		// Still armed, a move further out starts it; once started, no second.
		Move(at + BPoint(0, 30));
		EXPECT_EQ(dvtest::DragCount() - before, 1);
		EXPECT_FALSE(clock->drag_armed);
		Release(at + BPoint(0, 30));
		dvtest::ProcessEvents();
	}
}

TEST_F(ClockInteraction, AReleaseLeavesNoDragOutPending)
{
	ShowTime(CTime(0, 9, 5, 7));
	const BPoint at = Dial(30, 10);
	dvtest::Click(clock, ClockWindow::At(at));
	EXPECT_FALSE(clock->drag_armed);
	// 25 units would be far enough for a drag-out if the release had not disarmed it.
	Move(at + BPoint(25, 0)); // passing by with no button pressed
	EXPECT_EQ(NewDrags(), 0);
}

TEST_F(ClockInteraction, TheDraggedTimeMessageByteForByte)
{
	struct Row {
		const char* name;
		CTime time;
		// The hour has no leading zero and the rest is filled with zero bytes: "9:05:07" is 7
		// characters and 2 zeros, "23:59:59" is 8 and 1.
		const char* text; // 9 bytes
		int32 seconds;
	} rows[] = {
	    {"9:05:07", CTime(0, 9, 5, 7), "9:05:07\0\0", 32707},
	    {"23:59:59", CTime(0, 23, 59, 59), "23:59:59\0", 86399},
	    {"0:00:00", CTime(0, 0, 0, 0), "0:00:00\0\0", 0},
	    {"noon", CTime(0, 12, 0, 0), "12:00:00\0", 43200},
	};
	for (const Row& row : rows) {
		SCOPED_TRACE(row.name);
		ShowTime(row.time);
		const int before = dvtest::DragCount();
		// Position 35 is out of reach of every finger in all four times, so the press arms a
		// drag-out, and the move of 15 down starts it.
		Press(Dial(35, 10));
		Move(Dial(35, 10) + BPoint(0, 15));
		ASSERT_EQ(dvtest::DragCount() - before, 1);
		BRect rect;
		std::unique_ptr<BMessage> m = dvtest::LastDraggedMessage(&rect);
		Release(Dial(35, 10) + BPoint(0, 15));
		ASSERT_NE(m, nullptr);
		// The drag's rectangle is that of the whole control, 83 units a side with both edges
		// counted.
		EXPECT_EQ(rect, BRect(0, 0, 82, 82));
		EXPECT_EQ(m->what, 0u);
		EXPECT_EQ(m->CountNames(), 2);

		const char* name = nullptr;
		type_code type = 0;
		int32 count = 0;
		// Fields are asked for by index, so their order is checked as well: the text first, the
		// seconds second.
		ASSERT_EQ(m->GetInfo(B_ANY_TYPE, 0, &name, &type, &count), B_OK);
		EXPECT_STREQ(name, "text/plain");
		EXPECT_EQ(type, type_code(B_MIME_TYPE));
		EXPECT_EQ(count, 1);
		const void* data = nullptr;
		ssize_t size = 0;
		ASSERT_EQ(m->FindData("text/plain", B_MIME_TYPE, &data, &size), B_OK);
		ASSERT_EQ(size, 9);
		// The length is given explicitly, since the bytes contain zeros at which a plain
		// conversion would stop.
		EXPECT_EQ(std::string(static_cast<const char*>(data), 9), std::string(row.text, 9));

		ASSERT_EQ(m->GetInfo(B_ANY_TYPE, 1, &name, &type, &count), B_OK);
		EXPECT_STREQ(name, "CTime::Seconds");
		EXPECT_EQ(type, type_code(B_INT32_TYPE));
		EXPECT_EQ(count, 1);
		// Starts at a value no row expects; with 0, a failed lookup would look like midnight.
		int32 seconds = -1;
		EXPECT_EQ(m->FindInt32("CTime::Seconds", &seconds), B_OK);
		EXPECT_EQ(seconds, row.seconds);
	}
}

// Carries the seconds alone, without the text field of the control's own drags, so the tests using
// it show that the number is enough.
BMessage TimeMessage(int32 seconds)
{
	BMessage m;
	m.AddInt32("CTime::Seconds", seconds);
	return m;
}

TEST_F(ClockInteraction, ADraggedTimeIsPreviewedInGreenAndTheOldTimeComesBack)
{
	ShowTime(CTime(0, 3, 0, 30));
	{
		// 33345 seconds, or 9:15:45. Its minute finger lies along (20, 0) and the old one along
		// (0, -20), so one pixel on each line tells which time is drawn.
		dvtest::SyntheticDrag drag(window, TimeMessage(9 * 3600 + 15 * 60 + 45));
		drag.Enter(clock, ClockWindow::At(BPoint(0, 0)));
		EXPECT_TRUE(clock->drop_preview);
		EXPECT_EQ(Text(clock->time), Text(CTime(0, 9, 15, 45)));
		EXPECT_EQ(Text(clock->saved_time), Text(CTime(0, 3, 0, 30)));
		EXPECT_EQ(Pixel(BPoint(20, 0)), kGreen) << "the minute finger at 15";
		EXPECT_EQ(Pixel(BPoint(0, -20)), kWhite) << "the old minute finger is gone";
		// Moving on within the control must keep the preview; it ends when the drag leaves.
		drag.Move(clock, ClockWindow::At(BPoint(10, 10)));
		EXPECT_TRUE(clock->drop_preview);
		drag.Leave();
	}
	EXPECT_FALSE(clock->drop_preview);
	EXPECT_EQ(Text(clock->time), Text(CTime(0, 3, 0, 30)));
	EXPECT_EQ(Pixel(BPoint(0, -20)), kBlack);
	EXPECT_EQ(clock->set_time_calls, 0);
}

TEST_F(ClockInteraction, ADropSetsTheTimeThroughSetTime)
{
	ShowTime(CTime(0, 3, 0, 30));
	dvtest::SyntheticDrag drag(window, TimeMessage(15 * 3600 + 10 * 60 + 20));
	drag.Enter(clock, ClockWindow::At(BPoint(0, 0)));
	drag.Drop(clock, ClockWindow::At(BPoint(0, 0)));
	// Pending events are handled before the checks, so that the drop has taken effect.
	dvtest::ProcessEvents();
	EXPECT_FALSE(clock->drop_preview);
	EXPECT_EQ(clock->set_time_calls, 1);
	EXPECT_EQ(Text(clock->last_set), Text(CTime(0, 15, 10, 20)));
	EXPECT_EQ(Text(clock->time), Text(CTime(0, 15, 10, 20)));
	EXPECT_EQ(Pixel(OnFinger(10)), kBlack) << "plain fingers again";

	// The mode follows the dropped time: the menu marks pm, and the hour
	// finger sets 12..23.
	EXPECT_TRUE(clock->is_pm);
	EXPECT_TRUE(clock->pm_item->IsMarked());
	EXPECT_FALSE(clock->am_item->IsMarked());
	// At 15:10:20 the minute and second fingers are each 5 positions from 15, out of reach, so the
	// hour is taken. 15 / 5 is 3, and the hour reads 15 only if the drop switched the mode to pm.
	Press(Dial(15));
	ASSERT_EQ(clock->dragged_finger, 1);
	EXPECT_EQ(clock->time.Hour(), 15);
	Release(Dial(15));
}

TEST_F(ClockInteraction, ATimeTextDroppedFromAnotherProgramIsTakenAnyOtherRefused)
{
	// Accepted are one or two hour digits and exactly two for minutes and seconds, each within its
	// range, with blanks or a line end allowed around them. Nothing else may follow, and the
	// length is limited too: a valid time behind 100 blanks is refused.
	const TimeTextRow rows[] = {
	    {"a text field's time", "10:15:00", true, CTime(0, 10, 15, 0)},
	    {"one hour digit", "9:05:07", true, CTime(0, 9, 5, 7)},
	    {"a leading zero", "07:05:09", true, CTime(0, 7, 5, 9)},
	    {"the last second", "23:59:59", true, CTime(0, 23, 59, 59)},
	    {"midnight", "0:00:00", true, CTime(0, 0, 0, 0)},
	    {"blanks and a line end around it", " 15:03:55\n", true, CTime(0, 15, 3, 55)},
	    {"no seconds", "10:15", false, {}},
	    {"hour 24", "24:00:00", false, {}},
	    {"minute 60", "10:60:00", false, {}},
	    {"second 60", "10:15:60", false, {}},
	    {"one-digit minute", "10:5:00", false, {}},
	    {"three hour digits", "010:15:00", false, {}},
	    {"a word after it", "10:15:00 pm", false, {}},
	    {"a sign", "-1:00:00", false, {}},
	    {"dots", "10.15.00", false, {}},
	    {"empty", "", false, {}},
	    {"a word", "hello", false, {}},
	    {"a long text", std::string(100, ' ') + "10:15:00", false, {}},
	};
	for (const TimeTextRow& row : rows) {
		SCOPED_TRACE(row.name);
		// Every row starts from the same am time, so a pm time taken in one row cannot carry its
		// mode or its mark into the next.
		ShowTime(CTime(0, 3, 0, 30));
		dvtest::SyntheticDrag drag(window, row.text);
		// Entering is accepted for any text, time or not. A refusal shows in the missing preview
		// and then in the answers to the move and the drop.
		EXPECT_TRUE(drag.Enter(clock, ClockWindow::At(BPoint(0, 0))));
		EXPECT_EQ(clock->drop_preview, row.taken) << "a time text is previewed";
		if (row.taken) {
			EXPECT_EQ(Text(clock->time), Text(row.after));
		}
		EXPECT_EQ(drag.Move(clock, ClockWindow::At(BPoint(1, 1))), row.taken)
		    << "the source hears it while it moves";
		EXPECT_EQ(drag.Drop(clock, ClockWindow::At(BPoint(1, 1))), row.taken);
		EXPECT_EQ(drag.DropResult(), row.taken ? "copy" : "ignore");
		const CTime shown = row.taken ? row.after : CTime(0, 3, 0, 30);
		EXPECT_EQ(Text(clock->time), Text(shown));
		EXPECT_EQ(clock->set_time_calls, row.taken ? 1 : 0);
		EXPECT_EQ(clock->pm_item->IsMarked(), shown.Hour() > 11) << "the mark agrees";
	}
}

TEST_F(ClockInteraction, MessagesWithoutATimeChangeNothing)
{
	ShowTime(CTime(0, 3, 0, 30));
	{
		BMessage noTime;
		// The right type under another name, next to a text that is no time: neither field may be
		// taken for one.
		noTime.AddInt32("seconds", 100);
		noTime.AddData("text/plain", B_MIME_TYPE, "soon", 5);
		dvtest::SyntheticDrag drag(window, noTime);
		drag.Enter(clock, ClockWindow::At(BPoint(0, 0)));
		EXPECT_FALSE(clock->drop_preview);
		EXPECT_EQ(Text(clock->time), Text(CTime(0, 3, 0, 30)));
		drag.Drop(clock, ClockWindow::At(BPoint(0, 0)));
		dvtest::ProcessEvents();
	}
	{
		// A text field that is not a time text, as the control's own drags
		// carry it.
		BMessage notATime;
		notATime.AddData("text/plain", B_MIME_TYPE, "12:00\0\0\0\0", 9);
		dvtest::SyntheticDrag text(window, notATime);
		text.Enter(clock, ClockWindow::At(BPoint(0, 0)));
		EXPECT_FALSE(text.Drop(clock, ClockWindow::At(BPoint(0, 0))));
		dvtest::ProcessEvents();
	}
	{
		// "CTime::Seconds" of another type is no time either.
		BMessage wrongType;
		// Four bytes, the size of an int32, under the right name: the type alone must rule it out.
		// It is posted straight to the clock, without a drag.
		wrongType.AddData("CTime::Seconds", B_RAW_TYPE, "\1\0\0\0", 4);
		window->PostMessage(&wrongType, clock);
		dvtest::ProcessEvents();
	}
	// Checked once for all three messages; any of them taken as a time would show in the count.
	EXPECT_EQ(clock->set_time_calls, 0);
	EXPECT_EQ(Text(clock->time), Text(CTime(0, 3, 0, 30)));
}

// The seconds are reduced to one day in either direction: 90000 - 86400 is 3600, or 1:00:00, and
// -1 counts back from midnight to 23:59:59. The largest value is 24855 whole days and 11647
// seconds, or 3:14:07.
TEST_F(ClockInteraction, AnyInt32IsTakenAsATimeOfDay)
{
	struct Row {
		const char* name;
		int32 seconds;
		CTime shown;
	} rows[] = {
	    {"9:05:07", 32707, CTime(0, 9, 5, 7)},
	    {"past a day", 90000, CTime(0, 1, 0, 0)},
	    {"one second before midnight", -1, CTime(0, 23, 59, 59)},
	    {"the largest", INT32_MAX, CTime(INT32_MAX)},
	};
	for (const Row& row : rows) {
		SCOPED_TRACE(row.name);
		clock->set_time_calls = 0;
		// Set by hand, as no drag takes part here, to show that the arriving time ends a preview.
		clock->drop_preview = true;
		BMessage m = TimeMessage(row.seconds);
		window->PostMessage(&m, clock); // sent, not dropped: the same
		dvtest::ProcessEvents();
		EXPECT_EQ(clock->set_time_calls, 1);
		EXPECT_FALSE(clock->drop_preview);
		CTime shown = row.shown;
		// The control keeps no day, while the expected time may have one, as with INT32_MAX. Text
		// prints the day, so it has to be cleared before comparing.
		shown.Day(0);
		EXPECT_EQ(Text(clock->time), Text(shown));
	}
}

} // namespace
