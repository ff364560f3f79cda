// CDate.h - a Gregorian date, and the calendar functions beneath it.
//
// Calendar numbering. Weekdays run 0 = Sunday .. 6 = Saturday. The day of
// the year is 1 on 1 January and counts 29 February in leap years, so
// 1 March is day 60 in a common year and 61 in a leap year. Julian day
// numbers are the astronomical day count: 1 January 1600 is 2305448,
// 1 January 2000 is 2451545. Years run on backwards without a break (year 0
// comes before year 1).
//
// The leap rule. Every leap decision tests the year narrowed to 16 bits, so
// the calendar is exactly Gregorian up to the year 32767; beyond it the
// century tests see the narrowed year (32836 counts as -32700, a common
// year).
//
// Bad input. The calendar functions check nothing: each evaluates its
// formula on whatever it is given and always has a defined result.
// Arithmetic that would leave 32 bits wraps around (two's complement), which
// never happens inside the ranges where the results are exact: the
// conversions are exact for every date from 1 March of the year 0 (day
// 1721120) to the day 538592031; the other functions for years from 1 on
// and days of the year 1..365 or 366; EasterSunday from 1583 on. Outside
// those ranges the formulas simply run on, as each entry below says.
//
// A CDate stores day, month and year exactly as given: it may hold
// 31 February, month 0 or the year 1200. IsValid() tells whether it is a
// real date (years from 1600 on), and NextValidDate() and PrevValidDate()
// repair it. Every operation computes on the fields as stored; those that go
// through the Julian day number (the day arithmetic and the day-count
// constructor) leave a normalised date.
//
//   CDate(31, 1, 2024) + 1        // (1, 2, 2024)
//   CDate(32, 1, 2024) + 0        // (1, 2, 2024)
//   CDate(0).Weekday()            // 6: 1 January 1600 was a Saturday
//
// Compile time. The calendar functions and every CDate operation but the
// clock-reading constructor and the moves by a CTime are constexpr, and no
// operation throws:
//   static_assert(CDate(9, 11, 2024).Month() == 11);
//   static_assert(JulianDate(2000, 1, 1) == 2451545);
// Those marked DV_CONSTEXPR were ordinary exported functions before they
// became constexpr; the library still exports each of them under its old
// symbol, so programs built against an earlier version of this header keep
// running.
//
// Hashing. std::hash<CDate> hashes the three fields as == compares them,
// so a CDate can be the key of an unordered container; (32, 1, 2024) and
// (1, 2, 2024) are different keys.
#ifndef DORVANE_CDATE_H
#define DORVANE_CDATE_H

#include "DorvanePortability.h"
#include "SupportDefs.h"

#include <cstddef>
#include <functional>

class CTime;

// 1 when the year is a leap year (divisible by 4 and not by 100, or by
// 400), else 0. LeapYear(1900) is 0, LeapYear(2000) is 1.
DV_CONSTEXPR int32 LeapYear(int16 year) noexcept;

// 366 in a leap year, else 365. DaysInYear(1900) is 365.
DV_CONSTEXPR int32 DaysInYear(int32 year) noexcept;

// The days of a month: DaysInMonth(2024, 2) is 29, DaysInMonth(2023, 4) is
// 30. A month outside 1..12 has no length: the result is 0.
DV_CONSTEXPR int32 DaysInMonth(int32 year, int32 month) noexcept;

// The Julian day number of a date. A day or month just past its range
// counts on into the next: JulianDate(2024, 1, 32) equals
// JulianDate(2024, 2, 1), JulianDate(2024, 13, 1) equals
// JulianDate(2025, 1, 1). JulianDate(2000, 1, 1) is 2451545.
DV_CONSTEXPR int32 JulianDate(int32 year, int32 month, int32 day) noexcept;

// The date of a Julian day number, written to the three outputs (none may
// be null). GregorianDate(2460370, ...) gives 2024, 2, 29.
DV_CONSTEXPR void GregorianDate(int32 julian, int32* year, int32* month, int32* day) noexcept;

// The day of the year of a date: (2024, 3, 1) is 61, (2023, 3, 1) is 60.
// Like JulianDate it counts on past a month's end: (2023, 2, 29) is 60.
DV_CONSTEXPR int32 DaynumberOfYear(int32 year, int32 month, int32 day) noexcept;

// The month and the day of the month of a day of the year: day 60 of 2024
// is 29 February, of 2023 it is 1 March. Outside 1..365 or 366 the
// formulas run on: day 366 of a common year gives month 13, day 1; day 0
// gives month 0, day 30.
DV_CONSTEXPR int32 MonthInYear(int32 year, int32 dayOfYear) noexcept;
DV_CONSTEXPR int32 DayInYear(int32 year, int32 dayOfYear) noexcept;

// The weekday of a day of the year: (2024, 1) is 1, a Monday; day 0 is
// 31 December of the year before. 0..6 for years from 1 on and days from
// -27 on (short of the 32-bit limit); for a year before 1 or a day before
// -27 the result may be negative (-6..-1).
DV_CONSTEXPR int32 WeekDayInYear(int32 year, int32 dayOfYear) noexcept;

// The day of the year of Easter Sunday: 91 (31 March) for 2024, 110
// (20 April) for 2025. Gregorian from 1583 on; before that the same
// formula runs on.
DV_CONSTEXPR int32 EasterSunday(int32 year) noexcept;

class DV_API CDate {
public:
	// The Julian day number of 1 January 1600, origin of Since1600() and of
	// the day-count constructor.
	static const int32 julian_1600 = 2305448;

	// Name tables, indexed by month - 1 and by weekday (0 = Sunday).
	static const char* const months[12];
	static const char* const months3[12];
	static const char* const weekdays[7];
	static const char* const weekdays2[7];
	static const char* const weekdays3[7];

	// Today's local date, read with time() and localtime_r() and stored as
	// delivered. If the clock cannot be converted: 1 January 1970.
	CDate() noexcept;
	// Stores the three values unchanged: CDate(31, 2, 2024) holds 31 February.
	constexpr CDate(int32 day, int32 month, int32 year) noexcept;
	// The date that many days after 1 January 1600 (before it when
	// negative): CDate(0) is (1, 1, 1600), CDate(-1) is (31, 12, 1599),
	// CDate(146097) is (1, 1, 2000).
	DV_CONVERSION constexpr CDate(int32 daysSince1600) noexcept;
	CDate(const CDate& other) = default;
	CDate& operator=(const CDate& other) = default;

	// The fields, and setters that store a value unchanged and return it.
	constexpr int32 Day() const noexcept { return day; }
	constexpr int32 Month() const noexcept { return month; }
	constexpr int32 Year() const noexcept { return year; }
	constexpr int32 Day(int32 value) noexcept { return day = value; }
	constexpr int32 Month(int32 value) noexcept { return month = value; }
	constexpr int32 Year(int32 value) noexcept { return year = value; }

	// JulianDate() of the fields as stored: (1, 1, 2000) gives 2451545, and
	// (32, 1, 2024) the number of 1 February 2024.
	constexpr int32 Julian() const noexcept;
	// Julian() - julian_1600: (1, 1, 1600) is 0, (1, 1, 2000) is 146097.
	constexpr int32 Since1600() const noexcept;
	// DaynumberOfYear() of the fields: (1, 3, 2024) is 61.
	DV_CONSTEXPR int32 DayNumber() const noexcept;
	// WeekDayInYear(year, DayNumber()): (15, 5, 2024) is 3, a Wednesday, and
	// (32, 1, 2024) is 4, the Thursday 1 February. 0..6 for every date from
	// the year 1 on with month and day at least 1 (up to where the day of
	// the year leaves 32 bits); a year before 1 or a month or day far below
	// 1 may give -6..-1.
	constexpr int32 Weekday() const noexcept;

	constexpr bool IsValidYear() const noexcept { return year > 1599; }
	constexpr bool IsValidMonth() const noexcept { return month >= 1 && month <= 12; }
	// 1 <= day <= DaysInMonth(year, month); false for a month outside 1..12.
	DV_CONSTEXPR bool IsValidDay() const noexcept;
	// All three: (29, 2, 2000) and (31, 12, 32767) are valid; (29, 2, 1900),
	// (31, 12, 1599), (31, 4, 2024) and (1, 13, 2024) are not.
	constexpr bool IsValid() const noexcept;
	// True when the year is a leap year: !CDate(1, 1, 2000) is true.
	DV_CONSTEXPR bool operator!() const noexcept;

	// Day and month become Easter Sunday of the year, whatever they held:
	// (99, 99, 2024) becomes (31, 3, 2024).
	DV_CONSTEXPR void Easter() noexcept;

	// Repairs an invalid date forward; a valid date stays. The first rule
	// that applies is carried out:
	//   year < 1600      -> 1 January 1600        (31, 4, 1500) -> (1, 1, 1600)
	//   month < 1        -> 1 January, same year  (5, 0, 2024)  -> (1, 1, 2024)
	//   month > 12       -> 1 January, next year  (5, 13, 2024) -> (1, 1, 2025)
	//   day < 1          -> day 1                 (0, 5, 2024)  -> (1, 5, 2024)
	//   day > month end  -> 1st of the next month (30, 2, 2024) -> (1, 3, 2024)
	// Afterwards the date is always valid. Where "next year" does not exist
	// (the year is INT32_MAX) the date becomes 31 December of that year, the
	// last date there is.
	DV_CONSTEXPR void NextValidDate() noexcept;

	// Repairs an invalid date backward; a valid date stays. Each field is
	// clamped in turn: year up to 1600, month into 1..12, day up to 1, then
	// down to the month's end. (31, 4, 1500) -> (30, 4, 1600),
	// (-3, -3, 1500) -> (1, 1, 1600), (30, 2, 2024) -> (29, 2, 2024).
	DV_CONSTEXPR void PrevValidDate() noexcept;

	// Moves by a signed number of months (the day stays), then repairs with
	// NextValidDate() when forward is non-zero, else PrevValidDate():
	//   (31, 1, 2024).AddMonths(1, 0)   // (29, 2, 2024)
	//   (31, 1, 2024).AddMonths(1, 1)   // (1, 3, 2024)
	//   (15, 3, 2024).AddMonths(-15, 0) // (15, 12, 2022)
	//   (15, 1, 1600).AddMonths(-1, 1)  // (1, 1, 1600)
	// A year carried past the 32-bit range wraps around.
	DV_CONSTEXPR void AddMonths(int32 months, int16 forward) noexcept;

	// Moves forward to the next given weekday (0 = Sunday), 1..7 days; with
	// mayStay non-zero a date already on that weekday stays. From Wednesday
	// (15, 5, 2024): NextWeekday(3, 0) is (22, 5, 2024), NextWeekday(3, 1)
	// stays, NextWeekday(1, 0) is Monday (20, 5, 2024). A weekday outside
	// 0..6 is not reduced modulo 7: the distance is taken as it comes.
	DV_CONSTEXPR CDate& NextWeekday(int16 weekday, int16 mayStay) noexcept;
	// The same backward: PrevWeekday(3, 0) from (15, 5, 2024) is (8, 5, 2024).
	DV_CONSTEXPR CDate& PrevWeekday(int16 weekday, int16 mayStay) noexcept;

	// Moves by a number of days; the result is the normalised date of
	// Julian() + days: (31, 12, 2024) + 1 is (1, 1, 2025), (1, 3, 2024) - 1
	// is (29, 2, 2024).
	constexpr CDate& operator+=(int32 days) noexcept;
	constexpr CDate& operator-=(int32 days) noexcept;
	// Moves by the Day() of a time; its hour, minute and second play no
	// part. Adding (-1, 23:00:00) moves back one day, adding (0, 23:59:59)
	// not at all.
	CDate& operator+=(const CTime& time) noexcept;
	CDate& operator-=(const CTime& time) noexcept;
	constexpr CDate operator+(int32 days) const noexcept { return CDate(*this) += days; }
	constexpr CDate operator-(int32 days) const noexcept { return CDate(*this) -= days; }
	// The days from the other date to this one: (1, 3, 2024) - (1, 2, 2024)
	// is 29.
	DV_CONSTEXPR int32 operator-(const CDate& other) const noexcept;

	// == and != compare the fields; the order compares Julian(). So
	// (32, 1, 2024) and (1, 2, 2024) are unequal, yet neither is less.
	constexpr bool operator==(const CDate& other) const noexcept
	{
		return day == other.day && month == other.month && year == other.year;
	}
	constexpr bool operator!=(const CDate& other) const noexcept { return !(*this == other); }
	DV_CONSTEXPR bool operator<(const CDate& other) const noexcept;
	DV_CONSTEXPR bool operator<=(const CDate& other) const noexcept;
	DV_CONSTEXPR bool operator>(const CDate& other) const noexcept;
	DV_CONSTEXPR bool operator>=(const CDate& other) const noexcept;

private:
	// The fields become the date of a Julian day number.
	constexpr void SetJulian(int32 julian) noexcept;
	// Repairs the day of a valid month: day up to 1, then down to the
	// month's end.
	constexpr void ClampDayToMonth() noexcept;
	// Moves a valid date by up to 7 days either way, crossing at most one
	// month's end.
	constexpr void MoveWithinWeek(int32 days) noexcept;
	// Weekday() as the library computed it out of line before it was
	// constexpr; kept, with its export, for programs built against that
	// header.
	int32 SlowWeekday() const noexcept;

	// The DV_CONSTEXPR operations under the symbols they had as ordinary
	// functions, for programs built against an earlier header: each does
	// what its constexpr form does.
	int32 ExportedDayNumber() const noexcept DV_SYMBOL("_ZNK5CDate9DayNumberEv");
	bool ExportedIsValidDay() const noexcept DV_SYMBOL("_ZNK5CDate10IsValidDayEv");
	bool ExportedNot() const noexcept DV_SYMBOL("_ZNK5CDatentEv");
	void ExportedEaster() noexcept DV_SYMBOL("_ZN5CDate6EasterEv");
	void ExportedNextValidDate() noexcept DV_SYMBOL("_ZN5CDate13NextValidDateEv");
	void ExportedPrevValidDate() noexcept DV_SYMBOL("_ZN5CDate13PrevValidDateEv");
	void ExportedAddMonths(int32 months, int16 forward) noexcept
	    DV_SYMBOL("_ZN5CDate9AddMonthsEis");
	CDate& ExportedNextWeekday(int16 weekday, int16 mayStay) noexcept
	    DV_SYMBOL("_ZN5CDate11NextWeekdayEss");
	CDate& ExportedPrevWeekday(int16 weekday, int16 mayStay) noexcept
	    DV_SYMBOL("_ZN5CDate11PrevWeekdayEss");
	int32 ExportedMinus(const CDate& other) const noexcept DV_SYMBOL("_ZNK5CDatemiERKS_");
	bool ExportedLess(const CDate& other) const noexcept DV_SYMBOL("_ZNK5CDateltERKS_");
	bool ExportedLessEqual(const CDate& other) const noexcept DV_SYMBOL("_ZNK5CDateleERKS_");
	bool ExportedGreater(const CDate& other) const noexcept DV_SYMBOL("_ZNK5CDategtERKS_");
	bool ExportedGreaterEqual(const CDate& other) const noexcept DV_SYMBOL("_ZNK5CDategeERKS_");

	int32 day;
	int32 month;
	int32 year;
};

namespace std {
template <>
struct hash<CDate> {
	size_t operator()(const CDate& date) const noexcept;
};
} // namespace std

// The calendar functions under the symbols they had as ordinary functions,
// for programs built against an earlier header; a program calls the
// constexpr forms above.
namespace dorvane_exported {
DV_API int32 LeapYear(int16 year) noexcept DV_SYMBOL("_Z8LeapYears");
DV_API int32 DaysInYear(int32 year) noexcept DV_SYMBOL("_Z10DaysInYeari");
DV_API int32 DaysInMonth(int32 year, int32 month) noexcept DV_SYMBOL("_Z11DaysInMonthii");
DV_API int32 JulianDate(int32 year, int32 month, int32 day) noexcept DV_SYMBOL("_Z10JulianDateiii");
DV_API void GregorianDate(int32 julian, int32* year, int32* month, int32* day) noexcept
    DV_SYMBOL("_Z13GregorianDateiPiS_S_");
DV_API int32 DaynumberOfYear(int32 year, int32 month, int32 day) noexcept
    DV_SYMBOL("_Z15DaynumberOfYeariii");
DV_API int32 MonthInYear(int32 year, int32 dayOfYear) noexcept DV_SYMBOL("_Z11MonthInYearii");
DV_API int32 DayInYear(int32 year, int32 dayOfYear) noexcept DV_SYMBOL("_Z9DayInYearii");
DV_API int32 WeekDayInYear(int32 year, int32 dayOfYear) noexcept DV_SYMBOL("_Z13WeekDayInYearii");
DV_API int32 EasterSunday(int32 year) noexcept DV_SYMBOL("_Z12EasterSundayi");
} // namespace dorvane_exported

#include "CDateDetail.h"

#endif // DORVANE_CDATE_H
