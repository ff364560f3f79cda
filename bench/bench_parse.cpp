// Reading a date and a time back from text, beside strptime reading the
// same text with the same meaning: "9.November.2024" as "%d.%B.%Y",
// "2024-11-09" as "%Y-%m-%d", "Sat, 9 Nov 2024" as "%a, %d %b %Y",
// "9:05:07" and "09:05:07" as "%H:%M:%S", and "9:05:07 pm" as
// "%I:%M:%S %p".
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

// Templates with names, read by the token reader like the ISO ones.
constexpr char kNamedDate[] = "%wkd%, %day% %mon% %year%";
constexpr char kTime12[] = "%clock12%:%minute%:%second% %ampm%";

struct Texts {
	std::vector<std::string> dates;
	std::vector<std::string> isoDates;
	std::vector<std::string> namedDates;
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

bool SameDate(const struct tm& tm, const CDate& date)
{
	return tm.tm_mday == date.Day() && tm.tm_mon + 1 == date.Month() &&
	       tm.tm_year + 1900 == date.Year();
}

bool SameTime(const struct tm& tm, const CTime& time)
{
	return tm.tm_hour == time.Hour() && tm.tm_min == time.Minute() && tm.tm_sec == time.Second();
}

// ---- the date ----

using TextList = std::vector<std::string> Texts::*;

// The default template (null), the ISO date and a date with names, which
// Parse reads token by token.
void ReadDates(benchmark::State& state, const char* format, TextList list)
{
	const Texts& in = Inputs();
	const std::vector<std::string>& texts = in.*list;
	CDateString reader;
	for (size_t i = 0; i < kTexts; ++i) {
		CDate date(1, 1, 2000);
		if (!reader.Parse(texts[i].c_str(), format, &date) || !(date == in.dateValues[i])) {
			state.SkipWithError(("misread " + texts[i]).c_str());
			return;
		}
	}
	size_t i = 0;
	for (auto _ : state) {
		CDate date(1, 1, 2000);
		benchmark::DoNotOptimize(reader.Parse(texts[i].c_str(), format, &date));
		benchmark::DoNotOptimize(date);
		i = (i + 1) % kTexts;
	}
}

void StrptimeDates(benchmark::State& state, const char* format, TextList list)
{
	const Texts& in = Inputs();
	const std::vector<std::string>& texts = in.*list;
	for (size_t i = 0; i < kTexts; ++i) {
		struct tm tm = {};
		const char* end = strptime(texts[i].c_str(), format, &tm);
		if (end == nullptr || *end != '\0' || !SameDate(tm, in.dateValues[i])) {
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

void BM_CDateString_ParseDate(benchmark::State& state)
{
	ReadDates(state, nullptr, &Texts::dates);
}
BENCHMARK(BM_CDateString_ParseDate);
void BM_Peer_Strptime_ParseDate(benchmark::State& state)
{
	StrptimeDates(state, "%d.%B.%Y", &Texts::dates);
}
BENCHMARK(BM_Peer_Strptime_ParseDate);

void BM_CDateString_ParseIsoDate(benchmark::State& state)
{
	ReadDates(state, "%isodate%", &Texts::isoDates);
}
BENCHMARK(BM_CDateString_ParseIsoDate);
void BM_Peer_Strptime_ParseIsoDate(benchmark::State& state)
{
	StrptimeDates(state, "%Y-%m-%d", &Texts::isoDates);
}
BENCHMARK(BM_Peer_Strptime_ParseIsoDate);

void BM_CDateString_ParseNamedDate(benchmark::State& state)
{
	ReadDates(state, kNamedDate, &Texts::namedDates);
}
BENCHMARK(BM_CDateString_ParseNamedDate);
void BM_Peer_Strptime_ParseNamedDate(benchmark::State& state)
{
	StrptimeDates(state, "%a, %d %b %Y", &Texts::namedDates);
}
BENCHMARK(BM_Peer_Strptime_ParseNamedDate);

// ---- the time ----

// The default template (null), read directly, and the ISO time and a
// 12-hour time, read token by token.
void ReadTimes(benchmark::State& state, const char* format, TextList list)
{
	const Texts& in = Inputs();
	const std::vector<std::string>& texts = in.*list;
	CTimeString reader;
	for (size_t i = 0; i < kTexts; ++i) {
		CTime time(0);
		if (!reader.Parse(texts[i].c_str(), format, &time) || time != in.timeValues[i]) {
			state.SkipWithError(("misread " + texts[i]).c_str());
			return;
		}
	}
	size_t i = 0;
	for (auto _ : state) {
		CTime time(0);
		benchmark::DoNotOptimize(reader.Parse(texts[i].c_str(), format, &time));
		benchmark::DoNotOptimize(time);
		i = (i + 1) % kTexts;
	}
}

void StrptimeTimes(benchmark::State& state, const char* format, TextList list)
{
	const Texts& in = Inputs();
	const std::vector<std::string>& texts = in.*list;
	for (size_t i = 0; i < kTexts; ++i) {
		struct tm tm = {};
		const char* end = strptime(texts[i].c_str(), format, &tm);
		if (end == nullptr || *end != '\0' || !SameTime(tm, in.timeValues[i])) {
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

void BM_CTimeString_ParseTime(benchmark::State& state)
{
	ReadTimes(state, nullptr, &Texts::times);
}
BENCHMARK(BM_CTimeString_ParseTime);
void BM_Peer_Strptime_ParseTime(benchmark::State& state)
{
	StrptimeTimes(state, "%H:%M:%S", &Texts::times);
}
BENCHMARK(BM_Peer_Strptime_ParseTime);

void BM_CTimeString_ParseIsoTime(benchmark::State& state)
{
	ReadTimes(state, "%isotime%", &Texts::isoTimes);
}
BENCHMARK(BM_CTimeString_ParseIsoTime);
void BM_Peer_Strptime_ParseIsoTime(benchmark::State& state)
{
	StrptimeTimes(state, "%H:%M:%S", &Texts::isoTimes);
}
BENCHMARK(BM_Peer_Strptime_ParseIsoTime);

void BM_CTimeString_ParseTime12(benchmark::State& state)
{
	ReadTimes(state, kTime12, &Texts::times12);
}
BENCHMARK(BM_CTimeString_ParseTime12);
void BM_Peer_Strptime_ParseTime12(benchmark::State& state)
{
	StrptimeTimes(state, "%I:%M:%S %p", &Texts::times12);
}
BENCHMARK(BM_Peer_Strptime_ParseTime12);

} // namespace
