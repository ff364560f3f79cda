// CInstant's range and arithmetic, the names CTimeZone takes and refuses,
// Local() against the C library, and the zones from many threads.
#include "CInstant.h"
#include "CTimeZone.h"
#include "CZonedTime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>
#include <string>
#include <thread>
#include <type_traits>
#include <unistd.h>
#include <vector>

namespace {

// Pins down the zone types with fixed expected values, partly at compile time and partly in tests
// that compare against independent sources. An instant goes into a zone's At() and comes back as a
// zoned reading, while Resolve() and ToInstant() go the other way, from a date and time of day to
// an instant. The Local() test changes the process-wide TZ variable through a guard object that
// must be in place before the zone is built. The last tests watch shared zone tables under
// concurrent loads and the process's memory under refused names.
static_assert(std::is_trivially_copyable_v<CInstant>);
static_assert(std::is_trivially_copyable_v<CTimeZone>);
static_assert(std::is_trivially_copyable_v<CZonedTime>);
// Being in a static_assert, this also requires the factory and the accessor to work in constant
// expressions.
static_assert(CInstant::FromUnixSeconds(86400).UnixSeconds() == 86400);
static_assert(CInstant::Max() + 1 == CInstant::Max());
static_assert(noexcept(CInstant::Now()));

struct InstantRow {
	const char* name;
	CInstant got;
	int64 seconds;
	int32 nanoseconds;
};

TEST(Instant, SaturatesAtBothEndsAndKeepsTheFractionInside)
{
	const CInstant max = CInstant::Max(), min = CInstant::Min();
	// 1500000000 ns is second 1 plus 500000000 ns, so a step that dropped or rounded the fraction
	// would show in the rows below.
	const CInstant half = CInstant::FromUnixNanoseconds(1500000000);
	// The fraction counts forward from the second, also before the epoch: -1 ns is second -1 plus
	// 999999999 ns, and INT64_MIN ns is second -9223372037 plus 145224192 ns. INT64_MIN has no
	// positive counterpart in 64 bits, so the row that subtracts it from the end fails if the
	// operator simply negates its argument. The last row checks that a saturated value can still
	// be moved back into the range.
	const InstantRow rows[] = {
	    {"the epoch", CInstant(), 0, 0},
	    {"1600 is the first second", CInstant::FromUnixSeconds(-11676096000), -11676096000, 0},
	    {"a second before 1600 saturates", CInstant::FromUnixSeconds(-11676096001), -11676096000,
	     0},
	    {"INT64_MAX seconds saturate", CInstant::FromUnixSeconds(INT64_MAX), 971890963199,
	     999999999},
	    {"INT64_MIN seconds saturate", CInstant::FromUnixSeconds(INT64_MIN), -11676096000, 0},
	    {"a nanosecond before the epoch", CInstant::FromUnixNanoseconds(-1), -1, 999999999},
	    {"INT64_MIN nanoseconds", CInstant::FromUnixNanoseconds(INT64_MIN), -9223372037, 145224192},
	    {"a step keeps the fraction", half + 10, 11, 500000000},
	    {"a CTime span", half + CTime(0, 1, 0, 0), 3601, 500000000},
	    {"a negative span", half - CTime(-1), 2, 500000000},
	    {"past the end", max - 1 + INT64_MAX, 971890963199, 999999999},
	    {"INT64_MIN back from the end", max - INT64_MIN, 971890963199, 999999999},
	    {"INT64_MIN forward", max + INT64_MIN, -11676096000, 0},
	    {"past the start", min - CTime(24850, 0, 0, 0), -11676096000, 0},
	    {"back inside from the start", min + 1, -11676095999, 0},
	};
	for (const InstantRow& row : rows) {
		SCOPED_TRACE(row.name);
		EXPECT_EQ(row.got.UnixSeconds(), row.seconds);
		EXPECT_EQ(row.got.Nanoseconds(), row.nanoseconds);
	}
}

TEST(Instant, DifferencesTruncateTowardZeroAndOrderFollowsTheTimeLine)
{
	// 5.2 s and 2.9 s: subtracting the whole seconds alone would give 5 - 2 = 3, but the true
	// distance of 2.3 s truncates to 2. The reverse, -2.3 s, must give -2 and not the floor, -3.
	const CInstant a = CInstant::FromUnixNanoseconds(5200000000),
	               b = CInstant::FromUnixNanoseconds(2900000000);
	EXPECT_EQ(a - b, 2);
	EXPECT_EQ(b - a, -2);
	// 971890963199 + 11676096000 = 983567059199; the end's fraction of 999999999 ns is truncated
	// away.
	EXPECT_EQ(CInstant::Max() - CInstant::Min(), 983567059199);
	EXPECT_EQ(CInstant::FromUnixNanoseconds(-1) - CInstant(), 0);
	EXPECT_LT(CInstant::FromUnixNanoseconds(-1), CInstant());
	EXPECT_LT(b, a);
	EXPECT_NE(std::hash<CInstant>{}(a), std::hash<CInstant>{}(b));
	// The two clocks are read one after the other, so a second may tick over between them; hence
	// the tolerance of 1.
	const int64 now = CInstant::Now().UnixSeconds();
	EXPECT_LE(std::abs(now - static_cast<int64>(std::time(nullptr))), 1);
}

TEST(ZoneNames, RefusesEveryNameOutsideTheDatabase)
{
	// These strings must outlive the table, which holds pointers into them.
	const std::string longName(300, 'A');
	const std::string justTooLong = "Europe/" + std::string(249, 'B'); // 256 bytes
	// Lookup is by exact name: a trailing blank, a doubled slash or lower case is enough to
	// refuse. Path forms are refused even where they would lead to a real zone file, and so are
	// names such as zone.tab that can lie beside the zones without being one.
	const char* const refused[] = {
	    nullptr,
	    "",
	    "/etc/passwd",
	    "/usr/share/zoneinfo/Europe/Berlin",
	    "../../../../etc/passwd",
	    "Europe/../Europe/Berlin",
	    "./Europe/Berlin",
	    "Europe//Berlin",
	    "Europe/Berlin/",
	    "Europe/Berlin ",
	    "europe/berlin",
	    "Mars/Olympus",
	    "localtime",
	    "posixrules",
	    "zone.tab",
	    "tzdata.zi",
	    "+VERSION",
	    "EST5EDT,M3.2.0,M11.1.0",
	    "Europe/Berlin\n",
	    longName.c_str(),
	    justTooLong.c_str(),
	};
	for (const char* name : refused) {
		SCOPED_TRACE(name != nullptr ? name : "(null)");
		// Starts as the opposite of the expected answer, so a call that never wrote the flag would
		// fail the check.
		bool ok = true;
		const CTimeZone zone = CTimeZone::Named(name, &ok);
		EXPECT_FALSE(ok);
		EXPECT_EQ(zone, CTimeZone::Utc());
		EXPECT_STREQ(zone.Name(), "UTC");
	}
	for (const char* name :
	     {"Europe/Berlin", "US/Eastern", "UTC", "Etc/GMT+5", "America/Argentina/Buenos_Aires"}) {
		SCOPED_TRACE(name);
		bool ok = false;
		const CTimeZone zone = CTimeZone::Named(name, &ok);
		EXPECT_TRUE(ok);
		EXPECT_STREQ(zone.Name(), name);
		// The second call leaves out the flag, which is optional, and must still give an equal
		// zone.
		EXPECT_EQ(zone, CTimeZone::Named(name)) << "one table per name";
	}
	EXPECT_STRNE(CTimeZone::DataVersion(), "");
	const std::vector<std::string> zones = CTimeZone::Zones();
	EXPECT_TRUE(std::is_sorted(zones.begin(), zones.end()));
}

TEST(ZoneNames, FixedOffsetsAreNamedByTheirOffset)
{
	// The name keeps hours and minutes and adds seconds when they are not zero: 968 s is 16 min 8
	// s, hence +00:16:08. The abbreviation also drops zero minutes, so -3600 gives -01. A full day
	// either way is the limit: -86400 is accepted, 86401 falls back to UTC.
	struct Row {
		int32 offset;
		bool ok;
		const char* name;
		const char* abbreviation;
	} const rows[] = {
	    {19800, true, "+05:30", "+0530"},
	    {-3600, true, "-01:00", "-01"},
	    {968, true, "+00:16:08", "+001608"},
	    {-86400, true, "-24:00", "-24"},
	    {0, true, "UTC", "UTC"},
	    {86401, false, "UTC", "UTC"},
	    {INT32_MIN, false, "UTC", "UTC"},
	};
	for (const Row& row : rows) {
		SCOPED_TRACE(row.offset);
		// Preset to the wrong answer, so the check below proves that Fixed() wrote it.
		bool ok = !row.ok;
		const CTimeZone zone = CTimeZone::Fixed(row.offset, &ok);
		EXPECT_EQ(ok, row.ok);
		EXPECT_STREQ(zone.Name(), row.name);
		const CZonedTime t = zone.At(CInstant());
		EXPECT_STREQ(t.Abbreviation(), row.abbreviation);
		EXPECT_EQ(t.Offset(), row.ok ? row.offset : 0);
		// A fixed offset has no changes, so the search must report none.
		CTimeZone::Transition transition;
		EXPECT_FALSE(zone.NextTransition(CInstant(), &transition));
	}
}

// The header's own examples, as it states them.
TEST(ZoneReadings, TheManualsExamplesHold)
{
	const CTimeZone berlin = CTimeZone::Named("Europe/Berlin");
	// 13:05:09 UTC, which Berlin's winter offset of one hour turns into 14:05:09.
	const CZonedTime t = berlin.At(CInstant::FromUnixSeconds(1731157509));
	EXPECT_EQ(t.Date(), CDate(9, 11, 2024));
	EXPECT_EQ(t.Time(), CTime(0, 14, 5, 9));
	EXPECT_EQ(t.Offset(), 3600);
	EXPECT_STREQ(t.Abbreviation(), "CET");
	EXPECT_FALSE(t.IsDst());

	// Clocks jump from 02:00 to 03:00 here. The field before reads 02:30 with the old offset of +1
	// h, giving 01:30Z, and after reads it with the new +2 h, giving 00:30Z. In a gap, before is
	// therefore the later instant.
	const CTimeZone::Resolution gap = berlin.Resolve(CDate(30, 3, 2025), CTime(0, 2, 30, 0));
	EXPECT_EQ(gap.kind, CTimeZone::Kind::Skipped);
	EXPECT_EQ(gap.instant.UnixSeconds(), 1743296400); // 01:00Z
	EXPECT_EQ(gap.before.UnixSeconds(), 1743298200);  // 01:30Z
	EXPECT_EQ(gap.after.UnixSeconds(), 1743294600);   // 00:30Z
	// Clocks go back from 03:00 to 02:00, so 02:30 occurs twice. The old offset of +2 h gives
	// 00:30Z and the new +1 h gives 01:30Z: here before is the earlier instant, the reverse of the
	// gap.
	const CTimeZone::Resolution overlap = berlin.Resolve(CDate(26, 10, 2025), CTime(0, 2, 30, 0));
	EXPECT_EQ(overlap.kind, CTimeZone::Kind::Repeated);
	EXPECT_EQ(overlap.before.UnixSeconds(), 1761438600); // 00:30Z
	EXPECT_EQ(overlap.after.UnixSeconds(), 1761442200);  // 01:30Z

	CTimeZone::Transition next;
	// The search starts at 2025-01-01T00:00Z and must find the March change resolved above.
	ASSERT_TRUE(berlin.NextTransition(CInstant::FromUnixSeconds(1735689600), &next));
	EXPECT_EQ(next.instant.UnixSeconds(), 1743296400);
	EXPECT_EQ(next.offsetBefore, 3600);
	EXPECT_EQ(next.offsetAfter, 7200);
}

TEST(ZoneReadings, BadInputIsRefusedWithoutTouchingTheOutput)
{
	const CTimeZone berlin = CTimeZone::Named("Europe/Berlin");
	// A recognisable value: a refused conversion must leave it in the output.
	const CInstant untouched = CInstant::FromUnixSeconds(42);
	struct Row {
		const char* name;
		CDate date;
		CTime time;
		CTimeZone::Choice choice;
	} const rows[] = {
	    {"a skipped time, rejected", CDate(30, 3, 2025), CTime(0, 2, 30, 0),
	     CTimeZone::Choice::Reject},
	    {"a repeated time, rejected", CDate(26, 10, 2025), CTime(0, 2, 0, 0),
	     CTimeZone::Choice::Reject},
	    {"before 1600", CDate(31, 12, 1599), CTime(0, 12, 0, 0), CTimeZone::Choice::Compatible},
	    {"after 32767", CDate(1, 1, 32768), CTime(0, 0, 0, 0), CTimeZone::Choice::Compatible},
	    {"a choice outside the enumeration", CDate(1, 6, 2025), CTime(0),
	     static_cast<CTimeZone::Choice>(7)},
	};
	for (const Row& row : rows) {
		SCOPED_TRACE(row.name);
		CInstant out = untouched;
		EXPECT_FALSE(berlin.ToInstant(row.date, row.time, row.choice, &out));
		EXPECT_EQ(out, untouched);
	}
	// A null output is refused even for a time that exists exactly once.
	EXPECT_FALSE(
	    berlin.ToInstant(CDate(1, 6, 2025), CTime(0), CTimeZone::Choice::Compatible, nullptr));
	CTimeZone::Transition t;
	EXPECT_FALSE(berlin.NextTransition(CInstant::Max(), &t));
	EXPECT_FALSE(berlin.PreviousTransition(CInstant::Min(), &t));
	// The ends of the range read as valid dates a day beyond at most.
	EXPECT_EQ(CTimeZone::Named("Asia/Tokyo").At(CInstant::Max()).Date(), CDate(1, 1, 32768));
	// New York lies west of UTC, so the first instant, midnight of 1 January 1600 UTC, still falls
	// on the day before there.
	EXPECT_EQ(CTimeZone::Named("America/New_York").At(CInstant::Min()).Date(), CDate(31, 12, 1599));
}

// Sets TZ for one test and puts back what was there.
class TzGuard {
public:
	// Null means run with TZ unset, which differs from setting it to an empty text.
	explicit TzGuard(const char* value)
	{
		// The old value is copied because the pointer from getenv may not survive the setenv
		// below.
		if (const char* old = std::getenv("TZ")) {
			saved = old;
			had = true;
		}
		if (value != nullptr)
			setenv("TZ", value, 1);
		else
			unsetenv("TZ");
		// localtime_r need not look at TZ by itself, so the C library is told of the change here.
		tzset();
	}
	~TzGuard()
	{
		if (had)
			setenv("TZ", saved.c_str(), 1);
		else
			unsetenv("TZ");
		tzset();
	}

private:
	std::string saved;
	// Tells a TZ that was unset from one that was set but empty; the two are restored differently.
	bool had = false;
};

// Local() against localtime_r, for every form TZ takes; instants from 1600
// to 32767, so the C library also checks the rule's run past the table.
TEST(ZoneLocal, AgreesWithTheCLibrary)
{
	const char* const values[] = {nullptr,
	                              "Europe/Berlin",
	                              ":Europe/Berlin",
	                              "America/New_York",
	                              "EST5EDT,M3.2.0,M11.1.0",
	                              "<+0330>-3:30",
	                              "AEST-10AEDT,M10.1.0,M4.1.0/3",
	                              "UTC0",
	                              "<-03>3<-02>,M3.5.0/-2,M10.5.0/-1"};
	// The fixed seed makes each run draw the same instants, so a failure can be repeated.
	std::mt19937_64 random(1731157509);
	std::uniform_int_distribution<int64> near(-2208988800, 4133980800); // 1900..2101
	std::uniform_int_distribution<int64> far(CInstant::kMinSeconds, CInstant::kMaxSeconds);
	for (const char* value : values) {
		SCOPED_TRACE(value != nullptr ? value : "TZ unset");
		// Must stand before Local() and the localtime_r calls, so that both sides see the same TZ.
		// It is destroyed at the end of each pass, which restores the old value.
		TzGuard guard(value);
		const CTimeZone local = CTimeZone::Local();
		// The name is the TZ text without its optional leading colon. With TZ unset the name
		// depends on the machine, so it is not checked.
		if (value != nullptr) {
			EXPECT_STREQ(local.Name(), value[0] == ':' ? value + 1 : value);
		}
		// The C library takes a rule's years before 1970 as 1970 (its
		// tzset computes no earlier year), where this zone applies the rule
		// as written: rules are compared from 1970 on.
		const bool rule = value != nullptr && std::strpbrk(value, "0123456789") != nullptr;
		// Five mismatches end the loop for this TZ value, which keeps one wrong rule from printing
		// thousands of failures.
		int bad = 0;
		for (int i = 0; i < 4000 && bad < 5; ++i) {
			// One draw in four spans the whole range, the others 1900 to 2101, where the zone
			// tables hold their recorded changes.
			int64 s = i % 4 == 3 ? far(random) : near(random);
			// Mirrors the instant to the other side of 1970 instead of drawing again; the result
			// stays in range because the end lies much farther from the epoch than the start.
			if (rule && s < 0)
				s = -s;
			const time_t t = static_cast<time_t>(s);
			struct tm tm;
			ASSERT_NE(localtime_r(&t, &tm), nullptr);
			const CZonedTime z = local.At(CInstant::FromUnixSeconds(s));
			// struct tm counts months from 0 and years from 1900. Its DST flag is negative when
			// unknown, hence the test for greater than zero.
			const bool same = z.Date() == CDate(tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900) &&
			                  z.Time() == CTime(0, tm.tm_hour, tm.tm_min, tm.tm_sec) &&
			                  z.Offset() == tm.tm_gmtoff && z.IsDst() == (tm.tm_isdst > 0) &&
			                  std::strcmp(z.Abbreviation(), tm.tm_zone) == 0;
			if (!same) {
				++bad;
				ADD_FAILURE() << "at " << s << ": localtime_r " << tm.tm_year + 1900 << "-"
				              << tm.tm_mon + 1 << "-" << tm.tm_mday << " " << tm.tm_hour << ":"
				              << tm.tm_min << ":" << tm.tm_sec << " " << tm.tm_gmtoff << " "
				              << tm.tm_zone << " dst " << tm.tm_isdst << ", here "
				              << z.Date().Year() << "-" << z.Date().Month() << "-" << z.Date().Day()
				              << " " << z.Time().Hour() << ":" << z.Time().Minute() << ":"
				              << z.Time().Second() << " " << z.Offset() << " " << z.Abbreviation()
				              << " dst " << z.IsDst();
			}
		}
	}
}

// Loads of the same zone and of different zones from 16 threads while 8
// more look up a zone they share: every thread sees one table per name
// and the answers of a quiet run.
TEST(ZoneThreads, LoadsAndLookupsFromManyThreadsAgree)
{
	const std::vector<std::string> zones = CTimeZone::Zones();
	// With more than 64 names, each of the 16 loading threads gets at least four.
	ASSERT_GT(zones.size(), 64u);
	const CTimeZone shared = CTimeZone::Named("America/New_York");
	std::vector<CInstant> instants;
	// Steps of 1048576 s, about twelve days, run from 1906 to 2042 and so cross many DST changes.
	for (int64 s = 0; s < 4096; ++s)
		instants.push_back(CInstant::FromUnixSeconds(s * 1048576 - 2000000000));
	// The reference answers are taken before any thread starts.
	std::vector<int32> offsets;
	for (const CInstant& t : instants)
		offsets.push_back(shared.At(t).Offset());

	// Threads wait on this flag so that their work overlaps; without it the first could finish
	// before the last is created.
	std::atomic<bool> go{false};
	std::atomic<int> failures{0};
	// Sized in advance and never resized: each thread writes its own element, so no lock is
	// needed.
	std::vector<CTimeZone> same(16);
	std::vector<std::thread> threads;
	for (int i = 0; i < 16; ++i) {
		// The index is captured by value because the loop goes on changing its variable; the rest
		// is shared by reference.
		threads.emplace_back([&, i] {
			while (!go.load())
				std::this_thread::yield();
			same[i] = CTimeZone::Named("Pacific/Chatham");
			// Shares out the names by stride: thread 3 takes 3, 19, 35 and so on, so no two
			// threads take the same index.
			for (size_t z = i; z < zones.size(); z += 16) {
				bool ok = false;
				const CTimeZone zone = CTimeZone::Named(zones[z].c_str(), &ok);
				if (!ok || std::strcmp(zone.Name(), zones[z].c_str()) != 0)
					failures.fetch_add(1);
				// The reading is discarded; the point is to use the table while other threads are
				// still loading.
				zone.At(instants[z % instants.size()]);
			}
		});
	}
	for (int i = 0; i < 8; ++i) {
		threads.emplace_back([&] {
			while (!go.load())
				std::this_thread::yield();
			for (int round = 0; round < 20; ++round) {
				for (size_t k = 0; k < instants.size(); ++k) {
					if (shared.At(instants[k]).Offset() != offsets[k])
						failures.fetch_add(1);
				}
			}
		});
	}
	go.store(true);
	// Joining comes before the checks, so the threads' writes to the shared vector are complete
	// and visible.
	for (std::thread& t : threads)
		t.join();
	EXPECT_EQ(failures.load(), 0);
	for (const CTimeZone& zone : same)
		EXPECT_EQ(zone, same[0]);
}

// The second field of statm is the resident size in pages; with 4096-byte pages, 100 pages give
// 400 kB. Returns 0 if the file cannot be opened or read.
long ResidentKilobytes()
{
	FILE* f = std::fopen("/proc/self/statm", "r");
	long pages = 0, resident = 0;
	if (f != nullptr) {
		if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
			resident = 0;
		std::fclose(f);
	}
	return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// A million distinct unknown names: none is kept, so memory stays flat.
TEST(ZoneNames, UnknownNamesCostNoMemory)
{
	CTimeZone::Named("Europe/Berlin"); // the list read
	char name[64];
	int accepted = 0;
	auto stream = [&](int from, int to) {
		for (int i = from; i < to; ++i) {
			// Zero padding gives each name the same length, 21 characters, well inside the buffer.
			std::snprintf(name, sizeof name, "Europe/Nowhere%07d", i);
			bool ok = true;
			CTimeZone::Named(name, &ok);
			// The flag adds 0 or 1, so the sum counts accepted names.
			accepted += ok;
		}
	};
	// A first batch lets one-time allocations settle before the baseline is read.
	stream(0, 10000);
	const long before = ResidentKilobytes();
	stream(10000, 1000000);
	const long after = ResidentKilobytes();
	EXPECT_EQ(accepted, 0);
	// 1024 kB over 990000 names is about one byte each, so keeping even a short record per name
	// would exceed it.
	EXPECT_LT(after - before, 1024) << "kB grown over a million names";
}

} // namespace
