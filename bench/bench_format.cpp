// Template formatting against the ways a C++ programmer would print the
// same dates and times otherwise. Each benchmark walks 4096 different
// values in turn, built outside the timed loop (dates over 1600..9999,
// times over a day), so no row can keep the text of the last value. Every
// row of a group prints exactly the same text for each value, checked for
// all of them before the timing starts, into storage made before the timed
// loop (the iostream rows make their stream inside it, as such code does);
// allocs_per_iter counts the heap allocations inside the loop. The library
// is the shared one an application links.
#include <CDate.h>
#include <CDateString.h>
#include <CTime.h>
#include <CTimeString.h>

#include <DorvaneFormat.h>

#include <benchmark/benchmark.h>
#include <fmt/chrono.h>
#include <fmt/compile.h>
#include <fmt/core.h>

#include <atomic>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iomanip>
#include <locale.h>
#include <new>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

// Every allocation of the process is counted.
#include <CountingAllocator.h>

#include "BenchSupport.h"

namespace {

// A date both ways: as a CDate and as the struct tm that strftime reads.
struct DateInput {
	CDate date;
	struct tm tm;
};

// A time both ways. The hours avoid 0 and 12, where %hour12% prints 0 and
// strftime's %l prints 12, so every row of a group prints the same text.
struct TimeInput {
	CTime time;
	struct tm tm;
};

const std::vector<DateInput>& Dates()
{
	static const std::vector<DateInput> inputs =
	    BuildInputs<DateInput>(1600, [](std::mt19937& rng, std::vector<DateInput>& v) {
		    int32 year, month, day;
		    GregorianDate(DaysOf1600To9999()(rng), &year, &month, &day);
		    DateInput d{CDate(day, month, year), {}};
		    d.tm.tm_mday = day;
		    d.tm.tm_mon = month - 1;
		    d.tm.tm_year = year - 1900;
		    d.tm.tm_wday = d.date.Weekday();
		    v.push_back(d);
	    });
	return inputs;
}

const std::vector<TimeInput>& Times()
{
	static const std::vector<TimeInput> inputs =
	    BuildInputs<TimeInput>(86400, [](std::mt19937& rng, std::vector<TimeInput>& v) {
		    const CTime time(SecondsOfADay()(rng));
		    if (time.Hour() % 12 == 0)
			    return;
		    TimeInput t{time, {}};
		    t.tm.tm_hour = time.Hour();
		    t.tm.tm_min = time.Minute();
		    t.tm.tm_sec = time.Second();
		    v.push_back(t);
	    });
	return inputs;
}

// The text that every row of a group must print for input i: the first
// row run of the group records it, the others are checked against it.
std::vector<std::string>& Expected(const std::string& group)
{
	static std::vector<std::pair<std::string, std::vector<std::string>>> groups;
	for (auto& [name, texts] : groups)
		if (name == group)
			return texts;
	groups.emplace_back(group, std::vector<std::string>());
	return groups.back().second;
}

// Runs body(inputs[i]) in the timed loop, i walking all inputs in turn,
// after checking once that it prints the group's text for every input, and
// reports the allocations per iteration.
template <typename Input, typename Body>
void Run(benchmark::State& state, const std::string& group, const std::vector<Input>& inputs,
         Body body)
{
	static const bool counting = [] {
		const long start = allocations.load();
		int* volatile probe = new int(0);
		delete probe;
		return allocations.load() != start;
	}();
	if (!counting) {
		state.SkipWithError("operator new is not counted");
		return;
	}
	std::vector<std::string>& expected = Expected(group);
	const bool first = expected.empty();
	for (size_t i = 0; i < kInputs; ++i) {
		const std::string got(body(inputs[i]));
		if (first) {
			expected.push_back(got);
		} else if (got != expected[i]) {
			state.SkipWithError(("printed \"" + got + "\" for \"" + expected[i] + "\"").c_str());
			return;
		}
	}
	size_t i = 0;
	const long before = allocations.load(std::memory_order_relaxed);
	for (auto _ : state) {
		const Input& input = inputs[i];
		i = (i + 1) & kMask;
		std::string_view text = body(input);
		benchmark::DoNotOptimize(text.data());
		benchmark::DoNotOptimize(text.size());
		benchmark::ClobberMemory();
	}
	const long count = allocations.load(std::memory_order_relaxed) - before;
	state.counters["allocs_per_iter"] =
	    benchmark::Counter(double(count), benchmark::Counter::kAvgIterations);
}

// Two digits of 0..99.
char* TwoDigits(char* out, int value)
{
	out[0] = char('0' + value / 10);
	out[1] = char('0' + value % 10);
	return out + 2;
}

// Where the string and the template lie, the same in every build and every
// run: the string on a 64-byte line of its own, so that no run stores its
// text across two lines where another puts it within one, and the
// template's copy at the start of a 16-byte block, as the kept template's
// compare reads it a block at a time (where a literal happens to lie would
// otherwise cost one build a block more than another). Otherwise a row
// moves by about a tenth from one start of the program to the next, or
// between two builds of the same code.
struct PlacedTemplate {
	explicit PlacedTemplate(const char* format) : given(format != nullptr)
	{
		if (given)
			snprintf(text, sizeof text, "%s", format);
	}
	const char* get() const { return given ? text : nullptr; }
	alignas(16) char text[128] = {};
	bool given;
};

// A date through a CDateString, a time through a CTimeString.
template <typename Group>
void DateRow(benchmark::State& state, const char* given)
{
	alignas(64) CDateString s;
	const PlacedTemplate placed(given);
	const char* const format = placed.get();
	Run(state, Group::kName, Dates(), [&](const DateInput& input) {
		s.Format(input.date, format);
		return std::string_view(s.String(), size_t(s.Length()));
	});
}

template <typename Group>
void TimeRow(benchmark::State& state, const char* given)
{
	alignas(64) CTimeString s;
	const PlacedTemplate placed(given);
	const char* const format = placed.get();
	Run(state, Group::kName, Times(), [&](const TimeInput& input) {
		s.Format(input.time, format);
		return std::string_view(s.String(), size_t(s.Length()));
	});
}

// strftime with the same text.
template <typename Group, typename Input>
void StrftimeRow(benchmark::State& state, const std::vector<Input>& inputs, const char* format)
{
	char buffer[128];
	Run(state, Group::kName, inputs, [&](const Input& input) {
		const size_t length = strftime(buffer, sizeof buffer, format, &input.tm);
		return std::string_view(buffer, length);
	});
}

// ---- the default date, "%day%.%month%.%year%" ----

struct FormatDate {
	static constexpr const char* kName = "FormatDate";
};

// With a null template (the default) and with the same template as text.
void BM_CDateString_FormatDate(benchmark::State& state, const char* format)
{
	DateRow<FormatDate>(state, format);
}
BENCHMARK_CAPTURE(BM_CDateString_FormatDate, null_template, nullptr);
BENCHMARK_CAPTURE(BM_CDateString_FormatDate, given_template, "%day%.%month%.%year%");

void BM_Peer_ToChars_FormatDate(benchmark::State& state)
{
	char buffer[64];
	Run(state, FormatDate::kName, Dates(), [&](const DateInput& input) {
		const CDate& date = input.date;
		char* p = std::to_chars(buffer, buffer + sizeof buffer, date.Day()).ptr;
		*p++ = '.';
		const char* name = CDate::months[date.Month() - 1];
		const size_t length = strlen(name);
		memcpy(p, name, length);
		p += length;
		*p++ = '.';
		p = std::to_chars(p, buffer + sizeof buffer, date.Year()).ptr;
		return std::string_view(buffer, size_t(p - buffer));
	});
}
BENCHMARK(BM_Peer_ToChars_FormatDate);

void BM_Peer_Strftime_FormatDate(benchmark::State& state)
{
	StrftimeRow<FormatDate>(state, Dates(), "%-d.%B.%Y");
}
BENCHMARK(BM_Peer_Strftime_FormatDate);

void BM_Peer_Snprintf_FormatDate(benchmark::State& state)
{
	char buffer[64];
	Run(state, FormatDate::kName, Dates(), [&](const DateInput& input) {
		const CDate& date = input.date;
		const int length = snprintf(buffer, sizeof buffer, "%d.%s.%d", date.Day(),
		                            CDate::months[date.Month() - 1], date.Year());
		return std::string_view(buffer, size_t(length));
	});
}
BENCHMARK(BM_Peer_Snprintf_FormatDate);

void BM_Peer_Fmt_FormatDate(benchmark::State& state)
{
	std::string text;
	Run(state, FormatDate::kName, Dates(), [&](const DateInput& input) {
		const CDate& date = input.date;
		text = fmt::format("{}.{}.{}", date.Day(), CDate::months[date.Month() - 1], date.Year());
		return std::string_view(text);
	});
}
BENCHMARK(BM_Peer_Fmt_FormatDate);

void BM_Peer_Ostream_FormatDate(benchmark::State& state)
{
	std::string text;
	Run(state, FormatDate::kName, Dates(), [&](const DateInput& input) {
		std::ostringstream out;
		out << input.tm.tm_mday << std::put_time(&input.tm, ".%B.%Y");
		text = out.str();
		return std::string_view(text);
	});
}
BENCHMARK(BM_Peer_Ostream_FormatDate);

// ---- the default time, "%hour24%:%minute%:%second%" ----

struct FormatTime {
	static constexpr const char* kName = "FormatTime";
};

// With a null template, with the same template as text (the clock
// control's call), and with the same tokens in a template of another text
// (a lone percent sign at the end is dropped).
void BM_CTimeString_FormatTime(benchmark::State& state, const char* format)
{
	TimeRow<FormatTime>(state, format);
}
BENCHMARK_CAPTURE(BM_CTimeString_FormatTime, null_template, nullptr);
BENCHMARK_CAPTURE(BM_CTimeString_FormatTime, given_template, "%hour24%:%minute%:%second%");
BENCHMARK_CAPTURE(BM_CTimeString_FormatTime, other_template, "%hour24%:%minute%:%second%%");

void BM_Peer_ToChars_FormatTime(benchmark::State& state)
{
	char buffer[64];
	Run(state, FormatTime::kName, Times(), [&](const TimeInput& input) {
		const CTime& time = input.time;
		char* p = std::to_chars(buffer, buffer + sizeof buffer, time.Hour()).ptr;
		*p++ = ':';
		p = TwoDigits(p, time.Minute());
		*p++ = ':';
		p = TwoDigits(p, time.Second());
		return std::string_view(buffer, size_t(p - buffer));
	});
}
BENCHMARK(BM_Peer_ToChars_FormatTime);

void BM_Peer_Strftime_FormatTime(benchmark::State& state)
{
	StrftimeRow<FormatTime>(state, Times(), "%-H:%M:%S");
}
BENCHMARK(BM_Peer_Strftime_FormatTime);

void BM_Peer_Snprintf_FormatTime(benchmark::State& state)
{
	char buffer[64];
	Run(state, FormatTime::kName, Times(), [&](const TimeInput& input) {
		const CTime& time = input.time;
		const int length = snprintf(buffer, sizeof buffer, "%d:%02d:%02d", time.Hour(),
		                            time.Minute(), time.Second());
		return std::string_view(buffer, size_t(length));
	});
}
BENCHMARK(BM_Peer_Snprintf_FormatTime);

void BM_Peer_Fmt_FormatTime(benchmark::State& state)
{
	std::string text;
	Run(state, FormatTime::kName, Times(), [&](const TimeInput& input) {
		const CTime& time = input.time;
		text = fmt::format("{}:{:02}:{:02}", time.Hour(), time.Minute(), time.Second());
		return std::string_view(text);
	});
}
BENCHMARK(BM_Peer_Fmt_FormatTime);

void BM_Peer_Ostream_FormatTime(benchmark::State& state)
{
	std::string text;
	Run(state, FormatTime::kName, Times(), [&](const TimeInput& input) {
		std::ostringstream out;
		out << input.tm.tm_hour << std::put_time(&input.tm, ":%M:%S");
		text = out.str();
		return std::string_view(text);
	});
}
BENCHMARK(BM_Peer_Ostream_FormatTime);

// ---- templates a user writes, beside strftime writing the same text ----

// "Wed, 15 May 2024". strftime's %e would pad a one-digit day with a blank;
// %-d prints it as %day% does.
struct FormatMailDate {
	static constexpr const char* kName = "FormatMailDate";
};
void BM_CDateString_FormatMailDate(benchmark::State& state)
{
	DateRow<FormatMailDate>(state, "%wkd%, %day% %mon% %year%");
}
BENCHMARK(BM_CDateString_FormatMailDate);
void BM_Peer_Strftime_FormatMailDate(benchmark::State& state)
{
	StrftimeRow<FormatMailDate>(state, Dates(), "%a, %-d %b %Y");
}
BENCHMARK(BM_Peer_Strftime_FormatMailDate);

// "9:05 am": %-l and %P print the hour and the marker as %hour12% and
// %ampm% do, for the hours other than 0 and 12 that the inputs hold.
struct FormatClock12 {
	static constexpr const char* kName = "FormatClock12";
};
void BM_CTimeString_FormatClock12(benchmark::State& state)
{
	TimeRow<FormatClock12>(state, "%hour12%:%minute% %ampm%");
}
BENCHMARK(BM_CTimeString_FormatClock12);
void BM_Peer_Strftime_FormatClock12(benchmark::State& state)
{
	StrftimeRow<FormatClock12>(state, Times(), "%-l:%M %P");
}
BENCHMARK(BM_Peer_Strftime_FormatClock12);

// Literal text before, between and after every token:
// "on Wednesday, day 15 of May in 2024 (Wed)".
struct FormatLongDate {
	static constexpr const char* kName = "FormatLongDate";
};
void BM_CDateString_FormatLongDate(benchmark::State& state)
{
	DateRow<FormatLongDate>(state, "on %weekday%, day %day% of %month% in %year% (%wkd%)");
}
BENCHMARK(BM_CDateString_FormatLongDate);
void BM_Peer_Strftime_FormatLongDate(benchmark::State& state)
{
	StrftimeRow<FormatLongDate>(state, Dates(), "on %A, day %-d of %B in %Y (%a)");
}
BENCHMARK(BM_Peer_Strftime_FormatLongDate);

// ---- the ISO forms beside their own field templates ----

struct FormatIsoDate {
	static constexpr const char* kName = "FormatIsoDate";
};
void BM_CDateString_FormatIsoDate(benchmark::State& state, const char* format)
{
	DateRow<FormatIsoDate>(state, format);
}
BENCHMARK_CAPTURE(BM_CDateString_FormatIsoDate, isodate, "%isodate%");
BENCHMARK_CAPTURE(BM_CDateString_FormatIsoDate, fields, "%year%-%0mm%-%0day%");
void BM_Peer_Strftime_FormatIsoDate(benchmark::State& state)
{
	StrftimeRow<FormatIsoDate>(state, Dates(), "%Y-%m-%d");
}
BENCHMARK(BM_Peer_Strftime_FormatIsoDate);

struct FormatIsoTime {
	static constexpr const char* kName = "FormatIsoTime";
};
void BM_CTimeString_FormatIsoTime(benchmark::State& state, const char* format)
{
	TimeRow<FormatIsoTime>(state, format);
}
BENCHMARK_CAPTURE(BM_CTimeString_FormatIsoTime, isotime, "%isotime%");
BENCHMARK_CAPTURE(BM_CTimeString_FormatIsoTime, fields, "%0hour24%:%minute%:%second%");
void BM_Peer_Strftime_FormatIsoTime(benchmark::State& state)
{
	StrftimeRow<FormatIsoTime>(state, Times(), "%H:%M:%S");
}
BENCHMARK(BM_Peer_Strftime_FormatIsoTime);

// ---- a new object in a locale read before, and one Format ----
//
// "Samstag, 9. November 2024" in de_DE: a new CDateString with SetLocale
// and one Format per value (made and destroyed in the loop), beside
// strftime_l with a locale_t kept from before the loop.

constexpr char kGermanLocale[] = "de_DE.UTF-8";
struct NewLocaleDate {
	static constexpr const char* kName = "NewLocaleDate";
};
void BM_CDateString_NewLocaleDate(benchmark::State& state)
{
	CDateString loaded; // the locale read once in the process
	if (!loaded.SetLocale(kGermanLocale)) {
		state.SkipWithError("de_DE.UTF-8 is not installed");
		return;
	}
	std::optional<CDateString> s;
	Run(state, NewLocaleDate::kName, Dates(), [&](const DateInput& input) {
		s.emplace();
		s->SetLocale(kGermanLocale);
		s->Format(input.date, "%weekday%, %day%. %month% %year%");
		return std::string_view(s->String(), size_t(s->Length()));
	});
}
BENCHMARK(BM_CDateString_NewLocaleDate);
void BM_Peer_StrftimeL_NewLocaleDate(benchmark::State& state)
{
	const locale_t locale =
	    newlocale(LC_CTYPE_MASK | LC_TIME_MASK, kGermanLocale, locale_t(nullptr));
	if (locale == locale_t(nullptr)) {
		state.SkipWithError("de_DE.UTF-8 is not installed");
		return;
	}
	char buffer[128];
	Run(state, NewLocaleDate::kName, Dates(), [&](const DateInput& input) {
		const size_t length =
		    strftime_l(buffer, sizeof buffer, "%A, %-d. %B %Y", &input.tm, locale);
		return std::string_view(buffer, length);
	});
	freelocale(locale);
}
BENCHMARK(BM_Peer_StrftimeL_NewLocaleDate);

// ---- into a caller's buffer: FormatTo beside fmt's compiled format_to ----

// The ISO date: CDateString::FormatTo, the same through fmt's formatter
// of DorvaneFormat.h, and fmt's own compiled "{:%F}" of a struct tm.
struct FormatToIsoDate {
	static constexpr const char* kName = "FormatToIsoDate";
};
void BM_CDateString_FormatToIsoDate(benchmark::State& state)
{
	CDateString s;
	char buffer[64];
	Run(state, FormatToIsoDate::kName, Dates(), [&](const DateInput& input) {
		const size_t length = s.FormatTo(buffer, sizeof buffer, input.date, "%isodate%");
		return std::string_view(buffer, length);
	});
}
BENCHMARK(BM_CDateString_FormatToIsoDate);
void BM_CDateString_FmtFormatToIsoDate(benchmark::State& state)
{
	char buffer[64];
	Run(state, FormatToIsoDate::kName, Dates(), [&](const DateInput& input) {
		const char* end = fmt::format_to(buffer, "{:%isodate%}", input.date);
		return std::string_view(buffer, size_t(end - buffer));
	});
}
BENCHMARK(BM_CDateString_FmtFormatToIsoDate);
void BM_Peer_FmtCompile_FormatToIsoDate(benchmark::State& state)
{
	char buffer[64];
	Run(state, FormatToIsoDate::kName, Dates(), [&](const DateInput& input) {
		const char* end = fmt::format_to(buffer, FMT_COMPILE("{:%F}"), input.tm);
		return std::string_view(buffer, size_t(end - buffer));
	});
}
BENCHMARK(BM_Peer_FmtCompile_FormatToIsoDate);

// The default templates: FormatTo with a null template, and fmt's compiled
// format_to of the same fields.
struct FormatToDate {
	static constexpr const char* kName = "FormatToDate";
};
void BM_CDateString_FormatToDate(benchmark::State& state)
{
	CDateString s;
	char buffer[64];
	Run(state, FormatToDate::kName, Dates(), [&](const DateInput& input) {
		const size_t length = s.FormatTo(buffer, sizeof buffer, input.date, nullptr);
		return std::string_view(buffer, length);
	});
}
BENCHMARK(BM_CDateString_FormatToDate);
void BM_Peer_FmtCompile_FormatToDate(benchmark::State& state)
{
	char buffer[64];
	Run(state, FormatToDate::kName, Dates(), [&](const DateInput& input) {
		const CDate& date = input.date;
		const char* end = fmt::format_to(buffer, FMT_COMPILE("{}.{}.{}"), date.Day(),
		                                 CDate::months[date.Month() - 1], date.Year());
		return std::string_view(buffer, size_t(end - buffer));
	});
}
BENCHMARK(BM_Peer_FmtCompile_FormatToDate);

struct FormatToTime {
	static constexpr const char* kName = "FormatToTime";
};
void BM_CTimeString_FormatToTime(benchmark::State& state)
{
	CTimeString s;
	char buffer[64];
	Run(state, FormatToTime::kName, Times(), [&](const TimeInput& input) {
		const size_t length = s.FormatTo(buffer, sizeof buffer, input.time, nullptr);
		return std::string_view(buffer, length);
	});
}
BENCHMARK(BM_CTimeString_FormatToTime);
void BM_Peer_FmtCompile_FormatToTime(benchmark::State& state)
{
	char buffer[64];
	Run(state, FormatToTime::kName, Times(), [&](const TimeInput& input) {
		const CTime& time = input.time;
		const char* end = fmt::format_to(buffer, FMT_COMPILE("{}:{:02}:{:02}"), time.Hour(),
		                                 time.Minute(), time.Second());
		return std::string_view(buffer, size_t(end - buffer));
	});
}
BENCHMARK(BM_Peer_FmtCompile_FormatToTime);

} // namespace
