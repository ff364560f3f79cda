// The calendar functions and most of CDate are constexpr and live in
// CDate.h and CDateDetail.h. This unit holds the ordinary functions under
// the symbols that those the library has always exported had (each calls
// its constexpr form), and what reads the clock or a CTime.
#include "CDate.h"

#include "CTime.h"
#include "EnglishNames.h"

#include <ctime>

// Turns the header's inline calendar into linkable code: storage for the class constants and name
// tables, a real function body behind each exported symbol, and the members that need the system
// clock or the full CTime type. Each wrapper hands its arguments on unchanged and returns the
// result as it comes, so range rules and odd-input behaviour are those of the constexpr form. The
// free wrappers depend only on their arguments, while the member wrappers read or change the
// object they are called on. The value of this constant stands in the class; the definition here
// gives it an address, needed when it is bound to a reference.
const int32 CDate::julian_1600;

// The name tables, pointing into the English names' slots.
using dorvane_detail::kMonths;
using dorvane_detail::kMonths3;
using dorvane_detail::kWeekdays;
using dorvane_detail::kWeekdays2;
using dorvane_detail::kWeekdays3;

// Indexed by month - 1, so a stored month of 0 or 13 falls outside the table; check IsValidMonth()
// before using a date's own month.
const char* const CDate::months[12] = {kMonths[0].text, kMonths[1].text,  kMonths[2].text,
                                       kMonths[3].text, kMonths[4].text,  kMonths[5].text,
                                       kMonths[6].text, kMonths[7].text,  kMonths[8].text,
                                       kMonths[9].text, kMonths[10].text, kMonths[11].text};
const char* const CDate::months3[12] = {kMonths3[0].text, kMonths3[1].text,  kMonths3[2].text,
                                        kMonths3[3].text, kMonths3[4].text,  kMonths3[5].text,
                                        kMonths3[6].text, kMonths3[7].text,  kMonths3[8].text,
                                        kMonths3[9].text, kMonths3[10].text, kMonths3[11].text};
// Indexed by Weekday(), which may be negative for a year before 1 and would then point before the
// table.
const char* const CDate::weekdays[7] = {kWeekdays[0].text, kWeekdays[1].text, kWeekdays[2].text,
                                        kWeekdays[3].text, kWeekdays[4].text, kWeekdays[5].text,
                                        kWeekdays[6].text};
const char* const CDate::weekdays2[7] = {kWeekdays2[0].text, kWeekdays2[1].text, kWeekdays2[2].text,
                                         kWeekdays2[3].text, kWeekdays2[4].text, kWeekdays2[5].text,
                                         kWeekdays2[6].text};
const char* const CDate::weekdays3[7] = {kWeekdays3[0].text, kWeekdays3[1].text, kWeekdays3[2].text,
                                         kWeekdays3[3].text, kWeekdays3[4].text, kWeekdays3[5].text,
                                         kWeekdays3[6].text};

int32 dorvane_exported::LeapYear(int16 year) noexcept
{
	// The leading :: is essential: an unqualified name would find this namespace's own function
	// first and call itself without end. The same holds for each wrapper below.
	return ::LeapYear(year);
}

int32 dorvane_exported::DaysInYear(int32 year) noexcept
{
	return ::DaysInYear(year);
}

int32 dorvane_exported::DaysInMonth(int32 year, int32 month) noexcept
{
	return ::DaysInMonth(year, month);
}

int32 dorvane_exported::JulianDate(int32 year, int32 month, int32 day) noexcept
{
	return ::JulianDate(year, month, day);
}

void dorvane_exported::GregorianDate(int32 julian, int32* year, int32* month, int32* day) noexcept
{
	::GregorianDate(julian, year, month, day);
}

int32 dorvane_exported::DaynumberOfYear(int32 year, int32 month, int32 day) noexcept
{
	return ::DaynumberOfYear(year, month, day);
}

int32 dorvane_exported::MonthInYear(int32 year, int32 dayOfYear) noexcept
{
	return ::MonthInYear(year, dayOfYear);
}

int32 dorvane_exported::DayInYear(int32 year, int32 dayOfYear) noexcept
{
	return ::DayInYear(year, dayOfYear);
}

int32 dorvane_exported::WeekDayInYear(int32 year, int32 dayOfYear) noexcept
{
	return ::WeekDayInYear(year, dayOfYear);
}

int32 dorvane_exported::EasterSunday(int32 year) noexcept
{
	return ::EasterSunday(year);
}

int32 CDate::ExportedDayNumber() const noexcept
{
	return DayNumber();
}

bool CDate::ExportedIsValidDay() const noexcept
{
	return IsValidDay();
}

bool CDate::ExportedNot() const noexcept
{
	// Here ! asks about the leap year, not about validity: it gives true for any date in 2024.
	return !*this;
}

void CDate::ExportedEaster() noexcept
{
	Easter();
}

void CDate::ExportedNextValidDate() noexcept
{
	NextValidDate();
}

void CDate::ExportedPrevValidDate() noexcept
{
	PrevValidDate();
}

void CDate::ExportedAddMonths(int32 months, int16 forward) noexcept
{
	AddMonths(months, forward);
}

CDate& CDate::ExportedNextWeekday(int16 weekday, int16 mayStay) noexcept
{
	return NextWeekday(weekday, mayStay);
}

CDate& CDate::ExportedPrevWeekday(int16 weekday, int16 mayStay) noexcept
{
	return PrevWeekday(weekday, mayStay);
}

int32 CDate::ExportedMinus(const CDate& other) const noexcept
{
	return *this - other;
}

bool CDate::ExportedLess(const CDate& other) const noexcept
{
	return *this < other;
}

bool CDate::ExportedLessEqual(const CDate& other) const noexcept
{
	// Not the same as "less or ==": (32, 1, 2024) and (1, 2, 2024) share a Julian day, so this is
	// true both ways although == is false.
	return *this <= other;
}

bool CDate::ExportedGreater(const CDate& other) const noexcept
{
	return *this > other;
}

bool CDate::ExportedGreaterEqual(const CDate& other) const noexcept
{
	return *this >= other;
}

// The fallback date is set first, so the early return below leaves all three fields defined.
CDate::CDate() noexcept : day(1), month(1), year(1970)
{
	const time_t now = time(nullptr);
	struct tm local;
	// localtime_r fills the caller's own struct, so threads constructing dates at once don't share
	// a result buffer.
	if (localtime_r(&now, &local) == nullptr)
		return;
	day = local.tm_mday;
	// tm_mon counts from 0 and tm_year from 1900, while tm_mday already starts at 1: 2, 124 and 15
	// become March, 2024 and 15.
	month = local.tm_mon + 1;
	year = local.tm_year + 1900;
}

int32 CDate::SlowWeekday() const noexcept
{
	// For (15, 5, 2024) the day of the year is 136, which gives 3, a Wednesday.
	return WeekDayInYear(year, DayNumber());
}

CDate& CDate::operator+=(const CTime& time) noexcept
{
	// Goes through the day-count overload, so even a time of zero days normalises the date: (32,
	// 1, 2024) becomes (1, 2, 2024).
	return *this += time.Day();
}

CDate& CDate::operator-=(const CTime& time) noexcept
{
	// A time with a negative day moves the date forward: subtracting day -1 adds one day.
	return *this -= time.Day();
}
