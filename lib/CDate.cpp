// The calendar functions and most of CDate are constexpr and live in
// CDate.h and CDateDetail.h. This unit emits those the library has always
// exported into it, and holds what reads the clock or a CTime.
#include "CDate.h"

#include "CTime.h"

#include <ctime>
#include <tuple>

namespace {

// The address of each operation that was an ordinary exported function
// before it became constexpr: taking it makes the compiler emit the
// function here, and DV_API exports it, so programs built against an
// earlier header keep finding it in the library.
[[gnu::used]] constexpr std::tuple kExported{
    &LeapYear, &DaysInYear, &DaysInMonth, &JulianDate, &GregorianDate, &DaynumberOfYear,
    &MonthInYear, &DayInYear, &WeekDayInYear, &EasterSunday, &CDate::DayNumber,
    &CDate::IsValidDay, &CDate::operator!, &CDate::Easter, &CDate::NextValidDate,
    &CDate::PrevValidDate, &CDate::AddMonths, &CDate::NextWeekday, &CDate::PrevWeekday,
    static_cast<int32 (CDate::*)(const CDate&) const noexcept>(&CDate::operator-),
    &CDate::operator<, &CDate::operator<=, &CDate::operator>, &CDate::operator>=};

} // namespace

const int32 CDate::julian_1600;

CDate::CDate() noexcept : day(1), month(1), year(1970)
{
	const time_t now = time(nullptr);
	struct tm local;
	if (localtime_r(&now, &local) == nullptr)
		return;
	day = local.tm_mday;
	month = local.tm_mon + 1;
	year = local.tm_year + 1900;
}

int32 CDate::SlowWeekday() const noexcept
{
	return WeekDayInYear(year, DayNumber());
}

CDate& CDate::operator+=(const CTime& time) noexcept
{
	return *this += time.Day();
}

CDate& CDate::operator-=(const CTime& time) noexcept
{
	return *this -= time.Day();
}
