#include "CDate.h"

#include "CTime.h"

#include <ctime>

const int32 CDate::julian_1600;

namespace {

// Small enough to inline even in unoptimised builds, whose full-range tests
// would otherwise spend their time in calls.
#define DV_INLINE [[gnu::always_inline]] inline

// A 32-bit integer whose +, - and * wrap around (two's complement), so the
// calendar formulas are defined for every input; inside the ranges where
// they are exact nothing wraps and the results are the plain ones. / and %
// truncate toward zero, as the formulas want, and are only ever applied
// with a positive constant divisor.
struct Wrap {
	int32 v;
	DV_INLINE constexpr Wrap(int32 value) noexcept : v(value) {}

	DV_INLINE friend constexpr Wrap operator+(Wrap a, Wrap b) noexcept
	{
		return static_cast<int32>(static_cast<uint32>(a.v) + static_cast<uint32>(b.v));
	}
	DV_INLINE friend constexpr Wrap operator-(Wrap a, Wrap b) noexcept
	{
		return static_cast<int32>(static_cast<uint32>(a.v) - static_cast<uint32>(b.v));
	}
	DV_INLINE friend constexpr Wrap operator*(Wrap a, Wrap b) noexcept
	{
		return static_cast<int32>(static_cast<uint32>(a.v) * static_cast<uint32>(b.v));
	}
	DV_INLINE friend constexpr Wrap operator/(Wrap a, int32 n) noexcept { return a.v / n; }
	DV_INLINE friend constexpr Wrap operator%(Wrap a, int32 n) noexcept { return a.v % n; }
};

// Twelve month lengths, indexed by month - 1; February's entry is never
// read (it is 28 plus the leap flag).
constexpr int8 MonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// The leap flag of a 32-bit year: the rule applied to the year narrowed to
// 16 bits. 0 or 1.
DV_INLINE constexpr int32 Leap(int32 year) noexcept
{
	const int16 y = static_cast<int16>(year);
	return (y & 3) == 0 && (y % 100 != 0 || y % 400 == 0);
}

} // namespace

int32 LeapYear(int16 year)
{
	return Leap(year);
}

int32 DaysInYear(int32 year)
{
	return 365 + Leap(year);
}

int32 DaysInMonth(int32 year, int32 month)
{
	if (month == 2)
		return 28 + Leap(year);
	if (month < 1 || month > 12)
		return 0;
	return MonthDays[month - 1];
}

int32 JulianDate(int32 year, int32 month, int32 day)
{
	if (CDate::FastDateRange(year, month, day))
		return CDate::FastJulian(year, month, day);
	// The year begins on 1 March, so February's length is the year's last.
	Wrap m = month, y = year;
	if (month > 2) {
		m = m - 3;
	} else {
		m = m + 9;
		y = y - 1;
	}
	const Wrap h = y / 100;
	const Wrap ya = y - 100 * h;
	return ((146097 * h) / 4 + (1461 * ya) / 4 + (153 * m + 2) / 5 + day + 1721119).v;
}

void GregorianDate(int32 julian, int32* year, int32* month, int32* day)
{
	if (CDate::FastJulianRange(julian)) {
		CDate::FastDate(julian, year, month, day);
		return;
	}
	Wrap j = 4 * (Wrap(julian) - 1721119) - 1;
	Wrap y = j / 146097;
	j = j - 146097 * y;
	Wrap d = j / 4;
	j = (4 * d + 3) / 1461;
	d = 4 * d + 3 - 1461 * j;
	d = (d + 4) / 4;
	Wrap m = (5 * d - 3) / 153;
	d = 5 * d - 3 - 153 * m;
	d = (d + 5) / 5;
	y = 100 * y + j;
	if (m.v < 10) {
		m = m + 3;
	} else {
		m = m - 9;
		y = y + 1;
	}
	*year = y.v;
	*month = m.v;
	*day = d.v;
}

int32 DaynumberOfYear(int32 year, int32 month, int32 day)
{
	const Wrap k = (Wrap(month) + 10) / 13; // 0 for January, February
	return ((611 * (Wrap(month) + 2)) / 20 - 2 * k - 91 + Leap(year) * k + day).v;
}

namespace {

// The day of the year shifted so that February counts 30 days.
constexpr Wrap ShiftedDay(int32 year, int32 n) noexcept
{
	const int32 leap = Leap(year);
	return n > 59 + leap ? Wrap(n) + 2 - leap : Wrap(n);
}

} // namespace

int32 MonthInYear(int32 year, int32 dayOfYear)
{
	return ((20 * ShiftedDay(year, dayOfYear) + 1820) / 611 - 2).v;
}

int32 DayInYear(int32 year, int32 dayOfYear)
{
	const Wrap n = ShiftedDay(year, dayOfYear) + 91;
	return (n - (611 * ((20 * n) / 611)) / 20).v;
}

int32 WeekDayInYear(int32 year, int32 dayOfYear)
{
	const Wrap y1 = Wrap(year) - 1;
	const Wrap J = y1 / 100;
	const Wrap K = y1 - 100 * J;
	return ((Wrap(dayOfYear) + 28 + K + K / 4 + J / 4 + 5 * J) % 7).v;
}

int32 EasterSunday(int32 year)
{
	const Wrap Y = year;
	const Wrap G = Y % 19 + 1;              // golden number
	const Wrap H = Y / 100 + 1;             // century
	const Wrap X = (3 * H) / 4 - 12;        // years like 1700 that drop a leap day
	const Wrap Z = (8 * H + 5) / 25 - 5;    // the moon's orbit against the calendar
	const Wrap D = (5 * Y) / 4 - X - 10;    // March (-D) mod 7 is a Sunday
	int32 E = (11 * G + 20 + Z - X).v % 30; // epact
	if (E < 0)
		E += 30;
	if ((E == 25 && G.v > 11) || E == 24)
		E += 1;
	Wrap N = 44 - E; // the full moon, as a day of March
	if (N.v < 21)
		N = N + 30;
	N = N + 7 - (D + N) % 7;
	return (N + 59 + Leap(year)).v;
}

// --- CDate ------------------------------------------------------------------

CDate::CDate() : day(1), month(1), year(1970)
{
	const time_t now = time(nullptr);
	struct tm local;
	if (localtime_r(&now, &local) == nullptr)
		return;
	day = local.tm_mday;
	month = local.tm_mon + 1;
	year = local.tm_year + 1900;
}

int32 CDate::DayNumber() const
{
	return DaynumberOfYear(year, month, day);
}

int32 CDate::SlowWeekday() const
{
	return WeekDayInYear(year, DayNumber());
}

bool CDate::IsValidDay() const
{
	return day >= 1 && day <= DaysInMonth(year, month);
}

bool CDate::operator!() const
{
	return Leap(year) != 0;
}

void CDate::Easter()
{
	const int32 n = EasterSunday(year);
	month = MonthInYear(year, n);
	day = DayInYear(year, n);
}

void CDate::NextValidDate()
{
	// 1 January of the next year; the year INT32_MAX has none after it and
	// ends on its last day instead.
	auto nextYear = [this] {
		if (year == INT32_MAX) {
			day = 31;
			month = 12;
		} else {
			day = 1;
			month = 1;
			year = year + 1;
		}
	};
	if (year < 1600) {
		day = 1;
		month = 1;
		year = 1600;
	} else if (month < 1) {
		day = 1;
		month = 1;
	} else if (month > 12) {
		nextYear();
	} else if (day < 1) {
		day = 1;
	} else if (day > DaysInMonth(year, month)) {
		if (month == 12) {
			nextYear();
		} else {
			day = 1;
			month = month + 1;
		}
	}
}

void CDate::PrevValidDate()
{
	if (year < 1600)
		year = 1600;
	if (month < 1)
		month = 1;
	if (month > 12)
		month = 12;
	if (day < 1)
		day = 1;
	const int32 last = DaysInMonth(year, month);
	if (day > last)
		day = last;
}

void CDate::AddMonths(int32 months, int16 forward)
{
	// In 64 bits the month count cannot overflow; the year quotient is then
	// at most 2^31 / 12 and is added with wrap-around.
	const int64 t = int64(month) - 1 + months;
	const int64 q = t >= 0 ? t / 12 : -((11 - t) / 12);
	month = static_cast<int32>(t - 12 * q) + 1;
	year = (Wrap(year) + static_cast<int32>(q)).v;
	if (forward != 0)
		NextValidDate();
	else
		PrevValidDate();
}

CDate& CDate::NextWeekday(int16 weekday, int16 mayStay)
{
	int16 k = static_cast<int16>(weekday - Weekday());
	if (k < 0)
		k = static_cast<int16>(k + 7);
	if (k == 0 && mayStay == 0)
		k = 7;
	return *this += k;
}

CDate& CDate::PrevWeekday(int16 weekday, int16 mayStay)
{
	int16 k = static_cast<int16>(weekday - Weekday());
	if (k < 0)
		k = static_cast<int16>(k + 7);
	if (mayStay == 0 || k != 0)
		*this += k - 7;
	return *this;
}

CDate& CDate::operator+=(const CTime& time)
{
	return *this += time.Day();
}

CDate& CDate::operator-=(const CTime& time)
{
	return *this -= time.Day();
}

int32 CDate::operator-(const CDate& other) const
{
	return (Wrap(Julian()) - other.Julian()).v;
}

bool CDate::operator<(const CDate& other) const
{
	return Julian() < other.Julian();
}

bool CDate::operator<=(const CDate& other) const
{
	return Julian() <= other.Julian();
}

bool CDate::operator>(const CDate& other) const
{
	return Julian() > other.Julian();
}

bool CDate::operator>=(const CDate& other) const
{
	return Julian() >= other.Julian();
}
