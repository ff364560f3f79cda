// CTime.h - a signed span of time: whole days plus a time of day.
//
// A CTime holds (day, hour, minute, second). It is always normalised:
// hour 0..23, minute and second 0..59, and the sign of a negative span
// lives in the day, so one second before zero is (day -1, 23:59:59).
// Every carry uses floor division, and the day saturates at +-24850, which
// keeps the total second count inside a signed 32-bit integer. With day 0
// a CTime doubles as a time of day. No operation reports an error and none
// has undefined behaviour, for any argument.
//
//   CTime(-1)          // (-1, 23:59:59), AsSeconds() == -1
//   CTime(90061)       // (1, 01:01:01)
//   CTime(0, 25, 0, 0) // (1, 01:00:00)
#ifndef DORVANE_CTIME_H
#define DORVANE_CTIME_H

#include <SupportDefs.h>

class DV_API CTime {
public:
	static constexpr int32 kMaxDay = 24850; // day range is -kMaxDay..kMaxDay

	// The current local time of day (day 0), read with localtime_r.
	CTime();
	// The normalised time of a signed second count.
	CTime(int32 seconds);
	// Day(day), Hour(hour), Minute(minute), Second(second), in that order:
	// the day is clamped before the other carries reach it.
	CTime(int32 day, int32 hour, int32 minute, int32 second);
	CTime(const CTime& other) = default;
	CTime& operator=(const CTime& other) = default;

	int32 Day() const { return day; }
	int32 Hour() const { return hour; }
	int32 Minute() const { return minute; }
	int32 Second() const { return second; }
	// day * 86400 + hour * 3600 + minute * 60 + second; never overflows.
	int32 AsSeconds() const;

	// Each setter stores its argument's remainder and carries the quotient
	// into the next larger field; it returns what it left in its own field.
	int32 Day(int32 day);
	int32 Hour(int32 hour);
	int32 Minute(int32 minute);
	int32 Second(int32 second);

	CTime& operator+=(const CTime& other);
	CTime& operator-=(const CTime& other);
	CTime& operator*=(int32 factor);
	CTime& operator/=(int32 divisor); // divisor 0 gives the zero time

	CTime operator+(const CTime& other) const;
	CTime operator-(const CTime& other) const;
	CTime operator*(int32 factor) const;
	CTime operator/(int32 divisor) const;

	bool operator==(const CTime& other) const;
	bool operator!=(const CTime& other) const;
	bool operator<(const CTime& other) const;
	bool operator<=(const CTime& other) const;
	bool operator>(const CTime& other) const;
	bool operator>=(const CTime& other) const;

private:
	int32 day;
	int32 hour;
	int32 minute;
	int32 second;
};

#endif // DORVANE_CTIME_H
