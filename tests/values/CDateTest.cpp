// CDate: stored fields, validity and the two repairs, day and month
// arithmetic, weekday moves, Easter and the order.
#include <CDate.h>
#include <CTime.h>

#include <gtest/gtest.h>

#include <ctime>
#include <functional>

namespace {

// `got` is worked out while the table is built, so every operation in a table has run before its
// first row is checked.
struct DateRow {
	const char* name;
	CDate got;
	int32 day, month, year;
};

// Compares the three fields one by one, so a failure shows which is wrong, and the trace names the
// row. A failed row does not stop the others.
void Check(std::initializer_list<DateRow> rows)
{
	for (const DateRow& row : rows) {
		SCOPED_TRACE(row.name);
		EXPECT_EQ(row.got.Day(), row.day);
		EXPECT_EQ(row.got.Month(), row.month);
		EXPECT_EQ(row.got.Year(), row.year);
	}
}

// A copy of the date with an operation applied to it.
CDate With(CDate d, const std::function<void(CDate&)>& op)
{
	op(d);
	return d;
}

// Neither the constructor nor the setters check or repair: 31 February 1200 stays as given. Each
// setter returns the value just stored.
TEST(CDateTest, FieldsAreStoredUnchanged)
{
	CDate d(31, 2, 1200);
	EXPECT_EQ(d.Day(), 31);
	EXPECT_EQ(d.Month(), 2);
	EXPECT_EQ(d.Year(), 1200);
	EXPECT_EQ(d.Day(-5), -5);
	EXPECT_EQ(d.Month(99), 99);
	EXPECT_EQ(d.Year(INT32_MIN), INT32_MIN);
	EXPECT_EQ(d, CDate(-5, 99, INT32_MIN));
}

TEST(CDateTest, DefaultConstructorReadsTheLocalDate)
{
	for (int attempt = 0; attempt < 5; ++attempt) {
		const time_t before = time(nullptr);
		const CDate today;
		// A second that ticked over during the read could also have changed the date, so that
		// attempt is thrown away and made again.
		if (time(nullptr) != before)
			continue;
		struct tm local;
		ASSERT_NE(localtime_r(&before, &local), nullptr);
		// The C library counts months from 0 and years from 1900, hence the two additions.
		EXPECT_EQ(today, CDate(local.tm_mday, local.tm_mon + 1, local.tm_year + 1900));
		return;
	}
	FAIL() << "the clock never held still for a read";
}

TEST(CDateTest, Validity)
{
	struct ValidRow {
		const char* name;
		CDate date;
		bool year, month, day;
	};
	// A bad month makes the day invalid too, as it has no length to check against. Year 32836 is a
	// leap year by its full value, but cut to 16 bits it is -32700, a century not divisible by
	// 400, so 29 February fails while the year itself still passes.
	const ValidRow rows[] = {
	    {"29 February 2000", CDate(29, 2, 2000), true, true, true},
	    {"1 January 1600", CDate(1, 1, 1600), true, true, true},
	    {"31 December 32767", CDate(31, 12, 32767), true, true, true},
	    {"29 February 1900", CDate(29, 2, 1900), true, true, false},
	    {"31 December 1599", CDate(31, 12, 1599), false, true, true},
	    {"31 April", CDate(31, 4, 2024), true, true, false},
	    {"month 13", CDate(1, 13, 2024), true, false, false},
	    {"month 0", CDate(1, 0, 2024), true, false, false},
	    {"day 0", CDate(0, 1, 2024), true, true, false},
	    {"29 February 32836 (narrows to a common century)", CDate(29, 2, 32836), true, true, false},
	};
	for (const ValidRow& row : rows) {
		SCOPED_TRACE(row.name);
		EXPECT_EQ(row.date.IsValidYear(), row.year);
		EXPECT_EQ(row.date.IsValidMonth(), row.month);
		EXPECT_EQ(row.date.IsValidDay(), row.day);
		EXPECT_EQ(row.date.IsValid(), row.year && row.month && row.day);
	}
}

// Day 0 is 1 January 1600 and earlier dates count below zero. The 400 years to 2000 hold 400 * 365
// + 97 = 146097 days, and 2305448 + 146097 gives the Julian number 2451545. A day past the month's
// end carries on: 32 January counts as 1 February.
TEST(CDateTest, DayCountsAndJulianNumbers)
{
	EXPECT_EQ(CDate(1, 1, 1600).Since1600(), 0);
	EXPECT_EQ(CDate(1, 1, 2000).Since1600(), 146097);
	EXPECT_EQ(CDate(31, 12, 1599).Since1600(), -1);
	EXPECT_EQ(CDate(1, 1, 2000).Julian(), 2451545);
	EXPECT_EQ(CDate(32, 1, 2024).Julian(), CDate(1, 2, 2024).Julian());
	EXPECT_EQ(CDate::julian_1600, 2305448);
	Check({
	    {"day 0", CDate(0), 1, 1, 1600},
	    {"day -1", CDate(-1), 31, 12, 1599},
	    {"day 146097", CDate(146097), 1, 1, 2000},
	});
	// Every day from 1600 to 9999 round-trips through its count.
	const int32 last = CDate(31, 12, 9999).Since1600();
	// The range is 21 spans of 400 years, so `last` is 21 * 146097 - 1 = 3068036. The loop stops
	// at the first mismatch rather than report millions.
	for (int32 n = 0; n <= last; ++n) {
		if (CDate(n).Since1600() != n) {
			ADD_FAILURE() << "day " << n << " does not round-trip";
			break;
		}
	}
}

// Weekdays run from 0 for Sunday to 6 for Saturday. 1600 and 2000 begin on the same one because
// 146097 is 7 * 20871. Day numbers start at 1: 1 March is 31 + 29 + 1 = 61 in a leap year and 60
// in a common one.
TEST(CDateTest, DayNumberAndWeekday)
{
	EXPECT_EQ(CDate(15, 5, 2024).Weekday(), 3);
	EXPECT_EQ(CDate(1, 1, 1600).Weekday(), 6);
	EXPECT_EQ(CDate(1, 1, 2000).Weekday(), 6);
	EXPECT_EQ(CDate(32, 1, 2024).Weekday(), 4) << "1 February 2024, a Thursday";
	EXPECT_EQ(CDate(1, 3, 2024).DayNumber(), 61);
	EXPECT_EQ(CDate(1, 3, 2023).DayNumber(), 60);
	// The ! operator on a date tells whether its year is a leap year: 1600 and 2000 are, 1900 is
	// not.
	EXPECT_TRUE(!CDate(1, 1, 1600));
	EXPECT_TRUE(!CDate(1, 1, 2000));
	EXPECT_TRUE(!CDate(1, 1, 2024));
	EXPECT_FALSE(!CDate(1, 1, 1900));
	EXPECT_FALSE(!CDate(1, 1, 2023));
}

// A time moves the date by whole days, rounded down: -1 day and 23 hours is one hour below zero
// and steps back a day, while 23:59:59 adds none. Results come out normalised, even after adding
// 0.
TEST(CDateTest, DayArithmetic)
{
	Check({
	    {"end of January + 1", CDate(31, 1, 2024) + 1, 1, 2, 2024},
	    {"1 March - 1, leap year", CDate(1, 3, 2024) - 1, 29, 2, 2024},
	    {"end of year + 1", CDate(31, 12, 2024) + 1, 1, 1, 2025},
	    {"+ 0 normalises", CDate(32, 1, 2024) + 0, 1, 2, 2024},
	    {"- a negative count", CDate(1, 1, 2000) - (-146097), 1, 1, 2400},
	    {"+ a time one hour below zero",
	     With(CDate(1, 3, 2024), [](CDate& d) { d += CTime(-1, 23, 0, 0); }), 29, 2, 2024},
	    {"+ a time just below a day",
	     With(CDate(1, 3, 2024), [](CDate& d) { d += CTime(0, 23, 59, 59); }), 1, 3, 2024},
	    {"- two days as a time", With(CDate(1, 3, 2024), [](CDate& d) { d -= CTime(2, 0, 0, 0); }),
	     28, 2, 2024},
	});
	EXPECT_EQ(CDate(1, 3, 2024) - CDate(1, 2, 2024), 29);
	EXPECT_EQ(CDate(1, 3, 2023) - CDate(1, 2, 2023), 28);
	EXPECT_EQ(CDate(1, 1, 1600) - CDate(1, 1, 2000), -146097);

	CDate d(1, 1, 2024);
	// The compound forms return the object itself. Adding and taking 1 cancel out, and CTime(1) is
	// short of a day, so `d` is 1 January again for the last check.
	EXPECT_EQ(&(d += 1), &d);
	EXPECT_EQ(&(d -= 1), &d);
	EXPECT_EQ(&(d += CTime(1)), &d);
	(void)(d + 10);
	EXPECT_EQ(d, CDate(1, 1, 2024)) << "the value forms leave the object alone";
}

// 32 January and 1 February have the same day number but different fields, so they are unequal,
// neither is less, and yet <= and >= both hold. Code must not take <= to mean "less or equal by
// ==".
TEST(CDateTest, EqualityIsFieldwiseOrderIsByDayNumber)
{
	struct OrderRow {
		const char* name;
		CDate a, b;
		bool eq, lt, le;
	};
	const OrderRow rows[] = {
	    {"unnormalised twin", CDate(32, 1, 2024), CDate(1, 2, 2024), false, false, true},
	    {"a month apart", CDate(5, 5, 2024), CDate(5, 6, 2024), false, true, true},
	    {"the same date", CDate(5, 5, 2024), CDate(5, 5, 2024), true, false, true},
	    {"across the origin", CDate(31, 12, 1599), CDate(1, 1, 1600), false, true, true},
	};
	for (const OrderRow& row : rows) {
		SCOPED_TRACE(row.name);
		EXPECT_EQ(row.a == row.b, row.eq);
		EXPECT_EQ(row.a != row.b, !row.eq);
		EXPECT_EQ(row.a < row.b, row.lt);
		EXPECT_EQ(row.a <= row.b, row.le);
		EXPECT_EQ(row.a > row.b, !row.le);
		EXPECT_EQ(row.a >= row.b, !row.lt);
	}
}

// NextValidDate() moves on to the first day of the next valid month, so 30 February becomes 1
// March and any date before 1600 becomes 1 January 1600. PrevValidDate() pulls each field into
// range by itself: 31 April 1500 becomes 30 April 1600. At INT32_MAX there is no later year, so
// the forward repair ends on 31 December.
TEST(CDateTest, Repairs)
{
	auto next = [](CDate d) {
		d.NextValidDate();
		return d;
	};
	auto prev = [](CDate d) {
		d.PrevValidDate();
		return d;
	};
	Check({
	    {"next: day 0", next(CDate(0, 5, 2024)), 1, 5, 2024},
	    {"next: 32 December", next(CDate(32, 12, 2024)), 1, 1, 2025},
	    {"next: 30 February", next(CDate(30, 2, 2024)), 1, 3, 2024},
	    {"next: 29 February, common year", next(CDate(29, 2, 2023)), 1, 3, 2023},
	    {"next: month 13", next(CDate(5, 13, 2024)), 1, 1, 2025},
	    {"next: month 0", next(CDate(5, 0, 2024)), 1, 1, 2024},
	    {"next: before 1600", next(CDate(31, 4, 1500)), 1, 1, 1600},
	    {"next: valid stays", next(CDate(29, 2, 2024)), 29, 2, 2024},
	    {"next: no year after INT32_MAX", next(CDate(5, 13, INT32_MAX)), 31, 12, INT32_MAX},
	    {"next: 32 December INT32_MAX", next(CDate(32, 12, INT32_MAX)), 31, 12, INT32_MAX},
	    {"prev: 30 February", prev(CDate(30, 2, 2024)), 29, 2, 2024},
	    {"prev: month 13", prev(CDate(5, 13, 2024)), 5, 12, 2024},
	    {"prev: month 0", prev(CDate(5, 0, 2024)), 5, 1, 2024},
	    {"prev: before 1600", prev(CDate(31, 4, 1500)), 30, 4, 1600},
	    {"prev: everything too small", prev(CDate(-3, -3, 1500)), 1, 1, 1600},
	    {"prev: everything too large", prev(CDate(99, 99, INT32_MAX)), 31, 12, INT32_MAX},
	    {"prev: valid stays", prev(CDate(31, 12, 32767)), 31, 12, 32767},
	});
}

// A day the new month lacks is repaired backward when `forward` is 0 and forward otherwise: 31
// January plus one is 29 February or 1 March. Going back 15 from month 3 gives -12, which is
// December 2022. Two INT32_MAX add up to 4294967294, or 357913941 years and 2 months, so the sum
// needs more than 32 bits.
TEST(CDateTest, AddMonths)
{
	auto add = [](CDate d, int32 n, int16 forward) {
		d.AddMonths(n, forward);
		return d;
	};
	Check({
	    {"into a short February, back", add(CDate(31, 1, 2024), 1, 0), 29, 2, 2024},
	    {"into a short February, forward", add(CDate(31, 1, 2024), 1, 1), 1, 3, 2024},
	    {"common February, back", add(CDate(31, 1, 2023), 1, 0), 28, 2, 2023},
	    {"-15 months", add(CDate(15, 3, 2024), -15, 0), 15, 12, 2022},
	    {"-14 months", add(CDate(15, 3, 2024), -14, 0), 15, 1, 2023},
	    {"over the year end", add(CDate(15, 12, 2024), 1, 0), 15, 1, 2025},
	    {"before 1600, forward", add(CDate(15, 1, 1600), -1, 1), 1, 1, 1600},
	    {"before 1600, back", add(CDate(15, 1, 1600), -1, 0), 15, 12, 1600},
	    {"-12 months exactly", add(CDate(15, 1, 2024), -12, 0), 15, 1, 2023},
	    {"from an invalid month", add(CDate(15, 0, 2024), 1, 0), 15, 1, 2024},
	    {"INT32_MIN months", add(CDate(15, 6, 2024), INT32_MIN, 1), 1, 1, 1600},
	    {"INT32_MAX months from a large month", add(CDate(1, INT32_MAX, 2024), INT32_MAX, 0), 1, 2,
	     2024 + 357913941},
	});
}

TEST(CDateTest, WeekdayMoves)
{
	const CDate wednesday(15, 5, 2024);
	// The move changes the object it is called on, so each call works on a fresh copy and
	// `wednesday` stays put. A nonzero `stay` lets a date already on the weekday remain.
	auto nextOf = [&](int16 w, int16 stay) { return CDate(wednesday).NextWeekday(w, stay); };
	auto prevOf = [&](int16 w, int16 stay) { return CDate(wednesday).PrevWeekday(w, stay); };
	// Forward, the distance is the wanted weekday less 3, plus 7 when negative: Monday is 1 - 3 +
	// 7 = 5 days on. The same sum puts 10 at 7 days and -1 at 3.
	Check({
	    {"next Wednesday", nextOf(3, 0), 22, 5, 2024},
	    {"this Wednesday may stay", nextOf(3, 1), 15, 5, 2024},
	    {"next Monday", nextOf(1, 0), 20, 5, 2024},
	    {"next Tuesday, 6 days on", nextOf(2, 1), 21, 5, 2024},
	    {"previous Wednesday", prevOf(3, 0), 8, 5, 2024},
	    {"this Wednesday may stay, backward", prevOf(3, 1), 15, 5, 2024},
	    {"previous Friday", prevOf(5, 0), 10, 5, 2024},
	    {"previous Sunday", prevOf(0, 1), 12, 5, 2024},
	    {"previous Thursday, 6 days back", prevOf(4, 0), 9, 5, 2024},
	    {"weekday 10 is not reduced", nextOf(10, 0), 22, 5, 2024},
	    {"weekday -1 is not reduced", nextOf(-1, 0), 18, 5, 2024},
	});
	CDate d = wednesday;
	EXPECT_EQ(&d.NextWeekday(0, 0), &d);
	EXPECT_EQ(&d.PrevWeekday(0, 0), &d);
}

// Only the year matters: day and month are overwritten, so even 99/99 of 2024 gives 31 March.
TEST(CDateTest, Easter)
{
	auto easter = [](CDate d) {
		d.Easter();
		return d;
	};
	Check({
	    {"2024", easter(CDate(1, 1, 2024)), 31, 3, 2024},
	    {"2025", easter(CDate(31, 12, 2025)), 20, 4, 2025},
	    {"2000", easter(CDate(1, 6, 2000)), 23, 4, 2000},
	    {"1600", easter(CDate(1, 1, 1600)), 2, 4, 1600},
	    {"an invalid date of 2024", easter(CDate(99, 99, 2024)), 31, 3, 2024},
	});
}

} // namespace
