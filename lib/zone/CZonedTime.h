// CZonedTime.h - an instant seen in a time zone (libDorvaneZone).
//
// A CZonedTime is what CTimeZone::At() gives: an instant together with the
// zone it is read in, and what a wall clock there shows at that instant,
// computed once when it is made: the date, the time of day, the offset
// from UTC, whether daylight saving time is in force and the abbreviation.
// It is a small value that never changes; make a new one to move it.
//
//   CTimeZone tokyo = CTimeZone::Named("Asia/Tokyo");
//   CZonedTime t = tokyo.At(CInstant::FromUnixSeconds(1731157509));
//   t.Date()          // (9, 11, 2024)
//   t.Time()          // (0, 22:05:09)
//   t.Offset()        // 32400
//   t.Abbreviation()  // "JST"
//
// Near the ends of the instant range the wall clock may lie a day outside
// the years 1600..32767: Max() read in Asia/Tokyo is 1 January 32768.
#ifndef DORVANE_CZONEDTIME_H
#define DORVANE_CZONEDTIME_H

#include "CDate.h"
#include "CInstant.h"
#include "CTime.h"
#include "CTimeZone.h"
#include "SupportDefs.h"

class DV_API CZonedTime {
public:
	// The epoch in UTC: 1970-01-01 00:00:00, offset 0, "UTC".
	constexpr CZonedTime() noexcept = default;
	// zone.At(instant).
	CZonedTime(const CInstant& instant, const CTimeZone& zone) noexcept;

	// The instant, and the zone it is read in.
	constexpr const CInstant& Instant() const noexcept { return instant; }
	constexpr const CTimeZone& Zone() const noexcept { return zone; }
	// The wall clock's date, a valid CDate (see above for the ends).
	constexpr const CDate& Date() const noexcept { return date; }
	// Its time of day: day 0, 00:00:00..23:59:59.
	constexpr const CTime& Time() const noexcept { return time; }
	// The instant's nanoseconds into the second, 0..999999999.
	constexpr int32 Nanoseconds() const noexcept { return instant.Nanoseconds(); }
	// Seconds east of UTC: 3600 in Berlin in winter, -18000 in New York,
	// 19800 in Kolkata; local mean times have odd ones (Amsterdam's 1200).
	constexpr int32 Offset() const noexcept { return offset; }
	// Whether the zone counts this offset as daylight saving time.
	constexpr bool IsDst() const noexcept { return dst; }
	// The abbreviation of the offset: "CET", "CEST", "EST", "+0530";
	// "UTC" in UTC. The text lives as long as the process.
	const char* Abbreviation() const noexcept;

	// The same instant in the same zone (all the rest follows).
	bool operator==(const CZonedTime& other) const noexcept
	{
		return instant == other.instant && zone == other.zone;
	}
	bool operator!=(const CZonedTime& other) const noexcept { return !(*this == other); }

private:
	friend class CTimeZone;

	CInstant instant;
	CTimeZone zone;
	CDate date = CDate(1, 1, 1970);
	CTime time = CTime(0);
	int32 offset = 0;
	uint16 abbreviation = 0; // the index of the abbreviation in the zone's table
	bool dst = false;
};

#endif // DORVANE_CZONEDTIME_H
