// The calendar formulas exactly as the library defines them, step by step,
// in plain 32-bit arithmetic: the reference that the library's faster forms
// must equal. Only called where no step overflows (the sanitizer build
// would report it).
#ifndef DORVANE_TESTS_LITERAL_CALENDAR_H
#define DORVANE_TESTS_LITERAL_CALENDAR_H

#include <SupportDefs.h>

namespace literal {

inline int32 Leap(int32 year)
{
	const int16 y = static_cast<int16>(year);
	return (y & 3) == 0 && (y % 100 != 0 || y % 400 == 0);
}

inline int32 JulianDate(int32 year, int32 month, int32 day)
{
	int32 m, y;
	if (month > 2) {
		m = month - 3;
		y = year;
	} else {
		m = month + 9;
		y = year - 1;
	}
	const int32 h = y / 100;
	const int32 ya = y - 100 * h;
	return (146097 * h) / 4 + (1461 * ya) / 4 + (153 * m + 2) / 5 + day + 1721119;
}

inline void GregorianDate(int32 jd, int32* year, int32* month, int32* day)
{
	int32 j = 4 * (jd - 1721119) - 1;
	int32 y = j / 146097;
	j = j - 146097 * y;
	int32 d = j / 4;
	j = (4 * d + 3) / 1461;
	d = 4 * d + 3 - 1461 * j;
	d = (d + 4) / 4;
	int32 m = (5 * d - 3) / 153;
	d = 5 * d - 3 - 153 * m;
	d = (d + 5) / 5;
	y = 100 * y + j;
	if (m < 10) {
		m = m + 3;
	} else {
		m = m - 9;
		y = y + 1;
	}
	*year = y;
	*month = m;
	*day = d;
}

inline int32 DaynumberOfYear(int32 year, int32 month, int32 day)
{
	const int32 k = (month + 10) / 13;
	return (611 * (month + 2)) / 20 - 2 * k - 91 + Leap(year) * k + day;
}

inline int32 WeekDayInYear(int32 year, int32 n)
{
	const int32 y1 = year - 1;
	const int32 J = y1 / 100;
	const int32 K = y1 - 100 * J;
	return (n + 28 + K + K / 4 + J / 4 + 5 * J) % 7;
}

} // namespace literal

#endif // DORVANE_TESTS_LITERAL_CALENDAR_H
