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
#ifndef DORVANE_CDATE_H
#define DORVANE_CDATE_H

#include "SupportDefs.h"

class CTime;

// 1 when the year is a leap year (divisible by 4 and not by 100, or by
// 400), else 0. LeapYear(1900) is 0, LeapYear(2000) is 1.
DV_API int32 LeapYear(int16 year);

// 366 in a leap year, else 365. DaysInYear(1900) is 365.
DV_API int32 DaysInYear(int32 year);

// The days of a month: DaysInMonth(2024, 2) is 29, DaysInMonth(2023, 4) is
// 30. A month outside 1..12 has no length: the result is 0.
DV_API int32 DaysInMonth(int32 year, int32 month);

// The Julian day number of a date. A day or month just past its range
// counts on into the next: JulianDate(2024, 1, 32) equals
// JulianDate(2024, 2, 1), JulianDate(2024, 13, 1) equals
// JulianDate(2025, 1, 1). JulianDate(2000, 1, 1) is 2451545.
DV_API int32 JulianDate(int32 year, int32 month, int32 day);

// The date of a Julian day number, written to the three outputs (none may
// be null). GregorianDate(2460370, ...) gives 2024, 2, 29.
DV_API void GregorianDate(int32 julian, int32* year, int32* month, int32* day);

// The day of the year of a date: (2024, 3, 1) is 61, (2023, 3, 1) is 60.
// Like JulianDate it counts on past a month's end: (2023, 2, 29) is 60.
DV_API int32 DaynumberOfYear(int32 year, int32 month, int32 day);

// The month and the day of the month of a day of the year: day 60 of 2024
// is 29 February, of 2023 it is 1 March. Outside 1..365 or 366 the
// formulas run on: day 366 of a common year gives month 13, day 1; day 0
// gives month 0, day 30.
DV_API int32 MonthInYear(int32 year, int32 dayOfYear);
DV_API int32 DayInYear(int32 year, int32 dayOfYear);

// The weekday of a day of the year: (2024, 1) is 1, a Monday; day 0 is
// 31 December of the year before. 0..6 for years from 1 on and days from
// -27 on (short of the 32-bit limit); for a year before 1 or a day before
// -27 the result may be negative (-6..-1).
DV_API int32 WeekDayInYear(int32 year, int32 dayOfYear);

// The day of the year of Easter Sunday: 91 (31 March) for 2024, 110
// (20 April) for 2025. Gregorian from 1583 on; before that the same
// formula runs on.
DV_API int32 EasterSunday(int32 year);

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
	CDate();
	// Stores the three values unchanged: CDate(31, 2, 2024) holds 31 February.
	CDate(int32 d, int32 m, int32 y) : day(d), month(m), year(y) {}
	// The date that many days after 1 January 1600 (before it when
	// negative): CDate(0) is (1, 1, 1600), CDate(-1) is (31, 12, 1599),
	// CDate(146097) is (1, 1, 2000).
	CDate(int32 daysSince1600) { SetJulian(Add(daysSince1600, julian_1600)); }
	CDate(const CDate& other) = default;
	CDate& operator=(const CDate& other) = default;

	// The fields, and setters that store a value unchanged and return it.
	int32 Day() const { return day; }
	int32 Month() const { return month; }
	int32 Year() const { return year; }
	int32 Day(int32 value) { return day = value; }
	int32 Month(int32 value) { return month = value; }
	int32 Year(int32 value) { return year = value; }

	// JulianDate() of the fields as stored: (1, 1, 2000) gives 2451545, and
	// (32, 1, 2024) the number of 1 February 2024.
	int32 Julian() const
	{
		return FastDateRange(year, month, day) ? FastJulian(year, month, day)
		                                       : JulianDate(year, month, day);
	}
	// Julian() - julian_1600: (1, 1, 1600) is 0, (1, 1, 2000) is 146097.
	int32 Since1600() const
	{
		return FastDateRange(year, month, day)
		           ? static_cast<int32>(FastDays(year, month, day)) + (kFastFirstDay - julian_1600)
		           : Add(JulianDate(year, month, day), -julian_1600);
	}
	// DaynumberOfYear() of the fields: (1, 3, 2024) is 61.
	int32 DayNumber() const;
	// WeekDayInYear(year, DayNumber()): (15, 5, 2024) is 3, a Wednesday, and
	// (32, 1, 2024) is 4, the Thursday 1 February. 0..6 for every date from
	// the year 1 on with month and day at least 1 (up to where the day of
	// the year leaves 32 bits); a year before 1 or a month or day far below
	// 1 may give -6..-1.
	int32 Weekday() const
	{
		return FastDateRange(year, month, day) ? FastWeekday(year, month, day) : SlowWeekday();
	}

	bool IsValidYear() const { return year > 1599; }
	bool IsValidMonth() const { return month >= 1 && month <= 12; }
	// 1 <= day <= DaysInMonth(year, month); false for a month outside 1..12.
	bool IsValidDay() const;
	// All three: (29, 2, 2000) and (31, 12, 32767) are valid; (29, 2, 1900),
	// (31, 12, 1599), (31, 4, 2024) and (1, 13, 2024) are not.
	bool IsValid() const { return IsValidYear() && IsValidMonth() && IsValidDay(); }
	// True when the year is a leap year: !CDate(1, 1, 2000) is true.
	bool operator!() const;

	// Day and month become Easter Sunday of the year, whatever they held:
	// (99, 99, 2024) becomes (31, 3, 2024).
	void Easter();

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
	void NextValidDate();

	// Repairs an invalid date backward; a valid date stays. Each field is
	// clamped in turn: year up to 1600, month into 1..12, day up to 1, then
	// down to the month's end. (31, 4, 1500) -> (30, 4, 1600),
	// (-3, -3, 1500) -> (1, 1, 1600), (30, 2, 2024) -> (29, 2, 2024).
	void PrevValidDate();

	// Moves by a signed number of months (the day stays), then repairs with
	// NextValidDate() when forward is non-zero, else PrevValidDate():
	//   (31, 1, 2024).AddMonths(1, 0)   // (29, 2, 2024)
	//   (31, 1, 2024).AddMonths(1, 1)   // (1, 3, 2024)
	//   (15, 3, 2024).AddMonths(-15, 0) // (15, 12, 2022)
	//   (15, 1, 1600).AddMonths(-1, 1)  // (1, 1, 1600)
	// A year carried past the 32-bit range wraps around.
	void AddMonths(int32 months, int16 forward);

	// Moves forward to the next given weekday (0 = Sunday), 1..7 days; with
	// mayStay non-zero a date already on that weekday stays. From Wednesday
	// (15, 5, 2024): NextWeekday(3, 0) is (22, 5, 2024), NextWeekday(3, 1)
	// stays, NextWeekday(1, 0) is Monday (20, 5, 2024). A weekday outside
	// 0..6 is not reduced modulo 7: the distance is taken as it comes.
	CDate& NextWeekday(int16 weekday, int16 mayStay);
	// The same backward: PrevWeekday(3, 0) from (15, 5, 2024) is (8, 5, 2024).
	CDate& PrevWeekday(int16 weekday, int16 mayStay);

	// Moves by a number of days; the result is the normalised date of
	// Julian() + days: (31, 12, 2024) + 1 is (1, 1, 2025), (1, 3, 2024) - 1
	// is (29, 2, 2024).
	CDate& operator+=(int32 days)
	{
		SetJulian(Add(Julian(), days));
		return *this;
	}
	CDate& operator-=(int32 days)
	{
		SetJulian(Sub(Julian(), days));
		return *this;
	}
	// Moves by the Day() of a time; its hour, minute and second play no
	// part. Adding (-1, 23:00:00) moves back one day, adding (0, 23:59:59)
	// not at all.
	CDate& operator+=(const CTime& time);
	CDate& operator-=(const CTime& time);
	CDate operator+(int32 days) const { return CDate(*this) += days; }
	CDate operator-(int32 days) const { return CDate(*this) -= days; }
	// The days from the other date to this one: (1, 3, 2024) - (1, 2, 2024)
	// is 29.
	int32 operator-(const CDate& other) const;

	// == and != compare the fields; the order compares Julian(). So
	// (32, 1, 2024) and (1, 2, 2024) are unequal, yet neither is less.
	bool operator==(const CDate& other) const
	{
		return day == other.day && month == other.month && year == other.year;
	}
	bool operator!=(const CDate& other) const { return !(*this == other); }
	bool operator<(const CDate& other) const;
	bool operator<=(const CDate& other) const;
	bool operator>(const CDate& other) const;
	bool operator>=(const CDate& other) const;

private:
	friend int32 JulianDate(int32 year, int32 month, int32 day);
	friend void GregorianDate(int32 julian, int32* year, int32* month, int32* day);

	// 32-bit addition and subtraction that wrap around instead of
	// overflowing.
	static constexpr int32 Add(int32 a, int32 b) noexcept
	{
		return static_cast<int32>(static_cast<uint32>(a) + static_cast<uint32>(b));
	}
	static constexpr int32 Sub(int32 a, int32 b) noexcept
	{
		return static_cast<int32>(static_cast<uint32>(a) - static_cast<uint32>(b));
	}

	// Faster forms of the conversions between dates and day numbers. Each is
	// used only inside a range where the tests walk every input and find it
	// equal to the calendar formulas; outside it the formulas themselves run.
	// These are the Euclidean affine forms of the same 153-day cycles,
	// counted from 1 March of the year 0, in unsigned arithmetic that never
	// wraps within the range.

	// Years 1..32767, months 1..12, days 1..31.
	static constexpr bool FastDateRange(int32 year, int32 month, int32 day) noexcept
	{
		return static_cast<uint32>(year) - 1 < 32767u && static_cast<uint32>(month) - 1 < 12u &&
		       static_cast<uint32>(day) - 1 < 31u;
	}
	// Days from 1 March of the year 0 to a date in FastDateRange.
	static constexpr uint32 FastDays(int32 year, int32 month, int32 day) noexcept
	{
		const uint32 janFeb = month <= 2;                    // they end the year begun in March
		const uint32 y = static_cast<uint32>(year) - janFeb; // 0..32767
		const uint32 m = static_cast<uint32>(month) + 12 * janFeb; // 3..14, March to February
		const uint32 c = y / 100;                                  // 0..327
		return 1461 * y / 4 - c + c / 4 + (979 * m - 2919) / 32 + static_cast<uint32>(day) - 1;
	}
	static constexpr int32 kFastFirstDay = 1721120; // Julian day of 1 March of the year 0
	static constexpr int32 FastJulian(int32 year, int32 month, int32 day) noexcept
	{
		return static_cast<int32>(FastDays(year, month, day)) + kFastFirstDay;
	}

	// The weekday of a date in FastDateRange. 365 days are 52 weeks and one
	// day, so FastDays modulo 7 needs no multiple of 365; 1 March of the
	// year 0 was a Wednesday (3). The remainder by 7 is taken with a
	// multiplier that is exact for every sum below 2^30.
	static constexpr int32 FastWeekday(int32 year, int32 month, int32 day) noexcept
	{
		const uint32 janFeb = month <= 2;
		const uint32 y = static_cast<uint32>(year) - janFeb;
		const uint32 m = static_cast<uint32>(month) + 12 * janFeb;
		const uint32 c = y / 100;
		const uint32 d = static_cast<uint32>(day);
		const uint32 x = y + y / 4 - c + c / 4 + (979 * m - 2919) / 32 + d + 2; // < 2^16
		const uint32 q = static_cast<uint32>((uint64(x) * 613566757u) >> 32);   // x / 7
		return static_cast<int32>(x - 7 * q);
	}

	// Julian days from 1 March of the year 0 to 31 December 32767.
	static constexpr bool FastJulianRange(int32 julian) noexcept
	{
		return static_cast<uint32>(julian) - kFastFirstDay < 11968206u;
	}
	// The date of a day in FastJulianRange. The centuries first: adding back
	// the leap days that the century rule drops makes every fourth year a
	// leap year, so one multiplication by 2^40 / 1461 splits the count into
	// the year (begun on 1 March) and, in the fraction, the day of the year.
	static constexpr void FastDate(int32 julian, int32* year, int32* month, int32* day) noexcept
	{
		const uint32 n = static_cast<uint32>(julian) - kFastFirstDay; // 0..11968205
		const uint32 century = (4 * n + 3) / 146097;                  // 0..327
		const uint32 n4 = 4 * (n + century - century / 4) + 3;        // < 2^26
		const uint64 p = uint64(n4) * 752574695u;                     // 752574695 ~ 2^40 / 1461
		const uint32 y = static_cast<uint32>(p >> 40);                // 0..32767
		const uint32 dayOfYear =
		    static_cast<uint32>(((p & ((uint64(1) << 40) - 1)) * 1461) >> 42); // 0..365
		const uint32 n3 = 2141 * dayOfYear + 197913; // 2141 / 2^16 ~ 5 / 153
		const uint32 janFeb = dayOfYear >= 306;
		*year = static_cast<int32>(y + janFeb);
		*month = static_cast<int32>(janFeb ? (n3 >> 16) - 12 : n3 >> 16);
		*day = static_cast<int32>((n3 & 0xffff) / 2141 + 1);
	}

	// The fields become the date of a Julian day number.
	void SetJulian(int32 julian)
	{
		if (__builtin_expect(FastJulianRange(julian), true)) {
			FastDate(julian, &year, &month, &day);
		} else {
			// Only these locals go out by address, so the fields of a date
			// can stay in registers.
			int32 y, m, d;
			GregorianDate(julian, &y, &m, &d);
			year = y;
			month = m;
			day = d;
		}
	}
	int32 SlowWeekday() const;

	int32 day;
	int32 month;
	int32 year;
};

#endif // DORVANE_CDATE_H
