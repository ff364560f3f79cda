// Reading a date and a time back from text, beside strptime reading the
// same text with the same meaning: "9.November.2024" as "%d.%B.%Y",
// "2024-11-09" as "%Y-%m-%d", "Sat, 9 Nov 2024" as "%a, %d %b %Y",
// "9:05:07" and "09:05:07" as "%H:%M:%S", "9:05:07 pm" as
// "%I:%M:%S %p", and "20241109" as "%Y%m%d".
// Each row walks the same 4096 texts, made before the timed loop from days
// spread over 1600..9999 and seconds spread over a day; each result is
// checked once before timing.
#include <CDate.h>
#include <CDateString.h>
#include <CTime.h>
#include <CTimeString.h>

#include <benchmark/benchmark.h>

#include <ctime>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr size_t kTexts = 4096;

// Templates read token by token through the kept scan (the default and
// the ISO templates are read through their compile-time steps).
constexpr char kNamedDate[] = "%wkd%, %day% %mon% %year%";
constexpr char kTime12[] = "%clock12%:%minute%:%second% %ampm%";
// Numbers that touch: the first ways read all eight digits as the year,
// so every text is read by the search of every way.
constexpr char kTouchingDate[] = "%year%%0mm%%0day%";

struct Texts {
	std::vector<std::string> dates;
	std::vector<std::string> isoDates;
	std::vector<std::string> namedDates;
	std::vector<std::string> touchingDates;
	std::vector<CDate> dateValues;
	std::vector<std::string> times;
	std::vector<std::string> isoTimes;
	std::vector<std::string> times12;
	std::vector<CTime> timeValues;
};

const Texts& Inputs()
{
	static const Texts texts = [] {
		Texts t;
		std::mt19937 random(42);
		CDateString dateText;
		CTimeString timeText;
		for (size_t i = 0; i < kTexts; ++i) {
			const CDate date(int32(random() % 3068037)); // 1600..9999
			t.dateValues.push_back(date);
			t.dates.emplace_back(dateText.Format(date, nullptr).String());
			t.isoDates.emplace_back(dateText.Format(date, "%isodate%").String());
			t.namedDates.emplace_back(dateText.Format(date, kNamedDate).String());
			t.touchingDates.emplace_back(dateText.Format(date, kTouchingDate).String());
			const CTime time(int32(random() % 86400));
			t.timeValues.push_back(time);
			t.times.emplace_back(timeText.Format(time, nullptr).String());
			t.isoTimes.emplace_back(timeText.Format(time, "%isotime%").String());
			t.times12.emplace_back(timeText.Format(time, kTime12).String());
		}
		return t;
	}();
	return texts;
}

// Whether strptime's fields name the value.
bool Same(const struct tm& tm, const CDate& date)
{
	return tm.tm_mday == date.Day() && tm.tm_mon + 1 == date.Month() &&
	       tm.tm_year + 1900 == date.Year();
}

bool Same(const struct tm& tm, const CTime& time)
{
	return tm.tm_hour == time.Hour() && tm.tm_min == time.Minute() && tm.tm_sec == time.Second();
}

// Each of texts read through format by a Reader (CDateString or
// CTimeString), after every reading is checked against values once.
template <typename Reader, typename Value>
void ReadTexts(benchmark::State& state, const char* format, const std::vector<std::string>& texts,
               const std::vector<Value>& values)
{
	Reader reader;
	for (size_t i = 0; i < kTexts; ++i) {
		Value value(0);
		if (!reader.Parse(texts[i].c_str(), format, &value) || !(value == values[i])) {
			state.SkipWithError(("misread " + texts[i]).c_str());
			return;
		}
	}
	size_t i = 0;
	for (auto _ : state) {
		Value value(0);
		benchmark::DoNotOptimize(reader.Parse(texts[i].c_str(), format, &value));
		benchmark::DoNotOptimize(value);
		i = (i + 1) % kTexts;
	}
}

// The same texts read by strptime.
template <typename Value>
void StrptimeTexts(benchmark::State& state, const char* format,
                   const std::vector<std::string>& texts, const std::vector<Value>& values)
{
	for (size_t i = 0; i < kTexts; ++i) {
		struct tm tm = {};
		const char* end = strptime(texts[i].c_str(), format, &tm);
		if (end == nullptr || *end != '\0' || !Same(tm, values[i])) {
			state.SkipWithError(("strptime misread " + texts[i]).c_str());
			return;
		}
	}
	size_t i = 0;
	for (auto _ : state) {
		struct tm tm = {};
		benchmark::DoNotOptimize(strptime(texts[i].c_str(), format, &tm));
		benchmark::DoNotOptimize(tm);
		i = (i + 1) % kTexts;
	}
}

// ---- the date: the default template (null), the ISO date, a date with names ----

void BM_CDateString_ParseDate(benchmark::State& state)
{
	ReadTexts<CDateString>(state, nullptr, Inputs().dates, Inputs().dateValues);
}
BENCHMARK(BM_CDateString_ParseDate);
void BM_Peer_Strptime_ParseDate(benchmark::State& state)
{
	StrptimeTexts(state, "%d.%B.%Y", Inputs().dates, Inputs().dateValues);
}
BENCHMARK(BM_Peer_Strptime_ParseDate);

void BM_CDateString_ParseIsoDate(benchmark::State& state)
{
	ReadTexts<CDateString>(state, "%isodate%", Inputs().isoDates, Inputs().dateValues);
}
BENCHMARK(BM_CDateString_ParseIsoDate);
void BM_Peer_Strptime_ParseIsoDate(benchmark::State& state)
{
	StrptimeTexts(state, "%Y-%m-%d", Inputs().isoDates, Inputs().dateValues);
}
BENCHMARK(BM_Peer_Strptime_ParseIsoDate);

void BM_CDateString_ParseNamedDate(benchmark::State& state)
{
	ReadTexts<CDateString>(state, kNamedDate, Inputs().namedDates, Inputs().dateValues);
}
BENCHMARK(BM_CDateString_ParseNamedDate);
void BM_Peer_Strptime_ParseNamedDate(benchmark::State& state)
{
	StrptimeTexts(state, "%a, %d %b %Y", Inputs().namedDates, Inputs().dateValues);
}
BENCHMARK(BM_Peer_Strptime_ParseNamedDate);

void BM_CDateString_ParseTouchingDate(benchmark::State& state)
{
	ReadTexts<CDateString>(state, kTouchingDate, Inputs().touchingDates, Inputs().dateValues);
}
BENCHMARK(BM_CDateString_ParseTouchingDate);
void BM_Peer_Strptime_ParseTouchingDate(benchmark::State& state)
{
	StrptimeTexts(state, "%Y%m%d", Inputs().touchingDates, Inputs().dateValues);
}
BENCHMARK(BM_Peer_Strptime_ParseTouchingDate);

// ---- the time: the default template (null), the ISO time, a 12-hour time ----

void BM_CTimeString_ParseTime(benchmark::State& state)
{
	ReadTexts<CTimeString>(state, nullptr, Inputs().times, Inputs().timeValues);
}
BENCHMARK(BM_CTimeString_ParseTime);
void BM_Peer_Strptime_ParseTime(benchmark::State& state)
{
	StrptimeTexts(state, "%H:%M:%S", Inputs().times, Inputs().timeValues);
}
BENCHMARK(BM_Peer_Strptime_ParseTime);

void BM_CTimeString_ParseIsoTime(benchmark::State& state)
{
	ReadTexts<CTimeString>(state, "%isotime%", Inputs().isoTimes, Inputs().timeValues);
}
BENCHMARK(BM_CTimeString_ParseIsoTime);
void BM_Peer_Strptime_ParseIsoTime(benchmark::State& state)
{
	StrptimeTexts(state, "%H:%M:%S", Inputs().isoTimes, Inputs().timeValues);
}
BENCHMARK(BM_Peer_Strptime_ParseIsoTime);

void BM_CTimeString_ParseTime12(benchmark::State& state)
{
	ReadTexts<CTimeString>(state, kTime12, Inputs().times12, Inputs().timeValues);
}
BENCHMARK(BM_CTimeString_ParseTime12);
void BM_Peer_Strptime_ParseTime12(benchmark::State& state)
{
	StrptimeTexts(state, "%I:%M:%S %p", Inputs().times12, Inputs().timeValues);
}
BENCHMARK(BM_Peer_Strptime_ParseTime12);

} // namespace
