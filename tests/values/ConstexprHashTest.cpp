// The value types at compile time, and as keys of unordered containers.
// The static_asserts are the test: this file does not compile if one of
// them fails or stops being a constant expression.
#include <CDate.h>
#include <CTime.h>

#include <gtest/gtest.h>

#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace {

// CTime: constructors, accessors, AsSeconds, comparisons and arithmetic.
static_assert(CTime(0, 1, 2, 3).AsSeconds() == 3723);
static_assert(CTime(-1) == CTime(-1, 23, 59, 59));
static_assert(CTime(90061).Day() == 1 && CTime(90061).Second() == 1);
static_assert(CTime(INT32_MIN) == CTime(-24850, 20, 45, 52));
static_assert(CTime(-1) < CTime(0));
static_assert(CTime(0, 1, 30, 0) * 2 == CTime(0, 3, 0, 0));
static_assert(CTime(-7) / 2 == CTime(-3));
static_assert(CTime(24850, 23, 59, 59) + CTime(1) == CTime(24850, 0, 0, 0));
static_assert(CTime(0) - CTime(1) == CTime(-1));

// CDate: constructors, accessors, the day numbers and the calendar
// functions; the operations that change a date, inside constexpr functions.
static_assert(CDate(9, 11, 2024).Month() == 11);
static_assert(CDate(146097) == CDate(1, 1, 2000));
static_assert(CDate(1, 1, 2000).Julian() == 2451545 && CDate(1, 1, 2000).Since1600() == 146097);
static_assert(CDate(15, 5, 2024).Weekday() == 3 && CDate(1, 3, 2024).DayNumber() == 61);
static_assert(CDate(29, 2, 2000).IsValid() && !CDate(29, 2, 1900).IsValid());
static_assert(CDate(1, 3, 2024) - CDate(1, 2, 2024) == 29);
static_assert(CDate(31, 12, 2024) + 1 == CDate(1, 1, 2025));
static_assert(CDate(1, 2, 2024) <= CDate(32, 1, 2024) && CDate(1, 2, 2024) != CDate(32, 1, 2024));
static_assert(LeapYear(2000) == 1 && DaysInYear(1900) == 365 && DaysInMonth(2024, 2) == 29);
static_assert(JulianDate(2000, 1, 1) == 2451545 && DaynumberOfYear(2024, 3, 1) == 61);
static_assert(MonthInYear(2024, 60) == 2 && DayInYear(2024, 60) == 29);
static_assert(WeekDayInYear(2024, 1) == 1 && EasterSunday(2024) == 91);

constexpr CDate Moved(CDate d, int op)
{
	switch (op) {
	case 0:
		d.AddMonths(1, 0);
		break;
	case 1:
		d.NextWeekday(1, 0);
		break;
	case 2:
		d.PrevWeekday(5, 0);
		break;
	case 3:
		d.NextValidDate();
		break;
	default:
		d.Easter();
		break;
	}
	return d;
}
static_assert(Moved(CDate(31, 1, 2024), 0) == CDate(29, 2, 2024));
static_assert(Moved(CDate(15, 5, 2024), 1) == CDate(20, 5, 2024));
static_assert(Moved(CDate(15, 5, 2024), 2) == CDate(10, 5, 2024));
static_assert(Moved(CDate(30, 2, 2024), 3) == CDate(1, 3, 2024));
static_assert(Moved(CDate(99, 99, 2024), 4) == CDate(31, 3, 2024));

constexpr int32 GregorianYear(int32 julian)
{
	int32 y = 0, m = 0, d = 0;
	GregorianDate(julian, &y, &m, &d);
	return y;
}
static_assert(GregorianYear(2460370) == 2024);

// Nothing of the arithmetic throws.
static_assert(noexcept(CTime(1) += CTime(2)) && noexcept(CTime(1) * 3) && noexcept(CTime(1) / 0));
static_assert(noexcept(CDate(1, 1, 2000) += 1) && noexcept(CDate(1, 1, 2000).Julian()));
static_assert(noexcept(std::declval<CDate&>().AddMonths(1, 0)));

// Equal values are one key; an unnormalised date is its own key, as ==
// has it.
TEST(ValueHashTest, EqualValuesAreOneKey)
{
	std::unordered_map<CDate, int> dates;
	dates[CDate(1, 2, 2024)] = 1;
	dates[CDate(31, 1, 2024) + 1] += 10; // the same date, made another way
	dates[CDate(32, 1, 2024)] = 2;       // == tells it from 1 February
	dates[CDate(1, 2, 2023)] = 3;
	ASSERT_EQ(dates.size(), 3u);
	EXPECT_EQ(dates.at(CDate(1, 2, 2024)), 11);
	EXPECT_EQ(dates.at(CDate(32, 1, 2024)), 2);

	std::unordered_map<CTime, int> times;
	times[CTime(-1)] = 1;
	times[CTime(-1, 23, 59, 59)] += 10;
	times[CTime(0, 0, 0, 86399)] = 2; // (0, 23:59:59), a day later
	ASSERT_EQ(times.size(), 2u);
	EXPECT_EQ(times.at(CTime(0, 0, 0, -1)), 11);
	EXPECT_EQ(times.at(CTime(86399)), 2);
}

// Every day of four centuries, and every second of two days, is a key of
// its own; a bucket count near the size shows that the hash spreads them.
TEST(ValueHashTest, DistinctValuesSpread)
{
	std::unordered_set<CDate> dates;
	for (int32 n = 0; n < 146097; ++n)
		dates.insert(CDate(n));
	EXPECT_EQ(dates.size(), 146097u);
	size_t crowded = 0;
	for (size_t b = 0; b < dates.bucket_count(); ++b)
		crowded += dates.bucket_size(b) > 8;
	EXPECT_EQ(crowded, 0u);

	std::unordered_set<CTime> times;
	for (int32 s = -86400; s < 86400; ++s)
		times.insert(CTime(s));
	EXPECT_EQ(times.size(), 2u * 86400u);
}

} // namespace
