// CTime: the carries, the day bound, the operators, and a property test
// against a 64-bit model that computes each setter from a total count.
#include <CTime.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <random>
#include <vector>

namespace {

// A normalised time as four plain numbers. The day carries the sign and the rest count upward from
// it, so one second below zero is {-1, 23, 59, 59} and not {0, 0, 0, -1}.
struct Fields {
	int32 d, h, m, s;
};

void ExpectFields(const CTime& t, Fields want)
{
	// EXPECT and not ASSERT, so one wrong row shows its differences in the other fields too, which
	// tells a lost carry from a wrong remainder.
	EXPECT_EQ(t.Day(), want.d);
	EXPECT_EQ(t.Hour(), want.h);
	EXPECT_EQ(t.Minute(), want.m);
	EXPECT_EQ(t.Second(), want.s);
}

struct Row {
	const char* name;
	// Computed while the table is being built, so a constructor or operator has already run by the
	// time Check looks at the row.
	CTime got;
	Fields want;
};

void Check(const std::vector<Row>& rows)
{
	for (const Row& row : rows) {
		// The trace lasts for one turn of the loop and adds the row's name to failures raised
		// inside ExpectFields, whose own line numbers are the same for all rows.
		SCOPED_TRACE(row.name);
		ExpectFields(row.got, row.want);
	}
}

TEST(CTimeTest, ConstructorsNormalise)
{
	// The four-part rows fix the order of work: the day is clamped to 24850 first, then the
	// carries are added. CTime(30000, -144000, 0, 0) becomes day 24850, and -144000 hours take off
	// 6000 days, leaving 18850. A carry that would pass the bound is dropped while the lower
	// fields still wrap, so (24850, 24, 0, 0) ends at hour 0 of the same day.
	Check({
	    {"zero", CTime(0), {0, 0, 0, 0}},
	    {"one second below zero", CTime(-1), {-1, 23, 59, 59}},
	    {"seven below zero", CTime(-7), {-1, 23, 59, 53}},
	    {"one of each", CTime(90061), {1, 1, 1, 1}},
	    {"exactly one day below", CTime(-86400), {-1, 0, 0, 0}},
	    {"one past a day below", CTime(-86401), {-2, 23, 59, 59}},
	    {"INT32_MAX seconds saturate", CTime(INT32_MAX), {24850, 3, 14, 7}},
	    {"INT32_MIN seconds saturate", CTime(INT32_MIN), {-24850, 20, 45, 52}},
	    {"25 hours", CTime(0, 25, 0, 0), {1, 1, 0, 0}},
	    {"an hour below a day", CTime(1, -1, 0, 0), {0, 23, 0, 0}},
	    {"90 minutes", CTime(0, 0, 90, 0), {0, 1, 30, 0}},
	    {"one second below, four parts", CTime(0, 0, 0, -1), {-1, 23, 59, 59}},
	    {"day above the bound", CTime(30000, 0, 0, 0), {24850, 0, 0, 0}},
	    {"day below the bound", CTime(-30000, 0, 0, 0), {-24850, 0, 0, 0}},
	    {"day clamps before the hour carry", CTime(30000, -144000, 0, 0), {18850, 0, 0, 0}},
	    {"carry past the bound is lost", CTime(24850, 24, 0, 0), {24850, 0, 0, 0}},
	    {"carry below the bound is lost", CTime(-24850, 0, 0, -1), {-24850, 23, 59, 59}},
	    {"every field negative", CTime(-1, -1, -1, -1), {-2, 22, 58, 59}},
	});
}

TEST(CTimeTest, AsSecondsCoversTheWholeRange)
{
	EXPECT_EQ(CTime(-1).AsSeconds(), -1);
	// Both ends fit in 32 bits because of the day bound: 24850 * 86400 + 86399 = 2147126399. The
	// bottom has no matching remainder, as the lower fields only add to a negative day.
	EXPECT_EQ(CTime(24850, 23, 59, 59).AsSeconds(), 2147126399);
	EXPECT_EQ(CTime(-24850, 0, 0, 0).AsSeconds(), -2147040000);
	EXPECT_EQ(CTime(123456789).AsSeconds(), 123456789);
	EXPECT_EQ(CTime(-123456789).AsSeconds(), -123456789);
}

TEST(CTimeTest, SettersReturnTheirFieldAndCarryUpward)
{
	enum Setter { kDay, kHour, kMinute, kSecond };
	struct SetterRow {
		const char* name;
		CTime start;
		Setter setter;
		// The setter returns the field after wrapping, not the argument: Hour(-25) returns 23 and
		// takes two days off, since -25 = -2 * 24 + 23.
		int32 argument, returned;
		Fields want;
	};
	const CTime zero(0);
	// clang-format off
	const SetterRow rows[] = {
		{"Second(-1) on zero",                  zero,                   kSecond, -1,        59,     {-1, 23, 59, 59}},
		{"Minute(-1) on zero",                  zero,                   kMinute, -1,        59,     {-1, 23, 59, 0}},
		{"Hour(-25) on day 5",                  CTime(5, 0, 0, 0),      kHour,   -25,       23,     {3, 23, 0, 0}},
		{"Day(-30000) clamps",                  zero,                   kDay,    -30000,    -24850, {-24850, 0, 0, 0}},
		{"Second ignores the old second",       CTime(0, 1, 2, 3),      kSecond, 61,        1,      {0, 1, 3, 1}},
		{"Minute leaves the second alone",      CTime(0, 1, 2, 3),      kMinute, -61,       59,     {-1, 23, 59, 3}},
		{"Hour leaves minute and second alone", CTime(0, 1, 2, 3),      kHour,   48,        0,      {2, 0, 2, 3}},
		{"Day leaves the rest alone",           CTime(3, 4, 5, 6),      kDay,    -7,        -7,     {-7, 4, 5, 6}},
		{"Second carries through every field",  CTime(0, 23, 59, 59),   kSecond, 60,        0,      {1, 0, 0, 0}},
		{"Second at the bound keeps the wrap",  CTime(24850, 23, 59, 0), kSecond, 60,       0,      {24850, 0, 0, 0}},
		{"Second(INT32_MIN) on the bottom",     CTime(-24850, 0, 0, 0), kSecond, INT32_MIN, 52,     {-24850, 20, 45, 52}},
		{"Hour(INT32_MAX) on the top",          CTime(24850, 23, 59, 59), kHour, INT32_MAX, 7,      {24850, 7, 59, 59}},
	};
	// clang-format on
	for (const SetterRow& row : rows) {
		SCOPED_TRACE(row.name);
		// A copy, because the rows are const and the setter changes the object; the return value
		// and the resulting fields are then checked separately.
		CTime t = row.start;
		int32 returned = 0;
		switch (row.setter) {
		case kDay:
			returned = t.Day(row.argument);
			break;
		case kHour:
			returned = t.Hour(row.argument);
			break;
		case kMinute:
			returned = t.Minute(row.argument);
			break;
		case kSecond:
			returned = t.Second(row.argument);
			break;
		}
		EXPECT_EQ(returned, row.returned);
		ExpectFields(t, row.want);
	}
}

TEST(CTimeTest, Operators)
{
	const CTime top(24850, 23, 59, 59);
	// Addition clamps after each carry, so a sum can differ from the one its totals would give: 23
	// + 1 hours carry into day 24850, where the carry is lost, and adding day -1 then leaves
	// 24849. Division works on the total and truncates toward zero, so -7 / 2 is -3, shown as {-1,
	// 23, 59, 57}. A divisor of 0 gives the zero time.
	Check({
	    {"sum", CTime(0, 10, 50, 40) + CTime(1, 13, 10, 30), {2, 0, 1, 10}},
	    {"difference", CTime(0, 0, 0, 0) - CTime(0, 0, 0, 1), {-1, 23, 59, 59}},
	    {"negative plus positive", CTime(-5) + CTime(0, 0, 0, 10), {0, 0, 0, 5}},
	    {"day saturates, lower fields wrap", top + CTime(0, 0, 0, 1), {24850, 0, 0, 0}},
	    {"an intermediate clamp costs a day",
	     CTime(24850, 23, 0, 0) + CTime(-1, 1, 0, 0),
	     {24849, 0, 0, 0}},
	    {"difference saturates at the bottom",
	     CTime(-24850, 0, 0, 0) - CTime(1),
	     {-24850, 23, 59, 59}},
	    {"difference of the extremes", CTime(-24850, 0, 0, 0) - top, {-24850, 0, 0, 1}},
	    {"scale by 2", CTime(0, 1, 30, 0) * 2, {0, 3, 0, 0}},
	    {"scale by -1", CTime(0, 1, 30, 0) * -1, {-1, 22, 30, 0}},
	    {"scale by 0", top * 0, {0, 0, 0, 0}},
	    {"scale saturates", CTime(1, 2, 3, 4) * 100000, {24850, 7, 6, 40}},
	    {"scale by INT32_MAX", top * INT32_MAX, {24850, 20, 45, 53}},
	    {"scale by INT32_MIN", top * INT32_MIN, {-24850, 3, 14, 8}},
	    {"halve hours", CTime(0, 2, 0, 0) / 2, {0, 1, 0, 0}},
	    {"halve 7 seconds", CTime(0, 0, 0, 7) / 2, {0, 0, 0, 3}},
	    {"halve -7 truncates toward zero", CTime(-7) / 2, {-1, 23, 59, 57}},
	    {"halve -1 is zero", CTime(-1) / 2, {0, 0, 0, 0}},
	    {"divide by 0", top / 0, {0, 0, 0, 0}},
	    {"divide by -1 saturates", top / -1, {-24850, 0, 0, 1}},
	    {"divide the bottom by -1", CTime(-24850, 0, 0, 0) / -1, {24850, 0, 0, 0}},
	    {"divide by INT32_MIN", top / INT32_MIN, {0, 0, 0, 0}},
	});

	CTime t(0, 1, 0, 0);
	// Bound to a reference so that its address can be compared; a compound operator returning a
	// copy would not pass the address checks here and below.
	CTime& self = (t += CTime(0, 0, 30, 0));
	EXPECT_EQ(&self, &t) << "compound operators return the object";
	EXPECT_EQ(&(t -= CTime(1)), &t);
	EXPECT_EQ(&(t *= 3), &t);
	EXPECT_EQ(&(t /= 3), &t);
	const CTime before = t;
	(void)(t + CTime(5));
	(void)(t * 5);
	EXPECT_EQ(t, before) << "value forms leave the object alone";
	t = t; // self-assignment
	EXPECT_EQ(t, before);
}

// += and -= carry all fields in one ripple; here they meet the four setter
// steps done one by one, for every pair of values of each field with each
// carry coming in, and for every day with each carry reaching it.
CTime AddBySteps(CTime a, const CTime& b, int sign)
{
	// Seconds go first because each setter carries into the field that the next line reads. For
	// 0:00:59 + 0:59:01, Second(60) leaves 0 and makes the minute 1, then Minute(1 + 59) leaves 0
	// and makes the hour 1. In another order a clamp at the day bound could fall on a different
	// step.
	a.Second(a.Second() + sign * b.Second());
	a.Minute(a.Minute() + sign * b.Minute());
	a.Hour(a.Hour() + sign * b.Hour());
	a.Day(a.Day() + sign * b.Day());
	return a;
}

TEST(CTimeTest, SumAndDifferenceEqualTheSetterSteps)
{
	constexpr int32 K = CTime::kMaxDay;
	// Both ends of the day range with their inner neighbours, and the days around zero, so that
	// sums and differences land inside, on and beyond the bound.
	const int32 days[] = {-K, -K + 1, -1, 0, K - 1, K};
	int failures = 0;
	auto check = [&](const CTime& a, const CTime& b) {
		for (int sign : {1, -1}) {
			const CTime want = AddBySteps(a, b, sign);
			const CTime got = sign > 0 ? a + b : a - b;
			// The counter moves on mismatches alone, as && stops early on a match. The first five
			// are printed and the rest just counted, which keeps a broken carry from flooding the
			// log.
			if (got != want && failures++ < 5)
				ADD_FAILURE() << "(" << a.Day() << ", " << a.Hour() << ", " << a.Minute() << ", "
				              << a.Second() << ") " << (sign > 0 ? "+" : "-") << " (" << b.Day()
				              << ", " << b.Hour() << ", " << b.Minute() << ", " << b.Second()
				              << ") is (" << got.Day() << ", " << got.Hour() << ", " << got.Minute()
				              << ", " << got.Second() << "), the steps give (" << want.Day() << ", "
				              << want.Hour() << ", " << want.Minute() << ", " << want.Second()
				              << ")";
		}
	};
	// For the sum the lower fields of a are at their top, so that every
	// carry runs up to the day; for the difference at 0, so that every borrow
	// does.
	for (int32 d1 : days) {
		for (int32 d2 : days) {
			for (int32 x = 0; x < 60; ++x) {
				for (int32 y = 0; y < 60; ++y) {
					for (int32 in : {0, 1}) {
						check(CTime(d1, 23, 59, x), CTime(d2, 0, 0, y)); // seconds
						check(CTime(d1, 0, 0, x), CTime(d2, 0, 0, y));
						// Second 59 plus in decides whether a carry enters the minutes. With x =
						// 59, y = 0 and in = 1 the second wraps, the minute reaches 60, the hour
						// 24, and the day goes up by one.
						check(CTime(d1, 23, x, 59), CTime(d2, 0, y, in)); // minutes
						check(CTime(d1, 0, x, 0), CTime(d2, 0, y, in));
						// Hours stop at 23; larger values would be folded into the day by the
						// constructor and test other days than d1 and d2.
						if (x < 24 && y < 24) {
							check(CTime(d1, x, 59, 59), CTime(d2, y, 0, in)); // hours
							check(CTime(d1, x, 0, 0), CTime(d2, y, 0, in));
						}
					}
				}
			}
		}
	}
	// The bounds themselves are included, so at d1 = K the carry, and at d1 = -K the borrow, has
	// to be clamped.
	for (int32 d1 = -K; d1 <= K; ++d1) {
		for (int32 d2 : {-K, -1, 0, 1, K}) {
			for (int32 in : {0, 1}) {
				check(CTime(d1, 23, 59, 59), CTime(d2, 0, 0, in)); // a carry into every day
				check(CTime(d1, 0, 0, 0), CTime(d2, 0, 0, in));    // a borrow from every day
			}
		}
	}
	EXPECT_EQ(failures, 0);
}

TEST(CTimeTest, AddingATimeToItselfDoublesIt)
{
	// The other's fields are read before any step changes them, so the
	// object may be its own operand.
	for (const CTime start : {CTime(0, 0, 0, 30), CTime(1, 12, 30, 30), CTime(-3, 23, 59, 59),
	                          CTime(24850, 23, 59, 59)}) {
		CTime t = start;
		t += t;
		// The right side adds a separate copy, so it gives the doubled value without any aliasing.
		EXPECT_EQ(t, start + CTime(start));
		t = start;
		t -= t;
		EXPECT_EQ(t, CTime(0));
	}
	CTime t(0, 0, 0, 30);
	// Shows a late read plainly: once 30 + 30 has carried, the minute is 1, and reading the
	// operand's minute only then would add it again and give 2 minutes.
	t += t;
	EXPECT_EQ(t, CTime(0, 0, 1, 0));
}

TEST(CTimeTest, ComparisonsFollowTheFieldsInOrder)
{
	struct CompareRow {
		const char* name;
		CTime a, b;
		bool eq, lt;
	};
	const CompareRow rows[] = {
	    {"equal", CTime(3, 4, 5, 6), CTime(3, 4, 5, 6), true, false},
	    {"second differs", CTime(0, 10, 0, 0), CTime(0, 10, 0, 1), false, true},
	    {"minute decides over second", CTime(0, 0, 1, 0), CTime(0, 0, 0, 59), false, false},
	    {"hour decides over minute", CTime(0, 1, 0, 0), CTime(0, 0, 59, 59), false, false},
	    {"day decides over hour", CTime(-1, 23, 59, 59), CTime(0, 0, 0, 0), false, true},
	    {"bottom against top", CTime(-24850, 0, 0, 0), CTime(24850, 23, 59, 59), false, true},
	    {"negative days", CTime(-2, 23, 0, 0), CTime(-1, 0, 0, 0), false, true},
	};
	for (const CompareRow& row : rows) {
		SCOPED_TRACE(row.name);
		// Exactly one of less, equal and greater holds, so the rows store two flags and the third
		// follows from them.
		const bool gt = !row.eq && !row.lt;
		EXPECT_EQ(row.a == row.b, row.eq);
		EXPECT_EQ(row.a != row.b, !row.eq);
		EXPECT_EQ(row.a < row.b, row.lt);
		EXPECT_EQ(row.a <= row.b, row.lt || row.eq);
		EXPECT_EQ(row.a > row.b, gt);
		EXPECT_EQ(row.a >= row.b, gt || row.eq);
		// and the mirror image
		EXPECT_EQ(row.b < row.a, gt);
		EXPECT_EQ(row.b >= row.a, row.lt || row.eq);
	}
}

TEST(CTimeTest, DefaultConstructorReadsTheLocalTimeOfDay)
{
	// The clock may tick between the two reads; try a few times.
	for (int attempt = 0; attempt < 5; ++attempt) {
		const time_t before = time(nullptr);
		const CTime now;
		struct tm local;
		ASSERT_NE(localtime_r(&before, &local), nullptr);
		// If the second has changed, the constructor may have read either value, so the attempt is
		// dropped. If it has not, before and now belong to the same second and can be compared.
		if (time(nullptr) != before)
			continue;
		EXPECT_EQ(now.Day(), 0);
		EXPECT_EQ(now.Hour(), local.tm_hour);
		EXPECT_EQ(now.Minute(), local.tm_min);
		// tm_sec may be 60 in a leap second, which a field of 0..59 cannot hold; 59 is expected
		// then.
		EXPECT_EQ(now.Second(), local.tm_sec > 59 ? 59 : local.tm_sec);
		return;
	}
	FAIL() << "the clock never held still for a read";
}

// --- Property test against a 64-bit model ------------------------------------
//
// The model keeps the time as four 64-bit fields and implements each setter
// through a total count of its own and smaller-than-day units, split once:
// Second(s) divides hour * 3600 + minute * 60 + s by 86400. Composing floor
// divisions this way gives the same fields as carrying field by field, so
// any slip in a carry, a sign or the clamp shows as a difference.

struct Model {
	// Between calls h stays in 0..23, m and s in 0..59, and d within the day bound. The zero
	// defaults matter: a Model that is never set is the zero time.
	int64 d = 0, h = 0, m = 0, s = 0;

	static int64 Floor(int64 x, int64 n)
	{
		// C++ division truncates toward zero, so a negative remainder means the quotient is one
		// too high. Floor(-1, 86400) goes from 0 to -1, which leaves 86399 seconds, or 23:59:59 of
		// the day before. n must be positive.
		int64 q = x / n;
		if (x % n < 0)
			--q;
		return q;
	}
	static int64 Clamp(int64 d) { return std::min<int64>(24850, std::max<int64>(-24850, d)); }

	void Day(int64 value) { d = Clamp(value); }
	void Hour(int64 value)
	{
		const int64 q = Floor(value, 24);
		h = value - 24 * q;
		d = Clamp(d + q);
	}
	void Minute(int64 value)
	{
		// The old hour takes part, the old minute does not, and the second is untouched. From hour
		// 1, Minute(-61) gives a total of -1, so q is -1 and r is 1439: 23:59 on the day before.
		const int64 total = h * 60 + value; // minutes
		const int64 q = Floor(total, 1440);
		const int64 r = total - 1440 * q;
		h = r / 60;
		m = r % 60;
		d = Clamp(d + q);
	}
	void Second(int64 value)
	{
		// The argument replaces the old second instead of adding to it: at 1:02:03, Second(61)
		// totals 3600 + 120 + 61 = 3781, which is 1:03:01.
		const int64 total = h * 3600 + m * 60 + value; // seconds
		const int64 q = Floor(total, 86400);
		const int64 r = total - 86400 * q;
		h = r / 3600;
		m = r / 60 % 60;
		s = r % 60;
		d = Clamp(d + q);
	}

	static Model Of(int64 d, int64 h, int64 m, int64 s)
	{
		Model t;
		// The day must come first, since it is clamped before the carries of the lower fields
		// reach it. Each later setter builds on higher fields that are already in range.
		t.Day(d);
		t.Hour(h);
		t.Minute(m);
		t.Second(s);
		return t;
	}
	int64 Total() const { return d * 86400 + h * 3600 + m * 60 + s; }

	void Add(const Model& o, int sign)
	{
		// Lowest field first, as each step reads a field that the previous one may have carried
		// into. o is read along the way, so it must be a different object.
		Second(s + sign * o.s);
		Minute(m + sign * o.m);
		Hour(h + sign * o.h);
		Day(d + sign * o.d);
	}
	// Fields are scaled one by one and the day product is clamped before the hours carry into it,
	// so the result may differ from the scaled total. (-1, 23, 0, 0) * 30000 clamps to day -24850,
	// then 690000 hours add 28750 days and give 3900, where the total alone would give -1250. The
	// products fit easily in 64 bits, and they are computed before the object is overwritten.
	void Scale(int64 f) { *this = Of(f * d, f * h, f * m, f * s); }
};

void ExpectSame(const CTime& t, const Model& m)
{
	// ASSERT leaves this helper at the first difference but not the test that called it.
	ASSERT_EQ(t.Day(), m.d);
	ASSERT_EQ(t.Hour(), m.h);
	ASSERT_EQ(t.Minute(), m.m);
	ASSERT_EQ(t.Second(), m.s);
	ASSERT_EQ(t.AsSeconds(), m.Total());
}

// Arguments spread over every scale: small values near the carries, values
// around the day bound in each unit, and the 32-bit extremes.
class Arguments {
public:
	int32 Next()
	{
		static const int32 special[] = {0,
		                                1,
		                                -1,
		                                59,
		                                60,
		                                -60,
		                                61,
		                                23,
		                                24,
		                                -24,
		                                3599,
		                                3600,
		                                86399,
		                                86400,
		                                -86400,
		                                24850,
		                                -24850,
		                                24851,
		                                -24851,
		                                2147126399,
		                                -2147040000,
		                                INT16_MIN,
		                                INT16_MAX,
		                                INT32_MIN,
		                                INT32_MIN + 1,
		                                INT32_MAX,
		                                INT32_MAX - 1};
		// One draw picks the kind of argument and a second one the value, so the special values
		// come up about as often as each wider range.
		switch (rng() % 5) {
		case 0:
			return special[rng() % std::size(special)];
		case 1:
			// The remainder is taken in 64 bits before the cast, so the value fits: 0..400 shifted
			// to -200..200.
			return static_cast<int32>(rng() % 401) - 200;
		case 2:
			return static_cast<int32>(rng() % 200001) - 100000;
		case 3:
			return static_cast<int32>(rng() % 4000001) - 2000000;
		default:
			return static_cast<int32>(static_cast<uint32>(rng()));
		}
	}

private:
	// A fixed seed gives the same sequence on every run, so a failure can be reproduced.
	std::mt19937_64 rng{20240515};
};

// *= takes the product of the second counts at once where no step clamps
// the day. Here it meets the model for every second of a day under a set
// of factors, and for the times of day where the day of the product
// crosses the bound, for days around the bound's fraction of each factor.
TEST(CTimeTest, ScaleEqualsTheStepsOnBothSidesOfTheDayBound)
{
	constexpr int64 K = CTime::kMaxDay;
	const int32 factors[] = {
	    0,     1,     -1,      2,          -2,        3,         -3,           7,     -7,
	    24,    60,    -61,     1000,       -1000,     1440,      24850,        24851, -24851,
	    86399, 86400, 1 << 20, -(1 << 20), INT32_MAX, INT32_MIN, INT32_MIN + 1};
	int failures = 0;
	auto check = [&](int32 day, int32 secondOfDay, int32 factor) {
		// The constructor splits the seconds into hour, minute and second; below 86400 nothing
		// carries into day.
		const CTime t(day, 0, 0, secondOfDay);
		const CTime got = t * factor;
		Model want = Model::Of(day, 0, 0, secondOfDay);
		want.Scale(factor);
		if ((got.Day() != want.d || got.Hour() != want.h || got.Minute() != want.m ||
		     got.Second() != want.s) &&
		    failures++ < 5)
			ADD_FAILURE() << "(" << day << ", second " << secondOfDay << ") * " << factor << " is ("
			              << got.Day() << ", " << got.Hour() << ", " << got.Minute() << ", "
			              << got.Second() << "), the steps give (" << want.d << ", " << want.h
			              << ", " << want.m << ", " << want.s << ")";
	};
	for (int32 factor : {0, 1, -1, 2, -2, 3, -61, 24851, INT32_MAX, INT32_MIN}) {
		for (int32 second = 0; second < 86400; ++second) {
			check(0, second, factor);
			// On day -1 the day product and the lower fields' products have opposite signs, so the
			// clamp of the day and the carries pull against each other.
			check(-1, second, factor);
		}
	}
	for (int32 factor : factors) {
		// The searches below divide by the factor; zero is covered by the loop above.
		if (factor == 0)
			continue;
		const int64 f = factor;
		for (int64 bound : {K, -K}) {
			// Days whose product lies near the bound: for factor 7, 24850 / 7 is 3550, so days
			// 3548 to 3552 are tried.
			for (int64 near = bound / f - 2; near <= bound / f + 2; ++near) {
				// The constructor would clamp such a day, and the case would repeat the one at the
				// bound.
				if (near < -K || near > K)
					continue;
				const int32 day = int32(near);
				// The second of the day at which the product's day reaches
				// each side of the bound.
				for (int64 target : {K, K + 1, -K, -K - 1}) {
					// Solves f * (day * 86400 + at) = target * 86400 for at. With f = 1000, day =
					// 24 and target = 24850 it is 86400 * 850 / 1000 = 73440, or 20:24:00. The
					// division truncates, so the loop below tries two seconds to each side.
					const int64 at = 86400 * (target - f * day) / f;
					for (int64 second = at - 2; second <= at + 2; ++second)
						if (second >= 0 && second < 86400)
							check(day, int32(second), factor);
				}
				check(day, 0, factor);
				check(day, 86399, factor);
			}
		}
	}
	EXPECT_EQ(failures, 0);
}

TEST(CTimeTest, MatchesTheModelOnRandomArguments)
{
	Arguments args;
	for (int i = 0; i < 100000; ++i) {
		// A braced list is evaluated from left to right, which keeps the order of the draws, and
		// so the cases, fixed.
		const int32 a[4] = {args.Next(), args.Next(), args.Next(), args.Next()};
		const int32 b[4] = {args.Next(), args.Next(), args.Next(), args.Next()};
		const int32 factor = args.Next();
		const int32 divisor = args.Next();
		SCOPED_TRACE(testing::Message()
		             << "a = " << a[0] << ", " << a[1] << ", " << a[2] << ", " << a[3]
		             << "; b = " << b[0] << ", " << b[1] << ", " << b[2] << ", " << b[3]
		             << "; factor " << factor << ", divisor " << divisor);

		const CTime x(a[0], a[1], a[2], a[3]), y(b[0], b[1], b[2], b[3]);
		const Model mx = Model::Of(a[0], a[1], a[2], a[3]);
		const Model my = Model::Of(b[0], b[1], b[2], b[3]);
		ExpectSame(x, mx);
		ExpectSame(CTime(a[0]), Model::Of(0, 0, 0, a[0]));

		// quotient starts as the zero time and stays so for divisor 0, which is the result that x
		// / 0 must give.
		Model sum = mx, diff = mx, scaled = mx, quotient;
		sum.Add(my, 1);
		diff.Add(my, -1);
		scaled.Scale(factor);
		if (divisor != 0)
			quotient = Model::Of(0, 0, 0, mx.Total() / divisor);
		ExpectSame(x + y, sum);
		ExpectSame(x - y, diff);
		ExpectSame(x * factor, scaled);
		ExpectSame(x / divisor, quotient);

		// Setters on a running value, with their return values.
		CTime t = x;
		Model mt = mx;
		const int32 v = args.Next();
		// The setters take turns, each starting from a fresh copy of x, so errors do not build up
		// over the rounds.
		switch (i % 4) {
		case 0:
			mt.Day(v);
			// The return value is compared with the model's field after the clamp, not with v.
			ASSERT_EQ(t.Day(v), mt.d);
			break;
		case 1:
			mt.Hour(v);
			ASSERT_EQ(t.Hour(v), mt.h);
			break;
		case 2:
			mt.Minute(v);
			ASSERT_EQ(t.Minute(v), mt.m);
			break;
		default:
			mt.Second(v);
			ASSERT_EQ(t.Second(v), mt.s);
			break;
		}
		ExpectSame(t, mt);

		// The order is the order of the totals.
		ASSERT_EQ(x < y, mx.Total() < my.Total());
		// Comparing fields agrees with comparing totals because the lower fields are never
		// negative and stay below one unit of the next: (-1, 23, 59, 59) totals -1 and comes just
		// before zero.
		ASSERT_EQ(x <= y, mx.Total() <= my.Total());
		ASSERT_EQ(x == y, mx.Total() == my.Total());
		ASSERT_EQ(x != y, mx.Total() != my.Total());
		ASSERT_EQ(x > y, mx.Total() > my.Total());
		ASSERT_EQ(x >= y, mx.Total() >= my.Total());
	}
}

} // namespace
