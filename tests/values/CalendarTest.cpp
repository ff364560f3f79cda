// The ten calendar functions: the boundary rows, then oracles over whole
// ranges (the standard library's calendar for every day from 1 March of the
// year 0 to the end of 32767, a 64-bit conversion for the far days, and a
// second Easter algorithm for every Gregorian year).
#include <CDate.h>

#include <gtest/gtest.h>

#include <chrono>

namespace {

namespace chr = std::chrono;

struct IntRow {
	const char* name;
	int32 got, want;
};

void Check(std::initializer_list<IntRow> rows)
{
	for (const IntRow& row : rows) {
		SCOPED_TRACE(row.name);
		EXPECT_EQ(row.got, row.want);
	}
}

TEST(CalendarTest, LeapYearsAndLengths)
{
	Check({
	    {"1600 is leap", LeapYear(1600), 1},
	    {"2000 is leap", LeapYear(2000), 1},
	    {"century 1700 is common", LeapYear(1700), 0},
	    {"century 1900 is common", LeapYear(1900), 0},
	    {"2024 is leap", LeapYear(2024), 1},
	    {"2023 is common", LeapYear(2023), 0},
	    {"year 0 is leap", LeapYear(0), 1},
	    {"-4 is leap", LeapYear(-4), 1},
	    {"-100 is common", LeapYear(-100), 0},
	    {"-400 is leap", LeapYear(-400), 1},
	    {"-1 is common", LeapYear(-1), 0},
	    {"1900 has 365 days", DaysInYear(1900), 365},
	    {"2000 has 366 days", DaysInYear(2000), 366},
	    {"32836 narrows to -32700, a common century", DaysInYear(32836), 365},
	    {"65536 + 2024 narrows to 2024", DaysInYear(65536 + 2024), 366},
	    {"February 2024", DaysInMonth(2024, 2), 29},
	    {"February 1900", DaysInMonth(1900, 2), 28},
	    {"April", DaysInMonth(2023, 4), 30},
	    {"January", DaysInMonth(2023, 1), 31},
	    {"December", DaysInMonth(2023, 12), 31},
	    {"month 0 has no length", DaysInMonth(2024, 0), 0},
	    {"month 13 has no length", DaysInMonth(2024, 13), 0},
	    {"month -1 has no length", DaysInMonth(2024, -1), 0},
	});
}

// Every year a leap decision can see, against the rule as it is written.
TEST(CalendarTest, LeapYearOfEverySixteenBitYear)
{
	for (int32 y = INT16_MIN; y <= INT16_MAX; ++y) {
		const int32 want = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
		ASSERT_EQ(LeapYear(static_cast<int16>(y)), want) << y;
	}
}

TEST(CalendarTest, JulianDayNumbers)
{
	Check({
	    {"1 January 1600", JulianDate(1600, 1, 1), 2305448},
	    {"1 January 2000", JulianDate(2000, 1, 1), 2451545},
	    {"1 January 1970", JulianDate(1970, 1, 1), 2440588},
	    {"1 January of year 1", JulianDate(1, 1, 1), 1721426},
	    {"29 February 2024", JulianDate(2024, 2, 29), 2460370},
	    {"1 March of year 0", JulianDate(0, 3, 1), 1721120},
	    {"29 February 2023 runs into March", JulianDate(2023, 2, 29), JulianDate(2023, 3, 1)},
	    {"32 January runs into February", JulianDate(2024, 1, 32), JulianDate(2024, 2, 1)},
	    {"month 13 runs into January", JulianDate(2024, 13, 1), JulianDate(2025, 1, 1)},
	    {"day 0 is the last of the month before", JulianDate(2024, 3, 0), JulianDate(2024, 2, 29)},
	});

	struct DateRow {
		const char* name;
		int32 julian, year, month, day;
	};
	const DateRow rows[] = {
	    {"31 December 1599", 2305447, 1599, 12, 31},        {"1 January 2000", 2451545, 2000, 1, 1},
	    {"29 February 2024", 2460370, 2024, 2, 29},         {"1 March of year 0", 1721120, 0, 3, 1},
	    {"the last exact day", 538592031, 1469902, 10, 18},
	};
	for (const DateRow& row : rows) {
		SCOPED_TRACE(row.name);
		int32 y = 0, m = 0, d = 0;
		GregorianDate(row.julian, &y, &m, &d);
		EXPECT_EQ(y, row.year);
		EXPECT_EQ(m, row.month);
		EXPECT_EQ(d, row.day);
	}
}

TEST(CalendarTest, DayOfYearAndWeekday)
{
	Check({
	    {"1 January", DaynumberOfYear(2024, 1, 1), 1},
	    {"29 February", DaynumberOfYear(2024, 2, 29), 60},
	    {"1 March, leap year", DaynumberOfYear(2024, 3, 1), 61},
	    {"1 March, common year", DaynumberOfYear(2023, 3, 1), 60},
	    {"31 December, common year", DaynumberOfYear(2023, 12, 31), 365},
	    {"31 December, leap year", DaynumberOfYear(2024, 12, 31), 366},
	    {"30 February counts on", DaynumberOfYear(2023, 2, 30), 61},
	    {"day 60 of 2024 is in February", MonthInYear(2024, 60), 2},
	    {"... the 29th", DayInYear(2024, 60), 29},
	    {"day 60 of 2023 is in March", MonthInYear(2023, 60), 3},
	    {"... the 1st", DayInYear(2023, 60), 1},
	    {"day 59 of 2023", MonthInYear(2023, 59), 2},
	    {"... is 28 February", DayInYear(2023, 59), 28},
	    {"day 366 of 2024", MonthInYear(2024, 366), 12},
	    {"... is 31 December", DayInYear(2024, 366), 31},
	    {"day 366 of a common year runs on to month 13", MonthInYear(2023, 366), 13},
	    {"... day 1", DayInYear(2023, 366), 1},
	    {"day 0 gives month 0", MonthInYear(2024, 0), 0},
	    {"... day 30", DayInYear(2024, 0), 30},
	    {"1 January 2024 was a Monday", WeekDayInYear(2024, 1), 1},
	    {"1 January 2000 was a Saturday", WeekDayInYear(2000, 1), 6},
	    {"1 January 1600 was a Saturday", WeekDayInYear(1600, 1), 6},
	    {"day 0 is 31 December 2023, a Sunday", WeekDayInYear(2024, 0), 0},
	    {"31 December 2024 was a Tuesday", WeekDayInYear(2024, 366), 2},
	    {"day -27 is still 0..6", WeekDayInYear(2024, -27), 1},
	});
}

TEST(CalendarTest, EasterSundays)
{
	Check({
	    {"2024: 31 March", EasterSunday(2024), 91},
	    {"2025: 20 April", EasterSunday(2025), 110},
	    {"2000: 23 April", EasterSunday(2000), 114},
	    {"1600: 2 April", EasterSunday(1600), 93},
	    {"1818: 22 March, the earliest", EasterSunday(1818), 81},
	    {"1943: 25 April, the latest", EasterSunday(1943), 115},
	    {"2285: 22 March", EasterSunday(2285), 81},
	    {"10317: 25 March", EasterSunday(10317), 84},
	    {"1954: the epact 24 rule", EasterSunday(1954), 108},
	    {"1981: the epact 25 rule", EasterSunday(1981), 109},
	});
}

// --- Oracles -----------------------------------------------------------------

// Reports the first mismatch of a full-range walk and stops it; comparing
// with plain ifs keeps the walk fast in unoptimised builds.
#define STOP_UNLESS_EQ(got, want, where)                                                           \
	do {                                                                                           \
		const auto got_ = (got);                                                                   \
		const auto want_ = (want);                                                                 \
		if (got_ != want_) {                                                                       \
			ADD_FAILURE() << #got << " is " << got_ << ", wants " << want_ << " at " << where;     \
			return;                                                                                \
		}                                                                                          \
	} while (0)

struct Day {
	int32 year, month, day, julian, dayOfYear, weekday;
};

std::ostream& operator<<(std::ostream& out, const Day& d)
{
	return out << d.year << "-" << d.month << "-" << d.day;
}

// Calls visit(Day) for every day from 1 March of the year 0 to 31 December
// 32767, in order. The standard library's calendar supplies each month's
// first day number, day of the year and weekday and its length; the days
// inside a month are counted on from there. visit returns false to stop.
template <typename Visit>
void ForEveryDay(Visit visit)
{
	constexpr int32 kJulian1970 = 2440588;
	for (int y = 0; y <= 32767; ++y) {
		const chr::year year{y};
		const chr::sys_days newYear{year / chr::January / 1};
		for (unsigned m = y == 0 ? 3 : 1; m <= 12; ++m) {
			const chr::sys_days first{year / chr::month{m} / 1};
			const int32 last = static_cast<unsigned>((year / chr::month{m} / chr::last).day());
			Day d{y,
			      static_cast<int32>(m),
			      1,
			      static_cast<int32>(first.time_since_epoch().count()) + kJulian1970,
			      static_cast<int32>((first - newYear).count()) + 1,
			      static_cast<int32>(chr::weekday{first}.c_encoding())};
			for (; d.day <= last;
			     ++d.day, ++d.julian, ++d.dayOfYear, d.weekday = (d.weekday + 1) % 7)
				if (!visit(d))
					return;
		}
	}
}

TEST(CalendarOracleTest, JulianDayBothWaysEveryDay)
{
	int32 next = 1721120; // the days must follow one another without a gap
	ForEveryDay([&](const Day& d) {
		if (d.julian != next++) {
			ADD_FAILURE() << "gap before " << d;
			return false;
		}
		if (JulianDate(d.year, d.month, d.day) != d.julian) {
			ADD_FAILURE() << "JulianDate " << d << " is " << JulianDate(d.year, d.month, d.day)
			              << ", wants " << d.julian;
			return false;
		}
		int32 y, m, dd;
		GregorianDate(d.julian, &y, &m, &dd);
		if (y != d.year || m != d.month || dd != d.day) {
			ADD_FAILURE() << "GregorianDate " << d.julian << " is " << y << "-" << m << "-" << dd
			              << ", wants " << d;
			return false;
		}
		return true;
	});
	EXPECT_EQ(next, JulianDate(32768, 1, 1));
}

TEST(CalendarOracleTest, DayOfYearBothWaysEveryDay)
{
	ForEveryDay([](const Day& d) {
		const int32 n = DaynumberOfYear(d.year, d.month, d.day);
		const int32 m = MonthInYear(d.year, d.dayOfYear);
		const int32 dd = DayInYear(d.year, d.dayOfYear);
		if (n != d.dayOfYear || m != d.month || dd != d.day) {
			ADD_FAILURE() << d << ": DaynumberOfYear " << n << " (wants " << d.dayOfYear
			              << "), back to month " << m << " day " << dd;
			return false;
		}
		return true;
	});
}

TEST(CalendarOracleTest, WeekdayEveryDayFromYear1)
{
	ForEveryDay([](const Day& d) {
		if (d.year == 0)
			return true; // the formula is stated from the year 1 on
		const int32 w = WeekDayInYear(d.year, d.dayOfYear);
		if (w != d.weekday) {
			ADD_FAILURE() << d << ": WeekDayInYear is " << w << ", wants " << d.weekday;
			return false;
		}
		return true;
	});
}

TEST(CalendarOracleTest, LeapYearsAndMonthLengthsEveryYear)
{
	for (int y = -32767; y <= 32767; ++y) {
		const chr::year year{y};
		STOP_UNLESS_EQ(LeapYear(static_cast<int16>(y)), year.is_leap() ? 1 : 0, y);
		STOP_UNLESS_EQ(DaysInYear(y), year.is_leap() ? 366 : 365, y);
		for (unsigned m = 1; m <= 12; ++m)
			STOP_UNLESS_EQ(
			    DaysInMonth(y, m),
			    static_cast<int32>(static_cast<unsigned>((year / chr::month{m} / chr::last).day())),
			    y << "-" << m);
	}
}

// The civil date of a day number in 64 bits, counting 400-year eras from
// 1 March of the year 0; no overflow for any 32-bit day.
void CivilFromJulian(int64 julian, int64* year, int64* month, int64* day)
{
	const int64 z = julian - 1721120; // days since 1 March of the year 0
	const int64 era = (z >= 0 ? z : z - 146096) / 146097;
	const int64 doe = z - era * 146097;                                      // 0..146096
	const int64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365; // 0..399
	const int64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);               // 0..365
	const int64 mp = (5 * doy + 2) / 153;                                    // 0..11 from March
	*day = doy - (153 * mp + 2) / 5 + 1;
	*month = mp < 10 ? mp + 3 : mp - 9;
	*year = yoe + era * 400 + (*month <= 2);
}

TEST(CalendarOracleTest, GregorianDateFarDaysSampled)
{
	// A stride prime to the 400-year cycle visits every phase of it, and
	// the last stretch before the limit is walked day by day.
	constexpr int32 kLast = 538592031;
	auto check = [](int32 julian) {
		int64 wy, wm, wd;
		CivilFromJulian(julian, &wy, &wm, &wd);
		int32 y, m, d;
		GregorianDate(julian, &y, &m, &d);
		if (y != wy || m != wm || d != wd) {
			ADD_FAILURE() << "GregorianDate " << julian << " is " << y << "-" << m << "-" << d
			              << ", wants " << wy << "-" << wm << "-" << wd;
			return false;
		}
		if (JulianDate(y, m, d) != julian) {
			ADD_FAILURE() << "JulianDate " << y << "-" << m << "-" << d << " is "
			              << JulianDate(y, m, d) << ", wants " << julian;
			return false;
		}
		return true;
	};
	for (int32 jd = 1721120; jd <= kLast - 100000; jd += 997)
		if (!check(jd))
			return;
	for (int32 jd = kLast - 100000; jd <= kLast; ++jd)
		if (!check(jd))
			return;

	// One day later 4 * (jd - 1721119) leaves 32 bits and the result wraps.
	int32 y, m, d;
	GregorianDate(kLast + 1, &y, &m, &d);
	EXPECT_NE(y, 1469902);
	// JulianDate stays exact through February of the year 1470000.
	int64 wy, wm, wd;
	CivilFromJulian(JulianDate(1470000, 2, 28), &wy, &wm, &wd);
	EXPECT_EQ(wy * 10000 + wm * 100 + wd, 1470000LL * 10000 + 228);
}

// Easter Sunday by the anonymous Gregorian algorithm (as printed in 1876
// and later by Meeus), as the month and day.
void AnonymousEaster(int y, int* month, int* day)
{
	const int a = y % 19, b = y / 100, c = y % 100;
	const int d = b / 4, e = b % 4;
	const int f = (b + 8) / 25, g = (b - f + 1) / 3;
	const int h = (19 * a + b - d - g + 15) % 30;
	const int i = c / 4, k = c % 4;
	const int l = (32 + 2 * e + 2 * i - h - k) % 7;
	const int m = (a + 11 * h + 22 * l) / 451;
	*month = (h + l - 7 * m + 114) / 31;
	*day = (h + l - 7 * m + 114) % 31 + 1;
}

TEST(CalendarOracleTest, EasterEveryGregorianYear)
{
	for (int y = 1583; y <= 32767; ++y) {
		int month, day;
		AnonymousEaster(y, &month, &day);
		const chr::year year{y};
		const auto want =
		    (chr::sys_days{year / month / day} - chr::sys_days{year / 1 / 1}).count() + 1;
		STOP_UNLESS_EQ(EasterSunday(y), want, y);
	}
}

} // namespace
