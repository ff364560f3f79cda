// The 32-bit and 16-bit extremes through every function and operator. Run
// under the sanitizers this shows that no argument has undefined
// behaviour; in every build it checks the promises that hold for any input.
#include <CDate.h>
#include <CTime.h>

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// The extremes, the values around the points where a formula's
// intermediate first leaves 32 bits, and the ordinary small ones.
const int32 kValues[] = {INT32_MIN,
                         INT32_MIN + 1,
                         -538592031,
                         INT16_MIN - 1,
                         INT16_MIN,
                         -24851,
                         -1,
                         0,
                         1,
                         2,
                         12,
                         13,
                         24851,
                         INT16_MAX,
                         INT16_MAX + 1,
                         538592032,
                         INT32_MAX - 1,
                         INT32_MAX};
// Short arguments for the leap-year test and the weekday moves: 0 to 6 are weekdays, -1 and 7 lie
// just outside them, and -8 is more than a week below 0.
const int16 kShorts[] = {INT16_MIN, INT16_MIN + 1, -8, -1, 0, 1, 6, 7, INT16_MAX - 1, INT16_MAX};

// Folds results together so that nothing is computed for show only.
uint32 sink = 0;
void Fold(int64 value)
{
	// Unsigned on purpose: the product wraps by definition, whereas a signed one would overflow
	// and set off the sanitizers from within the test itself.
	sink = sink * 31 + static_cast<uint32>(value);
}
template <typename... Values>
void Use(Values... values)
{
	(Fold(static_cast<int64>(values)), ...);
}

// Only the day may be negative; the smaller fields count forward from its start. CTime(-1) is (-1,
// 23:59:59): -86400 + 82800 + 3540 + 59 = -1.
bool IsNormal(const CTime& t)
{
	return t.Day() >= -24850 && t.Day() <= 24850 && t.Hour() >= 0 && t.Hour() <= 23 &&
	       t.Minute() >= 0 && t.Minute() <= 59 && t.Second() >= 0 && t.Second() <= 59 &&
	       t.AsSeconds() == int64(t.Day()) * 86400 + t.Hour() * 3600 + t.Minute() * 60 + t.Second();
}

// Copying into t_ evaluates the expression once. The message is built only on failure, which keeps
// the inner loops cheap, and may itself be a chain of <<. The return leaves the whole test at the
// first bad value, so the macro fits only functions returning void.
#define EXPECT_NORMAL(t, what)                                                                     \
	do {                                                                                           \
		const CTime t_ = (t);                                                                      \
		if (!IsNormal(t_)) {                                                                       \
			ADD_FAILURE() << what << " is (" << t_.Day() << ", " << t_.Hour() << ", "              \
			              << t_.Minute() << ", " << t_.Second() << ")";                            \
			return;                                                                                \
		}                                                                                          \
	} while (0)

TEST(ExtremesTest, CalendarFunctions)
{
	for (int16 s : kShorts) {
		const int32 leap = LeapYear(s);
		EXPECT_TRUE(leap == 0 || leap == 1) << s;
	}
	for (int32 a : kValues) {
		const int32 days = DaysInYear(a);
		EXPECT_TRUE(days == 365 || days == 366) << a;
		// Left unset: GregorianDate has to write all three for any day number, or Use would read
		// indeterminate values.
		int32 y, m, d;
		GregorianDate(a, &y, &m, &d);
		Use(y, m, d);
		Use(EasterSunday(a));
		for (int32 b : kValues) {
			const int32 length = DaysInMonth(a, b);
			if (b >= 1 && b <= 12)
				EXPECT_TRUE(length >= 28 && length <= 31) << a << "-" << b;
			else
				EXPECT_EQ(length, 0) << a << "-" << b;
			Use(MonthInYear(a, b));
			Use(DayInYear(a, b));
			// A remainder by 7 takes the sign of its dividend in C++, so extreme arguments may
			// give a weekday below 0.
			const int32 w = WeekDayInYear(a, b);
			EXPECT_TRUE(w >= -6 && w <= 6) << a << ", " << b;
			for (int32 c : kValues) {
				Use(JulianDate(a, b, c));
				Use(DaynumberOfYear(a, b, c));
			}
		}
	}
}

TEST(ExtremesTest, DateOperations)
{
	for (int32 y : kValues) {
		for (int32 m : kValues) {
			for (int32 d : kValues) {
				const CDate date(d, m, y);
				// Names the date in any failure further down this block, which is why those checks
				// carry no message.
				SCOPED_TRACE(testing::Message() << d << "." << m << "." << y);
				Use(date.Julian());
				Use(date.Since1600());
				Use(date.DayNumber());
				const int32 w = date.Weekday();
				EXPECT_TRUE(w >= -6 && w <= 6);
				Use(date.IsValid(), date.IsValidDay(), !date);

				// These operations change the date they are called on, so each gets a copy and the
				// original stays the common start.
				CDate next = date, prev = date, easter = date;
				next.NextValidDate();
				prev.PrevValidDate();
				easter.Easter();
				EXPECT_TRUE(next.IsValid());
				EXPECT_TRUE(prev.IsValid());
				EXPECT_EQ(easter.Year(), y);

				for (int32 n : kValues) {
					// A step that lands on a missing day is repaired backward for 0 and forward
					// for 1: 31.1.2024 plus one month gives 29.2.2024 or 1.3.2024.
					for (int16 forward : {0, 1}) {
						CDate moved = date;
						moved.AddMonths(n, forward);
						EXPECT_TRUE(moved.IsValid());
					}
					CDate later = date, earlier = date;
					later += n;
					earlier -= n;
					Use((date + n).Julian(), (date - n).Julian(), later.Day(), earlier.Day());
					// Differs from date in the day alone, and equals it when n is d, so the
					// comparisons meet both outcomes.
					const CDate other(n, m, y);
					Use((date - other), (date < other), (date <= other), (date > other),
					    (date >= other), (date == other), (date != other));
				}
				for (int16 k : kShorts) {
					for (int16 stay : {0, 1}) {
						CDate a = date, b = date;
						Use(a.NextWeekday(k, stay).Day(), b.PrevWeekday(k, stay).Day());
					}
				}
				// CTime(INT32_MIN) is (-24850, 20:45:52), so both operands carry the lowest day a
				// CTime holds.
				CDate plus = date, minus = date;
				plus += CTime(INT32_MIN);
				minus -= CTime(-24850, 0, 0, 0);
				Use(plus.Day(), minus.Day());
			}
		}
	}
	for (int32 n : kValues)
		Use(CDate(n).Year());
}

TEST(ExtremesTest, TimeOperations)
{
	const CTime operands[] = {CTime(INT32_MIN),         CTime(INT32_MAX),
	                          CTime(24850, 23, 59, 59), CTime(-24850, 0, 0, 0),
	                          CTime(0, 23, 59, 59),     CTime()};
	// A shorter list for hours and minutes, as the loops nest four deep before the operands and
	// factors; 59 and 60 sit either side of a carry.
	const int32 small[] = {INT32_MIN, -1, 0, 1, 59, 60, INT32_MAX};
	for (int32 d : kValues) {
		for (int32 h : small) {
			for (int32 m : small) {
				for (int32 s : kValues) {
					const CTime t(d, h, m, s);
					EXPECT_NORMAL(t, "CTime(" << d << ", " << h << ", " << m << ", " << s << ")");
					for (const CTime& u : operands) {
						EXPECT_NORMAL(t + u, "sum");
						EXPECT_NORMAL(t - u, "difference");
						Use((t < u), (t <= u), (t > u), (t >= u), (t == u), (t != u));
					}
					for (int32 f : kValues) {
						// The factors include 0, so a quotient by 0 must also come out as a normal
						// time.
						EXPECT_NORMAL(t * f, "product by " << f);
						EXPECT_NORMAL(t / f, "quotient by " << f);
						CTime set = t;
						// The order in which a call's arguments are evaluated is unspecified, so
						// the setters may run in any order; the check below can ask only for a
						// normal time, not for an exact one.
						Use(set.Day(f), set.Hour(f), set.Minute(f), set.Second(f));
						EXPECT_NORMAL(set, "after the setters with " << f);
					}
				}
			}
		}
	}
	for (int32 s : kValues)
		EXPECT_NORMAL(CTime(s), "CTime(" << s << ")");
	Use(sink); // keep the fold alive
}

} // namespace
