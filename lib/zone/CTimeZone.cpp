// CTimeZone.cpp - the zones' operations on their tables.
#include "CTimeZone.h"

#include "CZonedTime.h"
#include "ZoneDatabase.h"
#include "ZoneTable.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

using dorvane_zone::Fold;
using dorvane_zone::kCycle;
using dorvane_zone::kTableEnd;
using dorvane_zone::kTableStart;

namespace {

constexpr int64 kDaysTo1600 = 135140; // from 1600-01-01 to 1970-01-01
constexpr int64 kJulian1970 = 2440588;

constexpr int64 FloorDiv(int64 x, int64 n)
{
	return (x >= 0 ? x : x - (n - 1)) / n;
}

// "+05:30", "-00:16:08": a fixed offset's name.
std::string OffsetName(int32 offset)
{
	const int32 a = offset < 0 ? -offset : offset;
	char text[16];
	if (a % 60 != 0)
		std::snprintf(text, sizeof text, "%c%02d:%02d:%02d", offset < 0 ? '-' : '+', a / 3600,
		              a / 60 % 60, a % 60);
	else
		std::snprintf(text, sizeof text, "%c%02d:%02d", offset < 0 ? '-' : '+', a / 3600,
		              a / 60 % 60);
	return text;
}

// "+05", "+0530", "-001608": its abbreviation, as zic writes numeric ones.
std::string OffsetAbbreviation(int32 offset)
{
	const int32 a = offset < 0 ? -offset : offset;
	char text[16];
	const char sign = offset < 0 ? '-' : '+';
	if (a % 60 != 0)
		std::snprintf(text, sizeof text, "%c%02d%02d%02d", sign, a / 3600, a / 60 % 60, a % 60);
	else if (a % 3600 != 0)
		std::snprintf(text, sizeof text, "%c%02d%02d", sign, a / 3600, a / 60 % 60);
	else
		std::snprintf(text, sizeof text, "%c%02d", sign, a / 3600);
	return text;
}

// The name /etc/localtime links to inside a zone folder, or "".
std::string LocalZoneName()
{
	char target[4096];
	const ssize_t n = ::readlink("/etc/localtime", target, sizeof target - 1);
	if (n <= 0)
		return "";
	target[n] = '\0';
	const char* found = std::strstr(target, "zoneinfo/");
	return found != nullptr ? std::string(found + 9) : std::string();
}

} // namespace

CTimeZone CTimeZone::Named(const char* name, bool* ok) noexcept
{
	const Data* data = dorvane_zone::Find(name);
	if (ok != nullptr)
		*ok = data != nullptr;
	return CTimeZone(data, 0);
}

CTimeZone CTimeZone::Fixed(int32 offsetSeconds, bool* ok) noexcept
{
	const bool inRange = offsetSeconds >= -86400 && offsetSeconds <= 86400;
	if (ok != nullptr)
		*ok = inRange;
	return CTimeZone(nullptr, inRange ? offsetSeconds : 0);
}

CTimeZone CTimeZone::Local() noexcept
{
	const char* tz = std::getenv("TZ");
	if (tz == nullptr) {
		static const Data* local = [] {
			const std::string name = LocalZoneName();
			if (const Data* listed = dorvane_zone::Find(name.c_str()))
				return listed;
			Data* read = dorvane_zone::LoadFromDatabase("/etc/localtime");
			if (read != nullptr)
				read->name = "localtime";
			return static_cast<const Data*>(read);
		}();
		return CTimeZone(local, 0);
	}
	if (*tz == ':')
		++tz;
	if (*tz == '\0')
		return Utc();
	if (const Data* listed = dorvane_zone::Find(tz))
		return CTimeZone(listed, 0);
	// A rule, or (as the C library takes it) the absolute path of a zone
	// file; TZ is the program's own setting, not outside input.
	if (const Data* rule = dorvane_zone::Rule(tz))
		return CTimeZone(rule, 0);
	return Utc();
}

const char* CTimeZone::Name() const noexcept
{
	if (data != nullptr)
		return data->name.c_str();
	return fixed == 0 ? "UTC" : dorvane_zone::Intern(OffsetName(fixed));
}

CZonedTime CTimeZone::At(const CInstant& instant) const noexcept
{
	CZonedTime z;
	z.instant = instant;
	z.zone = *this;
	const int64 s = instant.UnixSeconds();
	int32 offset = fixed;
	if (data != nullptr) {
		const Data::Info& info = data->info[data->Period(Fold(s).t)];
		offset = info.offset;
		z.abbreviation = info.abbreviation;
		z.dst = info.dst;
	}
	z.offset = offset;
	const int64 local = s + offset;
	const int64 days = FloorDiv(local, 86400);
	z.date = CDate(static_cast<int32>(days + kDaysTo1600));
	z.time = CTime(static_cast<int32>(local - days * 86400));
	return z;
}

CZonedTime::CZonedTime(const CInstant& instant, const CTimeZone& zone) noexcept
    : CZonedTime(zone.At(instant))
{
}

const char* CZonedTime::Abbreviation() const noexcept
{
	if (zone.data != nullptr)
		return zone.data->abbreviations[abbreviation].c_str();
	return zone.fixed == 0 ? "UTC" : dorvane_zone::Intern(OffsetAbbreviation(zone.fixed));
}

namespace {

// Resolve on local seconds in the table's years; the instants unsaturated.
struct Reading {
	CTimeZone::Kind kind;
	int64 instant, before, after;
	int32 offsetBefore, offsetAfter;
};

Reading ReadLocal(const CTimeZone::Data& d, int64 local)
{
	const int64 lo = local - d.maxOffset < kTableStart ? kTableStart : local - d.maxOffset;
	const int64 hi = local - d.minOffset;
	uint32 q = d.Period(lo);
	const int64* when = d.when.data();
	const size_t count = d.Count();
	// The periods whose span holds the instant read with their own offset.
	uint32 first = UINT32_MAX, last = 0;
	for (uint32 p = q; p <= count; ++p) {
		const int64 start = p == 0 ? INT64_MIN : when[p - 1];
		if (start > hi)
			break;
		const int64 t = local - d.info[p].offset;
		if (t >= start && t < when[p]) {
			if (first == UINT32_MAX)
				first = p;
			if (local - d.info[first].offset != t)
				last = p;
			else if (last < first)
				last = first;
		}
	}
	if (first != UINT32_MAX && last == first) {
		const int64 t = local - d.info[first].offset;
		return {CTimeZone::Kind::Unique, t, t, t, d.info[first].offset, d.info[first].offset};
	}
	if (first != UINT32_MAX) {
		const int32 ob = d.info[first].offset, oa = d.info[last].offset;
		return {CTimeZone::Kind::Repeated, local - ob, local - ob, local - oa, ob, oa};
	}
	// A gap: the transition whose wall clock jumps over the time.
	for (uint32 p = q; p < count; ++p) {
		const int32 ob = d.info[p].offset, oa = d.info[p + 1].offset;
		if (local >= when[p] + ob && local < when[p] + oa)
			return {CTimeZone::Kind::Skipped, when[p], local - ob, local - oa, ob, oa};
		if (when[p] > hi)
			break;
	}
	// Not reached for a consistent table; read it by the first offset.
	const int64 t = local - d.info[q].offset;
	return {CTimeZone::Kind::Unique, t, t, t, d.info[q].offset, d.info[q].offset};
}

} // namespace

CTimeZone::Resolution CTimeZone::Resolve(const CDate& date, const CTime& timeOfDay) const noexcept
{
	const int64 local = (int64(date.Julian()) - kJulian1970) * 86400 + timeOfDay.AsSeconds();
	Resolution r;
	if (data == nullptr || local < CInstant::kMinSeconds || local > CInstant::kMaxSeconds) {
		const int32 offset = data == nullptr ? fixed : 0;
		r.instant = r.before = r.after = CInstant::FromUnixSeconds(local - offset);
		if (data != nullptr) {
			// Out of range: the saturated instant, read by its own offset.
			const CZonedTime z = At(r.instant);
			r.instant = r.before = r.after = CInstant::FromUnixSeconds(local - z.Offset());
			r.offsetBefore = r.offsetAfter = z.Offset();
		} else {
			r.offsetBefore = r.offsetAfter = offset;
		}
		return r;
	}
	const auto folded = Fold(local);
	const Reading x = ReadLocal(*data, folded.t);
	const int64 shift = folded.cycles * kCycle;
	r.kind = x.kind;
	r.instant = CInstant::FromUnixSeconds(x.instant + shift);
	r.before = CInstant::FromUnixSeconds(x.before + shift);
	r.after = CInstant::FromUnixSeconds(x.after + shift);
	r.offsetBefore = x.offsetBefore;
	r.offsetAfter = x.offsetAfter;
	return r;
}

bool CTimeZone::ToInstant(const CDate& date, const CTime& timeOfDay, Choice choice,
                          CInstant* out) const noexcept
{
	if (out == nullptr || choice < Choice::Compatible || choice > Choice::Reject)
		return false;
	const int64 local = (int64(date.Julian()) - kJulian1970) * 86400 + timeOfDay.AsSeconds();
	if (local < CInstant::kMinSeconds || local > CInstant::kMaxSeconds)
		return false;
	if (data == nullptr) {
		*out = CInstant::FromUnixSeconds(local - fixed);
		return true;
	}
	// The common case at once: read with the offset of its own period, an
	// instant that lies farther from both ends of that period than the
	// zone's offsets spread is the only one that shows the time.
	const auto folded = Fold(local);
	const int64 guess = folded.t - data->info[data->Period(folded.t)].offset;
	if (guess >= kTableStart) {
		const uint32 p = data->Period(guess);
		const int64 t = folded.t - data->info[p].offset;
		const int64 spread = int64(data->maxOffset) - data->minOffset;
		if ((p == 0 || t - data->when[p - 1] >= spread) && data->when[p] - t > spread) {
			*out = CInstant::FromUnixSeconds(t + folded.cycles * kCycle);
			return true;
		}
	}
	const Resolution r = Resolve(date, timeOfDay);
	if (r.kind == Kind::Unique) {
		*out = r.instant;
		return true;
	}
	const CInstant earlier = r.before < r.after ? r.before : r.after;
	const CInstant later = r.before < r.after ? r.after : r.before;
	switch (choice) {
	case Choice::Compatible:
		*out = r.before;
		return true;
	case Choice::Earlier:
		*out = earlier;
		return true;
	case Choice::Later:
		*out = later;
		return true;
	case Choice::Reject:
		break;
	}
	return false;
}

namespace {

// The index of the first transition strictly after t (Count() if none).
size_t FirstAfter(const CTimeZone::Data& d, int64 t)
{
	if (t < kTableStart)
		return 0;
	size_t p = d.Period(t); // when[p - 1] <= t < when[p]
	return p;
}

} // namespace

bool CTimeZone::NextTransition(const CInstant& after, Transition* out) const noexcept
{
	if (data == nullptr || out == nullptr || data->Count() == 0)
		return false;
	const auto f = Fold(after.UnixSeconds());
	size_t i = FirstAfter(*data, f.t);
	int64 shift = f.cycles * kCycle;
	if (i >= data->Count()) {
		// Past the table: the first of the repeating years, a cycle on.
		i = FirstAfter(*data, dorvane_zone::kCycleStart - 1);
		if (i >= data->Count())
			return false;
		shift += kCycle;
	}
	const int64 t = data->when[i] + shift;
	if (t > CInstant::kMaxSeconds)
		return false;
	out->instant = CInstant::FromUnixSeconds(t);
	out->offsetBefore = data->info[i].offset;
	out->offsetAfter = data->info[i + 1].offset;
	return true;
}

bool CTimeZone::PreviousTransition(const CInstant& before, Transition* out) const noexcept
{
	if (data == nullptr || out == nullptr || data->Count() == 0)
		return false;
	// The last transition at or before limit is strictly before the instant.
	const int64 limit = before.Nanoseconds() > 0 ? before.UnixSeconds() : before.UnixSeconds() - 1;
	if (limit < kTableStart)
		return false;
	const auto f = Fold(limit);
	size_t i = FirstAfter(*data, f.t); // when[i - 1] <= f.t
	int64 shift = f.cycles * kCycle;
	if (shift != 0 && (i == 0 || data->when[i - 1] < dorvane_zone::kCycleStart)) {
		// Nothing in this cycle's copy up to the instant: the last of the
		// repeating years in the cycle before, if they hold any.
		const size_t end = FirstAfter(*data, dorvane_zone::kFoldFrom - 1);
		if (end > 0 && data->when[end - 1] >= dorvane_zone::kCycleStart) {
			i = end;
			shift -= kCycle;
		} else {
			shift = 0;
		}
	}
	if (i == 0)
		return false;
	out->instant = CInstant::FromUnixSeconds(data->when[i - 1] + shift);
	out->offsetBefore = data->info[i - 1].offset;
	out->offsetAfter = data->info[i].offset;
	return true;
}

const char* CTimeZone::DataVersion() noexcept
{
	return dorvane_zone::Version().c_str();
}

std::vector<std::string> CTimeZone::Zones()
{
	return dorvane_zone::Names();
}
