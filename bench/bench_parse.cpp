// Reading a date and a time back from text, beside strptime reading the
// same text with the same meaning: "9.November.2024" as "%d.%B.%Y",
// "2024-11-09" as "%Y-%m-%d", and "9:05:07" and "09:05:07" as "%H:%M:%S".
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

struct Texts {
	std::vector<std::string> dates;
	std::vector<std::string> isoDates;
	std::vector<CDate> dateValues;
	std::vector<std::string> times;
	std::vector<std::string> isoTimes;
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
			const CTime time(int32(random() % 86400));
			t.timeValues.push_back(time);
			t.times.emplace_back(timeText.Format(time, nullptr).String());
			t.isoTimes.emplace_back(timeText.Format(time, "%isotime%").String());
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

using TextList = std::vector<std::string> Texts::*;
template <typename Value>
using ValueList = std::vector<Value> Texts::*;

// Reads each text of the list with the reader's Parse into a value made
// by blank(): the default template (null) is read directly, the ISO forms
// token by token.
template <typename Reader, typename Value, typename Blank>
void Read(benchmark::State& state, const char* format, TextList list, ValueList<Value> values,
          Blank blank)
{
	const Texts& in = Inputs();
	const std::vector<std::string>& texts = in.*list;
	Reader reader;
	for (size_t i = 0; i < kTexts; ++i) {
		Value value = blank();
		if (!reader.Parse(texts[i].c_str(), format, &value) || !(value == (in.*values)[i])) {
			state.SkipWithError(("misread " + texts[i]).c_str());
			return;
		}
	}
	size_t i = 0;
	for (auto _ : state) {
		Value value = blank();
		benchmark::DoNotOptimize(reader.Parse(texts[i].c_str(), format, &value));
		benchmark::DoNotOptimize(value);
		i = (i + 1) % kTexts;
	}
}

// The same texts through strptime, each result checked with same().
template <typename Value>
void Strptime(benchmark::State& state, const char* format, TextList list, ValueList<Value> values,
              bool (*same)(const struct tm&, const Value&))
{
	const Texts& in = Inputs();
	const std::vector<std::string>& texts = in.*list;
	for (size_t i = 0; i < kTexts; ++i) {
		struct tm tm = {};
		const char* end = strptime(texts[i].c_str(), format, &tm);
		if (end == nullptr || *end != '\0' || !same(tm, (in.*values)[i])) {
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

void ReadDates(benchmark::State& state, const char* format, TextList list)
{
	Read<CDateString>(state, format, list, &Texts::dateValues, [] { return CDate(1, 1, 2000); });
}

void StrptimeDates(benchmark::State& state, const char* format, TextList list)
{
	Strptime(state, format, list, &Texts::dateValues, SameDate);
}

void ReadTimes(benchmark::State& state, const char* format, TextList list)
{
	Read<CTimeString>(state, format, list, &Texts::timeValues, [] { return CTime(0); });
}

void StrptimeTimes(benchmark::State& state, const char* format, TextList list)
{
	Strptime(state, format, list, &Texts::timeValues, SameTime);
}

// ---- the date ----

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

// ---- the time ----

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

} // namespace
