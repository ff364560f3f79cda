#include "CTime.h"

#include <ctime>

CTime::CTime()
{
	const time_t now = time(nullptr);
	struct tm local;
	if (localtime_r(&now, &local) == nullptr)
		return; // the zero time
	// The fields are stored as the clock delivers them; only a leap second
	// is held at 59 so the value stays a normalised time of day.
	hour = local.tm_hour;
	minute = local.tm_min;
	second = local.tm_sec > 59 ? 59 : local.tm_sec;
}

CTime& CTime::operator+=(const CTime& other)
{
	Second(second + other.second);
	Minute(minute + other.minute);
	Hour(hour + other.hour);
	Day(day + other.day);
	return *this;
}

CTime& CTime::operator-=(const CTime& other)
{
	Second(second - other.second);
	Minute(minute - other.minute);
	Hour(hour - other.hour);
	Day(day - other.day);
	return *this;
}

CTime& CTime::operator*=(int32 factor)
{
	// Each product is at most 2^31 * 24850 in size, far inside 64 bits, and
	// the carries take any such value.
	const int64 f = factor;
	const int64 d = f * day, h = f * hour, m = f * minute, s = f * second;
	day = ClampDay(d);
	hour = minute = second = 0;
	CarryHours(h);
	CarryMinutes(m);
	CarrySeconds(s);
	return *this;
}

CTime& CTime::operator/=(int32 divisor)
{
	// AsSeconds() is never INT32_MIN, so even -1 cannot overflow.
	const int32 q = divisor == 0 ? 0 : AsSeconds() / divisor;
	*this = CTime(q);
	return *this;
}
