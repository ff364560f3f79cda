// ZoneTable.h - the loaded form of a zone, and the lookups on it.
//
// A zone is a list of transitions (instants where its offset, abbreviation
// or daylight-saving flag changes) and, for each span between two of them,
// what the wall clock shows. Period p runs from when[p - 1] to when[p]:
// period 0 from the start of the instant range (1600) to the first
// transition, the last one to the end of the table. The table covers the
// years 1600 to 2500 as Abseil reports them; from 2100 on every zone follows
// its footer rule, which repeats exactly every 400 Gregorian years, so an
// instant past 2500 is looked up 400 years back as often as it takes.
//
// Finding a period is one index step and a short walk: the range is cut in
// slices of 2^23 seconds (97 days), each slice keeps the first period that
// reaches into it, and no slice holds more than a few transitions.
#ifndef DORVANE_ZONE_TABLE_H
#define DORVANE_ZONE_TABLE_H

#include "CInstant.h"
#include "CTimeZone.h"

#include <string>
#include <vector>

namespace dorvane_zone {

inline constexpr int64 kTableStart = CInstant::kMinSeconds; // 1600-01-01T00:00:00Z
inline constexpr int64 kTableEnd = 16756761600;             // 2501-01-01T00:00:00Z
inline constexpr int64 kCycleStart = 4102444800;            // 2100-01-01T00:00:00Z
inline constexpr int64 kFoldFrom = 16725225600;             // 2500-01-01T00:00:00Z
inline constexpr int64 kCycle = 12622780800;                // 400 years: 146097 days
inline constexpr int kSliceShift = 23;
inline constexpr int64 kSlices = ((kTableEnd - kTableStart) >> kSliceShift) + 1;

// An instant folded into the table: t - cycles * kCycle lies below kFoldFrom.
struct Folded {
	int64 t;
	int64 cycles;
};
inline constexpr Folded Fold(int64 t) noexcept
{
	if (__builtin_expect(t < kFoldFrom, true))
		return {t, 0};
	const int64 k = (t - kCycleStart) / kCycle; // >= 1
	return {t - k * kCycle, k};
}

} // namespace dorvane_zone

// Internal to the library: hidden, though its enclosing class is exported.
struct __attribute__((visibility("hidden"))) CTimeZone::Data {
	struct Info {
		int32 offset;        // seconds east of UTC
		uint16 abbreviation; // index into abbreviations
		bool dst;
	};

	std::string name;
	// The transitions, ascending, with INT64_MAX after the last one so that
	// a walk needs no bound check.
	std::vector<int64> when;
	std::vector<Info> info;    // when.size() entries: info[p] for period p
	std::vector<uint32> slice; // kSlices entries: the period at each slice's start
	std::vector<std::string> abbreviations;
	int32 minOffset = 0;
	int32 maxOffset = 0;

	// The number of real transitions (without the sentinel).
	size_t Count() const noexcept { return when.size() - 1; }

	// The period of an instant t in kTableStart..kTableEnd - 1.
	uint32 Period(int64 t) const noexcept
	{
		uint32 p =
		    slice[static_cast<uint64>(t - dorvane_zone::kTableStart) >> dorvane_zone::kSliceShift];
		const int64* w = when.data();
		while (w[p] <= t)
			++p;
		return p;
	}

	// Fills the slice index and the offset bounds from when and info.
	void Finish();
};

namespace dorvane_zone {

// A zone read by Abseil from the zone folder, or null when it cannot be read.
CTimeZone::Data* LoadFromDatabase(const std::string& name);
// A zone of a POSIX TZ rule ("EST5EDT,M3.2.0,M11.1.0", "<+0330>-3:30"), or
// null when the text is not one.
CTimeZone::Data* LoadFromRule(const std::string& rule);

} // namespace dorvane_zone

#endif // DORVANE_ZONE_TABLE_H
