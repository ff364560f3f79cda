#include "CoreHeaders.h"

#include <DorvaneChrono.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

using namespace std::chrono;

// The file builds twice: as C++20 with the whole header, and as C++17,
// where only the spans are declared and the suite takes another name.
#if __cplusplus >= 202002L
#ifndef DORVANE_CHRONO_HAS_DATES
#error "DorvaneChrono.h declares no dates under C++20"
#endif
#define CHRONO_SUITE Chrono
#else
#ifdef DORVANE_CHRONO_HAS_DATES
#error "DorvaneChrono.h declares the dates under C++17"
#endif
#define CHRONO_SUITE Chrono17
#endif

#ifdef DORVANE_CHRONO_HAS_DATES

// Days from 1 January 1600 to 1 January 1970, the epoch of sys_days.
constexpr int32 kEpochSince1600 = 135140;

// Every day from 1 January 1600 to 31 December 9999, walked once from each
// side: CDate counts with its own calendar, chrono with its own, and each
// must meet the other and come back from the round trip unchanged.
TEST(Chrono, EveryDayFrom1600To9999RoundTripsBothWays)
{
	const sys_days first = 1600y / January / 1d;
	const sys_days last = year(9999) / December / 31d;
	ASSERT_EQ(first.time_since_epoch().count(), -kEpochSince1600);
	int32 count = 0;
	for (sys_days d = first; d <= last; d += days{1}, ++count) {
		const CDate date(count);     // CDate's own calendar
		const year_month_day ymd{d}; // chrono's

		const year_month_day bridged = ToChrono(date);
		if (bridged != ymd || ToCDate(ymd) != date || ToCDate(d) != date ||
		    sys_days(bridged) != d || ToCDate(bridged) != date || !date.IsValid()) {
			FAIL() << "day " << count << ": CDate(" << date.Day() << ", " << date.Month() << ", "
			       << date.Year() << "), chrono " << static_cast<int>(ymd.year()) << "-"
			       << static_cast<unsigned>(ymd.month()) << "-" << static_cast<unsigned>(ymd.day());
		}
	}
	EXPECT_EQ(count, 3068037); // 8400 years of 365.2425 days
}

TEST(Chrono, DatesOutsideTheSharedRangeKeepTheirFields)
{
	struct Row {
		const char* name;
		CDate date;
		year_month_day expected;
		bool chronoOk;
		bool roundTrips; // ToCDate(ToChrono(date)) == date
	};
	const Row rows[] = {
	    {"31 February stays invalid", CDate(31, 2, 2024), 2024y / 2 / 31, false, true},
	    {"day and month 0", CDate(0, 0, 2024), 2024y / month(0) / day(0), false, true},
	    {"1500 is a chrono date", CDate(1, 1, 1500), 1500y / 1 / 1, true, true},
	    {"last valid CDate chrono names", CDate(31, 12, 32767), year(32767) / 12 / 31, true, true},
	    {"day beyond 255", CDate(300, 1, 2024), 2024y / 1 / day(0), false, false},
	    {"negative day", CDate(-1, 1, 2024), 2024y / 1 / day(0), false, false},
	    {"month beyond 255", CDate(1, 1000, 2024), 2024y / month(0) / 1, false, false},
	    {"year beyond chrono", CDate(1, 1, 40000), year(-32768) / 1 / 1, false, false},
	    {"year below chrono", CDate(1, 1, INT32_MIN), year(-32768) / 1 / 1, false, false},
	};
	for (const Row& row : rows) {
		SCOPED_TRACE(row.name);
		const year_month_day ymd = ToChrono(row.date);
		EXPECT_EQ(ymd, row.expected);
		EXPECT_EQ(ymd.ok(), row.chronoOk);
		EXPECT_EQ(ToCDate(ymd) == row.date, row.roundTrips);
	}
}

TEST(Chrono, ChronoDatesBecomeCDatesAsTheyAre)
{
	// Before 1600: the year stays, and CDate calls the date invalid.
	const CDate early = ToCDate(1500y / June / 15d);
	EXPECT_EQ(early, CDate(15, 6, 1500));
	EXPECT_FALSE(early.IsValid());
	EXPECT_EQ(ToCDate(sys_days(1599y / December / 31d)), CDate(31, 12, 1599));
	// A year_month_day that is not ok() keeps its fields.
	EXPECT_EQ(ToCDate(2023y / February / 29d), CDate(29, 2, 2023));
	EXPECT_EQ(ToCDate(sys_days{}), CDate(1, 1, 1970));
	// Far days saturate at chrono's first and last day.
	EXPECT_EQ(ToCDate(sys_days::max()), CDate(31, 12, 32767));
	EXPECT_EQ(ToCDate(sys_days::min()), CDate(1, 1, -32767));
	EXPECT_EQ(ToCDate(sys_days(year(32767) / 12 / 31) + days{1}), CDate(31, 12, 32767));
}

#endif // DORVANE_CHRONO_HAS_DATES

TEST(CHRONO_SUITE, EveryTimeRoundTripsThroughSeconds)
{
	// Every second of a day, then strides across the whole range; each
	// against the constructor from a second count.
	for (int32 s = 0; s < 86400; ++s) {
		const CTime time(0, 0, 0, s);
		if (ToChrono(time) != seconds(s) || ToCTime(seconds(s)) != time)
			FAIL() << "second " << s;
	}
	const int32 low = CTime(-CTime::kMaxDay, 0, 0, 0).AsSeconds();
	const int32 high = CTime(CTime::kMaxDay, 23, 59, 59).AsSeconds();
	for (int64_t s = low; s <= high; s += 997) {
		const CTime time(static_cast<int32>(s));
		if (ToChrono(time).count() != s || ToCTime(seconds(s)) != time)
			FAIL() << "second " << s;
	}
	EXPECT_EQ(ToCTime(seconds(high)), CTime(CTime::kMaxDay, 23, 59, 59));
	EXPECT_EQ(ToCTime(seconds(low)), CTime(-CTime::kMaxDay, 0, 0, 0));
}

TEST(CHRONO_SUITE, SecondsBeyondTheRangeSaturateTheDayAsCTimeDoes)
{
	constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
	constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
	struct Row {
		const char* name;
		int64_t seconds;
		CTime expected;
	};
	const Row rows[] = {
	    {"one second below zero", -1, CTime(-1, 23, 59, 59)},
	    {"int32 max, as CTime(int32) has it", INT32_MAX, CTime(INT32_MAX)},
	    {"int32 min, as CTime(int32) has it", INT32_MIN, CTime(INT32_MIN)},
	    {"one past int32 max", int64_t(INT32_MAX) + 1, CTime(CTime::kMaxDay, 3, 14, 8)},
	    {"30000 days", int64_t(30000) * 86400, CTime(CTime::kMaxDay, 0, 0, 0)},
	    {"-30000 days less a second", int64_t(-30000) * 86400 - 1,
	     CTime(-CTime::kMaxDay, 23, 59, 59)},
	    // 2^63 - 1 = 106751991167300 days and 55807 seconds (15:30:07).
	    {"int64 max", kMax, CTime(CTime::kMaxDay, 15, 30, 7)},
	    // -2^63 = -106751991167301 days and 30592 seconds (8:29:52).
	    {"int64 min", kMin, CTime(-CTime::kMaxDay, 8, 29, 52)},
	};
	for (const Row& row : rows) {
		SCOPED_TRACE(row.name);
		EXPECT_EQ(ToCTime(seconds(row.seconds)), row.expected);
	}
	EXPECT_EQ(ToCTime(hours(24 * 30000)), CTime(CTime::kMaxDay, 0, 0, 0));
}

} // namespace
