// The value types beside the libraries a user would pick instead. Every
// benchmark walks the same pseudo-random inputs, built once outside the
// timed loops: dates spread over the years 1600..9999, times over a day.
//
// An operation with a peer is timed two ways. The plain rows give the
// throughput: each iteration works on its own input, so the processor may
// overlap them. The rows whose operation ends in Chain give the latency:
// each iteration's input depends on the result of the one before, through
// a Chain (below), which costs every row the same AND and ADD.
#include <CDate.h>
#include <CTime.h>

#include "BenchSupport.h"

#if DORVANE_BENCH_QT
#include <QDate>
#endif
#include <absl/time/civil_time.h>
#include <benchmark/benchmark.h>
#include <boost/date_time/gregorian/gregorian.hpp>
#include <date/date.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>
#include <vector>

namespace {

namespace chr = std::chrono;

constexpr int32 kJulian1970 = 2440588;

struct DateInput {
	int32 julian;    // Julian day number
	int32 since1970; // the same day counted from 1 January 1970
	int32 since1600; // and from 1 January 1600
	int32 year, month, day, dayOfYear, weekday;
	CDate date;
};

struct TimeInput {
	int32 a, b;    // second counts within a day
	int32 factor;  // 1..1000
	int32 divisor; // 1..1000
	int32 step;    // -43200..43199: a sum of many is a random walk near 0
	CTime ta, tb;  // CTime(a), CTime(b)
	CTime tstep;   // CTime(step)
};

const std::vector<DateInput>& Dates()
{
	static const std::vector<DateInput> inputs =
	    BuildInputs<DateInput>(1600, [](std::mt19937& rng, std::vector<DateInput>& v) {
		    DateInput d{};
		    d.julian = DaysOf1600To9999()(rng);
		    d.since1970 = d.julian - kJulian1970;
		    d.since1600 = d.julian - CDate::julian_1600;
		    GregorianDate(d.julian, &d.year, &d.month, &d.day);
		    d.dayOfYear = DaynumberOfYear(d.year, d.month, d.day);
		    d.weekday = (d.julian + 1) % 7;
		    d.date = CDate(d.day, d.month, d.year);
		    v.push_back(d);
	    });
	return inputs;
}

const std::vector<TimeInput>& Times()
{
	static const std::vector<TimeInput> inputs =
	    BuildInputs<TimeInput>(86400, [](std::mt19937& rng, std::vector<TimeInput>& v) {
		    std::uniform_int_distribution<int32> second = SecondsOfADay(), small(1, 1000);
		    TimeInput t{second(rng), second(rng), small(rng), small(rng), 0, 0, 0, 0};
		    t.step = second(rng) - 43200;
		    t.ta = CTime(t.a);
		    t.tb = CTime(t.b);
		    t.tstep = CTime(t.step);
		    v.push_back(t);
	    });
	return inputs;
}

// The peers agree with the library on the inputs, or the figures would
// compare different work.
void CheckPeers()
{
	for (const DateInput& d : Dates()) {
		const chr::year_month_day ymd{chr::sys_days{chr::days{d.since1970}}};
		const auto boost = boost::gregorian::gregorian_calendar::from_day_number(d.julian);
		const absl::CivilDay civil = absl::CivilDay(1970, 1, 1) + d.since1970;
		const bool ok = int(ymd.year()) == d.year && unsigned(ymd.month()) == unsigned(d.month) &&
		                unsigned(ymd.day()) == unsigned(d.day) && boost.year == d.year &&
		                boost.month == d.month && boost.day == d.day && civil.year() == d.year &&
		                civil.month() == d.month && civil.day() == d.day &&
		                int(chr::weekday{ymd}.c_encoding()) == d.weekday;
		if (!ok) {
			std::fprintf(stderr, "peers disagree on day %d\n", d.julian);
			std::exit(1);
		}
	}
}

// Every date leaves the timed loop as its year, month and day, whatever
// its layout, so a packed four-byte type and a twelve-byte one pay the same
// to hand over their result.
template <typename Y, typename M, typename D>
inline void ConsumeFields(Y year, M month, D day)
{
	benchmark::DoNotOptimize(year);
	benchmark::DoNotOptimize(month);
	benchmark::DoNotOptimize(day);
}
inline void Consume(const CDate& d)
{
	ConsumeFields(d.Year(), d.Month(), d.Day());
}
inline void Consume(const chr::year_month_day& d)
{
	ConsumeFields(int(d.year()), unsigned(d.month()), unsigned(d.day()));
}
inline void Consume(const date::year_month_day& d)
{
	ConsumeFields(int(d.year()), unsigned(d.month()), unsigned(d.day()));
}
inline void Consume(const boost::gregorian::gregorian_calendar::ymd_type& d)
{
	ConsumeFields(int(d.year), int(d.month), int(d.day));
}
inline void Consume(const absl::CivilDay& d)
{
	ConsumeFields(d.year(), d.month(), d.day());
}
inline void Consume(const struct tm& d)
{
	ConsumeFields(d.tm_year, d.tm_mon, d.tm_mday);
}
// A time leaves as its four fields, and the peer's time of day as its
// three.
inline void Consume(const CTime& t)
{
	ConsumeFields(t.Day(), t.Hour(), t.Minute());
	benchmark::DoNotOptimize(t.Second());
}
inline void Consume(const chr::hh_mm_ss<chr::seconds>& t)
{
	ConsumeFields(t.hours().count(), t.minutes().count(), t.seconds().count());
}

// A second count leaves as the four fields a CTime shows (the day by floor
// division), the way a program that keeps a plain count must split it
// before anyone can read the hour of the result.
inline void ConsumeSplit(int64 s)
{
	int64 day = s / 86400, rest = s % 86400;
	if (rest < 0) {
		rest += 86400;
		--day;
	}
	benchmark::DoNotOptimize(day);
	benchmark::DoNotOptimize(rest / 3600);
	benchmark::DoNotOptimize(rest / 60 % 60);
	benchmark::DoNotOptimize(rest % 60);
}

// A value read after a DoNotOptimize is a local the loop may write, as in
// a program: GCC keeps a const object with a constructor in memory across
// the barrier, which would time a store and its reload.

// A zero the compiler cannot see through. Adding Chained(result) to the
// next input makes that input wait for the result, at the cost of one AND
// and one ADD.
class Chain {
public:
	Chain() { benchmark::DoNotOptimize(zero); }
	int32 operator()(int32 result) const { return result & zero; }

private:
	int32 zero = 0;
};

// The whole result of each kind, folded into one number for the chain.
inline int32 Fold(const CDate& d)
{
	return d.Year() + d.Month() + d.Day();
}
inline int32 Fold(const chr::year_month_day& d)
{
	return int(d.year()) + int(unsigned(d.month())) + int(unsigned(d.day()));
}
inline int32 Fold(const date::year_month_day& d)
{
	return int(d.year()) + int(unsigned(d.month())) + int(unsigned(d.day()));
}
inline int32 Fold(const CTime& t)
{
	return t.Day() + t.Hour() + t.Minute() + t.Second();
}
inline int32 Fold(const chr::hh_mm_ss<chr::seconds>& t)
{
	return static_cast<int32>(t.hours().count() + t.minutes().count() + t.seconds().count());
}

// --- Day count to date ---------------------------------------------------------

void BM_CDate_FromDays(benchmark::State& state)
{
	const auto& in = Dates();
	size_t i = 0;
	for (auto _ : state) {
		CDate d(in[i++ & kMask].since1600);
		Consume(d);
	}
}
BENCHMARK(BM_CDate_FromDays);

void BM_GregorianDate_FromDays(benchmark::State& state)
{
	const auto& in = Dates();
	size_t i = 0;
	for (auto _ : state) {
		int32 y, m, d;
		GregorianDate(in[i++ & kMask].julian, &y, &m, &d);
		benchmark::DoNotOptimize(y);
		benchmark::DoNotOptimize(m);
		benchmark::DoNotOptimize(d);
	}
}
BENCHMARK(BM_GregorianDate_FromDays);

void BM_Peer_Chrono_FromDays(benchmark::State& state)
{
	const auto& in = Dates();
	size_t i = 0;
	for (auto _ : state) {
		chr::year_month_day ymd{chr::sys_days{chr::days{in[i++ & kMask].since1970}}};
		Consume(ymd);
	}
}
BENCHMARK(BM_Peer_Chrono_FromDays);

void BM_Peer_Hinnant_FromDays(benchmark::State& state)
{
	const auto& in = Dates();
	size_t i = 0;
	for (auto _ : state) {
		date::year_month_day ymd{date::sys_days{date::days{in[i++ & kMask].since1970}}};
		Consume(ymd);
	}
}
BENCHMARK(BM_Peer_Hinnant_FromDays);

void BM_Peer_Boost_FromDays(benchmark::State& state)
{
	const auto& in = Dates();
	size_t i = 0;
	for (auto _ : state) {
		auto ymd = boost::gregorian::gregorian_calendar::from_day_number(in[i++ & kMask].julian);
		Consume(ymd);
	}
}
BENCHMARK(BM_Peer_Boost_FromDays);

void BM_Peer_Abseil_FromDays(benchmark::State& state)
{
	const auto& in = Dates();
	const absl::CivilDay epoch(1970, 1, 1);
	size_t i = 0;
	for (auto _ : state) {
		absl::CivilDay day = epoch + in[i++ & kMask].since1970;
		Consume(day);
	}
}
BENCHMARK(BM_Peer_Abseil_FromDays);

void BM_Peer_Glibc_FromDays(benchmark::State& state)
{
	const auto& in = Dates();
	size_t i = 0;
	for (auto _ : state) {
		const time_t t = time_t(in[i++ & kMask].since1970) * 86400;
		struct tm tm;
		gmtime_r(&t, &tm);
		Consume(tm);
	}
}
BENCHMARK(BM_Peer_Glibc_FromDays);

// --- Date to day count ---------------------------------------------------------

void BM_JulianDate_ToDays(benchmark::State& state)
{
	const auto& in = Dates();
	size_t i = 0;
	for (auto _ : state) {
		const DateInput& d = in[i++ & kMask];
		benchmark::DoNotOptimize(JulianDate(d.year, d.month, d.day));
	}
}
BENCHMARK(BM_JulianDate_ToDays);

void BM_CDateJulian_ToDays(benchmark::State& state)
{
	const auto& in = Dates();
	size_t i = 0;
	for (auto _ : state)
		benchmark::DoNotOptimize(in[i++ & kMask].date.Julian());
}
BENCHMARK(BM_CDateJulian_ToDays);

void BM_CDateSince1600_ToDays(benchmark::State& state)
{
	const auto& in = Dates();
	size_t i = 0;
	for (auto _ : state)
		benchmark::DoNotOptimize(in[i++ & kMask].date.Since1600());
}
BENCHMARK(BM_CDateSince1600_ToDays);

void BM_Peer_Chrono_ToDays(benchmark::State& state)
{
	const auto& in = Dates();
	size_t i = 0;
	for (auto _ : state) {
		const DateInput& d = in[i++ & kMask];
		const chr::year_month_day ymd{chr::year{d.year}, chr::month(d.month), chr::day(d.day)};
		benchmark::DoNotOptimize(chr::sys_days{ymd}.time_since_epoch().count());
	}
}
BENCHMARK(BM_Peer_Chrono_ToDays);

void BM_Peer_Hinnant_ToDays(benchmark::State& state)
{
	const auto& in = Dates();
	size_t i = 0;
	for (auto _ : state) {
		const DateInput& d = in[i++ & kMask];
		const date::year_month_day ymd{date::year{d.year}, date::month(d.month), date::day(d.day)};
		benchmark::DoNotOptimize(date::sys_days{ymd}.time_since_epoch().count());
	}
}
BENCHMARK(BM_Peer_Hinnant_ToDays);

void BM_Peer_Boost_ToDays(benchmark::State& state)
{
	const auto& in = Dates();
	size_t i = 0;
	for (auto _ : state) {
		const DateInput& d = in[i++ & kMask];
		using Calendar = boost::gregorian::gregorian_calendar;
		const Calendar::ymd_type ymd(static_cast<unsigned short>(d.year),
		                             static_cast<unsigned short>(d.month),
		                             static_cast<unsigned short>(d.day));
		benchmark::DoNotOptimize(Calendar::day_number(ymd));
	}
}
BENCHMARK(BM_Peer_Boost_ToDays);

void BM_Peer_Abseil_ToDays(benchmark::State& state)
{
	const auto& in = Dates();
	const absl::CivilDay epoch(1970, 1, 1);
	size_t i = 0;
	for (auto _ : state) {
		const DateInput& d = in[i++ & kMask];
		benchmark::DoNotOptimize(absl::CivilDay(d.year, d.month, d.day) - epoch);
	}
}
BENCHMARK(BM_Peer_Abseil_ToDays);

void BM_Peer_Glibc_ToDays(benchmark::State& state)
{
	const auto& in = Dates();
	size_t i = 0;
	for (auto _ : state) {
		const DateInput& d = in[i++ & kMask];
		struct tm tm {};
		tm.tm_year = d.year - 1900;
		tm.tm_mon = d.month - 1;
		tm.tm_mday = d.day;
		benchmark::DoNotOptimize(timegm(&tm));
	}
}
BENCHMARK(BM_Peer_Glibc_ToDays);

// The latency: each date is the input plus Chain(the day number before).
void BM_JulianDate_ToDaysChain(benchmark::State& state)
{
	const auto& in = Dates();
	const Chain chain;
	size_t i = 0;
	int32 jd = 0;
	for (auto _ : state) {
		const DateInput& d = in[i++ & kMask];
		const int32 z = chain(jd);
		jd = JulianDate(d.year + z, d.month + z, d.day + z);
		benchmark::DoNotOptimize(jd);
	}
}
BENCHMARK(BM_JulianDate_ToDaysChain);

void BM_CDateJulian_ToDaysChain(benchmark::State& state)
{
	const auto& in = Dates();
	const Chain chain;
	size_t i = 0;
	int32 jd = 0;
	for (auto _ : state) {
		const DateInput& d = in[i++ & kMask];
		const int32 z = chain(jd);
		jd = CDate(d.day + z, d.month + z, d.year + z).Julian();
		benchmark::DoNotOptimize(jd);
	}
}
BENCHMARK(BM_CDateJulian_ToDaysChain);

void BM_Peer_Chrono_ToDaysChain(benchmark::State& state)
{
	const auto& in = Dates();
	const Chain chain;
	size_t i = 0;
	int32 jd = 0;
	for (auto _ : state) {
		const DateInput& d = in[i++ & kMask];
		const int32 z = chain(jd);
		const chr::year_month_day ymd{chr::year{d.year + z}, chr::month(unsigned(d.month + z)),
		                              chr::day(unsigned(d.day + z))};
		jd = chr::sys_days{ymd}.time_since_epoch().count();
		benchmark::DoNotOptimize(jd);
	}
}
BENCHMARK(BM_Peer_Chrono_ToDaysChain);

// --- Weekday, day of year ------------------------------------------------------

void BM_CDate_Weekday(benchmark::State& state)
{
	const auto& in = Dates();
	size_t i = 0;
	for (auto _ : state)
		benchmark::DoNotOptimize(in[i++ & kMask].date.Weekday());
}
BENCHMARK(BM_CDate_Weekday);

void BM_WeekDayInYear_Weekday(benchmark::State& state)
{
	const auto& in = Dates();
	size_t i = 0;
	for (auto _ : state) {
		const DateInput& d = in[i++ & kMask];
		benchmark::DoNotOptimize(WeekDayInYear(d.year, d.dayOfYear));
	}
}
BENCHMARK(BM_WeekDayInYear_Weekday);

void BM_Peer_Chrono_Weekday(benchmark::State& state)
{
	const auto& in = Dates();
	size_t i = 0;
	for (auto _ : state) {
		const DateInput& d = in[i++ & kMask];
		const chr::year_month_day ymd{chr::year{d.year}, chr::month(d.month), chr::day(d.day)};
		benchmark::DoNotOptimize(chr::weekday{chr::sys_days{ymd}}.c_encoding());
	}
}
BENCHMARK(BM_Peer_Chrono_Weekday);

void BM_Peer_Hinnant_Weekday(benchmark::State& state)
{
	const auto& in = Dates();
	size_t i = 0;
	for (auto _ : state) {
		const DateInput& d = in[i++ & kMask];
		const date::year_month_day ymd{date::year{d.year}, date::month(d.month), date::day(d.day)};
		benchmark::DoNotOptimize(date::weekday{date::sys_days{ymd}}.c_encoding());
	}
}
BENCHMARK(BM_Peer_Hinnant_Weekday);

void BM_Peer_Abseil_Weekday(benchmark::State& state)
{
	const auto& in = Dates();
	size_t i = 0;
	for (auto _ : state) {
		const DateInput& d = in[i++ & kMask];
		benchmark::DoNotOptimize(absl::GetWeekday(absl::CivilDay(d.year, d.month, d.day)));
	}
}
BENCHMARK(BM_Peer_Abseil_Weekday);

#if DORVANE_BENCH_QT
// Qt keeps the day number in the date, so its weekday is one remainder
// away: the row a date that stores its fields is measured against.
void BM_Peer_Qt_Weekday(benchmark::State& state)
{
	static const std::vector<QDate> dates = [] {
		std::vector<QDate> v;
		for (const DateInput& d : Dates())
			v.emplace_back(d.year, d.month, d.day);
		return v;
	}();
	size_t i = 0;
	for (auto _ : state)
		benchmark::DoNotOptimize(dates[i++ & kMask].dayOfWeek());
}
BENCHMARK(BM_Peer_Qt_Weekday);
#endif

void BM_CDateDayNumber_DayOfYear(benchmark::State& state)
{
	const auto& in = Dates();
	size_t i = 0;
	for (auto _ : state)
		benchmark::DoNotOptimize(in[i++ & kMask].date.DayNumber());
}
BENCHMARK(BM_CDateDayNumber_DayOfYear);

void BM_Peer_Chrono_DayOfYear(benchmark::State& state)
{
	const auto& in = Dates();
	size_t i = 0;
	for (auto _ : state) {
		const DateInput& d = in[i++ & kMask];
		const chr::year y{d.year};
		const chr::sys_days day{chr::year_month_day{y, chr::month(d.month), chr::day(d.day)}};
		benchmark::DoNotOptimize((day - chr::sys_days{y / chr::January / 1}).count() + 1);
	}
}
BENCHMARK(BM_Peer_Chrono_DayOfYear);

void BM_Peer_Abseil_DayOfYear(benchmark::State& state)
{
	const auto& in = Dates();
	size_t i = 0;
	for (auto _ : state) {
		const DateInput& d = in[i++ & kMask];
		benchmark::DoNotOptimize(absl::GetYearDay(absl::CivilDay(d.year, d.month, d.day)));
	}
}
BENCHMARK(BM_Peer_Abseil_DayOfYear);

void BM_MonthInYearDayInYear_MonthDayFromDayOfYear(benchmark::State& state)
{
	const auto& in = Dates();
	size_t i = 0;
	for (auto _ : state) {
		const DateInput& d = in[i++ & kMask];
		benchmark::DoNotOptimize(MonthInYear(d.year, d.dayOfYear));
		benchmark::DoNotOptimize(DayInYear(d.year, d.dayOfYear));
	}
}
BENCHMARK(BM_MonthInYearDayInYear_MonthDayFromDayOfYear);

void BM_Peer_Chrono_MonthDayFromDayOfYear(benchmark::State& state)
{
	const auto& in = Dates();
	size_t i = 0;
	for (auto _ : state) {
		const DateInput& d = in[i++ & kMask];
		const chr::sys_days first{chr::year{d.year} / chr::January / 1};
		const chr::year_month_day ymd{first + chr::days{d.dayOfYear - 1}};
		Consume(ymd);
	}
}
BENCHMARK(BM_Peer_Chrono_MonthDayFromDayOfYear);

// --- Easter, months, weekdays ------------------------------------------------

void BM_EasterSunday_Easter(benchmark::State& state)
{
	const auto& in = Dates();
	size_t i = 0;
	for (auto _ : state)
		benchmark::DoNotOptimize(EasterSunday(in[i++ & kMask].year));
}
BENCHMARK(BM_EasterSunday_Easter);

void BM_CDate_Easter(benchmark::State& state)
{
	const auto& in = Dates();
	size_t i = 0;
	for (auto _ : state) {
		CDate d = in[i++ & kMask].date;
		d.Easter();
		Consume(d);
	}
}
BENCHMARK(BM_CDate_Easter);

// No peer library has a computus; a hand-written anonymous Gregorian
// algorithm stands in, giving the month and day.
void BM_Peer_Handwritten_Easter(benchmark::State& state)
{
	const auto& in = Dates();
	size_t i = 0;
	for (auto _ : state) {
		const int y = in[i++ & kMask].year;
		const int a = y % 19, b = y / 100, c = y % 100, d = b / 4, e = b % 4;
		const int f = (b + 8) / 25, g = (b - f + 1) / 3;
		const int h = (19 * a + b - d - g + 15) % 30;
		const int l = (32 + 2 * e + 2 * (c / 4) - h - c % 4) % 7;
		const int m = (a + 11 * h + 22 * l) / 451;
		benchmark::DoNotOptimize((h + l - 7 * m + 114) / 31);
		benchmark::DoNotOptimize((h + l - 7 * m + 114) % 31 + 1);
	}
}
BENCHMARK(BM_Peer_Handwritten_Easter);

void BM_CDate_AddMonths(benchmark::State& state)
{
	const auto& in = Dates();
	size_t i = 0;
	for (auto _ : state) {
		const DateInput& input = in[i++ & kMask];
		CDate d = input.date;
		d.AddMonths(input.weekday * 5 - 15, 0); // -15..15 months
		Consume(d);
	}
}
BENCHMARK(BM_CDate_AddMonths);

// Month steps with the day clamped to the month's end, as AddMonths(n, 0).
void BM_Peer_Chrono_AddMonths(benchmark::State& state)
{
	const auto& in = Dates();
	size_t i = 0;
	for (auto _ : state) {
		const DateInput& input = in[i++ & kMask];
		chr::year_month_day ymd{chr::year{input.year}, chr::month(input.month),
		                        chr::day(input.day)};
		ymd += chr::months{input.weekday * 5 - 15};
		if (!ymd.ok())
			ymd = chr::year_month_day_last{ymd.year(), chr::month_day_last{ymd.month()}};
		Consume(ymd);
	}
}
BENCHMARK(BM_Peer_Chrono_AddMonths);

void BM_Peer_Hinnant_AddMonths(benchmark::State& state)
{
	const auto& in = Dates();
	size_t i = 0;
	for (auto _ : state) {
		const DateInput& input = in[i++ & kMask];
		date::year_month_day ymd{date::year{input.year}, date::month(input.month),
		                         date::day(input.day)};
		ymd += date::months{input.weekday * 5 - 15};
		if (!ymd.ok())
			ymd = date::year_month_day_last{ymd.year(), date::month_day_last{ymd.month()}};
		Consume(ymd);
	}
}
BENCHMARK(BM_Peer_Hinnant_AddMonths);

void BM_CDate_AddMonthsChain(benchmark::State& state)
{
	const auto& in = Dates();
	const Chain chain;
	size_t i = 0;
	int32 last = 0;
	for (auto _ : state) {
		const DateInput& input = in[i++ & kMask];
		const int32 z = chain(last);
		CDate d(input.day + z, input.month + z, input.year + z);
		d.AddMonths(input.weekday * 5 - 15, 0);
		Consume(d);
		last = Fold(d);
	}
}
BENCHMARK(BM_CDate_AddMonthsChain);

void BM_Peer_Chrono_AddMonthsChain(benchmark::State& state)
{
	const auto& in = Dates();
	const Chain chain;
	size_t i = 0;
	int32 last = 0;
	for (auto _ : state) {
		const DateInput& input = in[i++ & kMask];
		const int32 z = chain(last);
		chr::year_month_day ymd{chr::year{input.year + z}, chr::month(unsigned(input.month + z)),
		                        chr::day(unsigned(input.day + z))};
		ymd += chr::months{input.weekday * 5 - 15};
		if (!ymd.ok())
			ymd = chr::year_month_day_last{ymd.year(), chr::month_day_last{ymd.month()}};
		Consume(ymd);
		last = Fold(ymd);
	}
}
BENCHMARK(BM_Peer_Chrono_AddMonthsChain);

void BM_Peer_Hinnant_AddMonthsChain(benchmark::State& state)
{
	const auto& in = Dates();
	const Chain chain;
	size_t i = 0;
	int32 last = 0;
	for (auto _ : state) {
		const DateInput& input = in[i++ & kMask];
		const int32 z = chain(last);
		date::year_month_day ymd{date::year{input.year + z}, date::month(unsigned(input.month + z)),
		                         date::day(unsigned(input.day + z))};
		ymd += date::months{input.weekday * 5 - 15};
		if (!ymd.ok())
			ymd = date::year_month_day_last{ymd.year(), date::month_day_last{ymd.month()}};
		Consume(ymd);
		last = Fold(ymd);
	}
}
BENCHMARK(BM_Peer_Hinnant_AddMonthsChain);

// A date moved by a number of days, its fields read back: -2000..2000 days.
void BM_CDate_AddDays(benchmark::State& state)
{
	const auto& in = Dates();
	size_t i = 0;
	for (auto _ : state) {
		const DateInput& input = in[i++ & kMask];
		Consume(input.date + (input.dayOfYear * 11 - 2000));
	}
}
BENCHMARK(BM_CDate_AddDays);

void BM_Peer_Chrono_AddDays(benchmark::State& state)
{
	const auto& in = Dates();
	size_t i = 0;
	for (auto _ : state) {
		const DateInput& input = in[i++ & kMask];
		const chr::sys_days day{chr::year_month_day{chr::year{input.year}, chr::month(input.month),
		                                            chr::day(input.day)}};
		Consume(chr::year_month_day{day + chr::days{input.dayOfYear * 11 - 2000}});
	}
}
BENCHMARK(BM_Peer_Chrono_AddDays);

void BM_Peer_Hinnant_AddDays(benchmark::State& state)
{
	const auto& in = Dates();
	size_t i = 0;
	for (auto _ : state) {
		const DateInput& input = in[i++ & kMask];
		const date::sys_days day{date::year_month_day{
		    date::year{input.year}, date::month(input.month), date::day(input.day)}};
		Consume(date::year_month_day{day + date::days{input.dayOfYear * 11 - 2000}});
	}
}
BENCHMARK(BM_Peer_Hinnant_AddDays);

#if DORVANE_BENCH_QT
void BM_Peer_Qt_AddDays(benchmark::State& state)
{
	static const std::vector<QDate> dates = [] {
		std::vector<QDate> v;
		for (const DateInput& d : Dates())
			v.emplace_back(d.year, d.month, d.day);
		return v;
	}();
	const auto& in = Dates();
	size_t i = 0;
	for (auto _ : state) {
		const size_t k = i++ & kMask;
		const QDate d = dates[k].addDays(in[k].dayOfYear * 11 - 2000);
		int y, m, dd;
		d.getDate(&y, &m, &dd);
		ConsumeFields(y, m, dd);
	}
}
BENCHMARK(BM_Peer_Qt_AddDays);
#endif

void BM_CDate_NextWeekday(benchmark::State& state)
{
	const auto& in = Dates();
	size_t i = 0;
	for (auto _ : state) {
		const DateInput& input = in[i & kMask];
		CDate d = input.date;
		d.NextWeekday(static_cast<int16>(i++ % 7), 1);
		Consume(d);
	}
}
BENCHMARK(BM_CDate_NextWeekday);

// The next such weekday or the day itself, back to year, month and day.
void BM_Peer_Chrono_NextWeekday(benchmark::State& state)
{
	const auto& in = Dates();
	size_t i = 0;
	for (auto _ : state) {
		const DateInput& input = in[i & kMask];
		const chr::sys_days day{chr::year_month_day{chr::year{input.year}, chr::month(input.month),
		                                            chr::day(input.day)}};
		const chr::weekday wanted{static_cast<unsigned>(i++ % 7)};
		chr::year_month_day next{day + (wanted - chr::weekday{day})};
		Consume(next);
	}
}
BENCHMARK(BM_Peer_Chrono_NextWeekday);

void BM_CDate_NextWeekdayChain(benchmark::State& state)
{
	const auto& in = Dates();
	const Chain chain;
	size_t i = 0;
	int32 last = 0;
	for (auto _ : state) {
		const DateInput& input = in[i & kMask];
		const int32 z = chain(last);
		CDate d(input.day + z, input.month + z, input.year + z);
		d.NextWeekday(static_cast<int16>(i++ % 7), 1);
		Consume(d);
		last = Fold(d);
	}
}
BENCHMARK(BM_CDate_NextWeekdayChain);

void BM_Peer_Chrono_NextWeekdayChain(benchmark::State& state)
{
	const auto& in = Dates();
	const Chain chain;
	size_t i = 0;
	int32 last = 0;
	for (auto _ : state) {
		const DateInput& input = in[i & kMask];
		const int32 z = chain(last);
		const chr::sys_days day{chr::year_month_day{chr::year{input.year + z},
		                                            chr::month(unsigned(input.month + z)),
		                                            chr::day(unsigned(input.day + z))}};
		const chr::weekday wanted{static_cast<unsigned>(i++ % 7)};
		chr::year_month_day next{day + (wanted - chr::weekday{day})};
		Consume(next);
		last = Fold(next);
	}
}
BENCHMARK(BM_Peer_Chrono_NextWeekdayChain);

// --- CTime -----------------------------------------------------------------------

void BM_CTime_FromSeconds(benchmark::State& state)
{
	const auto& in = Times();
	size_t i = 0;
	for (auto _ : state) {
		CTime t(in[i++ & kMask].a);
		Consume(t);
	}
}
BENCHMARK(BM_CTime_FromSeconds);

void BM_Peer_Chrono_FromSeconds(benchmark::State& state)
{
	const auto& in = Times();
	size_t i = 0;
	for (auto _ : state) {
		chr::hh_mm_ss<chr::seconds> t{chr::seconds{in[i++ & kMask].a}};
		Consume(t);
	}
}
BENCHMARK(BM_Peer_Chrono_FromSeconds);

// A second count split into day, hour, minute and second by hand.
void BM_Peer_Int64_FromSeconds(benchmark::State& state)
{
	const auto& in = Times();
	size_t i = 0;
	for (auto _ : state) {
		ConsumeSplit(in[i++ & kMask].a);
	}
}
BENCHMARK(BM_Peer_Int64_FromSeconds);

void BM_CTime_FromSecondsChain(benchmark::State& state)
{
	const auto& in = Times();
	const Chain chain;
	size_t i = 0;
	int32 last = 0;
	for (auto _ : state) {
		CTime t(in[i++ & kMask].a + chain(last));
		Consume(t);
		last = Fold(t);
	}
}
BENCHMARK(BM_CTime_FromSecondsChain);

void BM_Peer_Chrono_FromSecondsChain(benchmark::State& state)
{
	const auto& in = Times();
	const Chain chain;
	size_t i = 0;
	int32 last = 0;
	for (auto _ : state) {
		chr::hh_mm_ss<chr::seconds> t{chr::seconds{in[i++ & kMask].a + chain(last)}};
		Consume(t);
		last = Fold(t);
	}
}
BENCHMARK(BM_Peer_Chrono_FromSecondsChain);

// The floor under every CTime operation: a time read from the inputs and
// handed over as its four fields, with no arithmetic at all.
void BM_CTime_Copy(benchmark::State& state)
{
	const auto& in = Times();
	size_t i = 0;
	for (auto _ : state) {
		const CTime t = in[i++ & kMask].ta;
		Consume(t);
	}
}
BENCHMARK(BM_CTime_Copy);

void BM_CTime_Add(benchmark::State& state)
{
	const auto& in = Times();
	size_t i = 0;
	for (auto _ : state) {
		const TimeInput& input = in[i++ & kMask];
		CTime t = input.ta;
		t += input.tb;
		Consume(t);
	}
}
BENCHMARK(BM_CTime_Add);

void BM_Peer_Int64_Add(benchmark::State& state)
{
	const auto& in = Times();
	size_t i = 0;
	for (auto _ : state) {
		const TimeInput& input = in[i++ & kMask];
		int64 t = input.a;
		t += input.b;
		benchmark::DoNotOptimize(t);
	}
}
BENCHMARK(BM_Peer_Int64_Add);

// The same with the result split into the fields a reader needs.
void BM_Peer_Int64Split_Add(benchmark::State& state)
{
	const auto& in = Times();
	size_t i = 0;
	for (auto _ : state) {
		const TimeInput& input = in[i++ & kMask];
		int64 t = input.a;
		t += input.b;
		ConsumeSplit(t);
	}
}
BENCHMARK(BM_Peer_Int64Split_Add);

// A time plus one made in the loop from a second count.
void BM_CTime_AddFromSeconds(benchmark::State& state)
{
	const auto& in = Times();
	size_t i = 0;
	for (auto _ : state) {
		const TimeInput& input = in[i++ & kMask];
		CTime t = input.ta;
		t += CTime(input.b);
		Consume(t);
	}
}
BENCHMARK(BM_CTime_AddFromSeconds);

// A plain count of seconds has nothing to make: its sum is the one above.
BENCHMARK(BM_Peer_Int64Split_Add)->Name("BM_Peer_Int64Split_AddFromSeconds");

// The latency of a running sum: t += step, read after every step. The steps
// lie on both sides of 0, so the sum stays far from the day bound.
void BM_CTime_AddChain(benchmark::State& state)
{
	const auto& in = Times();
	size_t i = 0;
	CTime t(0);
	for (auto _ : state) {
		t += in[i++ & kMask].tstep;
		Consume(t);
	}
}
BENCHMARK(BM_CTime_AddChain);

void BM_Peer_Int64Split_AddChain(benchmark::State& state)
{
	const auto& in = Times();
	size_t i = 0;
	int64 t = 0;
	for (auto _ : state) {
		t += in[i++ & kMask].step;
		ConsumeSplit(t);
	}
}
BENCHMARK(BM_Peer_Int64Split_AddChain);

// The same with each step made into a CTime in the loop.
void BM_CTime_AddFromSecondsChain(benchmark::State& state)
{
	const auto& in = Times();
	size_t i = 0;
	CTime t(0);
	for (auto _ : state) {
		t += CTime(in[i++ & kMask].step);
		Consume(t);
	}
}
BENCHMARK(BM_CTime_AddFromSecondsChain);

// A plain count of seconds has nothing to make: its chain is the one above.
BENCHMARK(BM_Peer_Int64Split_AddChain)->Name("BM_Peer_Int64Split_AddFromSecondsChain");

void BM_CTime_Subtract(benchmark::State& state)
{
	const auto& in = Times();
	size_t i = 0;
	for (auto _ : state) {
		const TimeInput& input = in[i++ & kMask];
		CTime t = input.ta;
		t -= input.tb;
		Consume(t);
	}
}
BENCHMARK(BM_CTime_Subtract);

void BM_Peer_Int64_Subtract(benchmark::State& state)
{
	const auto& in = Times();
	size_t i = 0;
	for (auto _ : state) {
		const TimeInput& input = in[i++ & kMask];
		int64 t = input.a;
		t -= input.b;
		benchmark::DoNotOptimize(t);
	}
}
BENCHMARK(BM_Peer_Int64_Subtract);

// The same with the result split into the fields a reader needs.
void BM_Peer_Int64Split_Subtract(benchmark::State& state)
{
	const auto& in = Times();
	size_t i = 0;
	for (auto _ : state) {
		const TimeInput& input = in[i++ & kMask];
		int64 t = input.a;
		t -= input.b;
		ConsumeSplit(t);
	}
}
BENCHMARK(BM_Peer_Int64Split_Subtract);

void BM_CTime_Multiply(benchmark::State& state)
{
	const auto& in = Times();
	size_t i = 0;
	for (auto _ : state) {
		const TimeInput& input = in[i++ & kMask];
		CTime t = input.ta;
		t *= input.factor;
		Consume(t);
	}
}
BENCHMARK(BM_CTime_Multiply);

void BM_Peer_Int64_Multiply(benchmark::State& state)
{
	const auto& in = Times();
	size_t i = 0;
	for (auto _ : state) {
		const TimeInput& input = in[i++ & kMask];
		int64 t = input.a;
		t *= input.factor;
		benchmark::DoNotOptimize(t);
	}
}
BENCHMARK(BM_Peer_Int64_Multiply);

// The same with the result split into the fields a reader needs.
void BM_Peer_Int64Split_Multiply(benchmark::State& state)
{
	const auto& in = Times();
	size_t i = 0;
	for (auto _ : state) {
		const TimeInput& input = in[i++ & kMask];
		int64 t = input.a;
		t *= input.factor;
		ConsumeSplit(t);
	}
}
BENCHMARK(BM_Peer_Int64Split_Multiply);

void BM_CTime_Divide(benchmark::State& state)
{
	const auto& in = Times();
	size_t i = 0;
	for (auto _ : state) {
		const TimeInput& input = in[i++ & kMask];
		CTime t = input.ta;
		t /= input.divisor;
		Consume(t);
	}
}
BENCHMARK(BM_CTime_Divide);

void BM_Peer_Int64_Divide(benchmark::State& state)
{
	const auto& in = Times();
	size_t i = 0;
	for (auto _ : state) {
		const TimeInput& input = in[i++ & kMask];
		int64 t = input.a;
		t /= input.divisor;
		benchmark::DoNotOptimize(t);
	}
}
BENCHMARK(BM_Peer_Int64_Divide);

// The same with the result split into the fields a reader needs.
void BM_Peer_Int64Split_Divide(benchmark::State& state)
{
	const auto& in = Times();
	size_t i = 0;
	for (auto _ : state) {
		const TimeInput& input = in[i++ & kMask];
		int64 t = input.a;
		t /= input.divisor;
		ConsumeSplit(t);
	}
}
BENCHMARK(BM_Peer_Int64Split_Divide);

void BM_CTime_Compare(benchmark::State& state)
{
	const auto& in = Times();
	size_t i = 0;
	for (auto _ : state) {
		const TimeInput& input = in[i++ & kMask];
		benchmark::DoNotOptimize(input.ta < input.tb);
	}
}
BENCHMARK(BM_CTime_Compare);

void BM_Peer_Chrono_Compare(benchmark::State& state)
{
	const auto& in = Times();
	size_t i = 0;
	for (auto _ : state) {
		const TimeInput& input = in[i++ & kMask];
		benchmark::DoNotOptimize(chr::seconds{input.a} < chr::seconds{input.b});
	}
}
BENCHMARK(BM_Peer_Chrono_Compare);

void BM_Peer_Int64_Compare(benchmark::State& state)
{
	const auto& in = Times();
	size_t i = 0;
	for (auto _ : state) {
		const TimeInput& input = in[i++ & kMask];
		benchmark::DoNotOptimize(int64(input.a) < int64(input.b));
	}
}
BENCHMARK(BM_Peer_Int64_Compare);

[[maybe_unused]] const int checked = (CheckPeers(), 0);

} // namespace
