// The clock control from the keyboard: the focus and its ring, the arrow
// and page keys, the clipboard, and the am/pm menu opened by key.
#include "ClockTest.h"

#include <MenuItem.h>

#include <QtCore/qnamespace.h>

#include <cstdio>
#include <string>
#include <thread>

namespace {

// The day is printed in front so that a carry over midnight shows: a minute after 23:59:30 must
// read "0 00:00:30", and a day left at 1 would fail the comparison.
std::string Text(const CTime& t)
{
	char buf[32];
	std::snprintf(buf, sizeof buf, "%d %02d:%02d:%02d", int(t.Day()), int(t.Hour()),
	              int(t.Minute()), int(t.Second()));
	return buf;
}

// The ring lies along the edge of the face's square, under the fingers.
constexpr rgb_color kRing = {0x25, 0x6f, 0xd8, 255};
// Face-centred points, which ClockWindow::At shifts by 41: (-41, -41) is the control's pixel (0,
// 0) and (41, 0) lies in its last column, 82. The points at 40 are one pixel further in, so a ring
// one pixel wide would not pass.
const BPoint kRingPixels[] = {{-41, -41}, {-40, -40}, {41, 0}, {0, 40}, {40, -40}};

// googletest makes a new fixture for each test, so each starts with its own window, a control at
// 10:20:30 and a count of zero.
class ClockKeyboard : public ::testing::Test {
protected:
	void SetUp() override
	{
		w.clock->Show(CTime(0, 10, 20, 30));
		w.clock->set_time_calls = 0;
	}
	void Key(int key, uint32 mods = 0, const std::string& text = "")
	{
		dvtest::Key(w.window, key, mods, text);
	}
	// Gives the focus by a call instead of Tab, lets the pending events run so that the ring gets
	// drawn, then clears the count so that a test counts only what its own input causes.
	void Focus()
	{
		w.clock->MakeFocus(true);
		dvtest::ProcessEvents();
		w.clock->set_time_calls = 0;
	}
	// True only if each sample has exactly the ring's colour; false means that at least one
	// differs, not that the whole ring is gone.
	bool RingShown()
	{
		for (BPoint p : kRingPixels)
			if (w.Pixel(p) != kRing)
				return false;
		return true;
	}

	ClockWindow w;
};

TEST_F(ClockKeyboard, TabOrAClickAwayFromTheFingersGivesTheFocusAndItsRing)
{
	EXPECT_FALSE(w.clock->IsFocus());
	EXPECT_EQ(w.Pixel(BPoint(-41, -41)), kWhite);

	Key(Qt::Key_Tab);
	EXPECT_TRUE(w.clock->IsFocus());
	EXPECT_EQ(w.window->CurrentFocus(), w.clock);
	EXPECT_TRUE(RingShown());
	// Minute 20 points 120 degrees clockwise from the top, so the spot 20 pixels out along the
	// finger is (20 sin 120, -20 cos 120), about (17, 10).
	EXPECT_EQ(w.Pixel(BPoint(17, 10)), kBlack) << "the minute finger is drawn as before";

	w.clock->MakeFocus(false);
	dvtest::ProcessEvents();
	EXPECT_FALSE(w.clock->IsFocus());
	EXPECT_EQ(w.Pixel(BPoint(-41, -41)), kWhite) << "the ring is gone";

	// A press on a finger (the minute's, at 20) does not take the focus; a
	// press beside it does.
	dvtest::Click(w.clock, ClockWindow::At(BPoint(27, 14)));
	EXPECT_FALSE(w.clock->IsFocus());
	// (-20, 20) lies at 225 degrees, while the fingers of 10:20:30 stand at 310, 120 and 180, so
	// this press is well away from all three.
	dvtest::Click(w.clock, ClockWindow::At(BPoint(-20, 20)));
	EXPECT_TRUE(w.clock->IsFocus());
	EXPECT_TRUE(RingShown());
}

TEST_F(ClockKeyboard, ArrowAndPageKeysStepTheTimeAndTellOfIt)
{
	struct Row {
		const char* name;
		CTime from;
		int key;
		uint32 mods;
		CTime to;
	} rows[] = {
	    {"up is a minute more", CTime(0, 10, 20, 30), Qt::Key_Up, 0, CTime(0, 10, 21, 30)},
	    {"right too", CTime(0, 10, 20, 30), Qt::Key_Right, 0, CTime(0, 10, 21, 30)},
	    {"down is a minute less", CTime(0, 10, 20, 30), Qt::Key_Down, 0, CTime(0, 10, 19, 30)},
	    {"left too", CTime(0, 10, 20, 30), Qt::Key_Left, 0, CTime(0, 10, 19, 30)},
	    {"shift up is an hour more", CTime(0, 10, 20, 30), Qt::Key_Up, B_SHIFT_KEY,
	     CTime(0, 11, 20, 30)},
	    {"shift left is an hour less", CTime(0, 10, 20, 30), Qt::Key_Left, B_SHIFT_KEY,
	     CTime(0, 9, 20, 30)},
	    {"page up is five minutes", CTime(0, 10, 58, 30), Qt::Key_PageUp, 0, CTime(0, 11, 3, 30)},
	    {"page down is five less", CTime(0, 10, 2, 30), Qt::Key_PageDown, 0, CTime(0, 9, 57, 30)},
	    {"past midnight", CTime(0, 23, 59, 30), Qt::Key_Up, 0, CTime(0, 0, 0, 30)},
	    {"back over midnight", CTime(0, 0, 0, 10), Qt::Key_Down, 0, CTime(0, 23, 59, 10)},
	    {"an hour past midnight", CTime(0, 23, 10, 0), Qt::Key_Right, B_SHIFT_KEY,
	     CTime(0, 0, 10, 0)},
	    {"into the afternoon", CTime(0, 11, 59, 0), Qt::Key_Up, 0, CTime(0, 12, 0, 0)},
	    {"back into the morning", CTime(0, 12, 0, 0), Qt::Key_Down, 0, CTime(0, 11, 59, 0)},
	    {"control up is a second more", CTime(0, 10, 20, 30), Qt::Key_Up, B_CONTROL_KEY,
	     CTime(0, 10, 20, 31)},
	    {"control left a second less", CTime(0, 10, 20, 0), Qt::Key_Left, B_CONTROL_KEY,
	     CTime(0, 10, 19, 59)},
	    {"a second past midnight", CTime(0, 23, 59, 59), Qt::Key_Right, B_CONTROL_KEY,
	     CTime(0, 0, 0, 0)},
	};
	// One focus serves all the rows; Show() sets each start time and its am/pm mark without going
	// through the counted SetTime.
	Focus();
	for (const Row& row : rows) {
		SCOPED_TRACE(row.name);
		w.clock->Show(row.from);
		w.clock->set_time_calls = 0;
		Key(row.key, row.mods);
		EXPECT_EQ(Text(w.clock->time), Text(row.to));
		EXPECT_EQ(w.clock->set_time_calls, 1) << "told as a finger's release is";
		// last_set is the argument as the control passed it, before the base class reduces it to a
		// time of day. The step itself must therefore wrap: up from 23:59:30 has to hand over day
		// 0, not day 1.
		EXPECT_EQ(Text(w.clock->last_set), Text(row.to));
		EXPECT_EQ(w.clock->pm_item->IsMarked(), row.to.Hour() > 11) << "the mark agrees";
		EXPECT_EQ(w.clock->am_item->IsMarked(), row.to.Hour() <= 11);
	}
	// Redrawn: the second finger of 11:59:00 stands straight up.
	EXPECT_EQ(w.Pixel(BPoint(0, -20)), kRed);
}

TEST_F(ClockKeyboard, KeysReachOnlyTheFocusedControl)
{
	// Focus() is not called here, so the control has no focus; had it taken the arrow key, the
	// time would read 10:21:30 and the count would be 1.
	Key(Qt::Key_Up);
	Key(Qt::Key_V, B_CONTROL_KEY);
	EXPECT_EQ(w.clock->set_time_calls, 0);
	EXPECT_EQ(Text(w.clock->time), Text(CTime(0, 10, 20, 30)));
}

TEST_F(ClockKeyboard, CtrlCCopiesTheTimeAsItIsDraggedOut)
{
	Focus();
	struct Row {
		CTime time;
		const char* text;
	} rows[] = {{CTime(0, 10, 21, 30), "10:21:30"}, {CTime(0, 9, 5, 7), "9:05:07"}};
	for (const Row& row : rows) {
		SCOPED_TRACE(row.text);
		// Overwriting the clipboard before each row keeps an earlier copy from passing for this
		// one.
		dvtest::SetClipboardText("something else");
		w.clock->Show(row.time);
		w.clock->set_time_calls = 0;
		Key(Qt::Key_C, B_CONTROL_KEY);
		// Only minutes and seconds are padded to two digits, so 9:05:07 has no leading zero.
		EXPECT_EQ(dvtest::ClipboardText(), row.text);
		EXPECT_EQ(w.clock->set_time_calls, 0);
	}
	// A plain "c" is no copy.
	dvtest::SetClipboardText("untouched");
	Key(Qt::Key_C, 0, "c");
	EXPECT_EQ(dvtest::ClipboardText(), "untouched");
}

TEST_F(ClockKeyboard, CtrlVTakesATimeTextFromTheClipboardAndNothingElse)
{
	// A trailing line end is accepted, but a time inside other text is not, and the megabyte row
	// checks that a very long text is refused as well.
	const TimeTextRow rows[] = {
	    {"a time", "15:03:55", true, CTime(0, 15, 3, 55)},
	    {"copied with its line end", "7:05:09\n", true, CTime(0, 7, 5, 9)},
	    {"a word", "hello", false, {}},
	    {"hour 24", "24:00:00", false, {}},
	    {"no seconds", "10:15", false, {}},
	    {"empty", "", false, {}},
	    {"a time in a long text", "at 10:15:00 sharp", false, {}},
	    {"a megabyte", std::string(1024 * 1024, '1'), false, {}},
	};
	Focus();
	for (const TimeTextRow& row : rows) {
		SCOPED_TRACE(row.name);
		w.clock->Show(CTime(0, 10, 20, 30));
		w.clock->set_time_calls = 0;
		dvtest::SetClipboardText(row.text);
		Key(Qt::Key_V, B_CONTROL_KEY);
		// A refused text must leave 10:20:30 standing and never reach SetTime; a taken one reaches
		// it exactly once, and 15:03:55 also has to move the mark to pm.
		const CTime shown = row.taken ? row.after : CTime(0, 10, 20, 30);
		EXPECT_EQ(Text(w.clock->time), Text(shown));
		EXPECT_EQ(w.clock->set_time_calls, row.taken ? 1 : 0);
		EXPECT_EQ(w.clock->pm_item->IsMarked(), shown.Hour() > 11) << "the mark agrees";
	}
}

TEST_F(ClockKeyboard, TheMenuKeyAndShiftF10OpenTheAmPmMenu)
{
	struct Row {
		const char* name;
		int key;
		uint32 mods;
		bool opens;
	} rows[] = {
	    {"the menu key", Qt::Key_Menu, 0, true},
	    {"shift F10", Qt::Key_F10, B_SHIFT_KEY, true},
	    {"F10 alone", Qt::Key_F10, 0, false},
	};
	Focus();
	for (const Row& row : rows) {
		SCOPED_TRACE(row.name);
		w.clock->Show(CTime(0, 9, 30, 0));
		w.clock->set_time_calls = 0;
		// The count runs on from menu to menu, so each row compares with the value just before its
		// key.
		const int menus = dvtest::LastMenu().count;
		dvtest::AnswerNextMenu(1); // pm
		Key(row.key, row.mods);
		// Replaces the pm answer, which F10 alone leaves unused, so that it does not wait for a
		// later menu.
		dvtest::AnswerNextMenu(-1);
		EXPECT_EQ(dvtest::LastMenu().count, menus + (row.opens ? 1 : 0));
		if (!row.opens) {
			EXPECT_EQ(Text(w.clock->time), Text(CTime(0, 9, 30, 0)));
			continue;
		}
		// (41, 41) in the control's coordinates is the centre of the face, as there is no mouse
		// position to open the menu at.
		EXPECT_EQ(dvtest::LastMenu().where, w.clock->ConvertToScreen(BPoint(41, 41)));
		EXPECT_EQ(Text(w.clock->time), Text(CTime(0, 21, 30, 0)));
		EXPECT_TRUE(w.clock->pm_item->IsMarked());
		EXPECT_EQ(w.clock->set_time_calls, 1) << "a change made from the keyboard is told";
	}

	// A time changed through GetTime's reference: the menu opens with the
	// mark that agrees with it.
	w.clock->Show(CTime(0, 9, 30, 0));
	// This changes the hour without SetTime, so the mark set for 9:30 is still on am until the
	// menu is opened.
	w.clock->GetTime().Hour(15);
	dvtest::AnswerNextMenu(-1);
	Key(Qt::Key_Menu);
	// An assertion that stops the test, because the two entries, am and then pm, are indexed next.
	ASSERT_EQ(dvtest::LastMenu().marked.size(), 2u);
	EXPECT_FALSE(dvtest::LastMenu().marked[0]);
	EXPECT_TRUE(dvtest::LastMenu().marked[1]);
	EXPECT_EQ(Text(w.clock->time), Text(CTime(0, 15, 30, 0)));
}

// A window that says when it is gone.
class WatchedWindow : public BWindow {
public:
	explicit WatchedWindow(bool* gone)
	    : BWindow(BRect(100, 100, 202, 202), "close test", B_TITLED_WINDOW, B_NOT_RESIZABLE),
	      fGone(gone)
	{
	}
	// The flag lives outside the window, so a test can learn of the deletion without touching a
	// pointer that may be dangling.
	~WatchedWindow() override { *fGone = true; }

private:
	bool* fGone;
};

TEST(ClockClose, AClosingWindowEndsTheOpenMenuAndThenGoes)
{
	struct Row {
		const char* name;
		bool fromProgram; // Quit() by the program, else the close button
	} rows[] = {{"the window manager's close", false}, {"Quit() by the program", true}};
	for (const Row& row : rows) {
		SCOPED_TRACE(row.name);
		bool gone = false;
		// Created with new because a BWindow deletes itself when it quits, taking its child views
		// with it.
		auto* window = new WatchedWindow(&gone);
		auto* clock = new TestClock();
		window->AddChild(clock);
		window->Show();
		dvtest::ProcessEvents();
		clock->Show(CTime(0, 9, 30, 0));

		dvtest::AnswerNextMenu(dvtest::kLeaveMenuOpen);
		// Runs while the menu is open, so the window is asked to close while its control is still
		// waiting for the menu's answer.
		dvtest::DuringNextMenu([window, fromProgram = row.fromProgram] {
			if (fromProgram) {
				window->Lock();
				window->Quit();
			} else {
				dvtest::CloseWindow(window);
			}
		});
		dvtest::Press(clock, ClockWindow::At(BPoint(0, 20)), B_SECONDARY_MOUSE_BUTTON);
		dvtest::ProcessEvents();
		EXPECT_FALSE(dvtest::LastMenu().closedByTest) << "the platform ended the menu";
		EXPECT_TRUE(gone) << "and the window went once it had ended";
		// Only a window that is still there may be touched; this ends it so that a failed row does
		// not leave it to the next one.
		if (!gone) {
			window->Lock();
			window->Quit();
			dvtest::ProcessEvents();
		}
		// Released without a view, since the clock has gone with its window; the button would
		// otherwise stay down for the next row.
		dvtest::Release(nullptr, BPoint(), B_SECONDARY_MOUSE_BUTTON);
	}
}

} // namespace

namespace {

TEST_F(ClockKeyboard, EscGivesTheHeldFingerBack)
{
	Focus();
	dvtest::Press(w.clock, ClockWindow::At(BPoint(27, 14))); // the minute finger, at 20
	ASSERT_EQ(w.clock->dragged_finger, CClockControl::kMinuteFinger);
	// Straight below the centre is minute 30, so the drag shows 10:30:30 before Esc has to bring
	// back 10:20:30.
	dvtest::Move(w.clock, ClockWindow::At(BPoint(0, 30)));
	EXPECT_EQ(Text(w.clock->time), Text(CTime(0, 10, 30, 30)));

	Key(Qt::Key_Escape);
	EXPECT_EQ(w.clock->dragged_finger, CClockControl::kNoFinger);
	EXPECT_EQ(Text(w.clock->time), Text(CTime(0, 10, 20, 30)));
	EXPECT_EQ(w.Pixel(BPoint(17, 10)), kBlack) << "drawn back, not held";
	// The rest of the drag moves nothing, and its release keeps the time.
	dvtest::Move(w.clock, ClockWindow::At(BPoint(-30, 0)));
	// (-30, 0) points at minute 45, so a drag that was still alive would end at 10:45:30.
	dvtest::Release(w.clock, ClockWindow::At(BPoint(-30, 0)));
	EXPECT_EQ(Text(w.clock->time), Text(CTime(0, 10, 20, 30)));
	EXPECT_EQ(Text(w.clock->last_set), Text(CTime(0, 10, 20, 30)));

	// Without a finger held, Esc does nothing.
	w.clock->set_time_calls = 0;
	Key(Qt::Key_Escape);
	EXPECT_EQ(w.clock->set_time_calls, 0);
}

TEST_F(ClockKeyboard, ADisabledControlTakesNothingAndLooksIt)
{
	Focus();
	// A view in a shown window may be changed only with the window locked.
	w.window->Lock();
	w.clock->SetEnabled(false);
	w.window->Unlock();
	dvtest::ProcessEvents();
	EXPECT_FALSE(RingShown()) << "no focus ring";
	EXPECT_EQ(w.Pixel(BPoint(17, 10)), kGrey) << "grey fingers";

	const int menus = dvtest::LastMenu().count;
	Key(Qt::Key_Up);
	Key(Qt::Key_Menu);
	// The same press picks up the minute finger in the Esc test, so here only the disabled state
	// can refuse it.
	dvtest::Press(w.clock, ClockWindow::At(BPoint(27, 14)));
	EXPECT_EQ(w.clock->dragged_finger, CClockControl::kNoFinger);
	dvtest::Move(w.clock, ClockWindow::At(BPoint(0, 30)));
	dvtest::Release(w.clock, ClockWindow::At(BPoint(0, 30)));
	dvtest::Press(w.clock, ClockWindow::At(BPoint(0, 0)), B_SECONDARY_MOUSE_BUTTON);
	dvtest::Release(w.clock, ClockWindow::At(BPoint(0, 0)), B_SECONDARY_MOUSE_BUTTON);
	// The text is a well-formed time, so it is not its content that makes the drop fail.
	dvtest::SyntheticDrag drag(w.window, std::string("15:10:20"));
	drag.Enter(w.clock, ClockWindow::At(BPoint(0, 0)));
	EXPECT_FALSE(w.clock->drop_preview);
	EXPECT_FALSE(drag.Drop(w.clock, ClockWindow::At(BPoint(0, 0))));
	dvtest::ProcessEvents();
	EXPECT_EQ(dvtest::LastMenu().count, menus) << "no menu";
	EXPECT_EQ(w.clock->set_time_calls, 0);
	EXPECT_EQ(Text(w.clock->time), Text(CTime(0, 10, 20, 30)));

	w.window->Lock();
	w.clock->SetEnabled(true);
	w.window->Unlock();
	dvtest::ProcessEvents();
	EXPECT_EQ(w.Pixel(BPoint(17, 10)), kBlack);
	// Focus() is not called again: once enabled, the control must answer keys straight away, from
	// the unchanged 10:20:30.
	Key(Qt::Key_Up);
	EXPECT_EQ(Text(w.clock->time), Text(CTime(0, 10, 21, 30)));
}

} // namespace
