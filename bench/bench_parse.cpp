// Reading a date and a time back from text, beside strptime reading the
// same text with the same meaning: "9.November.2024" as "%d.%B.%Y" and
// "9:05:07" as "%H:%M:%S". Each row walks the same 4096 texts, made before
// the timed loop from days spread over 1600..9999 and seconds spread over
// a day; each result is checked once before timing.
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

struct Texts {
	std::vector<std::string> dates;
	std::vector<CDate> dateValues;
	std::vector<std::string> times;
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
			const CTime time(int32(random() % 86400));
			t.timeValues.push_back(time);
			t.times.emplace_back(timeText.Format(time, nullptr).String());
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

void BM_CDateString_ParseDate(benchmark::State& state)
{
	const Texts& in = Inputs();
	CDateString reader;
	for (size_t i = 0; i < kTexts; ++i) {
		CDate date(1, 1, 2000);
		if (!reader.Parse(in.dates[i].c_str(), nullptr, &date) || !(date == in.dateValues[i])) {
			state.SkipWithError(("misread " + in.dates[i]).c_str());
			return;
		}
	}
	size_t i = 0;
	for (auto _ : state) {
		CDate date(1, 1, 2000);
		benchmark::DoNotOptimize(reader.Parse(in.dates[i].c_str(), nullptr, &date));
		benchmark::DoNotOptimize(date);
		i = (i + 1) % kTexts;
	}
}
BENCHMARK(BM_CDateString_ParseDate);

void BM_Peer_Strptime_ParseDate(benchmark::State& state)
{
	const Texts& in = Inputs();
	for (size_t i = 0; i < kTexts; ++i) {
		struct tm tm = {};
		const char* end = strptime(in.dates[i].c_str(), "%d.%B.%Y", &tm);
		if (end == nullptr || *end != '\0' || !SameDate(tm, in.dateValues[i])) {
			state.SkipWithError(("strptime misread " + in.dates[i]).c_str());
			return;
		}
	}
	size_t i = 0;
	for (auto _ : state) {
		struct tm tm = {};
		benchmark::DoNotOptimize(strptime(in.dates[i].c_str(), "%d.%B.%Y", &tm));
		benchmark::DoNotOptimize(tm);
		i = (i + 1) % kTexts;
	}
}
BENCHMARK(BM_Peer_Strptime_ParseDate);

// ---- the time ----

void BM_CTimeString_ParseTime(benchmark::State& state)
{
	const Texts& in = Inputs();
	CTimeString reader;
	for (size_t i = 0; i < kTexts; ++i) {
		CTime time(0);
		if (!reader.Parse(in.times[i].c_str(), nullptr, &time) || time != in.timeValues[i]) {
			state.SkipWithError(("misread " + in.times[i]).c_str());
			return;
		}
	}
	size_t i = 0;
	for (auto _ : state) {
		CTime time(0);
		benchmark::DoNotOptimize(reader.Parse(in.times[i].c_str(), nullptr, &time));
		benchmark::DoNotOptimize(time);
		i = (i + 1) % kTexts;
	}
}
BENCHMARK(BM_CTimeString_ParseTime);

void BM_Peer_Strptime_ParseTime(benchmark::State& state)
{
	const Texts& in = Inputs();
	for (size_t i = 0; i < kTexts; ++i) {
		struct tm tm = {};
		const char* end = strptime(in.times[i].c_str(), "%H:%M:%S", &tm);
		if (end == nullptr || *end != '\0' || !SameTime(tm, in.timeValues[i])) {
			state.SkipWithError(("strptime misread " + in.times[i]).c_str());
			return;
		}
	}
	size_t i = 0;
	for (auto _ : state) {
		struct tm tm = {};
		benchmark::DoNotOptimize(strptime(in.times[i].c_str(), "%H:%M:%S", &tm));
		benchmark::DoNotOptimize(tm);
		i = (i + 1) % kTexts;
	}
}
BENCHMARK(BM_Peer_Strptime_ParseTime);

} // namespace
