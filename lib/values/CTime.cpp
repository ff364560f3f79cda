#include "CTime.h"

#include <ctime>

CTime::CTime() noexcept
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
