// The RFC 3339 text of a moment, printed and read: CZonedString's
// %isodatetime% beside strftime/strptime with "%FT%T%z", Howard Hinnant's
// date::format/date::parse with "%FT%T%Ez", and Abseil's FormatTime and
// ParseTime with absl::RFC3339_sec and absl::RFC3339_full. Then templates
// a user writes, through CZonedString's kept scan: numbers and an offset
// (beside strftime with "%e.%m.%Y %T%z"), names and the abbreviation,
// and the first read back with its offset and without it in its zone.
//
// The inputs are 4096 instants spread over 1970-2037, half in
// America/New_York and half in Europe/Berlin. Every printer starts from
// what its library keeps of a moment in a zone (a CZonedTime, a struct tm
// with tm_gmtoff, a date::zoned_seconds, an absl::Time and its zone) and
// writes into a reused buffer or string; every reader reads those texts
// into the same.
#include "BenchSupport.h"

#include <CInstant.h>
#include <CTimeZone.h>
#include <CZonedString.h>
#include <CZonedTime.h>

#include <absl/time/time.h>
#include <benchmark/benchmark.h>
#include <date/date.h>
#include <date/tz.h>

#include <cstring>
#include <ctime>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Moment {
	CZonedTime zoned;
	std::string text; // its %isodatetime%
	int64 unixSeconds;
	const char* zoneName;
};

const std::vector<Moment>& Moments()
{
	static const std::vector<Moment> moments = BuildInputs<Moment>(27, [](auto& rng, auto& v) {
		std::uniform_int_distribution<int64> seconds(0, 2145916799); // 1970..2037
		const char* name = v.size() % 2 == 0 ? "America/New_York" : "Europe/Berlin";
		const int64 s = seconds(rng);
		const CZonedTime zoned = CTimeZone::Named(name).At(CInstant::FromUnixSeconds(s));
		CZonedString text;
		v.push_back(Moment{zoned, text.Format(zoned, nullptr).String(), s, name});
	});
	return moments;
}

void BM_CZonedString_FormatIsoDateTime(benchmark::State& state)
{
	const auto& in = Moments();
	CZonedString text;
	size_t i = 0;
	for (auto _ : state) {
		text.Format(in[i++ & kMask].zoned, nullptr);
		benchmark::DoNotOptimize(text.String());
	}
}
BENCHMARK(BM_CZonedString_FormatIsoDateTime);

void BM_CZonedString_ParseIsoDateTime(benchmark::State& state)
{
	const auto& in = Moments();
	CZonedString text;
	CZonedTime out;
	size_t i = 0;
	for (auto _ : state) {
		benchmark::DoNotOptimize(text.Parse(in[i++ & kMask].text.c_str(), nullptr, &out));
		benchmark::DoNotOptimize(out);
	}
}
BENCHMARK(BM_CZonedString_ParseIsoDateTime);

// Templates a user writes: numbers and an offset, and names with the
// abbreviation (which goes through AddToken, its length having no bound).
constexpr char kNumbersTemplate[] = "%day%.%mm%.%year% %isotime%%offset%";
constexpr char kNamesTemplate[] = "%weekday%, %day% %month% %year% %isotime% %zone%";

void BM_CZonedString_FormatTemplate(benchmark::State& state)
{
	const auto& in = Moments();
	CZonedString text;
	size_t i = 0;
	for (auto _ : state) {
		text.Format(in[i++ & kMask].zoned, kNumbersTemplate);
		benchmark::DoNotOptimize(text.String());
	}
}
BENCHMARK(BM_CZonedString_FormatTemplate);

void BM_CZonedString_FormatTemplateNames(benchmark::State& state)
{
	const auto& in = Moments();
	CZonedString text;
	size_t i = 0;
	for (auto _ : state) {
		text.Format(in[i++ & kMask].zoned, kNamesTemplate);
		benchmark::DoNotOptimize(text.String());
	}
}
BENCHMARK(BM_CZonedString_FormatTemplateNames);

// The texts of kNumbersTemplate read back, with their offsets; and
// without them, as wall-clock times in their zones.
void BM_CZonedString_ParseTemplate(benchmark::State& state)
{
	std::vector<std::string> texts;
	CZonedString text;
	for (const Moment& m : Moments())
		texts.push_back(text.Format(m.zoned, kNumbersTemplate).String());
	CZonedTime out;
	size_t i = 0;
	for (auto _ : state) {
		benchmark::DoNotOptimize(text.Parse(texts[i++ & kMask].c_str(), kNumbersTemplate, &out));
		benchmark::DoNotOptimize(out);
	}
}
BENCHMARK(BM_CZonedString_ParseTemplate);

void BM_CZonedString_ParseWallClock(benchmark::State& state)
{
	constexpr char kWallClock[] = "%day%.%mm%.%year% %isotime%";
	struct Input {
		std::string text;
		CTimeZone zone;
	};
	std::vector<Input> inputs;
	CZonedString text;
	for (const Moment& m : Moments())
		inputs.push_back({text.Format(m.zoned, kWallClock).String(), m.zoned.Zone()});
	CZonedTime out;
	size_t i = 0;
	for (auto _ : state) {
		const Input& input = inputs[i++ & kMask];
		benchmark::DoNotOptimize(text.Parse(input.text.c_str(), kWallClock, input.zone,
		                                    CTimeZone::Choice::Compatible, &out));
		benchmark::DoNotOptimize(out);
	}
}
BENCHMARK(BM_CZonedString_ParseWallClock);

// strftime through format of a broken-down time that carries its offset.
void RunStrftime(benchmark::State& state, const char* format)
{
	std::vector<std::tm> tms;
	for (const Moment& m : Moments()) {
		const time_t local = time_t(m.unixSeconds + m.zoned.Offset());
		std::tm tm{};
		gmtime_r(&local, &tm);
		tm.tm_gmtoff = m.zoned.Offset();
		tms.push_back(tm);
	}
	char buffer[64];
	size_t i = 0;
	for (auto _ : state) {
		benchmark::DoNotOptimize(strftime(buffer, sizeof buffer, format, &tms[i++ & kMask]));
		benchmark::DoNotOptimize(buffer);
	}
}

// kNumbersTemplate's fields.
void BM_Peer_Strftime_FormatTemplate(benchmark::State& state)
{
	RunStrftime(state, "%e.%m.%Y %T%z");
}
BENCHMARK(BM_Peer_Strftime_FormatTemplate);

void BM_Peer_Strftime_Format(benchmark::State& state)
{
	RunStrftime(state, "%FT%T%z");
}
BENCHMARK(BM_Peer_Strftime_Format);

// strptime of the same texts, as strftime prints them ("+0100").
void BM_Peer_Strptime_Parse(benchmark::State& state)
{
	std::vector<std::string> texts;
	for (const Moment& m : Moments()) {
		std::string t = m.text;
		if (t.back() != 'Z')
			t.erase(t.size() - 3, 1); // +01:00 -> +0100
		texts.push_back(t);
	}
	size_t i = 0;
	for (auto _ : state) {
		std::tm tm{};
		benchmark::DoNotOptimize(strptime(texts[i++ & kMask].c_str(), "%FT%T%z", &tm));
		benchmark::DoNotOptimize(tm);
	}
}
BENCHMARK(BM_Peer_Strptime_Parse);

void BM_Peer_Hinnant_Format(benchmark::State& state)
{
	std::vector<date::zoned_seconds> zoned;
	for (const Moment& m : Moments())
		zoned.emplace_back(m.zoneName, date::sys_seconds{std::chrono::seconds{m.unixSeconds}});
	size_t i = 0;
	for (auto _ : state)
		benchmark::DoNotOptimize(date::format("%FT%T%Ez", zoned[i++ & kMask]));
}
BENCHMARK(BM_Peer_Hinnant_Format);

void BM_Peer_Hinnant_Parse(benchmark::State& state)
{
	const auto& in = Moments();
	std::istringstream stream;
	size_t i = 0;
	for (auto _ : state) {
		stream.clear();
		stream.str(in[i++ & kMask].text);
		date::sys_seconds out;
		stream >> date::parse("%FT%T%Ez", out);
		benchmark::DoNotOptimize(out);
	}
}
BENCHMARK(BM_Peer_Hinnant_Parse);

void BM_Peer_Abseil_Format(benchmark::State& state)
{
	struct Input {
		absl::Time time;
		absl::TimeZone zone;
	};
	std::vector<Input> inputs;
	for (const Moment& m : Moments()) {
		absl::TimeZone zone;
		absl::LoadTimeZone(m.zoneName, &zone);
		inputs.push_back({absl::FromUnixSeconds(m.unixSeconds), zone});
	}
	size_t i = 0;
	for (auto _ : state) {
		const Input& input = inputs[i++ & kMask];
		benchmark::DoNotOptimize(absl::FormatTime(absl::RFC3339_sec, input.time, input.zone));
	}
}
BENCHMARK(BM_Peer_Abseil_Format);

void BM_Peer_Abseil_Parse(benchmark::State& state)
{
	const auto& in = Moments();
	size_t i = 0;
	std::string error;
	for (auto _ : state) {
		absl::Time out;
		benchmark::DoNotOptimize(
		    absl::ParseTime(absl::RFC3339_full, in[i++ & kMask].text, &out, &error));
		benchmark::DoNotOptimize(out);
	}
}
BENCHMARK(BM_Peer_Abseil_Parse);

} // namespace
