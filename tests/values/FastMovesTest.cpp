// The short cuts the value operations take, each against the operation as
// the headers define it: the day number for any day of a month, the weekday
// moves that step within the calendar, AddMonths as a month step followed by
// the repair, and CTime's one-step split of a second count.
#include "LiteralCalendar.h"

#include <CDate.h>
#include <CTime.h>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

#define STOP_UNLESS(ok, what)                                                                      \
	do {                                                                                           \
		if (!(ok)) {                                                                               \
			ADD_FAILURE() << what;                                                                 \
			return;                                                                                \
		}                                                                                          \
	} while (0)

std::string Text(const CDate& d)
{
	return std::to_string(d.Day()) + "." + std::to_string(d.Month()) + "." +
	       std::to_string(d.Year());
}

std::string Text(const CTime& t)
{
	return "(" + std::to_string(t.Day()) + ", " + std::to_string(t.Hour()) + ":" +
	       std::to_string(t.Minute()) + ":" + std::to_string(t.Second()) + ")";
}

// The day number is linear in the day, with wrap-around, for every day of
// every month the formula sees: the first of the month (which the full
// walks check against the formula) plus the day less one.
TEST(FastMovesTest, DayNumberOfAnyDayOfTheMonth)
{
	const int32 days[] = {INT32_MIN, INT32_MIN + 1, -1000000, -32,           -1,       0, 32,
	                      33,        1000,          1000000,  INT32_MAX - 1, INT32_MAX};
	for (int32 y = 0; y <= 32768; ++y) {
		for (int32 m = 0; m <= 13; ++m) {
			const uint32 first = static_cast<uint32>(literal::JulianDate(y, m, 1));
			for (int32 d : days) {
				const int32 want = static_cast<int32>(first + static_cast<uint32>(d) - 1u);
				const CDate date(d, m, y);
				STOP_UNLESS(JulianDate(y, m, d) == want && date.Julian() == want &&
				                date.Since1600() == static_cast<int32>(static_cast<uint32>(want) -
				                                                       CDate::julian_1600),
				            y << "-" << m << "-" << d << ": JulianDate " << JulianDate(y, m, d)
				              << ", Julian() " << date.Julian() << ", want " << want);
			}
		}
	}
}

// The moves as defined: the distance from the weekday of the fields, then
// the normalised date of the day number moved by it.
CDate LiteralWeekdayMove(const CDate& d, int16 weekday, int16 mayStay, bool forward)
{
	const int32 y = d.Year(), m = d.Month(), day = d.Day();
	const int32 now = literal::WeekDayInYear(y, literal::DaynumberOfYear(y, m, day));
	int16 k = static_cast<int16>(weekday - now);
	if (k < 0)
		k = static_cast<int16>(k + 7);
	if (!forward && mayStay != 0 && k == 0)
		return d; // stays as stored; the forward move of 0 days normalises
	int32 by = k;
	if (forward && k == 0 && mayStay == 0)
		by = 7;
	if (!forward)
		by = k - 7;
	int32 ny, nm, nd;
	literal::GregorianDate(literal::JulianDate(y, m, day) + by, &ny, &nm, &nd);
	return CDate(nd, nm, ny);
}

void CheckWeekdayMoves(const CDate& d, int16 weekday)
{
	for (int16 mayStay = 0; mayStay <= 1; ++mayStay) {
		CDate next = d, prev = d;
		next.NextWeekday(weekday, mayStay);
		prev.PrevWeekday(weekday, mayStay);
		const CDate wantNext = LiteralWeekdayMove(d, weekday, mayStay, true);
		const CDate wantPrev = LiteralWeekdayMove(d, weekday, mayStay, false);
		if (next != wantNext || prev != wantPrev) {
			ADD_FAILURE() << "from " << Text(d) << " to weekday " << weekday << ", mayStay "
			              << mayStay << ": next " << Text(next) << " (want " << Text(wantNext)
			              << "), prev " << Text(prev) << " (want " << Text(wantPrev) << ")";
			return;
		}
	}
}

// Every month of a 400-year cycle with the days 0..32 (the invalid ones go
// the long way), the first and last years the step is taken in, and
// weekdays outside 0..6.
TEST(FastMovesTest, WeekdayMovesEqualTheDayNumberMoves)
{
	auto walk = [](int32 firstYear, int32 lastYear, int16 firstWeekday, int16 lastWeekday) {
		for (int32 y = firstYear; y <= lastYear; ++y)
			for (int32 m = 1; m <= 12; ++m)
				for (int32 d = 0; d <= 32; ++d)
					for (int32 w = firstWeekday; w <= lastWeekday; ++w)
						CheckWeekdayMoves(CDate(d, m, y), static_cast<int16>(w));
	};
	walk(2000, 2400, 0, 6);
	walk(1, 2, 0, 6);
	walk(32766, 32767, 0, 6);
	walk(2023, 2024, -9, -1);
	walk(2023, 2024, 7, 16);
	const int16 farWeekdays[] = {INT16_MIN, INT16_MIN + 5, INT16_MAX - 5, INT16_MAX};
	for (int16 w : farWeekdays)
		for (int32 d = 1; d <= 31; ++d)
			CheckWeekdayMoves(CDate(d, 12, 2024), w);
}

// AddMonths(n, forward) is the month step, then NextValidDate() or
// PrevValidDate(): both sides of 1600, every day 0..32 that matters, in
// every month, by -25..25 months, by the ends of the 32-bit step and by the
// extremes.
TEST(FastMovesTest, AddMonthsIsTheStepThenTheRepair)
{
	const int32 days[] = {0, 1, 15, 28, 29, 30, 31, 32};
	std::vector<int32> steps = {INT32_MIN, INT32_MIN + 1, -(1 << 30) - 1, -(1 << 30),    -1200,
	                            1200,      (1 << 30) - 1, 1 << 30,        INT32_MAX - 1, INT32_MAX};
	for (int32 n = -25; n <= 25; ++n)
		steps.push_back(n);
	for (int32 y :
	     {1597, 1598, 1599, 1600, 1601, 1900, 2000, 2023, 2024, 32767, INT32_MAX - 1, INT32_MAX}) {
		for (int32 m = 0; m <= 13; ++m) {
			for (int32 d : days) {
				for (int32 n : steps) {
					for (int16 forward = 0; forward <= 1; ++forward) {
						const int64 t = int64(m) - 1 + n;
						const int64 q = t >= 0 ? t / 12 : -((11 - t) / 12);
						const uint32 year = static_cast<uint32>(y) + static_cast<uint32>(q);
						CDate want(d, static_cast<int32>(t - 12 * q) + 1, static_cast<int32>(year));
						if (forward != 0)
							want.NextValidDate();
						else
							want.PrevValidDate();
						CDate got(d, m, y);
						got.AddMonths(n, forward);
						STOP_UNLESS(got == want, Text(CDate(d, m, y))
						                             << " by " << n << ", forward " << forward
						                             << ": " << Text(got) << ", want "
						                             << Text(want));
					}
				}
			}
		}
	}
}

// Second(s) on the zero time, by floor division in 64 bits.
CTime LiteralSplit(int32 seconds)
{
	const int64 s = seconds;
	const int64 q = (s >= 0 ? s : s - 86399) / 86400;
	const int64 r = s - 86400 * q;
	const int32 day = static_cast<int32>(q > 24850 ? 24850 : (q < -24850 ? -24850 : q));
	CTime t(0);
	t.Day(day);
	t.Hour(static_cast<int32>(r / 3600));
	t.Minute(static_cast<int32>(r / 60 % 60));
	t.Second(static_cast<int32>(r % 60));
	return t;
}

void CheckSplit(int32 seconds)
{
	const CTime got(seconds), want = LiteralSplit(seconds);
	if (got != want)
		ADD_FAILURE() << "CTime(" << seconds << ") is " << Text(got) << ", want " << Text(want);
}

// The one-step split is exact where its error is largest: its error grows
// with the shifted count, so the last day before the bound, walked second by
// second, bounds every day below it. Then the first day, the days around 0,
// the seconds where the split hands over to the setter's steps, the ends of
// the range, and a million seconds anywhere.
TEST(FastMovesTest, SecondCountSplitsLikeTheSetter)
{
	const int32 top = 24850 * 86400, bottom = -24850 * 86400;
	for (int32 r = 0; r < 86400; ++r) {
		CheckSplit(top + r);
		CheckSplit(bottom + r);
	}
	for (int32 s = -2 * 86400; s <= 2 * 86400; ++s)
		CheckSplit(s);
	for (int32 s = -1000; s <= 1000; ++s) {
		CheckSplit(top + 86400 + s);
		CheckSplit(bottom + s);
		CheckSplit(INT32_MIN + 1000 + s);
		CheckSplit(INT32_MAX - 1000 + s);
	}
	std::mt19937 rng(86400);
	std::uniform_int_distribution<int32> any(INT32_MIN, INT32_MAX);
	for (int i = 0; i < 1000000; ++i)
		CheckSplit(any(rng));
}

} // namespace
