// The calendar functions and most of CDate are constexpr and live in
// CDate.h and CDateDetail.h. This unit compiles those the library has
// always exported once more as ordinary functions (so the library keeps
// exporting them), and holds what reads the clock or a CTime.
#define DORVANE_CDATE_EXPORTED_COPIES
#include "CDate.h"

#include "CTime.h"

#include <ctime>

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
