// CTimeZone.h - the time zones of the system's zone database (libDorvaneZone).
//
// A CTimeZone turns an instant (CInstant) into the date and time of day
// shown on a wall clock in a place (At, giving a CZonedTime), and a wall
// clock's date and time back into an instant (Resolve, ToInstant). The
// zones are those of the IANA database the C library reads: the files under
// TZDIR when that is set, else under /usr/share/zoneinfo. Nothing is copied
// into the library, so a tzdata update reaches every program at its next
// start. DataVersion() names the installed release.
//
// Construction. Named() takes a zone's name ("Europe/Berlin", or a link
// such as "US/Eastern"), Utc() and Fixed() need no data, and Local() is the
// zone the C library's localtime() uses. No operation throws; a name or
// an offset that is refused gives UTC, with *ok false where the caller asks:
//
//   bool ok;
//   CTimeZone berlin = CTimeZone::Named("Europe/Berlin", &ok);  // ok true
//   CTimeZone bad = CTimeZone::Named("../../etc/passwd", &ok);  // UTC, ok false
//
// Wall clocks skip and repeat. Where a zone's offset grows (the start of
// daylight saving time) the wall clock skips the times of the gap; where
// it shrinks it shows the times of the overlap twice. Resolve() tells which
// of the three a date and time is, and ToInstant() picks one instant with a
// Choice, with the answers of Python's zoneinfo:
//
//   Europe/Berlin, 2025-03-30 02:30 (skipped: 02:00 became 03:00)
//     Compatible, Later  2025-03-30T01:30:00Z  (as 03:30 CEST)
//     Earlier            2025-03-30T00:30:00Z  (as 01:30 CET)
//     Reject             false
//   Europe/Berlin, 2025-10-26 02:30 (repeated: 03:00 became 02:00)
//     Compatible, Earlier 2025-10-26T00:30:00Z (02:30 CEST)
//     Later              2025-10-26T01:30:00Z  (02:30 CET)
//
// The range. Instants run from 1600 to 32767 (CInstant). Before its first
// recorded transition a zone keeps the offset of its oldest entry (mostly
// its local mean time); after its last one the rule of the zone file's
// footer goes on for ever, repeating every 400 years as the Gregorian
// calendar does.
//
// Threads and memory. Each zone is read once per process, the first time
// any thread names it, and is then shared by every CTimeZone that names it
// until the process ends; loads from many threads at once are safe, and a
// name already loaded is found without a lock. A CTimeZone is a small value
// (a pointer to that shared table and a fixed offset): copy it freely. The
// lookups (At, Resolve, ToInstant, NextTransition, PreviousTransition) take
// no lock and allocate nothing, so any number of threads may use one zone at
// once. A name that is refused is not remembered: a stream of unknown names
// costs no memory.
//
// Names come from users. Named() loads nothing but a zone of the database's
// own list (tzdata.zi, or the files of the zone folder when there is no
// such list): an absolute path, a name with a ".." part, a name longer than
// 255 bytes or any name not on that list is refused before any file is
// opened, so no name reaches a file outside the zone folder.
#ifndef DORVANE_CTIMEZONE_H
#define DORVANE_CTIMEZONE_H

#include "CDate.h"
#include "CInstant.h"
#include "CTime.h"
#include "SupportDefs.h"

#include <string>
#include <vector>

class CZonedTime;

class DV_API CTimeZone {
public:
	// What a wall-clock date and time is in a zone (Resolve).
	enum class Kind : int32 {
		Unique,   // one instant shows it
		Skipped,  // it lies in a gap: no instant shows it
		Repeated, // it lies in an overlap: two instants show it
	};

	// Which instant ToInstant() gives for a skipped or repeated time; a
	// unique time gives its instant with every choice.
	enum class Choice : int32 {
		// A gap moves the time forward by the gap's length; an overlap takes
		// the earlier instant (RFC 5545, and zoneinfo's fold=0 in both).
		Compatible,
		// The earlier of the two readings (by the offset after a gap, by the
		// offset before an overlap).
		Earlier,
		// The later of the two readings.
		Later,
		// No instant: ToInstant() returns false.
		Reject,
	};

	// A change of a zone's offset, abbreviation or daylight-saving flag.
	struct Transition {
		CInstant instant;       // the first instant of the new rule
		int32 offsetBefore = 0; // seconds east of UTC until then
		int32 offsetAfter = 0;  // and from then on
	};

	// The reading of a wall-clock date and time (Resolve).
	struct Resolution {
		Kind kind = Kind::Unique;
		// Unique: the instant. Skipped: the transition that opened the
		// gap. Repeated: the earlier instant.
		CInstant instant;
		// The date and time read with the offset in force before the
		// transition and with the one after it. Unique: both are instant.
		// Skipped: before is the later of the two, after the earlier;
		// Repeated: before is the earlier, after the later.
		CInstant before;
		CInstant after;
		// The two offsets, seconds east of UTC (equal for Unique).
		int32 offsetBefore = 0;
		int32 offsetAfter = 0;
	};

	// UTC.
	constexpr CTimeZone() noexcept = default;

	// The zone of the database with that name, or one of its links; the
	// name is kept as given ("US/Eastern" stays "US/Eastern"). A null
	// pointer or a name that is not a zone of the database (see the opening
	// of this header) gives UTC with *ok false; ok may be null.
	//   Named("Asia/Tokyo").Name()      // "Asia/Tokyo"
	//   Named("Mars/Olympus", &ok)      // UTC, ok false
	static CTimeZone Named(const char* name, bool* ok = nullptr) noexcept;
	// UTC, built in: no file is read. Name() and the abbreviation are "UTC".
	static constexpr CTimeZone Utc() noexcept { return CTimeZone(); }
	// A zone that is always offsetSeconds east of UTC, within +-24 hours
	// (-86400..86400). Its name is the offset, "+05:30", with ":SS" when
	// it has seconds ("-00:16:08"), and its abbreviation as zic writes
	// one: "+0530", "+05", "-001608". Fixed(0) is Utc(). An offset outside
	// the bound gives UTC with *ok false.
	//   Fixed(19800).Name()             // "+05:30"
	//   Fixed(90000, &ok)               // UTC, ok false
	static CTimeZone Fixed(int32 offsetSeconds, bool* ok = nullptr) noexcept;
	// The zone localtime() uses, read from TZ at each call:
	//   TZ unset             /etc/localtime (UTC if it cannot be read)
	//   "Europe/Berlin", ":Europe/Berlin"   that zone of the database
	//   "EST5EDT,M3.2.0,M11.1.0", "<+0330>-3:30"   the POSIX rule it spells
	//   "" or anything else  UTC, as the C library takes it
	// Name() is the TZ text without its ':' (the rule as written), or for
	// TZ unset the zone /etc/localtime links to ("localtime" if none).
	static CTimeZone Local() noexcept;

	// The zone's name: "Europe/Berlin", "UTC", "+05:30" (see above). The
	// text lives as long as the process.
	const char* Name() const noexcept;

	// The instant in this zone.
	//   Named("Europe/Berlin").At(CInstant::FromUnixSeconds(1731157509))
	//       // 2024-11-09 14:05:09, offset 3600, "CET", not DST
	CZonedTime At(const CInstant& instant) const noexcept;

	// What the wall-clock date and time of day is in this zone. The date
	// is taken as Julian() reads it (31 November is 1 December), and a
	// timeOfDay with a day other than 0 moves the date by that many days.
	//   Berlin, (30, 3, 2025), 02:30   // Skipped, instant 01:00Z,
	//                                  // before 01:30Z, after 00:30Z
	// A date outside the years 1600..32767 gives a Unique reading of the
	// saturated instant.
	Resolution Resolve(const CDate& date, const CTime& timeOfDay) const noexcept;

	// The instant of a wall-clock date and time, picked by choice (see
	// Choice); the date is read as Resolve() reads it. Returns false and
	// leaves *out unchanged for Reject on a skipped or repeated time, for
	// a date outside 1600..32767, for a choice outside the enumeration,
	// and for a null out.
	//   Berlin.ToInstant((9, 11, 2024), (0, 14:05:09), Choice::Reject, &t)
	//       // true, t is 2024-11-09T13:05:09Z
	bool ToInstant(const CDate& date, const CTime& timeOfDay, Choice choice,
	               CInstant* out) const noexcept;

	// The first transition strictly after the instant, and the last one
	// strictly before it. False where there is none (UTC, a fixed offset, a
	// zone without changes, past either end of the range, or a null out),
	// leaving *out unchanged. A zone's rule runs on for ever, so a zone with
	// daylight saving time has transitions up to the year 32767.
	//   Berlin.NextTransition(2025-01-01T00:00Z, &t)
	//       // t.instant 2025-03-30T01:00Z, 3600 -> 7200
	bool NextTransition(const CInstant& after, Transition* out) const noexcept;
	bool PreviousTransition(const CInstant& before, Transition* out) const noexcept;

	// The release of the installed database ("2025b"), from tzdata.zi or
	// the +VERSION file of the zone folder; "" when it cannot be told.
	static const char* DataVersion() noexcept;
	// The names Named() accepts, sorted: every zone and link of the
	// database's list. Empty when the zone folder cannot be read.
	static std::vector<std::string> Zones();

	// The same zone: the same shared table (so the same name), or the
	// same fixed offset.
	bool operator==(const CTimeZone& other) const noexcept
	{
		return data == other.data && fixed == other.fixed;
	}
	bool operator!=(const CTimeZone& other) const noexcept { return !(*this == other); }

	// The loaded table of a zone of the database; opaque.
	struct Data;

private:
	friend class CZonedTime;
	constexpr CTimeZone(const Data* table, int32 offset) noexcept : data(table), fixed(offset) {}

	const Data* data = nullptr; // null for UTC and the fixed offsets
	int32 fixed = 0;            // their offset, seconds east of UTC
};

#include "CZonedTime.h"

#endif // DORVANE_CTIMEZONE_H
