// CInstant.h - a point on the UTC time line.
//
// A CInstant holds whole seconds since 1970-01-01T00:00:00Z (the Unix
// epoch, negative before it) and the nanoseconds into that second,
// 0..999999999, so an instant before the epoch has a negative second count
// and a non-negative fraction: one nanosecond before the epoch is
// (-1, 999999999). The time line has no leap seconds: every day has 86400
// seconds, as in POSIX time, std::chrono::system_clock and every zone
// database.
//
// The range. An instant lies between Min(), 1600-01-01T00:00:00Z, and
// Max(), 32767-12-31T23:59:59.999999999Z, the years a CDate and the date
// vocabulary's Parse share. Every construction and every operation
// saturates at those two ends instead of overflowing, as CTime does:
//
//   CInstant::FromUnixSeconds(0)                   // 1970-01-01T00:00:00Z
//   CInstant::FromUnixSeconds(-20000000000)        // Min(): saturated
//   CInstant::FromUnixNanoseconds(-1)              // (-1, 999999999)
//   CInstant::Max() + 1                            // Max(): saturated
//
// Arithmetic. An instant moves by a CTime span (its AsSeconds()) or by a
// signed 64-bit second count; the nanoseconds stay. The difference of two
// instants is the seconds between them, as a signed 64-bit count truncated
// toward zero (as std::chrono::duration_cast truncates); it never overflows,
// since both lie in the range.
//
//   CInstant::FromUnixSeconds(100) + CTime(0, 1, 0, 0)  // (3700, 0)
//   CInstant::FromUnixSeconds(100) - 200                // (-100, 0)
//   CInstant::FromUnixSeconds(5) - CInstant::FromUnixSeconds(2) // 3
//
// A value type. It is trivially copyable, nothing throws, and everything
// but Now() is constexpr:
//   static_assert(CInstant::FromUnixSeconds(86400).UnixSeconds() == 86400);
// The whole type lives in this header: the core library gains no symbol
// through it.
//
// Hashing. std::hash<CInstant> hashes both fields, so an instant can be the
// key of an unordered container.
//
// Time zones. An instant carries no zone; CTimeZone (libDorvaneZone) sees
// it as a date and a time of day in a zone (CZonedTime).
#ifndef DORVANE_CINSTANT_H
#define DORVANE_CINSTANT_H

#include "CTime.h"
#include "SupportDefs.h"

#include <cstddef>
#include <functional>
#include <time.h>

class CInstant {
public:
	// The ends of the range, in seconds since the epoch.
	static constexpr int64 kMinSeconds = -11676096000; // 1600-01-01T00:00:00Z
	static constexpr int64 kMaxSeconds = 971890963199; // 32767-12-31T23:59:59Z

	// The epoch, 1970-01-01T00:00:00Z.
	constexpr CInstant() noexcept = default;

	// The first and the last instant of the range.
	static constexpr CInstant Min() noexcept { return CInstant(kMinSeconds, 0); }
	static constexpr CInstant Max() noexcept { return CInstant(kMaxSeconds, 999999999); }

	// The current instant, read from CLOCK_REALTIME. Should the clock fail,
	// the epoch.
	static CInstant Now() noexcept
	{
		timespec ts{};
		if (clock_gettime(CLOCK_REALTIME, &ts) != 0)
			return CInstant();
		return Saturate(ts.tv_sec, static_cast<int32>(ts.tv_nsec));
	}

	// The instant that many seconds after the epoch (before it when
	// negative), with no fraction; saturated to the range.
	//   FromUnixSeconds(1731157509)  // 2024-11-09T13:05:09Z
	//   FromUnixSeconds(INT64_MAX)   // Max()
	static constexpr CInstant FromUnixSeconds(int64 seconds) noexcept
	{
		return seconds < kMinSeconds ? Min()
		                             : (seconds > kMaxSeconds ? Max() : CInstant(seconds, 0));
	}
	// The instant that many nanoseconds after the epoch. Every int64 lies
	// in the range (about 1677 to 2262), so nothing saturates.
	//   FromUnixNanoseconds(-1)      // (-1, 999999999)
	static constexpr CInstant FromUnixNanoseconds(int64 nanoseconds) noexcept
	{
		int64 s = nanoseconds / 1000000000;
		int64 n = nanoseconds % 1000000000;
		if (n < 0) {
			n += 1000000000;
			--s;
		}
		return CInstant(s, static_cast<int32>(n));
	}

	// Whole seconds since the epoch, kMinSeconds..kMaxSeconds, floored:
	// (-1, 999999999) reads -1.
	constexpr int64 UnixSeconds() const noexcept { return seconds; }
	// The nanoseconds into the second, 0..999999999.
	constexpr int32 Nanoseconds() const noexcept { return nanoseconds; }

	// Move by a signed second count or by a CTime span's AsSeconds(); the
	// nanoseconds stay unless the result saturates (at Max() they become
	// 999999999, at Min() 0). Any argument is accepted.
	//   Max() += 1                   // Max()
	//   Min() -= CTime(1, 0, 0, 0)   // Min()
	constexpr CInstant& operator+=(int64 delta) noexcept
	{
		// seconds is far from the ends of int64, so only delta can overflow
		// the sum: compare before adding.
		if (delta > 0 && delta > kMaxSeconds - seconds)
			*this = Max();
		else if (delta < 0 && delta < kMinSeconds - seconds)
			*this = Min();
		else
			seconds += delta;
		return *this;
	}
	constexpr CInstant& operator-=(int64 delta) noexcept
	{
		// -INT64_MIN does not exist; a step that large saturates anyway.
		return delta == INT64_MIN ? (*this = Max()) : (*this += -delta);
	}
	constexpr CInstant& operator+=(const CTime& span) noexcept
	{
		return *this += int64(span.AsSeconds());
	}
	constexpr CInstant& operator-=(const CTime& span) noexcept
	{
		return *this -= int64(span.AsSeconds());
	}

	constexpr CInstant operator+(int64 delta) const noexcept { return CInstant(*this) += delta; }
	constexpr CInstant operator-(int64 delta) const noexcept { return CInstant(*this) -= delta; }
	constexpr CInstant operator+(const CTime& span) const noexcept
	{
		return CInstant(*this) += span;
	}
	constexpr CInstant operator-(const CTime& span) const noexcept
	{
		return CInstant(*this) -= span;
	}

	// The seconds from other to this instant, truncated toward zero:
	// (5, 200000000) - (2, 900000000) is 2, and the reverse -2.
	constexpr int64 operator-(const CInstant& other) const noexcept
	{
		int64 s = seconds - other.seconds;
		const int32 n = nanoseconds - other.nanoseconds;
		if (s > 0 && n < 0)
			--s;
		else if (s < 0 && n > 0)
			++s;
		return s;
	}

	// The order of the time line.
	constexpr bool operator==(const CInstant& o) const noexcept
	{
		return seconds == o.seconds && nanoseconds == o.nanoseconds;
	}
	constexpr bool operator!=(const CInstant& o) const noexcept { return !(*this == o); }
	constexpr bool operator<(const CInstant& o) const noexcept
	{
		return seconds < o.seconds || (seconds == o.seconds && nanoseconds < o.nanoseconds);
	}
	constexpr bool operator>(const CInstant& o) const noexcept { return o < *this; }
	constexpr bool operator<=(const CInstant& o) const noexcept { return !(o < *this); }
	constexpr bool operator>=(const CInstant& o) const noexcept { return !(*this < o); }

private:
	constexpr CInstant(int64 s, int32 n) noexcept : seconds(s), nanoseconds(n) {}
	// Seconds and a fraction 0..999999999 saturated to the range.
	static constexpr CInstant Saturate(int64 s, int32 n) noexcept
	{
		return s < kMinSeconds ? Min() : (s > kMaxSeconds ? Max() : CInstant(s, n));
	}

	int64 seconds = 0;
	int32 nanoseconds = 0;
};

namespace std {
template <>
struct hash<CInstant> {
	size_t operator()(const CInstant& instant) const noexcept
	{
		const uint64 s = static_cast<uint64>(instant.UnixSeconds());
		return hash<uint64>{}(s * 1000000000u + static_cast<uint64>(instant.Nanoseconds()));
	}
};
} // namespace std

#endif // DORVANE_CINSTANT_H
