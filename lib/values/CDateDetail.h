// CDateDetail.h - the calendar's core, beneath the manual in CDate.h.
//
// CDate.h includes this file at its end; nothing here is meant to be used
// on its own. It holds, in dorvane_detail, the formulas the calendar
// functions are defined by, in a total form (no argument has undefined
// behaviour), and faster forms of the day-number conversions; then the
// definitions of what CDate.h declares constexpr.
//
// Every function here is constexpr and noexcept. The operations CDate.h
// marks DV_CONSTEXPR have, besides, an ordinary function each in CDate.cpp
// under the symbol they had before, which calls the definition here, so
// the two agree.
#ifndef DORVANE_CDATE_DETAIL_H
#define DORVANE_CDATE_DETAIL_H

// Included on its own, it brings the manual first (whose end includes
// this file again, which the guard above then skips).
#include "CDate.h"
#include "DorvanePortability.h"

namespace dorvane_detail {

// A 32-bit integer whose +, - and * wrap around (two's complement), so the
// calendar formulas and the day arithmetic are defined for every input;
// inside the ranges where they are exact nothing wraps and the results are
// the plain ones. / and % truncate toward zero, as the formulas want, and
// are only ever applied with a positive constant divisor. This is the one
// place where day counts wrap.
struct Wrap {
	int32 v;
	DV_ALWAYS_INLINE constexpr Wrap(int32 value) noexcept : v(value) {}

	DV_ALWAYS_INLINE friend constexpr Wrap operator+(Wrap a, Wrap b) noexcept
	{
		return static_cast<int32>(static_cast<uint32>(a.v) + static_cast<uint32>(b.v));
	}
	DV_ALWAYS_INLINE friend constexpr Wrap operator-(Wrap a, Wrap b) noexcept
	{
		return static_cast<int32>(static_cast<uint32>(a.v) - static_cast<uint32>(b.v));
	}
	DV_ALWAYS_INLINE friend constexpr Wrap operator*(Wrap a, Wrap b) noexcept
	{
		return static_cast<int32>(static_cast<uint32>(a.v) * static_cast<uint32>(b.v));
	}
	DV_ALWAYS_INLINE friend constexpr Wrap operator/(Wrap a, int32 n) noexcept { return a.v / n; }
	DV_ALWAYS_INLINE friend constexpr Wrap operator%(Wrap a, int32 n) noexcept { return a.v % n; }
};

// A date as three numbers, how the conversions hand one back.
struct Ymd {
	int32 year, month, day;
};

// --- The leap rule and the month lengths -------------------------------------

// The leap flag of a 32-bit year: the rule applied to the year narrowed to
// 16 bits. 0 or 1.
DV_ALWAYS_INLINE constexpr int32 Leap(int32 year) noexcept
{
	// Of the years divisible by 4, those divisible by 100 are those
	// divisible by 25, and of those, the ones divisible by 400 are those
	// divisible by 16: tests the compiler makes without a division.
	const int16 y = static_cast<int16>(year);
	return (y & 3) == 0 && (y % 25 != 0 || (y & 15) == 0);
}

// The days of a month 1..12. Apart from February the lengths alternate
// between 31 and 30, the parity flipping at August.
constexpr int32 MonthLength(int32 year, int32 month) noexcept
{
	return month == 2 ? 28 + Leap(year) : 30 | ((month ^ (month >> 3)) & 1);
}

// --- The formulas, as the calendar defines them --------------------------------

// Julian day number of a date: the year begins on 1 March, so February's
// length is the year's last.
constexpr int32 JulianFormula(int32 year, int32 month, int32 day) noexcept
{
	Wrap m = month, y = year;
	if (month > 2) {
		m = m - 3;
	} else {
		m = m + 9;
		y = y - 1;
	}
	const Wrap h = y / 100;
	const Wrap ya = y - 100 * h;
	return ((146097 * h) / 4 + (1461 * ya) / 4 + (153 * m + 2) / 5 + day + 1721119).v;
}

// The date of a Julian day number.
constexpr Ymd GregorianFormula(int32 julian) noexcept
{
	Wrap j = 4 * (Wrap(julian) - 1721119) - 1;
	Wrap y = j / 146097;
	j = j - 146097 * y;
	Wrap d = j / 4;
	j = (4 * d + 3) / 1461;
	d = 4 * d + 3 - 1461 * j;
	d = (d + 4) / 4;
	Wrap m = (5 * d - 3) / 153;
	d = 5 * d - 3 - 153 * m;
	d = (d + 5) / 5;
	y = 100 * y + j;
	if (m.v < 10) {
		m = m + 3;
	} else {
		m = m - 9;
		y = y + 1;
	}
	return {y.v, m.v, d.v};
}

// The day of the year: the 30.55-day month, 611 / 20.
constexpr int32 DayOfYearFormula(int32 year, int32 month, int32 day) noexcept
{
	const Wrap k = (Wrap(month) + 10) / 13; // 0 for January, February
	return ((611 * (Wrap(month) + 2)) / 20 - 2 * k - 91 + Leap(year) * k + day).v;
}

// The day of the year shifted so that February counts 30 days, then 91
// days on, as the inverse formulas read it.
constexpr Wrap ShiftedDay(int32 year, int32 n) noexcept
{
	const int32 leap = Leap(year);
	return (n > 59 + leap ? Wrap(n) + 2 - leap : Wrap(n)) + 91;
}

constexpr int32 MonthOfDayFormula(int32 year, int32 dayOfYear) noexcept
{
	return ((20 * ShiftedDay(year, dayOfYear)) / 611 - 2).v;
}

constexpr int32 DayOfMonthFormula(int32 year, int32 dayOfYear) noexcept
{
	const Wrap n = ShiftedDay(year, dayOfYear);
	return (n - (611 * ((20 * n) / 611)) / 20).v;
}

constexpr int32 WeekdayFormula(int32 year, int32 dayOfYear) noexcept
{
	const Wrap y1 = Wrap(year) - 1;
	const Wrap J = y1 / 100;
	const Wrap K = y1 - 100 * J;
	return ((Wrap(dayOfYear) + 28 + K + K / 4 + J / 4 + 5 * J) % 7).v;
}

// The Gregorian computus, as a day of the year.
constexpr int32 EasterFormula(int32 year) noexcept
{
	const Wrap Y = year;
	const Wrap G = Y % 19 + 1;              // golden number
	const Wrap H = Y / 100 + 1;             // century
	const Wrap X = (3 * H) / 4 - 12;        // years like 1700 that drop a leap day
	const Wrap Z = (8 * H + 5) / 25 - 5;    // the moon's orbit against the calendar
	const Wrap D = (5 * Y) / 4 - X - 10;    // March (-D) mod 7 is a Sunday
	int32 E = (11 * G + 20 + Z - X).v % 30; // epact
	if (E < 0)
		E += 30;
	if ((E == 25 && G.v > 11) || E == 24)
		E += 1;
	Wrap N = 44 - E; // the full moon, as a day of March
	if (N.v < 21)
		N = N + 30;
	N = N + 7 - (D + N) % 7;
	return (N + 59 + Leap(year)).v;
}

// --- Faster forms of the conversions -----------------------------------------
//
// Each is used only inside a range where the tests walk every input and
// find it equal to the formulas above; outside it the formulas run. These
// are the Euclidean affine forms of the same 153-day cycles, counted from
// 1 March of the year 0, in unsigned arithmetic that never wraps within the
// range.

constexpr int32 kFastFirstDay = 1721120; // Julian day of 1 March of the year 0

// Years 1..32767, months 1..12.
constexpr bool FastYearMonth(int32 year, int32 month) noexcept
{
	return static_cast<uint32>(year) - 1 < 32767u && static_cast<uint32>(month) - 1 < 12u;
}
// And days 1..31.
constexpr bool FastDateRange(int32 year, int32 month, int32 day) noexcept
{
	return FastYearMonth(year, month) && static_cast<uint32>(day) - 1 < 31u;
}

// The Julian day number of a year and month in FastYearMonth and any day:
// the days from 1 March of the year 0 to the first of the month, plus the
// day. The formula is linear in the day, so the day is simply added, with
// the formula's wrap-around; the sum is grouped so that the year's long
// products come last.
constexpr int32 FastJulian(int32 year, int32 month, int32 day) noexcept
{
	const uint32 janFeb = month <= 2;                          // they end the year begun in March
	const uint32 y = static_cast<uint32>(year) - janFeb;       // 0..32767
	const uint32 m = static_cast<uint32>(month) + 12 * janFeb; // 3..14, March to February
	const uint32 c = y / 100;                                  // 0..327
	const uint32 rest = (979 * m - 2919) / 32 + static_cast<uint32>(day) + (kFastFirstDay - 1);
	return static_cast<int32>((1461 * y / 4 - c) + (c / 4 + rest));
}

// The weekday of a date in FastDateRange. 365 days are 52 weeks and one
// day, so the day count modulo 7 needs no multiple of 365; 1 March of the
// year 0 was a Wednesday (3). The remainder by 7 is taken with a
// multiplier that is exact for every sum below 2^30.
constexpr int32 FastWeekday(uint32 year, uint32 month, uint32 day) noexcept
{
	const uint32 janFeb = month <= 2;
	const uint32 y = year - janFeb;
	const uint32 m = month + 12 * janFeb;
	const uint32 c = y / 100;
	const uint32 x = y + y / 4 - c + c / 4 + (979 * m - 2919) / 32 + day + 2; // < 2^16
	const uint32 q = static_cast<uint32>((uint64(x) * 613566757u) >> 32);     // x / 7
	return static_cast<int32>(x - 7 * q);
}

// Julian days from 1 March of the year 0 to 31 December 32767.
constexpr bool FastJulianRange(int32 julian) noexcept
{
	return static_cast<uint32>(julian) - kFastFirstDay < 11968206u;
}

// The date of a day in FastJulianRange. The centuries first: adding back
// the leap days that the century rule drops makes every fourth year a
// leap year, so one multiplication by 2^40 / 1461 splits the count into
// the year (begun on 1 March) and, in the fraction, the day of the year.
constexpr Ymd FastDate(int32 julian) noexcept
{
	const uint32 n = static_cast<uint32>(julian) - kFastFirstDay; // 0..11968205
	const uint32 century = (4 * n + 3) / 146097;                  // 0..327
	const uint32 n4 = 4 * (n + century - century / 4) + 3;        // < 2^26
	const uint64 p = uint64(n4) * 752574695u;                     // 752574695 ~ 2^40 / 1461
	const uint32 y = static_cast<uint32>(p >> 40);                // 0..32767
	const uint32 dayOfYear =
	    static_cast<uint32>(((p & ((uint64(1) << 40) - 1)) * 1461) >> 42); // 0..365
	const uint32 n3 = 2141 * dayOfYear + 197913;                           // 2141 / 2^16 ~ 5 / 153
	const uint32 janFeb = dayOfYear >= 306;
	return {static_cast<int32>(y + janFeb), static_cast<int32>(janFeb ? (n3 >> 16) - 12 : n3 >> 16),
	        static_cast<int32>((n3 & 0xffff) / 2141 + 1)};
}

// --- The conversions, each the fast form where it holds ----------------------
//
// The formulas are called out of line there, so that the fast forms stay
// a few instructions wherever they are inlined.

DV_NOINLINE constexpr int32 OutOfLineJulian(int32 year, int32 month, int32 day) noexcept
{
	return JulianFormula(year, month, day);
}

DV_NOINLINE constexpr Ymd OutOfLineGregorian(int32 julian) noexcept
{
	return GregorianFormula(julian);
}

constexpr int32 Julian(int32 year, int32 month, int32 day) noexcept
{
	return __builtin_expect(FastYearMonth(year, month), true) ? FastJulian(year, month, day)
	                                                          : OutOfLineJulian(year, month, day);
}

constexpr Ymd Gregorian(int32 julian) noexcept
{
	return __builtin_expect(FastJulianRange(julian), true) ? FastDate(julian)
	                                                       : OutOfLineGregorian(julian);
}

constexpr int32 Weekday(int32 year, int32 month, int32 day) noexcept
{
	return FastDateRange(year, month, day)
	           ? FastWeekday(static_cast<uint32>(year), static_cast<uint32>(month),
	                         static_cast<uint32>(day))
	           : WeekdayFormula(year, DayOfYearFormula(year, month, day));
}

// A valid date in the years 1..32767, which a short move may take a step
// beyond without leaving what the calendar functions compute exactly.
constexpr bool FastValid(int32 year, int32 month, int32 day) noexcept
{
	return FastYearMonth(year, month) && day >= 1 && day <= MonthLength(year, month);
}

} // namespace dorvane_detail

// --- The calendar functions --------------------------------------------------

DV_CONSTEXPR int32 LeapYear(int16 year) noexcept
{
	return dorvane_detail::Leap(year);
}

DV_CONSTEXPR int32 DaysInYear(int32 year) noexcept
{
	return 365 + dorvane_detail::Leap(year);
}

DV_CONSTEXPR int32 DaysInMonth(int32 year, int32 month) noexcept
{
	return static_cast<uint32>(month) - 1 < 12u ? dorvane_detail::MonthLength(year, month) : 0;
}

DV_CONSTEXPR int32 JulianDate(int32 year, int32 month, int32 day) noexcept
{
	return dorvane_detail::Julian(year, month, day);
}

DV_CONSTEXPR void GregorianDate(int32 julian, int32* year, int32* month, int32* day) noexcept
{
	const dorvane_detail::Ymd date = dorvane_detail::Gregorian(julian);
	*year = date.year;
	*month = date.month;
	*day = date.day;
}

DV_CONSTEXPR int32 DaynumberOfYear(int32 year, int32 month, int32 day) noexcept
{
	return dorvane_detail::DayOfYearFormula(year, month, day);
}

DV_CONSTEXPR int32 MonthInYear(int32 year, int32 dayOfYear) noexcept
{
	return dorvane_detail::MonthOfDayFormula(year, dayOfYear);
}

DV_CONSTEXPR int32 DayInYear(int32 year, int32 dayOfYear) noexcept
{
	return dorvane_detail::DayOfMonthFormula(year, dayOfYear);
}

DV_CONSTEXPR int32 WeekDayInYear(int32 year, int32 dayOfYear) noexcept
{
	return dorvane_detail::WeekdayFormula(year, dayOfYear);
}

DV_CONSTEXPR int32 EasterSunday(int32 year) noexcept
{
	return dorvane_detail::EasterFormula(year);
}

// --- CDate -------------------------------------------------------------------

constexpr CDate::CDate(int32 d, int32 m, int32 y) noexcept : day(d), month(m), year(y) {}

constexpr CDate::CDate(int32 daysSince1600) noexcept : day(0), month(0), year(0)
{
	SetJulian((dorvane_detail::Wrap(daysSince1600) + julian_1600).v);
}

constexpr int32 CDate::Julian() const noexcept
{
	return dorvane_detail::Julian(year, month, day);
}

constexpr int32 CDate::Since1600() const noexcept
{
	return (dorvane_detail::Wrap(Julian()) - julian_1600).v;
}

DV_CONSTEXPR int32 CDate::DayNumber() const noexcept
{
	return dorvane_detail::DayOfYearFormula(year, month, day);
}

constexpr int32 CDate::Weekday() const noexcept
{
	return dorvane_detail::Weekday(year, month, day);
}

DV_CONSTEXPR bool CDate::IsValidDay() const noexcept
{
	return day >= 1 && day <= ::DaysInMonth(year, month);
}

constexpr bool CDate::IsValid() const noexcept
{
	return year > 1599 && month >= 1 && month <= 12 && day >= 1 &&
	       day <= dorvane_detail::MonthLength(year, month);
}

DV_CONSTEXPR bool CDate::operator!() const noexcept
{
	return dorvane_detail::Leap(year) != 0;
}

DV_CONSTEXPR void CDate::Easter() noexcept
{
	const int32 n = dorvane_detail::EasterFormula(year);
	month = dorvane_detail::MonthOfDayFormula(year, n);
	day = dorvane_detail::DayOfMonthFormula(year, n);
}

DV_CONSTEXPR void CDate::NextValidDate() noexcept
{
	bool nextYear = false;
	if (year < 1600) {
		day = 1;
		month = 1;
		year = 1600;
	} else if (month < 1) {
		day = 1;
		month = 1;
	} else if (month > 12) {
		nextYear = true;
	} else if (day < 1) {
		day = 1;
	} else if (day > dorvane_detail::MonthLength(year, month)) {
		if (month == 12) {
			nextYear = true;
		} else {
			day = 1;
			month = month + 1;
		}
	}
	if (!nextYear)
		return;
	// 1 January of the next year; the year INT32_MAX has none after it and
	// ends on its last day instead.
	if (year == INT32_MAX) {
		day = 31;
		month = 12;
	} else {
		day = 1;
		month = 1;
		year = year + 1;
	}
}

DV_CONSTEXPR void CDate::PrevValidDate() noexcept
{
	if (year < 1600)
		year = 1600;
	if (month < 1)
		month = 1;
	if (month > 12)
		month = 12;
	ClampDayToMonth();
}

constexpr void CDate::ClampDayToMonth() noexcept
{
	if (day < 1)
		day = 1;
	const int32 last = dorvane_detail::MonthLength(year, month);
	if (day > last)
		day = last;
}

DV_CONSTEXPR void CDate::AddMonths(int32 n, int16 forward) noexcept
{
	// The month count from month 1 of the year 0, in 64 bits where it cannot
	// overflow, and shifted by 2^32 years so that it is never negative and
	// the floor division is the unsigned one. The year is added with the
	// wrap-around; the month is valid afterwards.
	if (__builtin_expect(static_cast<uint32>(month) - 1 < 12u &&
	                         static_cast<uint32>(n) + (1u << 30) < (1u << 31),
	                     true)) {
		// A month of the year and a move of less than 2^30 months: the same
		// in 32 bits, shifted by 2^27 years, which keeps the count between
		// 2^29 and 2^32.
		const uint32 shift = uint32(12) << 27;
		const uint32 t = static_cast<uint32>(month - 1 + n) + shift;
		const uint32 q = t / 12;
		month = static_cast<int32>(t - 12 * q) + 1;
		year = (dorvane_detail::Wrap(year) + static_cast<int32>(q - (1u << 27))).v;
	} else {
		const uint64 shift = uint64(12) << 32;
		const uint64 t = static_cast<uint64>(int64(month) - 1 + n) + shift;
		const uint64 q = t / 12;
		month = static_cast<int32>(t - 12 * q) + 1;
		year = (dorvane_detail::Wrap(year) + static_cast<int32>(static_cast<uint32>(q))).v;
	}
	if (forward != 0) {
		NextValidDate();
		return;
	}
	if (year < 1600)
		year = 1600;
	ClampDayToMonth();
}

constexpr void CDate::MoveWithinWeek(int32 days) noexcept
{
	day += days;
	if (day > dorvane_detail::MonthLength(year, month)) {
		day -= dorvane_detail::MonthLength(year, month);
		if (++month > 12) {
			month = 1;
			++year;
		}
	} else if (day < 1) {
		if (--month < 1) {
			month = 12;
			--year;
		}
		day += dorvane_detail::MonthLength(year, month);
	}
}

DV_CONSTEXPR CDate& CDate::NextWeekday(int16 weekday, int16 mayStay) noexcept
{
	int16 k = static_cast<int16>(weekday - Weekday());
	if (k < 0)
		k = static_cast<int16>(k + 7);
	if (k == 0 && mayStay == 0)
		k = 7;
	// A week or less from a valid date: a step within the calendar, without
	// the round trip through the day number. (A weekday outside 0..6 can
	// leave k negative or far beyond a week.)
	if (__builtin_expect(k >= 0 && k <= 7 && dorvane_detail::FastValid(year, month, day), true))
		MoveWithinWeek(k);
	else
		*this += k;
	return *this;
}

DV_CONSTEXPR CDate& CDate::PrevWeekday(int16 weekday, int16 mayStay) noexcept
{
	int16 k = static_cast<int16>(weekday - Weekday());
	if (k < 0)
		k = static_cast<int16>(k + 7);
	if (mayStay != 0 && k == 0)
		return *this;
	if (__builtin_expect(k >= 0 && k <= 7 && dorvane_detail::FastValid(year, month, day), true))
		MoveWithinWeek(k - 7);
	else
		*this += k - 7;
	return *this;
}

constexpr CDate& CDate::operator+=(int32 days) noexcept
{
	SetJulian((dorvane_detail::Wrap(Julian()) + days).v);
	return *this;
}

constexpr CDate& CDate::operator-=(int32 days) noexcept
{
	SetJulian((dorvane_detail::Wrap(Julian()) - days).v);
	return *this;
}

DV_CONSTEXPR int32 CDate::operator-(const CDate& other) const noexcept
{
	return (dorvane_detail::Wrap(Julian()) - other.Julian()).v;
}

DV_CONSTEXPR bool CDate::operator<(const CDate& other) const noexcept
{
	return Julian() < other.Julian();
}

DV_CONSTEXPR bool CDate::operator<=(const CDate& other) const noexcept
{
	return Julian() <= other.Julian();
}

DV_CONSTEXPR bool CDate::operator>(const CDate& other) const noexcept
{
	return Julian() > other.Julian();
}

DV_CONSTEXPR bool CDate::operator>=(const CDate& other) const noexcept
{
	return Julian() >= other.Julian();
}

constexpr void CDate::SetJulian(int32 julian) noexcept
{
	const dorvane_detail::Ymd date = dorvane_detail::Gregorian(julian);
	year = date.year;
	month = date.month;
	day = date.day;
}

// Equal dates have equal fields, so equal keys. The key is one-to-one for
// the days 0..31, so distinct real dates never share one.
inline std::size_t std::hash<CDate>::operator()(const CDate& date) const noexcept
{
	const uint32 monthDay =
	    static_cast<uint32>(date.Month()) * 32u + static_cast<uint32>(date.Day());
	const uint64 key = uint64(static_cast<uint32>(date.Year())) << 32 | monthDay;
	return std::hash<uint64>{}(key);
}

#undef DV_CONSTEXPR

#endif // DORVANE_CDATE_DETAIL_H
