// CDate.h - a Gregorian date, and the calendar functions beneath it.
//
// A CDate stores day, month and year exactly as given: it may hold
// 31 February, month 0 or the year 1200. IsValid() tells whether it is a
// real date (years from 1600 on), and NextValidDate()/PrevValidDate()
// repair it. Operations that go through the Julian day number (day
// arithmetic, the day-count constructor) leave a normalised date.
//
//   CDate(31, 1, 2024) + 1        // (1, 2, 2024)
//   CDate(0).Weekday()            // 6: 1 January 1600 was a Saturday
#ifndef DORVANE_CDATE_H
#define DORVANE_CDATE_H

#include <SupportDefs.h>

class CTime;

// Calendar functions on plain integers. None checks its arguments: each
// evaluates its formula on any input, with a defined result. Weekdays are
// 0 = Sunday .. 6 = Saturday; day of year 1 is 1 January.
DV_API int32 LeapYear(int16 year);                             // 1 or 0
DV_API int32 DaysInYear(int32 year);                           // 365 or 366
DV_API int32 DaysInMonth(int32 year, int32 month);             // 0 outside 1..12
DV_API int32 JulianDate(int32 year, int32 month, int32 day);   // 1 Jan 2000 is 2451545
DV_API void GregorianDate(int32 julian, int32* year, int32* month, int32* day);
DV_API int32 DaynumberOfYear(int32 year, int32 month, int32 day);
DV_API int32 MonthInYear(int32 year, int32 dayOfYear);
DV_API int32 DayInYear(int32 year, int32 dayOfYear);
DV_API int32 WeekDayInYear(int32 year, int32 dayOfYear);
DV_API int32 EasterSunday(int32 year);                         // day of year

class DV_API CDate {
public:
	static const int32 julian_1600; // 2305448, the Julian day of 1 January 1600

	// Name tables, indexed by month - 1 and by weekday (0 = Sunday).
	static const char* const months[12];
	static const char* const months3[12];
	static const char* const weekdays[7];
	static const char* const weekdays2[7];
	static const char* const weekdays3[7];

	CDate(); // today's local date
	CDate(int32 day, int32 month, int32 year);
	CDate(int32 daysSince1600);
	CDate(const CDate& other) = default;
	CDate& operator=(const CDate& other) = default;

	int32 Day() const { return day; }
	int32 Month() const { return month; }
	int32 Year() const { return year; }
	int32 Day(int32 value) { return day = value; }
	int32 Month(int32 value) { return month = value; }
	int32 Year(int32 value) { return year = value; }

	int32 Julian() const;
	int32 Since1600() const;
	int32 DayNumber() const;
	int32 Weekday() const;
	bool IsValidYear() const;
	bool IsValidMonth() const;
	bool IsValidDay() const;
	bool IsValid() const;
	bool operator!() const; // the year is a leap year

	void Easter();
	void NextValidDate();
	void PrevValidDate();
	void AddMonths(int32 months, int16 forward);
	CDate& NextWeekday(int16 weekday, int16 mayStay);
	CDate& PrevWeekday(int16 weekday, int16 mayStay);

	CDate& operator+=(int32 days);
	CDate& operator-=(int32 days);
	CDate& operator+=(const CTime& time);
	CDate& operator-=(const CTime& time);
	CDate operator+(int32 days) const;
	CDate operator-(int32 days) const;
	int32 operator-(const CDate& other) const;

	bool operator==(const CDate& other) const;
	bool operator!=(const CDate& other) const;
	bool operator<(const CDate& other) const;
	bool operator<=(const CDate& other) const;
	bool operator>(const CDate& other) const;
	bool operator>=(const CDate& other) const;

private:
	int32 day;
	int32 month;
	int32 year;
};

#endif // DORVANE_CDATE_H
