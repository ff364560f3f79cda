// The clock control as an object: construction, the am/pm bookkeeping, the
// time interface, sizing, and the one face bitmap all controls share.
//
// Every test of this program sees the same face: a plain white 83 x 83
// picture, placed before the first control reads it.
#include "ClockTest.h"

#include <Bitmap.h>
#include <MenuItem.h>
#include <PopUpMenu.h>
#include <View.h>

#include <cstdio>
#include <memory>

namespace {

class WhiteFace : public ::testing::Environment {
public:
	void SetUp() override
	{
		guard = std::make_unique<SettingsGuard>();
		guard->WritePlainFace(83, 83, kWhite);
	}
	void TearDown() override { guard.reset(); }
	std::unique_ptr<SettingsGuard> guard;
};
WhiteFace* const whiteFace =
    static_cast<WhiteFace*>(::testing::AddGlobalTestEnvironment(new WhiteFace));

bool SameTime(const CTime& t, int32 day, int32 hour, int32 minute, int32 second)
{
	return t.Day() == day && t.Hour() == hour && t.Minute() == minute && t.Second() == second;
}

TEST(ClockObject, ConstructionStartsIdleAtTheTimeOfDayWithAMenu)
{
	const CTime before;
	TestClock clock(BPoint(10, 20));
	const CTime after;

	EXPECT_EQ(clock.Frame(), BRect(10, 20, 92, 102));
	EXPECT_NE(clock.Flags() & B_WILL_DRAW, 0u);
	EXPECT_EQ(clock.ResizingMode(), uint32(B_FOLLOW_NONE));
	EXPECT_EQ(clock.Label(), nullptr);

	EXPECT_EQ(clock.time.Day(), 0);
	EXPECT_TRUE(before <= clock.time && clock.time <= after) << "or the day turned meanwhile";
	EXPECT_EQ(clock.saved_time.Day(), 0);
	EXPECT_EQ(clock.drag_rect, BRect(0, 0, -1, -1));
	EXPECT_FALSE(clock.drag_armed);
	EXPECT_FALSE(clock.drop_preview);
	EXPECT_EQ(clock.dragged_finger, 0);
	EXPECT_EQ(TestClock::finger_sensitivity, 3);
	EXPECT_NE(TestClock::clockbmp, nullptr);

	// The mode follows the hour it was made at; the marks follow the mode.
	EXPECT_EQ(clock.is_pm, clock.time.Hour() > 11);
	ASSERT_NE(clock.menu, nullptr);
	EXPECT_STREQ(clock.menu->Name(), "clockmenu");
	EXPECT_TRUE(clock.menu->IsRadioMode());
	EXPECT_FALSE(clock.menu->IsLabelFromMarked());
	EXPECT_EQ(clock.menu->Layout(), B_ITEMS_IN_COLUMN);
	ASSERT_EQ(clock.menu->CountItems(), 2);
	EXPECT_EQ(clock.menu->ItemAt(0), clock.am_item);
	EXPECT_EQ(clock.menu->ItemAt(1), clock.pm_item);
	EXPECT_STREQ(clock.am_item->Label(), "am");
	EXPECT_STREQ(clock.pm_item->Label(), "pm");
	EXPECT_EQ(clock.am_item->IsMarked(), !clock.is_pm);
	EXPECT_EQ(clock.pm_item->IsMarked(), clock.is_pm);
}

TEST(ClockObject, SetAmPmMovesTheHourIntoTheModeAndMarksIt)
{
	struct Row {
		const char* name;
		bool pm;
		int32 hour, expected;
	} rows[] = {
	    {"pm lifts 3 to 15", true, 3, 15},
	    {"pm lifts midnight to noon", true, 0, 12},
	    {"pm lifts 11 to 23", true, 11, 23},
	    {"pm leaves 15", true, 15, 15},
	    {"pm leaves noon", true, 12, 12},
	    {"am lowers 15 to 3", false, 15, 3},
	    {"am lowers noon to midnight", false, 12, 0},
	    {"am lowers 23 to 11", false, 23, 11},
	    {"am leaves 3", false, 3, 3},
	};
	TestClock clock;
	for (const Row& row : rows) {
		SCOPED_TRACE(row.name);
		clock.time = CTime(0, row.hour, 34, 56);
		clock.is_pm = row.pm;
		clock.SetAmPm();
		EXPECT_TRUE(SameTime(clock.time, 0, row.expected, 34, 56));
		EXPECT_EQ(clock.am_item->IsMarked(), !row.pm);
		EXPECT_EQ(clock.pm_item->IsMarked(), row.pm);
	}
	EXPECT_EQ(clock.set_time_calls, 0);
}

TEST(ClockObject, SetTimeKeepsTheTimeOfDayAndTheModeFollowsIt)
{
	TestClock clock;
	clock.is_pm = false;
	clock.SetAmPm();
	clock.drag_armed = true;
	clock.dragged_finger = 2;

	clock.SetTime(CTime(2, 8, 15, 0));
	EXPECT_TRUE(SameTime(clock.time, 0, 8, 15, 0));

	// A pm time in am mode is taken as it is, and the mode (with the
	// menu's mark) follows it; so does an am time in pm mode.
	clock.SetTime(CTime(0, 15, 0, 0));
	EXPECT_TRUE(SameTime(clock.time, 0, 15, 0, 0));
	EXPECT_TRUE(clock.is_pm);
	EXPECT_FALSE(clock.am_item->IsMarked());
	EXPECT_TRUE(clock.pm_item->IsMarked());
	clock.SetTime(CTime(0, 11, 59, 59));
	EXPECT_FALSE(clock.is_pm);
	EXPECT_TRUE(clock.am_item->IsMarked());
	EXPECT_FALSE(clock.pm_item->IsMarked());
	EXPECT_TRUE(clock.drag_armed);
	EXPECT_EQ(clock.dragged_finger, 2);
	EXPECT_FALSE(clock.drop_preview);

	// A negative time is a time of day too.
	clock.SetTime(CTime(-1));
	EXPECT_TRUE(SameTime(clock.time, 0, 23, 59, 59));
}

TEST(ClockObject, GetTimeIsTheControlsOwnTimeOfDay)
{
	TestClock clock;
	clock.time = CTime(3, 10, 20, 30);
	CTime& t = clock.GetTime();
	EXPECT_EQ(&t, &clock.time);
	EXPECT_TRUE(SameTime(t, 0, 10, 20, 30));
	t.Minute(45);
	EXPECT_TRUE(SameTime(clock.time, 0, 10, 45, 30));
}

TEST(ClockObject, ValueStaysAsItWas)
{
	TestClock clock;
	clock.SetValue(1);
	EXPECT_EQ(clock.Value(), B_CONTROL_OFF);
}

TEST(ClockObject, SizeAndOriginFollowTheFace)
{
	ClockWindow w;
	float width = 0, height = 0;
	w.clock->GetPreferredSize(&width, &height);
	EXPECT_EQ(width, 83);
	EXPECT_EQ(height, 83);
	EXPECT_EQ(w.clock->Origin(), BPoint(41, 41));
}

TEST(ClockObject, SetTimeRedrawsAtOnceEvenWhenTheTimeIsTheSame)
{
	ClockWindow w;
	w.window->Lock();
	w.clock->Show(CTime(0, 3, 0, 30));
	const BPoint minute(0, -20); // on the minute finger at 0
	EXPECT_EQ(w.Pixel(minute), kBlack);

	// Paint over the finger, then set the same time: the face comes back.
	w.clock->SetHighColor(kGreen);
	w.clock->StrokeLine(BPoint(-5, -20), BPoint(5, -20));
	ASSERT_EQ(w.Pixel(minute), kGreen);
	w.clock->SetTime(CTime(0, 3, 0, 30));
	EXPECT_EQ(w.Pixel(minute), kBlack);
	EXPECT_EQ(w.Pixel(BPoint(-5, -20)), kWhite);

	// A change through GetTime() shows at the next redraw, not before.
	w.clock->GetTime().Minute(15);
	EXPECT_EQ(w.Pixel(minute), kBlack);
	w.clock->Draw(w.clock->Bounds());
	EXPECT_EQ(w.Pixel(minute), kWhite);
	EXPECT_EQ(w.Pixel(BPoint(20, 0)), kBlack);
	w.window->Unlock();
}

TEST(ClockObject, ControlsShareOneFaceReadOnce)
{
	const int32 before = TestClock::usage_cnt;
	auto first = std::make_unique<TestClock>();
	BBitmap* face = TestClock::clockbmp;
	ASSERT_NE(face, nullptr);
	EXPECT_EQ(TestClock::GetBitmap(), face);

	// A face file that changes after the first read is not read again.
	std::remove(whiteFace->guard->FacePath().c_str());
	whiteFace->guard->WritePlainFace(50, 50, kBlack);

	auto second = std::make_unique<TestClock>();
	EXPECT_EQ(TestClock::clockbmp, face);
	EXPECT_EQ(TestClock::usage_cnt, before + 2);

	first.reset();
	second.reset();
	EXPECT_EQ(TestClock::usage_cnt, before);
	EXPECT_EQ(TestClock::clockbmp, face) << "the face is kept when no control is left";

	TestClock third;
	EXPECT_EQ(TestClock::clockbmp, face);
	float width = 0, height = 0;
	third.GetPreferredSize(&width, &height);
	EXPECT_EQ(width, 83);
	EXPECT_EQ(height, 83);

	whiteFace->guard->WritePlainFace(83, 83, kWhite);
}

} // namespace
