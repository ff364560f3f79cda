// Sequences of CTime and CDate operations with fuzzed arguments.
//
// Every operation is checked against a model written here in 64-bit
// arithmetic from the rules of the two types, and, where the value lies in
// the range std::chrono represents exactly, against std::chrono as well.
// The model reads the library's state before each operation, so a value
// that legitimately leaves the 32-bit range (where the library's result is
// its own choice) costs one comparison, not the rest of the run. Anything
// the sanitizers see (signed overflow, out-of-bounds table reads) ends the
// run with a report.
#include <CDate.h>
#include <CTime.h>

#include <fuzzer/FuzzedDataProvider.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

namespace chr = std::chrono;

// Aborting makes the fuzzer keep the input as a crash, so the first mismatch ends the process.
[[noreturn]] void Fail(const char* what, int64_t got, int64_t want)
{
	std::fprintf(stderr, "mismatch in %s: got %lld, want %lld\n", what, (long long)got,
	             (long long)want);
	std::abort();
}

// Both sides widen to 64 bits, so bools, 32-bit results and chrono counts compare without
// truncation.
void Expect(const char* what, int64_t got, int64_t want)
{
	if (got != want)
		Fail(what, got, want);
}

// Tracks whether every intermediate of a model computation fits in 32 bits;
// only then must the library agree with the model.
struct Exact {
	// Sticky: once a value falls outside 32 bits nothing sets this back, so each independent
	// computation needs its own Exact.
	bool ok = true;
	// Returns the value unchanged, so calls can be nested around the steps of a formula. INT32_MAX
	// + 1 comes back as 2147483648 with ok cleared.
	int64_t operator()(int64_t v)
	{
		if (v < INT32_MIN || v > INT32_MAX)
			ok = false;
		return v;
	}
};

// ---- time model -----------------------------------------------------------

struct T {
	// In a normalised time the day alone carries the sign: one second before zero is day -1,
	// 23:59:59.
	int64_t d = 0, h = 0, m = 0, s = 0;
};

// The day limit in both directions. The largest time, day 24850 at 23:59:59, is 2147126399 seconds
// and still fits in 32 bits.
constexpr int64_t kBound = 24850;

// Rounds towards minus infinity where C++ division truncates; n must be positive. For -1 and 60
// the quotient is 0 with remainder -1, so the result is -1.
int64_t FloorDiv(int64_t x, int64_t n)
{
	int64_t q = x / n;
	return (x % n < 0) ? q - 1 : q;
}
int64_t FloorMod(int64_t x, int64_t n)
{
	return x - FloorDiv(x, n) * n;
}
int64_t Clamp(int64_t d)
{
	return d > kBound ? kBound : d < -kBound ? -kBound : d;
}

void MDay(T& t, int64_t d)
{
	t.d = Clamp(d);
}
// Replaces the hour and carries whole days into the day. Hour -1 on day 0 gives day -1, hour 23.
// At day 24850 the clamp drops the carry but the hour still wraps.
void MHour(T& t, int64_t h)
{
	t.d = Clamp(t.d + FloorDiv(h, 24));
	t.h = FloorMod(h, 24);
}
void MMinute(T& t, int64_t m)
{
	int64_t h = t.h + FloorDiv(m, 60);
	t.m = FloorMod(m, 60);
	MHour(t, h);
}
// Replaces the second and passes the carry up through MMinute and MHour. Second -1 on a zero time
// sets s = 59, then minute -1 becomes 59, hour -1 becomes 23 and the day becomes -1.
void MSecond(T& t, int64_t s)
{
	int64_t m = t.m + FloorDiv(s, 60);
	t.s = FloorMod(s, 60);
	MMinute(t, m);
}
// Runs from the largest unit down, so that each carry lands on a field already set instead of
// being overwritten. The clamp applies at each step: day 30000 with hour -24 is first cut to
// 24850, then carried back to 24849.
T MTime(int64_t d, int64_t h, int64_t m, int64_t s)
{
	T t;
	MDay(t, d);
	MHour(t, h);
	MMinute(t, m);
	MSecond(t, s);
	return t;
}
T MSeconds(int64_t s)
{
	T t;
	MSecond(t, s);
	return t;
}
int64_t MAsSeconds(const T& t)
{
	return t.d * 86400 + t.h * 3600 + t.m * 60 + t.s;
}
T Of(const CTime& c)
{
	return T{c.Day(), c.Hour(), c.Minute(), c.Second()};
}

void ExpectTime(const char* what, const CTime& got, const T& want)
{
	Expect(what, got.Day(), want.d);
	Expect(what, got.Hour(), want.h);
	Expect(what, got.Minute(), want.m);
	Expect(what, got.Second(), want.s);
}

// Holds after every operation, whatever its arguments.
void CheckNormal(const CTime& c)
{
	T t = Of(c);
	// Reports the fields packed in decimal: day 5, 12:34:56 prints as 5123456. The wanted value 0
	// is just a filler.
	if (t.d < -kBound || t.d > kBound || t.h < 0 || t.h > 23 || t.m < 0 || t.m > 59 || t.s < 0 ||
	    t.s > 59)
		Fail("normalised fields", t.d * 1000000 + t.h * 10000 + t.m * 100 + t.s, 0);
	Expect("AsSeconds", c.AsSeconds(), MAsSeconds(t));
}

// CTime(seconds) against chrono's split into days and a time of day.
void ChronoSeconds(int32_t secs, const CTime& c)
{
	chr::seconds s{secs};
	// Flooring keeps the rest in 0..86399 for negative counts too: -1 second is day -1 plus 86399
	// seconds.
	auto days = chr::floor<chr::days>(s);
	// Beyond the limit CTime clamps the day and chrono does not. INT32_MAX seconds is day 24855
	// for chrono but 24850 in the model.
	if (days.count() < -kBound || days.count() > kBound)
		return;
	chr::hh_mm_ss<chr::seconds> hms{s - days};
	Expect("chrono day", c.Day(), days.count());
	Expect("chrono hour", c.Hour(), hms.hours().count());
	Expect("chrono minute", c.Minute(), hms.minutes().count());
	Expect("chrono second", c.Second(), hms.seconds().count());
	Expect("chrono round trip", c.AsSeconds(), secs);
}

// ---- calendar model ---------------------------------------------------------

int64_t MLeap(int64_t year)
{
	// The leap rule sees the year reduced to 16 bits, so 67536 counts as 2000 and is a leap year.
	// The result is 0 or 1 because callers add and multiply it.
	int16_t y = static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(year)));
	return ((y & 3) == 0 && y % 100 != 0) || y % 400 == 0;
}

int64_t MDaysInMonth(int64_t year, int64_t month)
{
	// A month outside 1..12 has 0 days, which makes any day in it invalid for MValidDay.
	static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
	if (month == 2)
		return 28 + MLeap(year);
	return (month >= 1 && month <= 12) ? kDays[month - 1] : 0;
}

int64_t MJulian(int64_t year, int64_t month, int64_t day, Exact& x)
{
	// Years are counted from March, which puts the leap day at the end; January and February
	// become months 10 and 11 of the year before. 1 January 1600 has m = 10, y = 1599, and adds
	// 547863 + 36159 + 306 + 1 + 1721119 = 2305448. Day and month are not checked: day 0 is the
	// day before the first.
	int64_t m = month > 2 ? x(month - 3) : x(month + 9);
	int64_t y = month > 2 ? year : x(year - 1);
	int64_t h = y / 100;
	int64_t ya = y - 100 * h;
	int64_t r = x(x(146097 * h) / 4);
	r = x(r + x(1461 * ya) / 4);
	r = x(r + x(x(153 * m) + 2) / 5);
	r = x(r + day);
	return x(r + 1721119);
}

void MGregorian(int64_t jd, int64_t& year, int64_t& month, int64_t& day, Exact& x)
{
	// The inverse of MJulian. Multiplying by 4 sets the upper limit: day 538592031 gives 536870912
	// * 4 = 2147483648, one more than 32 bits hold.
	int64_t j = x(x(4 * x(jd - 1721119)) - 1);
	int64_t y = j / 146097;
	j = x(j - x(146097 * y));
	int64_t d = j / 4;
	j = x(x(4 * d) + 3) / 1461;
	d = x(x(x(4 * d) + 3) - x(1461 * j));
	d = x(d + 4) / 4;
	int64_t m = x(x(5 * d) - 3) / 153;
	d = x(x(x(5 * d) - 3) - x(153 * m));
	d = x(d + 5) / 5;
	y = x(x(100 * y) + j);
	// Back from March-based months: 0..9 are March to December, 10 and 11 are January and February
	// of the next calendar year.
	if (m < 10)
		m = x(m + 3);
	else {
		m = x(m - 9);
		y = x(y + 1);
	}
	year = y;
	month = m;
	day = d;
}

int64_t MDayNumber(int64_t year, int64_t month, int64_t day, Exact& x)
{
	// k is 0 for January and February and 1 for March to December, so the February correction
	// applies from March on. For 1 March 2024, r = 611 * 5 / 20 = 152, and 152 - 2 - 91 + 1 + 1 =
	// 61.
	int64_t k = x(month + 10) / 13;
	int64_t r = x(611 * x(month + 2)) / 20;
	return x(x(x(x(r - 2 * k) - 91) + MLeap(year) * k) + day);
}

int64_t MShift(int64_t year, int64_t n, Exact& x)
{
	// Renumbers the days after February as if it had 30 days, so one formula serves both kinds of
	// year. 1 March is day 60 in 2023 and 61 in 2024; both become 62.
	int64_t l = MLeap(year);
	return n > 59 + l ? x(x(n + 2) - l) : n;
}

int64_t MMonthInYear(int64_t year, int64_t n, Exact& x)
{
	// With 1 March shifted to 62, 20 * 153 / 611 is 5, and 5 - 2 gives month 3. MDayInYear
	// continues from the same quotient: 153 - 611 * 5 / 20 = 1.
	int64_t s = MShift(year, n, x);
	return x(x(20 * x(s + 91)) / 611 - 2);
}

int64_t MDayInYear(int64_t year, int64_t n, Exact& x)
{
	int64_t s = x(MShift(year, n, x) + 91);
	int64_t q = x(20 * s) / 611;
	return x(s - x(611 * q) / 20);
}

int64_t MWeekDayInYear(int64_t year, int64_t n, Exact& x)
{
	// 0 is Sunday. For day 1 of 2024, y1 = 2023 gives j = 20 and k = 23; 1 + 28 + 23 + 5 + 5 + 100
	// = 162, and 162 % 7 = 1, a Monday. The 28 leaves the weekday alone and keeps slightly
	// negative day numbers from making the remainder negative.
	int64_t y1 = x(year - 1);
	int64_t j = y1 / 100;
	int64_t k = y1 - 100 * j;
	int64_t sum = x(x(x(x(x(n + 28) + k) + k / 4) + j / 4) + x(5 * j));
	return sum % 7;
}

int64_t MEaster(int64_t y, Exact& x)
{
	// Returns Easter as a day number within the year. For 2024: g = 11, xc = 3, z = 1, d = 2517
	// and e = 19, so n starts at 25 and moves to 31, counted from 1 March; 31 + 59 + 1 = 91, which
	// is 31 March.
	int64_t g = y % 19 + 1;
	int64_t h = y / 100 + 1;
	int64_t xc = x(3 * h) / 4 - 12;
	int64_t z = x(8 * h + 5) / 25 - 5;
	int64_t d = x(x(x(5 * y) / 4 - xc) - 10);
	int64_t e = FloorMod(11 * g + 20 + z - xc, 30);
	if ((e == 25 && g > 11) || e == 24)
		e += 1;
	int64_t n = 44 - e;
	// Keeps the full moon from falling before 21 March: e = 29 gives 15, which becomes 45, or 14
	// April.
	if (n < 21)
		n += 30;
	// Moves to the Sunday strictly after n; when n is itself a Sunday the remainder is 0 and a
	// whole week is added.
	n = n + 7 - x(d + n) % 7;
	return x(n + 59 + MLeap(y));
}

struct D {
	// Day, month, year, in the order of CDate's constructor; MJulian and MDayNumber take them the
	// other way round. The fields need not form a real date.
	int64_t d, m, y;
};
D Of(const CDate& c)
{
	return D{c.Day(), c.Month(), c.Year()};
}

void ExpectDate(const char* what, const CDate& got, const D& want)
{
	Expect(what, got.Day(), want.d);
	Expect(what, got.Month(), want.m);
	Expect(what, got.Year(), want.y);
}

bool MValidDay(const D& d)
{
	return d.d >= 1 && d.d <= MDaysInMonth(d.y, d.m);
}
bool MValid(const D& d)
{
	return d.y >= 1600 && d.m >= 1 && d.m <= 12 && MValidDay(d);
}

// Repairs; return false when the model leaves the 32-bit range.
bool MNextValid(D& d)
{
	// One branch is enough: each repair already leaves a valid date, so the order year, month, day
	// decides which one applies. 31 April becomes 1 May, and 32 December becomes 1 January of the
	// next year.
	if (d.y < 1600)
		d = D{1, 1, 1600};
	else if (d.m < 1)
		d.m = d.d = 1;
	else if (d.m > 12)
		d = D{1, 1, d.y + 1};
	else if (d.d < 1)
		d.d = 1;
	else if (d.d > MDaysInMonth(d.y, d.m)) {
		d.d = 1;
		if (++d.m == 13)
			d = D{1, 1, d.y + 1};
	}
	return d.y <= INT32_MAX;
}

void MPrevValid(D& d)
{
	// Clamps each field in turn instead of moving forward. Year and month must come before the
	// day, whose limit depends on them: 29 February 1500 becomes 29 February 1600, and 31 February
	// 2023 becomes the 28th.
	if (d.y < 1600)
		d.y = 1600;
	if (d.m < 1)
		d.m = 1;
	if (d.m > 12)
		d.m = 12;
	if (d.d < 1)
		d.d = 1;
	if (d.d > MDaysInMonth(d.y, d.m))
		d.d = MDaysInMonth(d.y, d.m);
}

// A date chrono represents exactly: the fields of a real day in 1..32767.
bool InChrono(const D& d)
{
	return d.y >= 1 && d.y <= 32767 && d.m >= 1 && d.m <= 12 && d.d >= 1 &&
	       d.d <= MDaysInMonth(d.y, d.m);
}
chr::sys_days Sys(const D& d)
{
	// Needs a date that passes InChrono; the conversion to days is not specified for a month out
	// of range.
	return chr::year_month_day{chr::year{int(d.y)}, chr::month{unsigned(d.m)},
	                           chr::day{unsigned(d.d)}};
}
// The Julian day number of 1 January 1970, where chrono's day count is 0.
constexpr int64_t kUnixJulian = 2440588;

// Every query of a date against the model, and against chrono in range.
void CheckDate(const CDate& c)
{
	D d = Of(c);
	Exact xj;
	int64_t jd = MJulian(d.y, d.m, d.d, xj);
	// Outside the exact range the queries are still called, so that the sanitizers see them, but
	// their results are not compared.
	if (xj.ok) {
		Expect("Julian", c.Julian(), jd);
		if (jd - CDate::julian_1600 >= INT32_MIN)
			Expect("Since1600", c.Since1600(), jd - CDate::julian_1600);
	} else {
		(void)c.Julian();
		(void)c.Since1600();
	}
	Exact xn;
	int64_t dn = MDayNumber(d.y, d.m, d.d, xn);
	int32_t libDn = c.DayNumber();
	if (xn.ok)
		Expect("DayNumber", libDn, dn);
	Exact xw;
	// Starts from the library's own day number. The comparison therefore also needs xn.ok, which
	// means that number has already matched the model.
	int64_t wd = MWeekDayInYear(d.y, libDn, xw);
	int32_t libWd = c.Weekday();
	if (xn.ok && xw.ok)
		Expect("Weekday", libWd, wd);
	Expect("IsValidYear", c.IsValidYear(), d.y >= 1600);
	Expect("IsValidMonth", c.IsValidMonth(), d.m >= 1 && d.m <= 12);
	Expect("IsValidDay", c.IsValidDay(), MValidDay(d));
	Expect("IsValid", c.IsValid(), MValid(d));
	// operator! is the leap-year query here, not a test for an invalid date.
	Expect("operator!", !c, MLeap(d.y));

	if (InChrono(d)) {
		chr::sys_days s = Sys(d);
		Expect("chrono Julian", c.Julian(), s.time_since_epoch().count() + kUnixJulian);
		Expect("chrono weekday", c.Weekday(), chr::weekday{s}.c_encoding());
		chr::sys_days jan1 = chr::year{int(d.y)} / chr::January / 1;
		Expect("chrono DayNumber", c.DayNumber(), (s - jan1).count() + 1);
		Expect("chrono IsValid", c.IsValid(), d.y >= 1600);
	}
}

// The free functions on fuzzed integers.
void CheckFunctions(int32_t a, int32_t b, int32_t c)
{
	// The argument is cut to 16 bits before the call, while DaysInYear gets the whole value and
	// the model does the cutting.
	Expect("LeapYear", LeapYear(static_cast<int16>(a)), MLeap(static_cast<int16>(a)));
	Expect("DaysInYear", DaysInYear(a), 365 + MLeap(a));
	if (a >= -32767 && a <= 32767) {
		chr::year y{a};
		Expect("chrono LeapYear", LeapYear(static_cast<int16>(a)), y.is_leap());
		if (b >= 1 && b <= 12)
			Expect("chrono DaysInMonth", DaysInMonth(a, b),
			       unsigned((y / chr::month{unsigned(b)} / chr::last).day()));
	}
	if (b >= 1 && b <= 12)
		Expect("DaysInMonth", DaysInMonth(a, b), MDaysInMonth(a, b));
	else
		(void)DaysInMonth(a, b);

	// The same three integers take several roles: a is a year or a Julian day, b a month, c a day
	// of the month or of the year.
	Exact x1;
	int64_t jd = MJulian(a, b, c, x1);
	int32_t lib = JulianDate(a, b, c);
	if (x1.ok)
		Expect("JulianDate", lib, jd);

	int32 gy = 0, gm = 0, gd = 0;
	GregorianDate(a, &gy, &gm, &gd);
	Exact x2;
	int64_t my, mm, md;
	MGregorian(a, my, mm, md, x2);
	if (x2.ok) {
		Expect("GregorianDate year", gy, my);
		Expect("GregorianDate month", gm, mm);
		Expect("GregorianDate day", gd, md);
	}
	// The exact range: from 1 March of year 0 to the end of chrono's years.
	static const int64_t kLastChronoDay = [] {
		Exact unused;
		return MJulian(32767, 12, 31, unused);
	}();
	// One day lower, the first step of the conversion is 4 * 0 - 1 = -1, where truncating and
	// flooring division part ways.
	if (a >= 1721120 && a <= kLastChronoDay) {
		chr::year_month_day ymd{chr::sys_days{chr::days{a - kUnixJulian}}};
		Expect("chrono GregorianDate year", gy, int(ymd.year()));
		Expect("chrono GregorianDate month", gm, unsigned(ymd.month()));
		Expect("chrono GregorianDate day", gd, unsigned(ymd.day()));
		Expect("round trip JulianDate", JulianDate(gy, gm, gd), a);
	}

	Exact x3;
	int64_t dn = MDayNumber(a, b, c, x3);
	// The call stands outside the check, so the library runs on these arguments even when the
	// model cannot judge the result.
	int32_t libDn = DaynumberOfYear(a, b, c);
	if (x3.ok)
		Expect("DaynumberOfYear", libDn, dn);
	Exact x4;
	int64_t mi = MMonthInYear(a, c, x4);
	int32_t libMi = MonthInYear(a, c);
	if (x4.ok)
		Expect("MonthInYear", libMi, mi);
	Exact x5;
	int64_t di = MDayInYear(a, c, x5);
	int32_t libDi = DayInYear(a, c);
	if (x5.ok)
		Expect("DayInYear", libDi, di);
	Exact x6;
	int64_t wd = MWeekDayInYear(a, c, x6);
	int32_t libWd = WeekDayInYear(a, c);
	if (x6.ok)
		Expect("WeekDayInYear", libWd, wd);
	Exact x7;
	int64_t es = MEaster(a, x7);
	int32_t libEs = EasterSunday(a);
	if (x7.ok)
		Expect("EasterSunday", libEs, es);
	// Easter falls on a Sunday from 1583 on.
	if (a >= 1583 && a <= 32767) {
		D e{DayInYear(a, libEs), MonthInYear(a, libEs), a};
		if (!InChrono(e))
			Fail("Easter date", e.m * 100 + e.d, 0);
		Expect("Easter is a Sunday", chr::weekday{Sys(e)}.c_encoding(), 0);
	}
}

// Arguments: a mix of raw 32-bit values, small values and the edges of the
// ranges the types care about.
int32_t Arg(FuzzedDataProvider& in)
{
	// Values next to a limit: the ends of a minute and a day, the first valid year, the 16-bit
	// years, the CTime day bound, the offsets of the Julian formulas and the point where their
	// factor of 4 leaves 32 bits.
	static const int32_t kEdges[] = {0,
	                                 1,
	                                 -1,
	                                 2,
	                                 12,
	                                 13,
	                                 24,
	                                 59,
	                                 60,
	                                 366,
	                                 1599,
	                                 1600,
	                                 32767,
	                                 32768,
	                                 86399,
	                                 86400,
	                                 24850,
	                                 24851,
	                                 -24850,
	                                 -24851,
	                                 2305448,
	                                 1721119,
	                                 1721120,
	                                 538592031,
	                                 538592032,
	                                 INT32_MAX,
	                                 INT32_MIN,
	                                 INT32_MAX - 1,
	                                 INT32_MIN + 1};
	switch (in.ConsumeIntegralInRange<int>(0, 3)) {
	case 0:
		return in.ConsumeIntegral<int32_t>();
	case 1:
		return in.ConsumeIntegralInRange<int32_t>(-400, 400);
	case 2:
		return kEdges[in.ConsumeIntegralInRange<size_t>(0, std::size(kEdges) - 1)];
	default:
		// Covers years on both sides of 1600 and of 32767.
		return in.ConsumeIntegralInRange<int32_t>(1500, 40000);
	}
}

void CheckTimeCompare(const CTime& a, const CTime& b)
{
	// Normalised fields map one to one to second counts, so comparing the counts decides all six
	// operators.
	int64_t sa = a.AsSeconds(), sb = b.AsSeconds();
	Expect("==", a == b, sa == sb);
	Expect("!=", a != b, sa != sb);
	Expect("<", a < b, sa < sb);
	Expect("<=", a <= b, sa <= sb);
	Expect(">", a > b, sa > sb);
	Expect(">=", a >= b, sa >= sb);
}

void TimeOp(FuzzedDataProvider& in, CTime (&t)[4])
{
	CTime& a = t[in.ConsumeIntegralInRange<int>(0, 3)];
	// A copy, so the right operand keeps its value when both draws pick the same slot and a
	// changes.
	const CTime b = t[in.ConsumeIntegralInRange<int>(0, 3)];
	T m = Of(a);
	int32_t v = Arg(in);
	switch (in.ConsumeIntegralInRange<int>(0, 12)) {
	case 0:
		a = CTime(v);
		ExpectTime("CTime(seconds)", a, MSeconds(v));
		ChronoSeconds(v, a);
		break;
	case 1: {
		// Separate declarators are evaluated left to right. Drawn inside the constructor call, the
		// values could be read in a different order by another compiler, and a saved input would
		// no longer replay the same way.
		int32_t h = Arg(in), mi = Arg(in), s = Arg(in);
		a = CTime(v, h, mi, s);
		ExpectTime("CTime(d, h, m, s)", a, MTime(v, h, mi, s));
		break;
	}
	case 2:
		MDay(m, v);
		// The setter returns the stored value, not its argument: Day(30000) returns 24850.
		Expect("Day() result", a.Day(v), m.d);
		ExpectTime("Day()", a, m);
		break;
	case 3:
		MHour(m, v);
		Expect("Hour() result", a.Hour(v), m.h);
		ExpectTime("Hour()", a, m);
		break;
	case 4:
		MMinute(m, v);
		Expect("Minute() result", a.Minute(v), m.m);
		ExpectTime("Minute()", a, m);
		break;
	case 5:
		MSecond(m, v);
		Expect("Second() result", a.Second(v), m.s);
		ExpectTime("Second()", a, m);
		break;
	case 6: {
		T o = Of(b);
		// Each step reads its field after the carry from the one below: 30 + 45 seconds leave 15
		// and raise m.m by 1 before the minutes are added. The days come last.
		MSecond(m, m.s + o.s);
		MMinute(m, m.m + o.m);
		MHour(m, m.h + o.h);
		MDay(m, m.d + o.d);
		int64_t sum = a.AsSeconds() + int64_t(b.AsSeconds());
		// Near the bound the clamp drops days and the plain sum of seconds no longer holds, so
		// both operands and the sum must stay clear of it.
		bool farFromBound = std::abs(a.Day()) < kBound - 3 && std::abs(b.Day()) < kBound - 3 &&
		                    std::abs(FloorDiv(sum, 86400)) < kBound - 3;
		ExpectTime("operator+", a + b, m);
		a += b;
		ExpectTime("operator+=", a, m);
		if (farFromBound)
			Expect("+= adds the second counts", a.AsSeconds(), sum);
		break;
	}
	case 7: {
		T o = Of(b);
		// Borrows work like carries: 0:01:00 less one second stores second 59 and takes 1 from the
		// minute, giving 0:00:59.
		MSecond(m, m.s - o.s);
		MMinute(m, m.m - o.m);
		MHour(m, m.h - o.h);
		MDay(m, m.d - o.d);
		ExpectTime("operator-", a - b, m);
		a -= b;
		ExpectTime("operator-=", a, m);
		break;
	}
	case 8: {
		// The products leave 32 bits only outside the operation's domain;
		// there the result is the library's choice, but still normalised.
		Exact x;
		// Each field is multiplied alone and MTime then carries: 40 seconds times 3 is 120, or
		// 0:02:00.
		T p = MTime(x(v * m.d), x(v * m.h), x(v * m.m), x(v * m.s));
		CTime copy = a * v;
		a *= v;
		if (x.ok) {
			ExpectTime("operator*", copy, p);
			ExpectTime("operator*=", a, p);
		}
		break;
	}
	case 9: {
		// Division by zero yields the zero time. Otherwise the whole second count is divided,
		// truncating towards zero: -1 second / 2 is 0.
		T q = v == 0 ? T{} : MSeconds(MAsSeconds(m) / v);
		ExpectTime("operator/", a / v, q);
		a /= v;
		ExpectTime("operator/=", a, q);
		break;
	}
	case 10:
		CheckTimeCompare(a, b);
		break;
	case 11: {
		CTime c(a);
		ExpectTime("copy", c, m);
		const CTime& same = c;
		c = same;
		ExpectTime("self-assignment", c, m);
		break;
	}
	default: {
		// Round trip through the second count.
		CTime c(a.AsSeconds());
		if (std::abs(a.Day()) < kBound)
			ExpectTime("CTime(AsSeconds())", c, m);
		break;
	}
	}
	CheckNormal(a);
}

void DateOp(FuzzedDataProvider& in, CDate (&dates)[3], const CTime (&times)[4])
{
	CDate& a = dates[in.ConsumeIntegralInRange<int>(0, 2)];
	const CDate b = dates[in.ConsumeIntegralInRange<int>(0, 2)];
	D m = Of(a);
	int32_t v = Arg(in);
	switch (in.ConsumeIntegralInRange<int>(0, 14)) {
	case 0: {
		int32_t mo = Arg(in), y = Arg(in);
		// The constructor stores the fields as given, even when they form no real date.
		a = CDate(v, mo, y);
		ExpectDate("CDate(d, m, y)", a, D{v, mo, y});
		break;
	}
	case 1: {
		CDate c(v);
		Exact x;
		D want{};
		MGregorian(x(int64_t(v) + CDate::julian_1600), want.y, want.m, want.d, x);
		if (x.ok) {
			ExpectDate("CDate(days)", c, want);
			if (InChrono(want)) {
				Expect("CDate(days) round trip", c.Since1600(), v);
				chr::year_month_day ymd{
				    chr::sys_days{chr::days{int64_t(v) + CDate::julian_1600 - kUnixJulian}}};
				Expect("chrono CDate(days)", int(ymd.year()), want.y);
			}
		}
		// Assigned even when the model gave up, so later steps also start from extreme dates.
		a = c;
		break;
	}
	case 2:
		// Unlike the CTime setters, these store the value without carrying or clamping.
		Expect("Day(v)", a.Day(v), v);
		Expect("Day()", a.Day(), v);
		break;
	case 3:
		Expect("Month(v)", a.Month(v), v);
		Expect("Month()", a.Month(), v);
		break;
	case 4:
		Expect("Year(v)", a.Year(v), v);
		Expect("Year()", a.Year(), v);
		break;
	case 5:
	case 6: {
		// Day arithmetic goes through the Julian day number.
		bool plus = (v & 1) == 0;
		int32_t n = Arg(in);
		Exact x;
		// An unreal date takes part through its Julian day, so adding 0 to 31 February 2023 gives
		// 3 March.
		int64_t jd = MJulian(m.y, m.m, m.d, x);
		jd = x(plus ? jd + n : jd - n);
		D want{};
		MGregorian(jd, want.y, want.m, want.d, x);
		CDate copy = plus ? a + n : a - n;
		if (plus)
			a += n;
		else
			a -= n;
		ExpectDate("operator+ and operator+=", copy, Of(a));
		if (x.ok)
			ExpectDate(plus ? "operator+=(days)" : "operator-=(days)", a, want);
		if (x.ok && InChrono(m) && InChrono(want)) {
			// Widened before the sign change, because negating INT32_MIN overflows in 32 bits.
			chr::sys_days s = Sys(m) + chr::days{plus ? n : -int64_t(n)};
			Expect("chrono day arithmetic", a.Julian(), s.time_since_epoch().count() + kUnixJulian);
		}
		break;
	}
	case 7: {
		const CTime& t = times[in.ConsumeIntegralInRange<int>(0, 3)];
		bool plus = (v & 1) == 0;
		Exact x;
		// The time's day field alone counts, its hours do not; a time of -1 second has day -1 and
		// moves the date by a whole day.
		int64_t jd = x(MJulian(m.y, m.m, m.d, x) + (plus ? t.Day() : -int64_t(t.Day())));
		D want{};
		MGregorian(jd, want.y, want.m, want.d, x);
		if (plus)
			a += t;
		else
			a -= t;
		if (x.ok)
			ExpectDate("operator+=(CTime)", a, want);
		break;
	}
	case 8: {
		int16 flag = static_cast<int16>(Arg(in));
		Exact x;
		// Months counted from 0, so the floor functions carry the year both ways: November plus 3
		// is 13, February of the next year; January less 1 is -1, December of the year before.
		int64_t t = x(m.m - 1 + v);
		D want{m.d, FloorMod(t, 12) + 1, x(m.y + FloorDiv(t, 12))};
		bool ok = x.ok;
		// The flag picks the repair of an unreal result: 31 January 2023 plus one month becomes 1
		// March when it is non-zero, 28 February when it is zero.
		if (flag != 0)
			ok = MNextValid(want) && ok;
		else
			MPrevValid(want);
		a.AddMonths(v, flag);
		if (ok)
			ExpectDate("AddMonths", a, want);
		break;
	}
	case 9: {
		bool ok = MNextValid(m);
		a.NextValidDate();
		if (ok) {
			ExpectDate("NextValidDate", a, m);
			Expect("NextValidDate gives a valid date", a.IsValid(), 1);
		}
		break;
	}
	case 10:
		MPrevValid(m);
		a.PrevValidDate();
		ExpectDate("PrevValidDate", a, m);
		Expect("PrevValidDate gives a valid date", a.IsValid(), 1);
		break;
	case 11:
	case 12: {
		int16 w = static_cast<int16>(in.ConsumeIntegralInRange<int>(-2, 9));
		int16 flag = in.ConsumeBool() ? 0 : static_cast<int16>(Arg(in));
		bool next = (v & 1) == 0;
		int32_t before = a.Weekday();
		bool exact = MValid(m);
		Exact x;
		int64_t jd = MJulian(m.y, m.m, m.d, x);
		// Days forward to weekday w: from 3 to 1 is -2, then 5; backwards that is 5 - 7 = -2. If
		// the date already has weekday w, flag 0 moves a full week and any other flag stays put.
		int64_t k = w - before;
		if (k < 0)
			k += 7;
		if (next && k == 0 && flag == 0)
			k = 7;
		if (!next)
			k = (flag == 0 || k != 0) ? k - 7 : 0;
		D want{};
		MGregorian(x(jd + k), want.y, want.m, want.d, x);
		CDate& r = next ? a.NextWeekday(w, flag) : a.PrevWeekday(w, flag);
		if (&r != &a)
			Fail("NextWeekday/PrevWeekday return the object", 0, 1);
		if (exact && x.ok) {
			ExpectDate(next ? "NextWeekday" : "PrevWeekday", a, want);
			// w is also drawn outside 0..6, where no weekday can match it.
			if (w >= 0 && w <= 6 && InChrono(want))
				Expect("weekday reached", a.Weekday(), w);
		}
		break;
	}
	case 13: {
		Exact x;
		int64_t n = MEaster(m.y, x);
		D want{MDayInYear(m.y, n, x), MMonthInYear(m.y, n, x), m.y};
		a.Easter();
		if (x.ok)
			ExpectDate("Easter", a, want);
		break;
	}
	default: {
		D o = Of(b);
		Exact x;
		int64_t ja = MJulian(m.y, m.m, m.d, x), jb = MJulian(o.y, o.m, o.d, x);
		int32_t diff = a - b;
		bool lt = a<b, le = a <= b, gt = a> b, ge = a >= b;
		// Equality compares fields, ordering compares Julian days: 31 February and 3 March 2023
		// are unequal, yet both <= and >= hold.
		Expect("==", a == b, m.d == o.d && m.m == o.m && m.y == o.y);
		Expect("!=", a != b, !(m.d == o.d && m.m == o.m && m.y == o.y));
		if (x.ok) {
			// x returns its argument, so the first half is true; it is called to record in x.ok
			// whether the difference fits.
			if (x(ja - jb) == ja - jb && x.ok)
				Expect("operator-(CDate)", diff, ja - jb);
			Expect("<", lt, ja < jb);
			Expect("<=", le, ja <= jb);
			Expect(">", gt, ja > jb);
			Expect(">=", ge, ja >= jb);
		}
		break;
	}
	}
	CheckDate(a);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	FuzzedDataProvider in(data, size);
	// Fresh for each input, so a run depends on its bytes alone. The slots start at zero, just
	// below it and at both day bounds.
	CTime times[4] = {CTime(0), CTime(-1), CTime(kBound, 23, 59, 59), CTime(-kBound, 0, 0, 0)};
	CDate dates[3] = {CDate(1, 1, 1600), CDate(29, 2, 2024), CDate(31, 12, 32767)};
	// The cap bounds the time spent on one input. If the bytes run out within a step, the provider
	// returns default values and the step still completes.
	for (int steps = 0; steps < 64 && in.remaining_bytes() > 0; ++steps) {
		switch (in.ConsumeIntegralInRange<int>(0, 2)) {
		case 0:
			TimeOp(in, times);
			break;
		case 1:
			DateOp(in, dates, times);
			break;
		default: {
			int32_t a = Arg(in), b = Arg(in), c = Arg(in);
			CheckFunctions(a, b, c);
			break;
		}
		}
	}
	return 0;
}
