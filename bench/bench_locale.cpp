// Dates in other languages beside the C library printing and reading the
// same text in the same locale: Format of "%weekday%, %day%. %month%
// %year%" in de_DE and ru_RU beside strftime_l with "%A, %-d. %B %Y", and
// Parse of those texts beside strptime_l with "%A, %d. %B %Y". Each row
// walks the same 4096 dates spread over 1600..9999 (each text checked once
// against the peer's before timing); the Format rows count the heap
// allocations per iteration. Then what a first SetLocale costs: reading a
// locale's names (newlocale and the names, as the first SetLocale for that
// locale in a process does), beside newlocale alone and a SetLocale for a
// locale read before.
#include <CDate.h>
#include <CDateString.h>

#include "LocaleNames.h"
#include "Memory.h"

#include "BenchSupport.h"
#include <CountingAllocator.h>
#include <benchmark/benchmark.h>

#include <locale.h>
#include <time.h>

#include <string>
#include <vector>

namespace {

constexpr char kLong[] = "%weekday%, %day%. %month% %year%";
constexpr char kLongStrftime[] = "%A, %-d. %B %Y";
constexpr char kLongStrptime[] = "%A, %d. %B %Y";

const std::vector<CDate>& Dates()
{
	static const std::vector<CDate> dates = BuildInputs<CDate>(
	    7, [dist = DaysOf1600To9999()](std::mt19937& rng, std::vector<CDate>& v) mutable {
		    int32 year, month, day;
		    GregorianDate(dist(rng), &year, &month, &day);
		    v.emplace_back(day, month, year);
	    });
	return dates;
}

struct tm TmOf(const CDate& date)
{
	struct tm t = {};
	t.tm_mday = date.Day();
	t.tm_mon = date.Month() - 1;
	t.tm_year = date.Year() - 1900;
	t.tm_wday = date.Weekday();
	t.tm_yday = date.DayNumber() - 1;
	return t;
}

locale_t Locale(const char* name)
{
	return newlocale(LC_ALL_MASK, name, locale_t(nullptr));
}

// The texts of every date in a locale, by the peer; empty when the locale
// is missing or Dorvane prints another text.
std::vector<std::string> Texts(const char* name)
{
	std::vector<std::string> texts;
	const locale_t locale = Locale(name);
	CDateString s;
	if (locale == locale_t(nullptr) || !s.SetLocale(name))
		return texts;
	for (const CDate& date : Dates()) {
		const struct tm t = TmOf(date);
		char text[256];
		text[strftime_l(text, sizeof text, kLongStrftime, &t, locale)] = '\0';
		if (std::string(s.Format(date, kLong).String()) != text)
			return {};
		texts.emplace_back(text);
	}
	freelocale(locale);
	return texts;
}

void CountAllocations(benchmark::State& state, long before)
{
	state.counters["allocs_per_iter"] =
	    benchmark::Counter(double(allocations.load(std::memory_order_relaxed) - before),
	                       benchmark::Counter::kAvgIterations);
}

void BM_CDateString_FormatLong(benchmark::State& state, const char* name)
{
	if (Texts(name).empty()) {
		state.SkipWithError("locale missing, or another text than strftime_l's");
		return;
	}
	CDateString s;
	s.SetLocale(name);
	const std::vector<CDate>& dates = Dates();
	for (const CDate& date : dates) // the storage grown to the longest text
		s.Format(date, kLong);
	size_t i = 0;
	const long before = allocations.load(std::memory_order_relaxed);
	for (auto _ : state) {
		s.Format(dates[i], kLong);
		i = (i + 1) & kMask;
		benchmark::DoNotOptimize(s.String());
		benchmark::ClobberMemory();
	}
	CountAllocations(state, before);
}
BENCHMARK_CAPTURE(BM_CDateString_FormatLong, de_DE, "de_DE.UTF-8");
BENCHMARK_CAPTURE(BM_CDateString_FormatLong, ru_RU, "ru_RU.UTF-8");
BENCHMARK_CAPTURE(BM_CDateString_FormatLong, C, "C"); // the built-in English names

void BM_Peer_StrftimeL_FormatLong(benchmark::State& state, const char* name)
{
	const locale_t locale = Locale(name);
	if (locale == locale_t(nullptr)) {
		state.SkipWithError("locale missing");
		return;
	}
	std::vector<struct tm> tms;
	for (const CDate& date : Dates())
		tms.push_back(TmOf(date));
	char text[256];
	size_t i = 0;
	const long before = allocations.load(std::memory_order_relaxed);
	for (auto _ : state) {
		benchmark::DoNotOptimize(strftime_l(text, sizeof text, kLongStrftime, &tms[i], locale));
		i = (i + 1) & kMask;
		benchmark::ClobberMemory();
	}
	CountAllocations(state, before);
	freelocale(locale);
}
BENCHMARK_CAPTURE(BM_Peer_StrftimeL_FormatLong, de_DE, "de_DE.UTF-8");
BENCHMARK_CAPTURE(BM_Peer_StrftimeL_FormatLong, ru_RU, "ru_RU.UTF-8");
BENCHMARK_CAPTURE(BM_Peer_StrftimeL_FormatLong, C, "C");

void BM_CDateString_ParseLong(benchmark::State& state, const char* name)
{
	const std::vector<std::string> texts = Texts(name);
	CDateString s;
	s.SetLocale(name);
	const std::vector<CDate>& dates = Dates();
	for (size_t k = 0; k < texts.size(); ++k) {
		CDate back(0, 0, 0);
		if (!s.Parse(texts[k].c_str(), kLong, &back) || back != dates[k]) {
			state.SkipWithError(("did not read " + texts[k]).c_str());
			return;
		}
	}
	if (texts.empty()) {
		state.SkipWithError("locale missing");
		return;
	}
	size_t i = 0;
	CDate out(0, 0, 0);
	for (auto _ : state) {
		benchmark::DoNotOptimize(s.Parse(texts[i].c_str(), kLong, &out));
		i = (i + 1) & kMask;
		benchmark::ClobberMemory();
	}
}
BENCHMARK_CAPTURE(BM_CDateString_ParseLong, de_DE, "de_DE.UTF-8");
BENCHMARK_CAPTURE(BM_CDateString_ParseLong, ru_RU, "ru_RU.UTF-8");

void BM_Peer_StrptimeL_ParseLong(benchmark::State& state, const char* name)
{
	const std::vector<std::string> texts = Texts(name);
	const locale_t locale = Locale(name);
	if (texts.empty() || locale == locale_t(nullptr)) {
		state.SkipWithError("locale missing");
		return;
	}
	const std::vector<CDate>& dates = Dates();
	for (size_t k = 0; k < texts.size(); ++k) {
		struct tm t = {};
		const char* end = strptime_l(texts[k].c_str(), kLongStrptime, &t, locale);
		if (end == nullptr || *end != '\0' || t.tm_mday != dates[k].Day() ||
		    t.tm_mon + 1 != dates[k].Month() || t.tm_year + 1900 != dates[k].Year()) {
			state.SkipWithError(("strptime_l did not read " + texts[k]).c_str());
			return;
		}
	}
	size_t i = 0;
	for (auto _ : state) {
		struct tm t = {};
		benchmark::DoNotOptimize(strptime_l(texts[i].c_str(), kLongStrptime, &t, locale));
		benchmark::DoNotOptimize(t);
		i = (i + 1) & kMask;
	}
	freelocale(locale);
}
BENCHMARK_CAPTURE(BM_Peer_StrptimeL_ParseLong, de_DE, "de_DE.UTF-8");
BENCHMARK_CAPTURE(BM_Peer_StrptimeL_ParseLong, ru_RU, "ru_RU.UTF-8");

// The work of a first SetLocale for a locale, done afresh each time.
void BM_CDateString_FirstSetLocale(benchmark::State& state, const char* name)
{
	for (auto _ : state) {
		const locale_t locale = newlocale(LC_CTYPE_MASK | LC_TIME_MASK, name, locale_t(nullptr));
		auto* names = dorvane_detail::Make<dorvane_detail::LocaleNames>();
		benchmark::DoNotOptimize(names->Load(locale));
		dorvane_detail::Destroy(names);
		freelocale(locale);
	}
}
BENCHMARK_CAPTURE(BM_CDateString_FirstSetLocale, de_DE, "de_DE.UTF-8");
BENCHMARK_CAPTURE(BM_CDateString_FirstSetLocale, ru_RU, "ru_RU.UTF-8");

void BM_Peer_Newlocale_FirstSetLocale(benchmark::State& state, const char* name)
{
	for (auto _ : state) {
		const locale_t locale = newlocale(LC_CTYPE_MASK | LC_TIME_MASK, name, locale_t(nullptr));
		benchmark::DoNotOptimize(locale);
		freelocale(locale);
	}
}
BENCHMARK_CAPTURE(BM_Peer_Newlocale_FirstSetLocale, de_DE, "de_DE.UTF-8");
BENCHMARK_CAPTURE(BM_Peer_Newlocale_FirstSetLocale, ru_RU, "ru_RU.UTF-8");

// A SetLocale for a locale the process has read before.
void BM_CDateString_SetLocaleAgain(benchmark::State& state, const char* name)
{
	CDateString s;
	s.SetLocale(name);
	for (auto _ : state)
		benchmark::DoNotOptimize(s.SetLocale(name));
}
BENCHMARK_CAPTURE(BM_CDateString_SetLocaleAgain, de_DE, "de_DE.UTF-8");

// The same after 1000 other names of installed locales were asked for:
// a name asked before is found in the same few steps however many were.
void BM_CDateString_SetLocaleAgainAfterManyNames(benchmark::State& state, const char* name)
{
	static const bool asked = [] {
		for (int i = 0; i < 1000; ++i) {
			const dorvane_detail::LocaleNames* names;
			dorvane_detail::FindLocaleNames(("de_DE.UTF-8@bench" + std::to_string(i)).c_str(),
			                                &names);
		}
		return true;
	}();
	benchmark::DoNotOptimize(asked);
	CDateString s;
	s.SetLocale(name);
	for (auto _ : state)
		benchmark::DoNotOptimize(s.SetLocale(name));
}
BENCHMARK_CAPTURE(BM_CDateString_SetLocaleAgainAfterManyNames, de_DE, "de_DE.UTF-8");

} // namespace
