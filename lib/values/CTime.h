// CTime.h - a signed span of time: whole days plus a time of day.
//
// A CTime holds (day, hour, minute, second), written below as
// (d, hh:mm:ss). It is always normalised: hour 0..23, minute and second
// 0..59, and the sign of a negative span lives in the day, so one second
// before zero is (-1, 23:59:59). With day 0 a CTime doubles as a time of
// day.
//
// Construction and normalisation. Every constructor and every operation
// carries the excess of a field into the next larger one with floor
// division (the remainder is never negative), and the day saturates at
// +-24850 (kMaxDay) instead of overflowing, which keeps the total second
// count inside a signed 32-bit integer. When the day saturates only the day
// stops: the smaller fields keep the values just computed, and the part of
// the carry beyond the bound is lost.
//
//   CTime(-1)               // (-1, 23:59:59), AsSeconds() == -1
//   CTime(90061)            // (1, 01:01:01)
//   CTime(0, 25, 0, 0)      // (1, 01:00:00)
//   CTime(2147483647)       // (24850, 03:14:07): the day saturated
//
// Arithmetic. += and -= add field by field, carrying as they go; *= scales
// every field and renormalises; /= divides the total second count. None
// reports an error and none has undefined behaviour, for any argument:
// bad input is normalised, an overflowing day saturates, and division by 0
// gives the zero time.
//
// Compile time. Everything but the clock-reading constructor is constexpr,
// and nothing throws: static_assert(CTime(0, 1, 2, 3).AsSeconds() == 3723).
//
// Hashing. std::hash<CTime> hashes the second count, which equal times
// share, so a CTime can be the key of an unordered container.
#ifndef DORVANE_CTIME_H
#define DORVANE_CTIME_H

#include "SupportDefs.h"

#include <cstddef>
#include <functional>

class DV_API CTime {
public:
	static constexpr int32 kMaxDay = 24850; // day range is -kMaxDay..kMaxDay

	// The current local time of day: day 0 and the clock's hour, minute and
	// second, read with time() and localtime_r(). A leap second (second 60)
	// reads as second 59, so the value stays a time of day with day 0. If
	// the clock cannot be converted the result is the zero time.
	CTime() noexcept;

	// The normalised time of a signed second count: day, hour and minute
	// start at 0, then Second(seconds).
	//   CTime(-7)          // (-1, 23:59:53)
	//   CTime(INT32_MIN)   // (-24850, 20:45:52): the day saturated
	DV_CONVERSION constexpr CTime(int32 seconds) noexcept { SplitSeconds(seconds); }

	// Day(days), Hour(hours), Minute(minutes), Second(seconds), in that
	// order, so the day is clamped before the carries of the others reach it.
	//   CTime(1, -1, 0, 0)       // (0, 23:00:00)
	//   CTime(30000, -144000, 0, 0) // (18850, 00:00:00): 30000 clamps to
	//                               // 24850 first, then 6000 days go
	constexpr CTime(int32 days, int32 hours, int32 minutes, int32 seconds) noexcept
	{
		Day(days);
		Hour(hours);
		Minute(minutes);
		Second(seconds);
	}

	CTime(const CTime& other) = default;
	CTime& operator=(const CTime& other) = default;

	constexpr int32 Day() const noexcept { return day; }       // -24850..24850
	constexpr int32 Hour() const noexcept { return hour; }     // 0..23
	constexpr int32 Minute() const noexcept { return minute; } // 0..59
	constexpr int32 Second() const noexcept { return second; } // 0..59

	// day * 86400 + hour * 3600 + minute * 60 + second. Always inside
	// -2147040000..2147126399, so it never overflows.
	//   CTime(-1, 23, 59, 59).AsSeconds() // -1
	constexpr int32 AsSeconds() const noexcept
	{
		return day * 86400 + hour * 3600 + minute * 60 + second;
	}

	// Setters. Each stores the floor remainder of its argument in its own
	// field and adds the quotient to the next larger field, carrying on
	// upward the same way; smaller fields are never touched, and the old
	// value of the field being set plays no part. Each returns what it left
	// in its own field. Any argument is accepted.
	//   on (0, 00:00:00): Second(-1) -> 59, leaves (-1, 23:59:59)
	//   on (0, 00:00:00): Minute(-1) -> 59, leaves (-1, 23:59:00)
	//   on (5, 00:00:00): Hour(-25)  -> 23, leaves (3, 23:00:00)
	//   Day(-30000) -> -24850
	constexpr int32 Day(int32 value) noexcept
	{
		day = ClampDay(value);
		return day;
	}
	constexpr int32 Hour(int32 value) noexcept
	{
		CarryHours(value);
		return hour;
	}
	constexpr int32 Minute(int32 value) noexcept
	{
		CarryMinutes(value);
		return minute;
	}
	constexpr int32 Second(int32 value) noexcept
	{
		CarrySeconds(value);
		return second;
	}

	// Add or subtract another time in four steps, each through a setter:
	// Second(second +- o.second), Minute(minute +- o.minute),
	// Hour(hour +- o.hour), Day(day +- o.day). Away from the day bound this
	// is the time of the summed second counts; at the bound each step
	// clamps on its own, which can cost a day:
	//   (24850, 23:59:59) + (0, 00:00:01)   // (24850, 00:00:00)
	//   (0, 00:00:00) - (0, 00:00:01)       // (-1, 23:59:59)
	//   (24850, 23:00:00) + (-1, 01:00:00)  // (24849, 00:00:00)
	// The other time's fields are read before any step changes this one, so
	// a time may be its own operand: t += t doubles t, t -= t zeroes it.
	constexpr CTime& operator+=(const CTime& other) noexcept
	{
		// The four steps as one ripple of carries. Both times are normalised,
		// so each field's sum with the carry from below lies in 0..2n-1 and
		// carries 0 or 1, and the steps carry at most one day in all; that
		// day can only push the day up, so the three clamps of the first
		// steps are one. The tests walk every field pair and every day
		// against the steps done one by one.
		// Each field's sum less its base is negative exactly when it does
		// not carry: the sign bit is the carry's complement, and the next
		// field takes it in with its own base (60 - 1 for the carry).
		int32 x = second + other.second - 60;
		int32 stay = static_cast<int32>(static_cast<uint32>(x) >> 31); // 1: no carry
		second = stay != 0 ? x + 60 : x;
		x = minute + other.minute - 59 - stay;
		stay = static_cast<int32>(static_cast<uint32>(x) >> 31);
		minute = stay != 0 ? x + 60 : x;
		x = hour + other.hour - 23 - stay;
		stay = static_cast<int32>(static_cast<uint32>(x) >> 31);
		hour = stay != 0 ? x + 24 : x;
		const int32 d = day + other.day + 1 - stay;
		if (__builtin_expect(day < kMaxDay && InDayRange32(d), true)) {
			day = d;
		} else {
			const int32 c = 1 - stay;
			day = ClampDay32((day + c > kMaxDay ? kMaxDay : day + c) + other.day);
		}
		return *this;
	}
	constexpr CTime& operator-=(const CTime& other) noexcept
	{
		// The same with differences, each in -n..n-1 with its borrow.
		int32 b = BorrowOut(second - other.second, 60, second);
		b = BorrowOut(minute - other.minute - b, 60, minute);
		b = BorrowOut(hour - other.hour - b, 24, hour);
		const int32 d = day - b - other.day;
		if (__builtin_expect(day > -kMaxDay && InDayRange32(d), true))
			day = d;
		else
			day = ClampDay32((day - b < -kMaxDay ? -kMaxDay : day - b) - other.day);
		return *this;
	}

	// Scale: CTime(factor * day, factor * hour, factor * minute,
	// factor * second), the products taken from the old fields. The products
	// are formed in 64 bits, so no factor overflows: a product beyond the
	// day bound saturates the day like any other carry.
	//   (0, 01:30:00) * 2   // (0, 03:00:00)
	//   (0, 01:30:00) * -1  // (-1, 22:30:00)
	constexpr CTime& operator*=(int32 factor) noexcept
	{
		// Each product is at most 2^31 * 24850 in size, far inside 64 bits,
		// and the carries take any such value.
		const int64 f = factor;
		const int64 d = f * day, h = f * hour, m = f * minute, s = f * second;
		// The products all have the sign of the factor or are 0, and so
		// does every carry the steps below pass to the day: the day moves
		// one way only, from d to the day of the whole product, and no
		// step clamps when both ends lie inside the bound. Then the result
		// is the split of the product of the second counts, taken at once.
		// The tests check this against the steps for every second of a day
		// and at both ends of the bound.
		const int64 total = f * AsSeconds(); // below 2^62 in size
		const int64 q = FloorDiv(total, 86400);
		if (__builtin_expect(InDayRange(d) && InDayRange(q), true)) {
			day = static_cast<int32>(q);
			SplitDay(static_cast<int32>(total - 86400 * q));
			return *this;
		}
		day = ClampDay(d);
		hour = minute = second = 0;
		CarryHours(h);
		CarryMinutes(m);
		CarrySeconds(s);
		return *this;
	}

	// Divide: the normalised time of AsSeconds() / divisor, the quotient
	// truncated toward zero; a divisor of 0 gives the zero time.
	//   CTime(-7) / 2                 // (-1, 23:59:57), three seconds below 0
	//   CTime(-1) / 2                 // (0, 00:00:00)
	//   (24850, 23:59:59) / -1        // (-24850, 00:00:01): day saturated
	constexpr CTime& operator/=(int32 divisor) noexcept
	{
		// AsSeconds() is never INT32_MIN, so even -1 cannot overflow.
		*this = CTime(divisor == 0 ? 0 : AsSeconds() / divisor);
		return *this;
	}

	// The value forms: a copy with the compound operator applied.
	constexpr CTime operator+(const CTime& other) const noexcept { return CTime(*this) += other; }
	constexpr CTime operator-(const CTime& other) const noexcept { return CTime(*this) -= other; }
	constexpr CTime operator*(int32 factor) const noexcept { return CTime(*this) *= factor; }
	constexpr CTime operator/(int32 divisor) const noexcept { return CTime(*this) /= divisor; }

	// == and != compare all four fields; the order compares day, then hour,
	// minute and second, which for normalised values is the order of
	// AsSeconds().
	//   (-1, 23:59:59) < (0, 00:00:00) // true
	constexpr bool operator==(const CTime& other) const noexcept { return Key() == other.Key(); }
	constexpr bool operator!=(const CTime& other) const noexcept { return Key() != other.Key(); }
	constexpr bool operator<(const CTime& other) const noexcept { return Key() < other.Key(); }
	constexpr bool operator<=(const CTime& other) const noexcept { return Key() <= other.Key(); }
	constexpr bool operator>(const CTime& other) const noexcept { return Key() > other.Key(); }
	constexpr bool operator>=(const CTime& other) const noexcept { return Key() >= other.Key(); }

private:
	// The total core. Everything is computed in 64 bits, where no argument
	// of any operation can overflow, and narrowed only once in range.

	// floor(x / n) for n > 0, the one place that divides; the remainder
	// x - n * FloorDiv(x, n) is in 0..n-1.
	static constexpr int64 FloorDiv(int64 x, int64 n) noexcept
	{
		return (x >= 0 ? x : x - (n - 1)) / n;
	}
	// The same split for an x known to be in 0..2n-1, as the sum of two
	// normalised fields and a carry is: stores the remainder, returns the
	// carry 0 or 1.
	static constexpr int32 CarryOut(int32 x, int32 n, int32& rest) noexcept
	{
		const bool carry = static_cast<uint32>(x) >= static_cast<uint32>(n);
		rest = carry ? x - n : x;
		return carry;
	}
	// And for an x in -n..n-1, as a difference less a borrow is: returns
	// the borrow, 1 where the floor quotient is -1, else 0.
	static constexpr int32 BorrowOut(int32 x, int32 n, int32& rest) noexcept
	{
		const bool borrow = x < 0;
		rest = borrow ? x + n : x;
		return borrow;
	}
	// The one place that clamps the day: -kMaxDay..kMaxDay. The 32-bit form
	// is the same for the sums of two days, which cannot overflow.
	static constexpr int32 ClampDay(int64 d) noexcept
	{
		return static_cast<int32>(d > kMaxDay ? kMaxDay : (d < -kMaxDay ? -kMaxDay : d));
	}
	static constexpr bool InDayRange(int64 d) noexcept { return d >= -kMaxDay && d <= kMaxDay; }
	static constexpr bool InDayRange32(int32 d) noexcept
	{
		return static_cast<uint32>(d + kMaxDay) <= 2 * kMaxDay;
	}
	static constexpr int32 ClampDay32(int32 d) noexcept
	{
		return d > kMaxDay ? kMaxDay : (d < -kMaxDay ? -kMaxDay : d);
	}

	// The setters' carries, for any 64-bit argument below 2^62 in size.
	constexpr void CarryHours(int64 h) noexcept
	{
		const int64 q = FloorDiv(h, 24);
		hour = static_cast<int32>(h - 24 * q); // 0..23
		day = ClampDay(day + q);
	}
	constexpr void CarryMinutes(int64 m) noexcept
	{
		const int64 q = FloorDiv(m, 60);
		minute = static_cast<int32>(m - 60 * q); // 0..59
		CarryHours(hour + q);
	}
	constexpr void CarrySeconds(int64 s) noexcept
	{
		const int64 q = FloorDiv(s, 60);
		second = static_cast<int32>(s - 60 * q); // 0..59
		CarryMinutes(minute + q);
	}

	// Hour, minute and second of the second of the day r (0..86399).
	constexpr void SplitDay(int32 r) noexcept
	{
		const uint32 u = static_cast<uint32>(r);
		const uint32 minutes = u / 60; // 0..1439
		hour = static_cast<int32>(minutes / 60);
		minute = static_cast<int32>(minutes % 60);
		second = static_cast<int32>(u % 60);
	}

	// The fields of a second count, as Second(seconds) leaves them on the
	// zero time: the day is floor(seconds / 86400), clamped, and hour,
	// minute and second are the floor remainders of seconds / 3600 by 24,
	// seconds / 60 by 60 and seconds by 60. Where the day needs no clamp,
	// kMaxDay days added first make the count u non-negative and leave
	// those remainders alone. Then u / 86400 in 64-bit fixed point has the
	// day as its integer part and the time of day as its fraction; times 24
	// the fraction gives the hour the same way, then times 60 the minute and
	// the second. The reciprocal is rounded up, and its error, below
	// 2^32 / 2^64 for any u, stays below one unit of the last step, so every
	// field is exact (the tests walk the worst u of every second of the
	// day). The 443648 seconds at the ends of the range, where the day
	// saturates, take the setter's steps.
	__extension__ typedef unsigned __int128 Fixed;
	static constexpr uint64 kPerDay = uint64(-1) / 86400 + 1;        // 2^64 / 86400, rounded up
	static constexpr uint32 kShiftSeconds = uint32(kMaxDay) * 86400; // 2147040000
	static constexpr uint32 kSplitSeconds = (2 * uint32(kMaxDay) + 1) * 86400; // u's range
	constexpr void SplitSeconds(int32 seconds) noexcept
	{
		const uint32 u = static_cast<uint32>(seconds) + kShiftSeconds;
		if (__builtin_expect(u >= kSplitSeconds, false)) {
			Second(seconds);
			return;
		}
		Fixed f = Fixed(u) * kPerDay;
		day = static_cast<int32>(f >> 64) - kMaxDay;
		f = Fixed(static_cast<uint64>(f)) * 24;
		hour = static_cast<int32>(f >> 64);
		f = Fixed(static_cast<uint64>(f)) * 60;
		minute = static_cast<int32>(f >> 64);
		f = Fixed(static_cast<uint64>(f)) * 60;
		second = static_cast<int32>(f >> 64);
	}

	// The four fields as one number ordered like the lexicographic order
	// of (day, hour, minute, second): every field is in range, so each fits
	// in the bits it is given and the day's sign orders the whole.
	constexpr int64 Key() const noexcept
	{
		return int64(day) * (int64(1) << 24) + int32((hour << 16) | (minute << 8) | second);
	}

	int32 day = 0;
	int32 hour = 0;
	int32 minute = 0;
	int32 second = 0;
};

namespace std {
template <>
struct hash<CTime> {
	size_t operator()(const CTime& time) const noexcept { return hash<int32>{}(time.AsSeconds()); }
};
} // namespace std

#endif // DORVANE_CTIME_H
