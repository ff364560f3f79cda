// ZoneTable.cpp - building a zone's table: from Abseil's reading of the zone
// files, or from a POSIX TZ rule.
#include "ZoneTable.h"

#include "CDate.h"

#include <absl/time/internal/cctz/include/cctz/time_zone.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <memory>

namespace cctz = absl::time_internal::cctz;

void CTimeZone::Data::Finish()
{
	using namespace dorvane_zone;
	when.push_back(INT64_MAX);
	slice.assign(static_cast<size_t>(kSlices), 0);
	uint32 p = 0;
	for (int64 s = 0; s < kSlices; ++s) {
		const int64 start = kTableStart + (s << kSliceShift);
		while (when[p] <= start)
			++p;
		slice[static_cast<size_t>(s)] = p;
	}
	minOffset = maxOffset = info[0].offset;
	for (const Info& i : info) {
		minOffset = std::min(minOffset, i.offset);
		maxOffset = std::max(maxOffset, i.offset);
	}
}

namespace dorvane_zone {

namespace {

uint16 AbbreviationIndex(CTimeZone::Data& data, const char* text)
{
	for (size_t i = 0; i < data.abbreviations.size(); ++i) {
		if (data.abbreviations[i] == text)
			return static_cast<uint16>(i);
	}
	data.abbreviations.emplace_back(text);
	return static_cast<uint16>(data.abbreviations.size() - 1);
}

CTimeZone::Data::Info InfoOf(CTimeZone::Data& data, const cctz::time_zone::absolute_lookup& l)
{
	return {l.offset, AbbreviationIndex(data, l.abbr), l.is_dst};
}

} // namespace

CTimeZone::Data* LoadFromDatabase(const std::string& name)
{
	cctz::time_zone zone;
	if (!cctz::load_time_zone(name, &zone))
		return nullptr;
	using Seconds = cctz::time_point<cctz::seconds>;
	auto point = [](int64 t) { return Seconds(cctz::seconds(t)); };
	auto data = std::make_unique<CTimeZone::Data>();
	data->name = name;
	data->info.push_back(InfoOf(*data, zone.lookup(point(kTableStart))));
	// Abseil reports each transition by the wall clock before and after
	// it; the instant is the transition of the reading after it (or that
	// reading's only instant where the offset stays).
	Seconds at = point(kTableStart);
	cctz::time_zone::civil_transition transition;
	while (zone.next_transition(at, &transition)) {
		const cctz::time_zone::civil_lookup reading = zone.lookup(transition.to);
		const Seconds instant =
		    reading.kind == cctz::time_zone::civil_lookup::UNIQUE ? reading.pre : reading.trans;
		const int64 t = instant.time_since_epoch().count();
		if (t >= kTableEnd || instant <= at)
			break;
		data->when.push_back(t);
		data->info.push_back(InfoOf(*data, zone.lookup(instant)));
		at = instant;
	}
	// Abseil's own table ends some 400 years after the zone file's last
	// entry; the footer rule repeats every 400 years, so the rest of the
	// table is the copy of the years one cycle earlier.
	const int64 reported = data->when.empty() ? kTableStart : data->when.back();
	if (reported >= kCycleStart + kCycle / 2) {
		for (size_t i = 0; i < data->when.size(); ++i) {
			const int64 copy = data->when[i] + kCycle;
			if (copy <= data->when.back() || data->when[i] < reported - kCycle)
				continue;
			if (copy >= kTableEnd)
				break;
			data->when.push_back(copy);
			data->info.push_back(data->info[i + 1]);
		}
	}
	data->Finish();
	return data.release();
}

// POSIX TZ rules: std offset [dst [offset] [,start[/time],end[/time]]].
namespace {

struct RuleReader {
	const char* p;

	bool Name(std::string* out)
	{
		const char* start = p;
		if (*p == '<') {
			start = ++p;
			while (*p != '>' && *p != '\0') {
				if (!((*p >= '0' && *p <= '9') || (*p >= 'A' && *p <= 'Z') ||
				      (*p >= 'a' && *p <= 'z') || *p == '+' || *p == '-'))
					return false;
				++p;
			}
			if (*p != '>')
				return false;
			out->assign(start, p);
			++p;
		} else {
			while ((*p >= 'A' && *p <= 'Z') || (*p >= 'a' && *p <= 'z'))
				++p;
			out->assign(start, p);
		}
		return out->size() >= 3;
	}
	bool Number(int32 low, int32 high, int32* out)
	{
		if (*p < '0' || *p > '9')
			return false;
		int32 v = 0;
		while (*p >= '0' && *p <= '9') {
			v = v * 10 + (*p++ - '0');
			if (v > high)
				return false;
		}
		if (v < low)
			return false;
		*out = v;
		return true;
	}
	// [+-]hh[:mm[:ss]], hours up to maxHours; the seconds of it.
	bool Time(int32 maxHours, int32* out)
	{
		int32 sign = 1;
		if (*p == '+' || *p == '-')
			sign = *p++ == '-' ? -1 : 1;
		int32 h = 0, m = 0, s = 0;
		if (!Number(0, maxHours, &h))
			return false;
		if (*p == ':') {
			++p;
			if (!Number(0, 59, &m))
				return false;
			if (*p == ':') {
				++p;
				if (!Number(0, 59, &s))
					return false;
			}
		}
		*out = sign * (h * 3600 + m * 60 + s);
		return true;
	}
};

struct DateRule {
	char form = 'M'; // 'J' (1..365, no 29 February), 'D' (0..365), 'M' (month.week.day)
	int32 a = 0, b = 0, c = 0;
	int32 time = 7200;

	bool Read(RuleReader& r)
	{
		if (*r.p == 'J') {
			++r.p;
			form = 'J';
			if (!r.Number(1, 365, &a))
				return false;
		} else if (*r.p == 'M') {
			++r.p;
			form = 'M';
			if (!r.Number(1, 12, &a) || *r.p++ != '.' || !r.Number(1, 5, &b) || *r.p++ != '.' ||
			    !r.Number(0, 6, &c))
				return false;
		} else {
			form = 'D';
			if (!r.Number(0, 365, &a))
				return false;
		}
		if (*r.p == '/') {
			++r.p;
			if (!r.Time(167, &time))
				return false;
		}
		return true;
	}
	// The local second of the rule in a year, from 1970-01-01T00:00.
	int64 LocalSeconds(int32 year) const
	{
		int32 julian = 0;
		if (form == 'J') {
			julian = JulianDate(year, 1, 1) + a - 1;
			if (LeapYear(static_cast<int16>(year)) && a >= 60)
				++julian;
		} else if (form == 'D') {
			julian = JulianDate(year, 1, 1) + a;
		} else {
			const int32 first = JulianDate(year, a, 1);
			// Julian day numbers count Monday as 0 modulo 7; weekdays here
			// start at Sunday.
			const int32 weekday = (first + 1) % 7;
			int32 day = first + (c - weekday + 7) % 7 + (b - 1) * 7;
			const int32 next = first + DaysInMonth(year, a);
			while (day >= next)
				day -= 7;
			julian = day;
		}
		return (int64(julian) - 2440588) * 86400 + time;
	}
};

} // namespace

CTimeZone::Data* LoadFromRule(const std::string& rule)
{
	RuleReader r{rule.c_str()};
	std::string stdName, dstName;
	int32 stdWest = 0;
	if (!r.Name(&stdName) || !r.Time(24, &stdWest))
		return nullptr;
	auto data = std::make_unique<CTimeZone::Data>();
	data->name = rule;
	const CTimeZone::Data::Info standard{-stdWest, AbbreviationIndex(*data, stdName.c_str()),
	                                     false};
	if (*r.p == '\0') {
		data->info.push_back(standard);
		data->Finish();
		return data.release();
	}
	if (!r.Name(&dstName))
		return nullptr;
	int32 dstWest = stdWest - 3600;
	if (*r.p != ',' && *r.p != '\0' && !r.Time(24, &dstWest))
		return nullptr;
	DateRule start, end;
	if (*r.p == '\0') {
		// No rule: the United States' since 2007, as the C library assumes.
		start.a = 3, start.b = 2, end.a = 11, end.b = 1;
	} else if (*r.p++ != ',' || !start.Read(r) || *r.p++ != ',' || !end.Read(r) || *r.p != '\0') {
		return nullptr;
	}
	const CTimeZone::Data::Info daylight{-dstWest, AbbreviationIndex(*data, dstName.c_str()), true};
	struct Event {
		int64 t;
		bool toDst;
	};
	std::vector<Event> events;
	for (int32 year = 1599; year <= 2501; ++year) {
		// The start is read on the standard clock, the end on daylight time.
		events.push_back({start.LocalSeconds(year) + stdWest, true});
		events.push_back({end.LocalSeconds(year) + dstWest, false});
	}
	std::stable_sort(events.begin(), events.end(),
	                 [](const Event& x, const Event& y) { return x.t < y.t; });
	bool inDst = false;
	size_t i = 0;
	for (; i < events.size() && events[i].t <= kTableStart; ++i)
		inDst = events[i].toDst;
	data->info.push_back(inDst ? daylight : standard);
	for (; i < events.size() && events[i].t < kTableEnd; ++i) {
		if (events[i].toDst == inDst)
			continue;
		if (!data->when.empty() && data->when.back() == events[i].t) {
			// Two changes at one instant cancel out.
			data->when.pop_back();
			data->info.pop_back();
			inDst = events[i].toDst;
			continue;
		}
		inDst = events[i].toDst;
		data->when.push_back(events[i].t);
		data->info.push_back(inDst ? daylight : standard);
	}
	data->Finish();
	return data.release();
}

} // namespace dorvane_zone
