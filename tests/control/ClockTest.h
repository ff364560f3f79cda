// ClockTest.h - what the clock control's tests share: a control whose
// protected parts the tests can reach, a guard for the settings directory
// the face is read from, and a window that holds one control.
#ifndef DORVANE_TESTS_CLOCK_TEST_H
#define DORVANE_TESTS_CLOCK_TEST_H

#include "DvTest.h"
#include "TempDir.h"

#include <CClockControl.h>
#include <CTime.h>
#include <Window.h>

#include <gtest/gtest.h>

#include <string>

// A clock control with its fields and helpers in reach, counting the calls
// of its virtual SetTime.
class TestClock : public CClockControl {
public:
	TestClock(BPoint where = BPoint(10, 10), BMessage* message = nullptr)
	    : CClockControl(where, "clock", message, 0)
	{
	}

	using CClockControl::CalcMinute;
	using CClockControl::DrawFinger;
	using CClockControl::GetBitmap;
	using CClockControl::SetAmPm;

	using CClockControl::am_item;
	using CClockControl::drag_armed;
	using CClockControl::drag_rect;
	using CClockControl::dragged_finger;
	using CClockControl::drop_preview;
	using CClockControl::is_pm;
	using CClockControl::menu;
	using CClockControl::pm_item;
	using CClockControl::saved_time;
	using CClockControl::time;

	using CClockControl::clockbmp;
	using CClockControl::finger_sensitivity;
	using CClockControl::usage_cnt;

	void SetTime(const CTime& t) override
	{
		set_time_calls++;
		last_set = t;
		CClockControl::SetTime(t);
	}

	// Puts the control at a time without counting it as a SetTime call.
	void Show(const CTime& t) { CClockControl::SetTime(t); }

	int set_time_calls = 0;
	CTime last_set = CTime(0);
};

// Points HOME and XDG_CONFIG_HOME into a fresh directory under TMPDIR for
// as long as it lives, and XDG_DATA_DIRS at two empty folders in it (data1,
// then data2), puts them back afterwards and removes the directory.
class SettingsGuard {
public:
	SettingsGuard();
	~SettingsGuard();
	SettingsGuard(const SettingsGuard&) = delete;
	SettingsGuard& operator=(const SettingsGuard&) = delete;

	// Where the control looks for its face, and its directory (made).
	std::string FacePath() const;
	std::string FaceDirectory() const;
	// Writes bytes as the face file.
	void WriteFace(const std::string& bytes) const;
	// Writes a picture of the given size, filled with one colour, as PNG.
	void WritePlainFace(int width, int height, rgb_color colour) const;
	// Where an installed face is looked for in data folder 1 or 2 (its
	// directory made).
	std::string InstalledFacePath(int folder) const;
	// Writes a plain PNG picture at any path.
	static void WritePicture(const std::string& path, int width, int height, rgb_color colour);

private:
	dvtest::TempDir fTemp{"clock-settings"};
	std::string fRoot = fTemp.Path().string();
	std::string fOldHome, fOldConfig, fOldData;
	bool fHadHome, fHadConfig, fHadData;
};

// A window at (100, 100) with one TestClock at (10, 10), shown and drawn.
class ClockWindow {
public:
	ClockWindow();
	~ClockWindow();
	ClockWindow(const ClockWindow&) = delete;
	ClockWindow& operator=(const ClockWindow&) = delete;

	BWindow* window;
	TestClock* clock;

	// The control's own coordinates of a face-centred point.
	static BPoint At(BPoint centred) { return centred + BPoint(41, 41); }
	// The pixel at a face-centred point.
	rgb_color Pixel(BPoint centred) const { return dvtest::Pixel(clock, At(centred)); }
};

// A time text offered to the control (dropped on it or pasted), whether it
// is taken, and the time shown after it.
struct TimeTextRow {
	const char* name;
	std::string text;
	bool taken;
	CTime after;
};

// For the cases that each run in a process of their own (a death-test
// child): a child started afresh, safe beside Qt's threads.
class ChildCaseTest : public ::testing::Test {
protected:
	void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// Whether a child said nothing but what Qt may say at start-up about the
// environment.
inline bool Silent(const std::string& output)
{
	size_t at = 0;
	while (at < output.size()) {
		size_t end = output.find('\n', at);
		if (end == std::string::npos)
			end = output.size();
		if (output.compare(at, 15, "QStandardPaths:") != 0)
			return false;
		at = end + 1;
	}
	return true;
}

// Constants the tests read the drawing by.
inline constexpr rgb_color kBlack = {0, 0, 0, 255};
inline constexpr rgb_color kRed = {0xcc, 0, 0, 255};
inline constexpr rgb_color kBlue = {0, 0, 0xff, 255};
inline constexpr rgb_color kGreen = {0, 0x88, 0, 255};
inline constexpr rgb_color kWhite = {255, 255, 255, 255};
inline constexpr rgb_color kGrey = {0x80, 0x80, 0x80, 255};

// Prints colours readably in failure messages.
inline void PrintTo(const rgb_color& c, std::ostream* os)
{
	*os << dvtest::ToString(c);
}

#endif // DORVANE_TESTS_CLOCK_TEST_H
