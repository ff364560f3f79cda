// Time zones beside the peers a program would pick instead, in one run:
// Abseil's TimeZone (the library's own reader of the zone files), Howard
// Hinnant's tz (Debian's libdate-tz), the C library's localtime_r and
// mktime with TZ set, and Qt's QTimeZone.
//
// Rows, each over 4096 inputs (kInputs) in America/New_York (argument 0)
// and Europe/Berlin (1), spread over 1970-2037 (second argument 0) or
// 2038-2100 (1):
//   _At         an instant to the wall clock: the date, the time of day and
//               the offset
//   _ToInstant  a wall-clock date and time back to an instant, a gap moved
//               forward and an overlap's earlier instant taken (Compatible)
// Every result of ours is checked once against Abseil's before any timing;
// the Dorvane rows count the heap allocations per lookup (allocs_per_iter).
// Then the loads: the first load of a zone (Abseil's reading of the file
// and our table over it) beside Abseil's reading alone, and Named() of a
// loaded zone beside Abseil's LoadTimeZone of a loaded one. BM_Zone_At
// also runs on 8 threads, each its own inputs, to show the lookups scale
// (run without a pinned core for that row).
#include <CTimeZone.h>
#include <CZonedTime.h>

#include "ZoneTable.h"

#include "BenchSupport.h"
#include <CountingAllocator.h>
#include <benchmark/benchmark.h>

#include <absl/time/civil_time.h>
#include <absl/time/internal/cctz/src/time_zone_info.h>
#include <absl/time/time.h>
#include <date/tz.h>

#if DORVANE_BENCH_QT
#include <QDateTime>
#include <QTimeZone>
#endif

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

const char* const kZones[] = {"America/New_York", "Europe/Berlin"};
constexpr int64 kSpans[][2] = {{0, 2145916799}, {2145916800, 4133980799}}; // 1970-2037, 2038-2100

struct Civil {
	int32 year, month, day, hour, minute, second;
};

struct Inputs {
	std::vector<int64> instants;
	std::vector<Civil> civil; // the wall clock of each instant, by Abseil
};

[[noreturn]] void Fail(const char* what, int64 input)
{
	std::fprintf(stderr, "bench_zone: %s differs from Abseil at %lld\n", what,
	             static_cast<long long>(input));
	std::exit(1);
}

// The inputs of a zone and a span, and the check of our answers against
// Abseil's, both once.
const Inputs& InputsOf(int zone, int span)
{
	static Inputs all[2][2];
	Inputs& in = all[zone][span];
	if (!in.instants.empty())
		return in;
	std::mt19937_64 rng(zone * 7 + span + 1);
	std::uniform_int_distribution<int64> dist(kSpans[span][0], kSpans[span][1]);
	absl::TimeZone abseil;
	absl::LoadTimeZone(kZones[zone], &abseil);
	const CTimeZone ours = CTimeZone::Named(kZones[zone]);
	for (size_t i = 0; i < kInputs; ++i) {
		const int64 t = dist(rng);
		in.instants.push_back(t);
		const absl::TimeZone::CivilInfo a = abseil.At(absl::FromUnixSeconds(t));
		in.civil.push_back({static_cast<int32>(a.cs.year()), a.cs.month(), a.cs.day(), a.cs.hour(),
		                    a.cs.minute(), a.cs.second()});
		const CZonedTime z = ours.At(CInstant::FromUnixSeconds(t));
		if (z.Date() != CDate(a.cs.day(), a.cs.month(), static_cast<int32>(a.cs.year())) ||
		    z.Time() != CTime(0, a.cs.hour(), a.cs.minute(), a.cs.second()) ||
		    z.Offset() != a.offset)
			Fail("At", t);
		const absl::TimeZone::TimeInfo back = abseil.At(a.cs);
		CInstant instant;
		if (!ours.ToInstant(z.Date(), z.Time(), CTimeZone::Choice::Compatible, &instant) ||
		    instant.UnixSeconds() != absl::ToUnixSeconds(back.pre))
			Fail("ToInstant", t);
	}
	return in;
}

void AllocationCounter(benchmark::State& state, long before)
{
	state.counters["allocs_per_iter"] = benchmark::Counter(
	    static_cast<double>(allocations.load(std::memory_order_relaxed) - before) /
	    static_cast<double>(state.iterations()));
}

void BM_Zone_At(benchmark::State& state)
{
	const Inputs& in = InputsOf(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
	const CTimeZone zone = CTimeZone::Named(kZones[state.range(0)]);
	size_t i = static_cast<size_t>(state.thread_index()) * 512;
	const long before = allocations.load(std::memory_order_relaxed);
	for (auto _ : state) {
		const CZonedTime z = zone.At(CInstant::FromUnixSeconds(in.instants[i++ & kMask]));
		benchmark::DoNotOptimize(z.Date());
		benchmark::DoNotOptimize(z.Time());
		benchmark::DoNotOptimize(z.Offset());
	}
	if (state.thread_index() == 0)
		AllocationCounter(state, before);
}

void BM_Peer_Abseil_At(benchmark::State& state)
{
	const Inputs& in = InputsOf(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
	absl::TimeZone zone;
	absl::LoadTimeZone(kZones[state.range(0)], &zone);
	size_t i = 0;
	for (auto _ : state) {
		const absl::TimeZone::CivilInfo c =
		    zone.At(absl::FromUnixSeconds(in.instants[i++ & kMask]));
		benchmark::DoNotOptimize(c);
	}
}

void BM_Peer_Hinnant_At(benchmark::State& state)
{
	const Inputs& in = InputsOf(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
	const date::time_zone* zone = date::locate_zone(kZones[state.range(0)]);
	size_t i = 0;
	for (auto _ : state) {
		const auto local =
		    zone->to_local(date::sys_seconds(std::chrono::seconds(in.instants[i++ & kMask])));
		const auto day = date::floor<date::days>(local);
		const date::year_month_day ymd(day);
		const date::hh_mm_ss<std::chrono::seconds> hms(local - day);
		benchmark::DoNotOptimize(ymd);
		benchmark::DoNotOptimize(hms);
	}
}

// TZ set for the C library's rows, put back afterwards.
struct TzScope {
	explicit TzScope(const char* zone)
	{
		setenv("TZ", zone, 1);
		tzset();
	}
	~TzScope()
	{
		unsetenv("TZ");
		tzset();
	}
};

void BM_Peer_Glibc_At(benchmark::State& state)
{
	const Inputs& in = InputsOf(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
	TzScope tz(kZones[state.range(0)]);
	size_t i = 0;
	for (auto _ : state) {
		const time_t t = static_cast<time_t>(in.instants[i++ & kMask]);
		struct tm tm;
		benchmark::DoNotOptimize(localtime_r(&t, &tm));
		benchmark::DoNotOptimize(tm);
	}
}

#if DORVANE_BENCH_QT
void BM_Peer_Qt_At(benchmark::State& state)
{
	const Inputs& in = InputsOf(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
	const QTimeZone zone(kZones[state.range(0)]);
	size_t i = 0;
	for (auto _ : state) {
		const QDateTime t = QDateTime::fromSecsSinceEpoch(in.instants[i++ & kMask], zone);
		benchmark::DoNotOptimize(t.date());
		benchmark::DoNotOptimize(t.time());
		benchmark::DoNotOptimize(t.offsetFromUtc());
	}
}
#endif

void BM_Zone_ToInstant(benchmark::State& state)
{
	const Inputs& in = InputsOf(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
	const CTimeZone zone = CTimeZone::Named(kZones[state.range(0)]);
	size_t i = 0;
	const long before = allocations.load(std::memory_order_relaxed);
	for (auto _ : state) {
		const Civil& c = in.civil[i++ & kMask];
		CInstant t;
		zone.ToInstant(CDate(c.day, c.month, c.year), CTime(0, c.hour, c.minute, c.second),
		               CTimeZone::Choice::Compatible, &t);
		benchmark::DoNotOptimize(t);
	}
	AllocationCounter(state, before);
}

void BM_Peer_Abseil_ToInstant(benchmark::State& state)
{
	const Inputs& in = InputsOf(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
	absl::TimeZone zone;
	absl::LoadTimeZone(kZones[state.range(0)], &zone);
	size_t i = 0;
	for (auto _ : state) {
		const Civil& c = in.civil[i++ & kMask];
		const absl::TimeZone::TimeInfo t =
		    zone.At(absl::CivilSecond(c.year, c.month, c.day, c.hour, c.minute, c.second));
		benchmark::DoNotOptimize(t.pre);
	}
}

void BM_Peer_Hinnant_ToInstant(benchmark::State& state)
{
	const Inputs& in = InputsOf(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
	const date::time_zone* zone = date::locate_zone(kZones[state.range(0)]);
	size_t i = 0;
	for (auto _ : state) {
		const Civil& c = in.civil[i++ & kMask];
		const auto local = date::local_days(date::year(c.year) / c.month / c.day) +
		                   std::chrono::hours(c.hour) + std::chrono::minutes(c.minute) +
		                   std::chrono::seconds(c.second);
		benchmark::DoNotOptimize(zone->to_sys(local, date::choose::earliest));
	}
}

void BM_Peer_Glibc_ToInstant(benchmark::State& state)
{
	const Inputs& in = InputsOf(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
	TzScope tz(kZones[state.range(0)]);
	size_t i = 0;
	for (auto _ : state) {
		const Civil& c = in.civil[i++ & kMask];
		struct tm tm = {};
		tm.tm_year = c.year - 1900;
		tm.tm_mon = c.month - 1;
		tm.tm_mday = c.day;
		tm.tm_hour = c.hour;
		tm.tm_min = c.minute;
		tm.tm_sec = c.second;
		tm.tm_isdst = -1;
		benchmark::DoNotOptimize(mktime(&tm));
	}
}

#if DORVANE_BENCH_QT
void BM_Peer_Qt_ToInstant(benchmark::State& state)
{
	const Inputs& in = InputsOf(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
	const QTimeZone zone(kZones[state.range(0)]);
	size_t i = 0;
	for (auto _ : state) {
		const Civil& c = in.civil[i++ & kMask];
		const QDateTime t(QDate(c.year, c.month, c.day), QTime(c.hour, c.minute, c.second), zone);
		benchmark::DoNotOptimize(t.toSecsSinceEpoch());
	}
}
#endif

// The first load: Abseil reads the file (on its first load of a name),
// then our table is built over what it reports. Abseil keeps each zone it
// has read, so the first row times the reading with a reader of its own
// each time, and the second our table over Abseil's kept zone: a first
// load of ours costs the two together.
void BM_Peer_Abseil_FirstLoad(benchmark::State& state)
{
	for (auto _ : state) {
		absl::time_internal::cctz::TimeZoneInfo info;
		benchmark::DoNotOptimize(info.Load(kZones[state.range(0)]));
	}
}

void BM_Zone_TableBuild(benchmark::State& state)
{
	for (auto _ : state) {
		CTimeZone::Data* data = dorvane_zone::LoadFromDatabase(kZones[state.range(0)]);
		benchmark::DoNotOptimize(data);
		delete data;
	}
}

void BM_Zone_NamedLoaded(benchmark::State& state)
{
	CTimeZone::Named(kZones[state.range(0)]);
	const long before = allocations.load(std::memory_order_relaxed);
	for (auto _ : state)
		benchmark::DoNotOptimize(CTimeZone::Named(kZones[state.range(0)]));
	AllocationCounter(state, before);
}

void BM_Peer_Abseil_NamedLoaded(benchmark::State& state)
{
	absl::TimeZone zone;
	absl::LoadTimeZone(kZones[state.range(0)], &zone);
	for (auto _ : state) {
		benchmark::DoNotOptimize(absl::LoadTimeZone(kZones[state.range(0)], &zone));
		benchmark::DoNotOptimize(zone);
	}
}

void ZonesAndSpans(benchmark::internal::Benchmark* b)
{
	b->ArgNames({"zone", "span"});
	for (int zone = 0; zone < 2; ++zone) {
		for (int span = 0; span < 2; ++span)
			b->Args({zone, span});
	}
}

} // namespace

BENCHMARK(BM_Zone_At)->Apply(ZonesAndSpans);
BENCHMARK(BM_Zone_At)->Apply(ZonesAndSpans)->Threads(8)->Name("BM_Zone_At8Threads");
BENCHMARK(BM_Peer_Abseil_At)->Apply(ZonesAndSpans);
BENCHMARK(BM_Peer_Hinnant_At)->Apply(ZonesAndSpans);
BENCHMARK(BM_Peer_Glibc_At)->Apply(ZonesAndSpans);
#if DORVANE_BENCH_QT
BENCHMARK(BM_Peer_Qt_At)->Apply(ZonesAndSpans);
#endif
BENCHMARK(BM_Zone_ToInstant)->Apply(ZonesAndSpans);
BENCHMARK(BM_Peer_Abseil_ToInstant)->Apply(ZonesAndSpans);
BENCHMARK(BM_Peer_Hinnant_ToInstant)->Apply(ZonesAndSpans);
BENCHMARK(BM_Peer_Glibc_ToInstant)->Apply(ZonesAndSpans);
#if DORVANE_BENCH_QT
BENCHMARK(BM_Peer_Qt_ToInstant)->Apply(ZonesAndSpans);
#endif
BENCHMARK(BM_Peer_Abseil_FirstLoad)->ArgName("zone")->Arg(0)->Arg(1);
BENCHMARK(BM_Zone_TableBuild)->ArgName("zone")->Arg(0)->Arg(1);
BENCHMARK(BM_Zone_NamedLoaded)->ArgName("zone")->Arg(0)->Arg(1);
BENCHMARK(BM_Peer_Abseil_NamedLoaded)->ArgName("zone")->Arg(0)->Arg(1);
