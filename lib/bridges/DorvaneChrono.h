// DorvaneChrono.h - CDate, CTime and CInstant to and from std::chrono.
//
// Include this header only where std::chrono is wanted; nothing else in
// the library includes it. The spans (CTime and std::chrono::seconds) need
// C++17; the dates need std::chrono's calendar, C++20, and are declared
// only there, where DORVANE_CHRONO_HAS_DATES is defined.
//
// Dates. ToChrono and ToCDate carry day, month and year over field by
// field; nothing is repaired or checked on the way, so every date the two
// types share comes back as it went, and a CDate that is not a real date
// stays one that is not:
//
//   ToChrono(CDate(9, 11, 2024))                      // 2024y/November/9d
//   ToCDate(2024y / February / 29d)                   // CDate(29, 2, 2024)
//   ToCDate(std::chrono::sys_days{})                  // CDate(1, 1, 1970)
//   ToCDate(std::chrono::sys_days(ToChrono(d))) == d  // for every valid d
//
// Every date from 1 January 1600 to 31 December 9999 goes both ways
// exactly (the tests walk all of them), and so does every other valid
// CDate up to 31 December 32767.
//
// An invalid CDate gives a year_month_day that is not ok(): (31, 2, 2024)
// gives 2024-02-31, month 0 gives month 0. A field chrono cannot hold (a
// day or month outside 0..255, a year outside -32767..32767) becomes 0 for
// the day or the month and -32768 for the year, each of which chrono also
// reports as not ok(). A year before 1600 carries over unchanged: CDate
// (1, 1, 1500) gives 1500-01-01, a valid chrono date that CDate calls
// invalid.
//
// The other way, a chrono date before 1600 gives a CDate with that year,
// which IsValid() reports as invalid (NextValidDate() repairs it to
// 1 January 1600); a year_month_day that is not ok() gives a CDate with
// the same fields, equally invalid. ToCDate(sys_days) gives the proleptic
// Gregorian date of the day, the same as ToCDate(year_month_day(days));
// a day beyond chrono's years -32767..32767 saturates at the first or last
// day of that range.
//
// Times. A CTime is a span of whole seconds: ToChrono gives its
// AsSeconds(), and ToCTime builds the normalised time of a second count,
// as CTime(int32 seconds) does, for any count. Beyond CTime's range only
// the day saturates (at +-24850) and the time of day is that of the count:
//
//   ToChrono(CTime(1, 2, 3, 4))            // 93784s
//   ToCTime(std::chrono::seconds(-1))      // (-1, 23:59:59)
//   ToCTime(std::chrono::hours(24 * 30000)) // (24850, 00:00:00), saturated
//
// Every CTime comes back from ToCTime(ToChrono(t)) unchanged.
#ifndef DORVANE_CHRONO_H
#define DORVANE_CHRONO_H

#include "CInstant.h"
#include "CTime.h"

#include <chrono>

// The whole span in seconds: AsSeconds().
inline std::chrono::seconds ToChrono(const CTime& time) noexcept
{
	return std::chrono::seconds(time.AsSeconds());
}

// The normalised time of a second count; the day saturates at +-24850.
inline CTime ToCTime(std::chrono::seconds span) noexcept
{
	// Floor division by a day, without the overflow of the usual form at
	// the low end of the 64-bit range.
	const auto count = span.count();
	auto days = count / 86400;
	auto rest = count % 86400;
	if (rest < 0) {
		rest += 86400;
		--days;
	}
	const int32 day = days > CTime::kMaxDay    ? CTime::kMaxDay
	                  : days < -CTime::kMaxDay ? -CTime::kMaxDay
	                                           : static_cast<int32>(days);
	return CTime(day, 0, 0, static_cast<int32>(rest)); // rest is 0..86399
}

// ---- Instants ----
//
// A CInstant is a point on the system clock's time line (the Unix time
// line, which has no leap seconds), so it goes to and from any
// std::chrono::sys_time (a time_point of the system_clock; C++17 spells
// it so, C++20 names it sys_time):
//
//   ToChrono(CInstant::FromUnixNanoseconds(1))          // 1970-01-01 00:00:00.000000001
//   ToCInstant(std::chrono::sys_seconds{} - 1s)         // 1969-12-31T23:59:59Z
//   ToCInstant(ToChrono(i)) == i                        // for i from 1678 to 2261
//
// ToChrono gives nanoseconds, whose int64 count reaches from 1677-09-21 to
// 2262-04-11; an instant outside saturates at the first or last of them.
// ToCInstant takes any duration, floored to the nanosecond (a tick of
// 1/3 ns, or a floating count, is cut toward the past), and saturates at
// CInstant's ends (1600 and 32767); a floating count that is not a number
// gives Min().

using DorvaneSysNanoseconds =
    std::chrono::time_point<std::chrono::system_clock, std::chrono::nanoseconds>;

// The instant in nanoseconds of the system clock, saturated at their range.
inline DorvaneSysNanoseconds ToChrono(const CInstant& instant) noexcept
{
	constexpr int64 kBillion = 1000000000;
	const int64 seconds = instant.UnixSeconds();
	if (seconds >= INT64_MAX / kBillion)
		return DorvaneSysNanoseconds::max();
	if (seconds < INT64_MIN / kBillion)
		return DorvaneSysNanoseconds::min();
	return DorvaneSysNanoseconds(
	    std::chrono::nanoseconds(seconds * kBillion + instant.Nanoseconds()));
}

// The instant of any time point of the system clock, floored to the
// nanosecond and saturated at CInstant's range.
template <typename Duration>
inline CInstant
ToCInstant(const std::chrono::time_point<std::chrono::system_clock, Duration>& time) noexcept
{
	namespace chrono = std::chrono;
	const Duration span = time.time_since_epoch();
	// Far outside, where a count of seconds could overflow, by a rough
	// measure; near the ends exactly, below.
	const long double roughly = chrono::duration<long double>(span).count();
	if (!(roughly >= static_cast<long double>(CInstant::kMinSeconds - 2)))
		return CInstant::Min();
	if (roughly > static_cast<long double>(CInstant::kMaxSeconds + 2))
		return CInstant::Max();
	const chrono::seconds whole = chrono::floor<chrono::seconds>(span);
	const chrono::nanoseconds rest = chrono::floor<chrono::nanoseconds>(span - whole);
	// rest is 0..999999999: FromUnixNanoseconds keeps it, and += saturates.
	return CInstant::FromUnixNanoseconds(static_cast<int64>(rest.count())) +
	       static_cast<int64>(whole.count());
}

#if __cplusplus >= 202002L

#include "CDate.h"

#define DORVANE_CHRONO_HAS_DATES 1

// The chrono date of a CDate's fields; see above for invalid ones.
inline std::chrono::year_month_day ToChrono(const CDate& date) noexcept
{
	const int32 day = date.Day(), month = date.Month(), year = date.Year();
	const bool dayFits = day >= 0 && day <= 255;
	const bool monthFits = month >= 0 && month <= 255;
	const bool yearFits = year >= -32767 && year <= 32767;
	return std::chrono::year_month_day{
	    std::chrono::year(yearFits ? year : -32768),
	    std::chrono::month(monthFits ? static_cast<unsigned>(month) : 0u),
	    std::chrono::day(dayFits ? static_cast<unsigned>(day) : 0u)};
}

// A CDate holding the fields of a chrono date, as they are.
inline CDate ToCDate(std::chrono::year_month_day date) noexcept
{
	return CDate(static_cast<int32>(static_cast<unsigned>(date.day())),
	             static_cast<int32>(static_cast<unsigned>(date.month())),
	             static_cast<int32>(date.year()));
}

// The date of a day of the system clock, saturating at chrono's years.
inline CDate ToCDate(std::chrono::sys_days days) noexcept
{
	namespace chrono = std::chrono;
	constexpr chrono::sys_days kFirst =
	    chrono::year_month_day{chrono::year::min(), chrono::January, chrono::day(1)};
	constexpr chrono::sys_days kLast =
	    chrono::year_month_day{chrono::year::max(), chrono::December, chrono::day(31)};
	return ToCDate(chrono::year_month_day{days < kFirst ? kFirst : (days > kLast ? kLast : days)});
}

#endif // C++20: the dates

#endif // DORVANE_CHRONO_H
