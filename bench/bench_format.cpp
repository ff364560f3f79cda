// Template formatting against the ways a C++ programmer would print the
// same date and time otherwise. Every row prints exactly the same text,
// "9.November.2024" or "9:05:07", into storage made before the timed loop
// (the iostream rows make their stream inside it, as such code does);
// allocs_per_iter counts the heap allocations inside the loop. The library
// is the shared one an application links.
#include <CDate.h>
#include <CDateString.h>
#include <CTime.h>
#include <CTimeString.h>

#include <benchmark/benchmark.h>
#include <fmt/core.h>

#include <atomic>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iomanip>
#include <new>
#include <sstream>
#include <string>
#include <string_view>

// Every allocation of the process goes through here and is counted.
namespace {
std::atomic<long> allocations{0};

void* Allocate(std::size_t size)
{
	allocations.fetch_add(1, std::memory_order_relaxed);
	if (void* p = std::malloc(size == 0 ? 1 : size))
		return p;
	throw std::bad_alloc();
}
} // namespace

void* operator new(std::size_t size)
{
	return Allocate(size);
}
void* operator new[](std::size_t size)
{
	return Allocate(size);
}
void operator delete(void* p) noexcept
{
	std::free(p);
}
void operator delete[](void* p) noexcept
{
	std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
	std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
	std::free(p);
}

namespace {

constexpr std::string_view kDateText = "9.November.2024";
constexpr std::string_view kTimeText = "9:05:07";

const CDate kDate(9, 11, 2024);
const CTime kTime(0, 9, 5, 7);

struct tm DateTm()
{
	struct tm tm = {};
	tm.tm_mday = 9;
	tm.tm_mon = 10;
	tm.tm_year = 2024 - 1900;
	tm.tm_wday = 6;
	return tm;
}

struct tm TimeTm()
{
	struct tm tm = {};
	tm.tm_hour = 9;
	tm.tm_min = 5;
	tm.tm_sec = 7;
	return tm;
}

// Runs body(input) in the timed loop after checking once that it prints
// expected, and reports the allocations per iteration. The input is made
// opaque on every iteration, so no row can print a text worked out at
// compile time or hoisted out of the loop.
template <typename Input, typename Body>
void Run(benchmark::State& state, std::string_view expected, Input input, Body body)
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
	if (std::string_view got = body(input); got != expected) {
		state.SkipWithError(("printed \"" + std::string(got) + "\"").c_str());
		return;
	}
	const long before = allocations.load(std::memory_order_relaxed);
	for (auto _ : state) {
		benchmark::DoNotOptimize(input);
		std::string_view text = body(input);
		benchmark::DoNotOptimize(text.data());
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

// ---- the date, "%day%.%month%.%year%" ----

// With a null template (the default) and with the same template as text,
// which takes the general token-by-token path.
void BM_CDateString_FormatDate(benchmark::State& state, const char* format)
{
	CDateString s;
	Run(state, kDateText, kDate, [&](const CDate& date) {
		s.Format(date, format);
		return std::string_view(s.String(), size_t(s.Length()));
	});
}
BENCHMARK_CAPTURE(BM_CDateString_FormatDate, null_template, nullptr);
BENCHMARK_CAPTURE(BM_CDateString_FormatDate, given_template, "%day%.%month%.%year%");

void BM_Peer_ToChars_FormatDate(benchmark::State& state)
{
	char buffer[64];
	Run(state, kDateText, kDate, [&](const CDate& date) {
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
	char buffer[64];
	Run(state, kDateText, DateTm(), [&](const struct tm& tm) {
		const size_t length = strftime(buffer, sizeof buffer, "%-d.%B.%Y", &tm);
		return std::string_view(buffer, length);
	});
}
BENCHMARK(BM_Peer_Strftime_FormatDate);

void BM_Peer_Snprintf_FormatDate(benchmark::State& state)
{
	char buffer[64];
	Run(state, kDateText, kDate, [&](const CDate& date) {
		const int length = snprintf(buffer, sizeof buffer, "%d.%s.%d", date.Day(),
		                            CDate::months[date.Month() - 1], date.Year());
		return std::string_view(buffer, size_t(length));
	});
}
BENCHMARK(BM_Peer_Snprintf_FormatDate);

void BM_Peer_Fmt_FormatDate(benchmark::State& state)
{
	std::string text;
	Run(state, kDateText, kDate, [&](const CDate& date) {
		text = fmt::format("{}.{}.{}", date.Day(), CDate::months[date.Month() - 1], date.Year());
		return std::string_view(text);
	});
}
BENCHMARK(BM_Peer_Fmt_FormatDate);

void BM_Peer_Ostream_FormatDate(benchmark::State& state)
{
	std::string text;
	Run(state, kDateText, DateTm(), [&](const struct tm& tm) {
		std::ostringstream out;
		out << tm.tm_mday << std::put_time(&tm, ".%B.%Y");
		text = out.str();
		return std::string_view(text);
	});
}
BENCHMARK(BM_Peer_Ostream_FormatDate);

// ---- the time, "%hour24%:%minute%:%second%" ----

void BM_CTimeString_FormatTime(benchmark::State& state, const char* format)
{
	CTimeString s;
	Run(state, kTimeText, kTime, [&](const CTime& time) {
		s.Format(time, format);
		return std::string_view(s.String(), size_t(s.Length()));
	});
}
BENCHMARK_CAPTURE(BM_CTimeString_FormatTime, null_template, nullptr);
BENCHMARK_CAPTURE(BM_CTimeString_FormatTime, given_template, "%hour24%:%minute%:%second%");
// The same tokens in a template the formatter does not recognise as the
// default (a lone percent sign at the end is dropped), which times the
// token-by-token engine itself.
BENCHMARK_CAPTURE(BM_CTimeString_FormatTime, engine_template, "%hour24%:%minute%:%second%%");

void BM_Peer_ToChars_FormatTime(benchmark::State& state)
{
	char buffer[64];
	Run(state, kTimeText, kTime, [&](const CTime& time) {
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
	char buffer[64];
	Run(state, kTimeText, TimeTm(), [&](const struct tm& tm) {
		const size_t length = strftime(buffer, sizeof buffer, "%-H:%M:%S", &tm);
		return std::string_view(buffer, length);
	});
}
BENCHMARK(BM_Peer_Strftime_FormatTime);

void BM_Peer_Snprintf_FormatTime(benchmark::State& state)
{
	char buffer[64];
	Run(state, kTimeText, kTime, [&](const CTime& time) {
		const int length = snprintf(buffer, sizeof buffer, "%d:%02d:%02d", time.Hour(),
		                            time.Minute(), time.Second());
		return std::string_view(buffer, size_t(length));
	});
}
BENCHMARK(BM_Peer_Snprintf_FormatTime);

void BM_Peer_Fmt_FormatTime(benchmark::State& state)
{
	std::string text;
	Run(state, kTimeText, kTime, [&](const CTime& time) {
		text = fmt::format("{}:{:02}:{:02}", time.Hour(), time.Minute(), time.Second());
		return std::string_view(text);
	});
}
BENCHMARK(BM_Peer_Fmt_FormatTime);

void BM_Peer_Ostream_FormatTime(benchmark::State& state)
{
	std::string text;
	Run(state, kTimeText, TimeTm(), [&](const struct tm& tm) {
		std::ostringstream out;
		out << tm.tm_hour << std::put_time(&tm, ":%M:%S");
		text = out.str();
		return std::string_view(text);
	});
}
BENCHMARK(BM_Peer_Ostream_FormatTime);

} // namespace
