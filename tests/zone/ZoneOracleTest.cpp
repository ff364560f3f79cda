// The zones against the system's own tools, over every zone of the
// database: zdump for every transition of 1900-2100 and the seconds either
// side of it, Python's zoneinfo for the wall-clock times in each gap and
// overlap and for random instants of 1600-2500. Nothing but the method is
// pinned: the answers come from the installed tzdata at test time.
#include "CTimeZone.h"
#include "CZonedTime.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int64 k2038 = 2145916800;

int64 UnixSeconds(int32 year, int32 month, int32 day, int32 h, int32 m, int32 s)
{
	return (int64(JulianDate(year, month, day)) - 2440588) * 86400 + h * 3600 + m * 60 + s;
}

std::string RunCommand(const std::string& command)
{
	std::string out;
	FILE* p = popen(command.c_str(), "r");
	if (p == nullptr)
		return out;
	char buffer[65536];
	size_t n;
	while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0)
		out.append(buffer, n);
	pclose(p);
	return out;
}

// One line of zdump -v: the zone's wall clock at an instant.
struct Reading {
	std::string zone;
	int64 t;
	int32 offset;
	std::string abbreviation;
	bool dst;
};

std::string TempFile(const char* what)
{
	const char* tmp = std::getenv("TMPDIR");
	return std::string(tmp != nullptr ? tmp : "/tmp") + "/zone-" + what + "." +
	       std::to_string(getpid());
}

// zdump -v over the zones, in four processes at once: it steps through
// two centuries of each zone, the slow part of the run.
std::vector<Reading> Zdump(const std::vector<std::string>& zones)
{
	// The names are the database's own, of letters, digits and "_+-./"
	// only (the library refuses any other): safe on a command line.
	constexpr int kParts = 4;
	std::string command;
	std::vector<std::string> files;
	for (int part = 0; part < kParts; ++part) {
		files.push_back(TempFile(("zdump" + std::to_string(part)).c_str()));
		command += "zdump -v -c 1900,2100";
		for (size_t i = part; i < zones.size(); i += kParts)
			command += " " + zones[i];
		command += " > " + files.back() + " & ";
	}
	command += "wait";
	RunCommand(command);
	std::string output;
	for (const std::string& file : files) {
		std::ifstream in(file);
		output.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
		std::remove(file.c_str());
	}
	std::vector<Reading> readings;
	std::istringstream lines(output);
	std::string line;
	static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
	                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
	while (std::getline(lines, line)) {
		if (line.find(" UT = ") == std::string::npos)
			continue;
		char zone[256], month[4], abbreviation[64];
		int day, h, m, s, year, dst, offset;
		if (std::sscanf(line.c_str(),
		                "%255s %*3s %3s %d %d:%d:%d %d UT = %*s %*s %*d %*d:%*d:%*d %*d %63s "
		                "isdst=%d gmtoff=%d",
		                zone, month, &day, &h, &m, &s, &year, abbreviation, &dst, &offset) != 10) {
			ADD_FAILURE() << "unread zdump line: " << line;
			continue;
		}
		int32 mo = 0;
		while (mo < 12 && std::strcmp(months[mo], month) != 0)
			++mo;
		readings.push_back(
		    {zone, UnixSeconds(year, mo + 1, day, h, m, s), offset, abbreviation, dst != 0});
	}
	return readings;
}

// The links of the database's list (tzdata.zi's L lines): name to target.
std::map<std::string, std::string> Links()
{
	const char* dir = std::getenv("TZDIR");
	std::ifstream in(std::string(dir != nullptr && *dir != '\0' ? dir : "/usr/share/zoneinfo") +
	                 "/tzdata.zi");
	std::map<std::string, std::string> links;
	std::string line;
	while (std::getline(in, line)) {
		std::istringstream fields(line);
		std::string kind, target, name;
		if (fields >> kind >> target >> name && kind == "L")
			links[name] = target;
	}
	return links;
}

// Up to kShown mismatches are reported one by one, the rest counted.
struct Mismatches {
	static constexpr int kShown = 20;
	int count = 0;
	void Add(const std::string& what)
	{
		if (++count <= kShown)
			ADD_FAILURE() << what;
	}
};

std::string Civil(const CZonedTime& z)
{
	char text[96];
	std::snprintf(text, sizeof text, "%d %d %d %d %d %d %d %s", z.Date().Year(), z.Date().Month(),
	              z.Date().Day(), z.Time().Hour(), z.Time().Minute(), z.Time().Second(), z.Offset(),
	              z.Abbreviation());
	return text;
}

// A wall-clock time as local seconds from 1970, split back.
void Split(int64 local, CDate* date, CTime* time)
{
	const int64 days = (local >= 0 ? local : local - 86399) / 86400;
	*date = CDate(static_cast<int32>(days + 135140));
	*time = CTime(static_cast<int32>(local - days * 86400));
}

TEST(ZoneOracle, AgreesWithZdumpAndZoneinfoInEveryZone)
{
	// Every name loads; the links are checked against their zones below,
	// the zones against the tools.
	const std::vector<std::string> names = CTimeZone::Zones();
	ASSERT_GT(names.size(), 300u) << "the zone database is missing (tzdata)";
	std::map<std::string, CTimeZone> loaded;
	for (const std::string& name : names) {
		bool ok = false;
		loaded[name] = CTimeZone::Named(name.c_str(), &ok);
		EXPECT_TRUE(ok) << name;
	}
	const std::map<std::string, std::string> links = Links();
	std::vector<std::string> zones;
	for (const std::string& name : names) {
		if (links.count(name) == 0)
			zones.push_back(name);
	}
	Mismatches bad;
	for (const auto& [link, target] : links) {
		if (loaded.count(target) == 0) {
			bad.Add(link + " links to " + target + ", which is not listed");
			continue;
		}
		CTimeZone::Transition a, b;
		CInstant at = CInstant::FromUnixSeconds(UnixSeconds(1800, 1, 1, 0, 0, 0));
		const CInstant end = CInstant::FromUnixSeconds(UnixSeconds(2200, 1, 1, 0, 0, 0));
		bool more = true;
		while (more && at < end) {
			more = loaded[link].NextTransition(at, &a);
			if (more != loaded[target].NextTransition(at, &b) ||
			    (more && (a.instant != b.instant || a.offsetAfter != b.offsetAfter))) {
				bad.Add(link + " differs from " + target + " after " +
				        std::to_string(at.UnixSeconds()));
				break;
			}
			at = a.instant;
		}
	}

	// zdump: every reading, and every transition found as zdump lists it.
	const std::vector<Reading> readings = Zdump(zones);
	ASSERT_GT(readings.size(), 10000u);
	std::map<std::string, std::set<int64>> transitions;
	struct Question {
		std::string text;
		std::string zone;
		int64 value;
	};
	std::vector<Question> questions;
	std::map<std::string, int> lateIndex;
	for (size_t i = 0; i < readings.size(); ++i) {
		const Reading& r = readings[i];
		const CZonedTime z = loaded[r.zone].At(CInstant::FromUnixSeconds(r.t));
		if (z.Offset() != r.offset || r.abbreviation != z.Abbreviation() || z.IsDst() != r.dst)
			bad.Add(r.zone + " at " + std::to_string(r.t) + ": zdump " + std::to_string(r.offset) +
			        " " + r.abbreviation + " dst " + std::to_string(r.dst) + ", here " + Civil(z) +
			        " dst " + std::to_string(z.IsDst()));
		if (i == 0 || readings[i - 1].zone != r.zone || readings[i - 1].t != r.t - 1)
			continue;
		// r is the first second of a transition, the line before its last.
		const Reading& before = readings[i - 1];
		transitions[r.zone].insert(r.t);
		CTimeZone::Transition next;
		if (!loaded[r.zone].NextTransition(CInstant::FromUnixSeconds(before.t), &next) ||
		    next.instant.UnixSeconds() != r.t || next.offsetBefore != before.offset ||
		    next.offsetAfter != r.offset)
			bad.Add(r.zone + ": the transition at " + std::to_string(r.t) +
			        " is not the next after the second before it");
		CTimeZone::Transition previous;
		if (!loaded[r.zone].PreviousTransition(CInstant::FromUnixSeconds(r.t + 1), &previous) ||
		    previous.instant.UnixSeconds() != r.t)
			bad.Add(r.zone + ": the transition at " + std::to_string(r.t) +
			        " is not the previous one after it");
		if (before.offset == r.offset)
			continue;
		// The gap or overlap's first, middle and last second, for zoneinfo;
		// the repeating years after 2037 sampled, the years before in full.
		if (r.t >= k2038 && lateIndex[r.zone]++ % 8 >= 2)
			continue;
		const int64 low = r.t + std::min(before.offset, r.offset);
		const int64 length = std::abs(r.offset - before.offset);
		for (const int64 local : {low, low + length / 2, low + length - 1}) {
			CDate date;
			CTime time;
			Split(local, &date, &time);
			char text[160];
			std::snprintf(text, sizeof text, "L %s %d %d %d %d %d %d", r.zone.c_str(), date.Year(),
			              date.Month(), date.Day(), time.Hour(), time.Minute(), time.Second());
			questions.push_back({text, r.zone, local});
		}
	}
	// Each transition of ours between zdump's first and last is one of zdump's.
	for (const auto& [zone, set] : transitions) {
		CTimeZone::Transition t;
		CInstant at = CInstant::FromUnixSeconds(*set.begin());
		while (loaded[zone].NextTransition(at, &t) && t.instant.UnixSeconds() <= *set.rbegin()) {
			if (set.count(t.instant.UnixSeconds()) == 0)
				bad.Add(zone + ": a transition at " + std::to_string(t.instant.UnixSeconds()) +
				        " that zdump does not list");
			at = t.instant;
		}
	}

	// Random instants of 1600-2500 in every zone.
	std::mt19937_64 random(20241109);
	std::uniform_int_distribution<int64> span(CInstant::kMinSeconds,
	                                          UnixSeconds(2500, 12, 31, 23, 59, 59));
	for (const std::string& zone : zones) {
		for (int i = 0; i < 24; ++i) {
			const int64 t = span(random);
			questions.push_back({"A " + zone + " " + std::to_string(t), zone, t});
		}
	}

	const std::string file = TempFile("questions");
	{
		std::ofstream out(file);
		for (const Question& q : questions)
			out << q.text << '\n';
	}
	std::istringstream answers(RunCommand("/usr/bin/python3 " DORVANE_ZONEINFO_ORACLE " " + file));
	std::remove(file.c_str());
	for (const Question& q : questions) {
		std::string answer;
		if (!std::getline(answers, answer)) {
			bad.Add("zoneinfo gave too few answers");
			break;
		}
		const CTimeZone& zone = loaded[q.zone];
		if (q.text[0] == 'A') {
			const CZonedTime z = zone.At(CInstant::FromUnixSeconds(q.value));
			if (Civil(z) != answer)
				bad.Add(q.text + ": zoneinfo " + answer + ", here " + Civil(z));
			// At, then back: the instant is one of the readings of its wall time.
			const CTimeZone::Resolution r = zone.Resolve(z.Date(), z.Time());
			CInstant early, late;
			zone.ToInstant(z.Date(), z.Time(), CTimeZone::Choice::Earlier, &early);
			zone.ToInstant(z.Date(), z.Time(), CTimeZone::Choice::Later, &late);
			if (r.kind == CTimeZone::Kind::Skipped ||
			    (early.UnixSeconds() != q.value && late.UnixSeconds() != q.value))
				bad.Add(q.text + ": At and ToInstant do not round-trip");
			continue;
		}
		long long fold0 = 0, fold1 = 0;
		char kind = '?';
		std::sscanf(answer.c_str(), "%lld %lld %c", &fold0, &fold1, &kind);
		CDate date;
		CTime time;
		Split(q.value, &date, &time);
		const CTimeZone::Kind expected =
		    kind == 'S' ? CTimeZone::Kind::Skipped
		                : (kind == 'R' ? CTimeZone::Kind::Repeated : CTimeZone::Kind::Unique);
		const CTimeZone::Resolution r = zone.Resolve(date, time);
		CInstant compatible, earlier, later, rejected = CInstant::Max();
		zone.ToInstant(date, time, CTimeZone::Choice::Compatible, &compatible);
		zone.ToInstant(date, time, CTimeZone::Choice::Earlier, &earlier);
		zone.ToInstant(date, time, CTimeZone::Choice::Later, &later);
		const bool accepted = zone.ToInstant(date, time, CTimeZone::Choice::Reject, &rejected);
		const bool unique = expected == CTimeZone::Kind::Unique;
		if (r.kind != expected || compatible.UnixSeconds() != fold0 ||
		    earlier.UnixSeconds() != std::min(fold0, fold1) ||
		    later.UnixSeconds() != std::max(fold0, fold1) || accepted != unique ||
		    (unique ? rejected.UnixSeconds() != fold0 : rejected != CInstant::Max()))
			bad.Add(q.text + ": zoneinfo " + answer + ", here kind " + std::to_string(int(r.kind)) +
			        " " + std::to_string(compatible.UnixSeconds()) + " " +
			        std::to_string(earlier.UnixSeconds()) + " " +
			        std::to_string(later.UnixSeconds()) + " reject " + std::to_string(accepted));
	}
	EXPECT_EQ(bad.count, 0) << "of " << readings.size() << " zdump readings and "
	                        << questions.size() << " zoneinfo questions";
}

} // namespace
