// TimeFields.h - the time of day put together from the fields a text
// names, as the time tokens read them (not installed; CTimeString.cpp's,
// and CZonedString.cpp's, whose moments take their time of day the same
// way).
#ifndef DORVANE_TIME_FIELDS_H
#define DORVANE_TIME_FIELDS_H

#include "CTime.h"
#include "CTimeString.h"
#include "DorvanePortability.h"

namespace dorvane_detail {

// What the time fields name: a span's day, and a time of day.
struct TimeOfDay {
	int32 days;   // -24850..24850
	int32 hour;   // 0..23
	int32 minute; // 0..59
	int32 second; // 0..59
};

// Puts the time together: the hour from hour24 or hours, or from the
// 12-hour forms with am or pm; every field read must agree with it, and
// a field no token names counts as the value Fields holds for it (0 where
// only Set wrote them). A field outside its range (only a derived class's
// ParseToken can store one) names no time.
DV_ALWAYS_INLINE inline bool ResolveTimeInline(const CTimeString::Fields& fields, TimeOfDay* out)
{
	const int32* v = fields.value;
	const int32 days = v[CTimeString::kDays];
	int32 hour = v[CTimeString::kHour];
	const int32 hour12 = v[CTimeString::kHour12];
	const int32 pm = v[CTimeString::kPm];
	const int32 minute = v[CTimeString::kMinute];
	const int32 second = v[CTimeString::kSecond];
	if (uint32(days) + uint32(CTime::kMaxDay) > uint32(2 * CTime::kMaxDay) || uint32(hour) > 23 ||
	    uint32(hour12) > 11 || uint32(pm) > 1 || uint32(minute) > 59 || uint32(second) > 59)
		return false;
	if (fields.Has(CTimeString::kHour12)) {
		if (!fields.Has(CTimeString::kPm))
			return false; // 1:45 names no hour without am or pm
		if (fields.Has(CTimeString::kHour) && hour12 + 12 * pm != hour)
			return false;
		hour = hour12 + 12 * pm;
	}
	if (fields.Has(CTimeString::kPm) && (hour >= 12) != (pm == 1))
		return false;
	*out = TimeOfDay{days, hour, minute, second};
	return true;
}

} // namespace dorvane_detail

#endif // DORVANE_TIME_FIELDS_H
