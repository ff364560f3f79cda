// CInstant to and from std::chrono's system clock, with the core alone
// (built as C++17: the bridge needs no calendar of C++20).
#include <CInstant.h>
#include <DorvaneChrono.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

using namespace std::chrono;

// C++20's sys_time under a name of its own, since this file builds as C++17.
template <typename Duration>
using SysTime = time_point<system_clock, Duration>;

// The nanoseconds count forward from the second, also before 1970: At(-1, 999000000) is one
// millisecond before the epoch.
CInstant At(int64 seconds, int32 nanoseconds)
{
	return CInstant::FromUnixNanoseconds(nanoseconds) + seconds;
}

TEST(InstantChrono, RoundTripWhereNanosecondsReach)
{
	// 1678..2261, well inside the count of int64 nanoseconds.
	std::mt19937_64 random(27);
	// 9200000000 seconds are 9.2e18 nanoseconds, below int64's limit of about 9.22e18, so the
	// product in the check below cannot overflow.
	std::uniform_int_distribution<int64> seconds(-9200000000, 9200000000);
	for (int i = 0; i < 100000; ++i) {
		const CInstant instant = At(seconds(random), int32(random() % 1000000000));
		const SysTime<nanoseconds> chrono = ToChrono(instant);
		// Holds before 1970 too, because UnixSeconds() is floored and Nanoseconds() is not
		// negative: -1 and 999000000 give -1000000.
		ASSERT_EQ(chrono.time_since_epoch().count(),
		          instant.UnixSeconds() * 1000000000 + instant.Nanoseconds());
		ASSERT_TRUE(ToCInstant(chrono) == instant);
	}
}

TEST(InstantChrono, ToCInstantFloorsAndSaturates)
{
	// Truncation towards zero would turn both "floors" rows into the epoch. 20036 days times 86400
	// are 1731110400 seconds. Where hours are counted in 64 bits, hours::max() times 3600
	// overflows, so the range has to be checked before scaling. Fractions within the second
	// kMaxSeconds are kept; saturation starts one second later. Not a number goes to Min().
	const struct {
		const char* name;
		CInstant got;
		CInstant expected;
	} rows[] = {
	    {"the epoch", ToCInstant(SysTime<seconds>{}), At(0, 0)},
	    {"a millisecond before it floors", ToCInstant(SysTime<milliseconds>(milliseconds(-1))),
	     At(-1, 999000000)},
	    {"a tick of a third of a nanosecond floors",
	     ToCInstant(SysTime<duration<int64, std::ratio<1, 3000000000>>>(
	         duration<int64, std::ratio<1, 3000000000>>(-1))),
	     At(-1, 999999999)},
	    {"days",
	     ToCInstant(SysTime<duration<int32, std::ratio<86400>>>(
	         duration<int32, std::ratio<86400>>(20036))),
	     At(1731110400, 0)},
	    {"a floating count", ToCInstant(SysTime<duration<double>>(duration<double>(1.5))),
	     At(1, 500000000)},
	    {"hours past every year saturate", ToCInstant(SysTime<hours>(hours::max())),
	     CInstant::Max()},
	    {"and before", ToCInstant(SysTime<hours>(hours::min())), CInstant::Min()},
	    {"a second before 1600", ToCInstant(SysTime<seconds>(seconds(CInstant::kMinSeconds - 1))),
	     CInstant::Min()},
	    {"the last microsecond",
	     ToCInstant(SysTime<seconds>(seconds(CInstant::kMaxSeconds)) + microseconds(999999)),
	     At(CInstant::kMaxSeconds, 999999000)},
	    {"a second past it saturates",
	     ToCInstant(SysTime<seconds>(seconds(CInstant::kMaxSeconds + 1))), CInstant::Max()},
	    {"not a number",
	     ToCInstant(
	         SysTime<duration<double>>(duration<double>(std::numeric_limits<double>::quiet_NaN()))),
	     CInstant::Min()},
	    {"infinity", ToCInstant(SysTime<duration<double>>(duration<double>(HUGE_VAL))),
	     CInstant::Max()},
	};
	for (const auto& row : rows) {
		SCOPED_TRACE(row.name);
		// Comparing the two parts makes a failure print their numbers.
		EXPECT_EQ(row.got.UnixSeconds(), row.expected.UnixSeconds());
		EXPECT_EQ(row.got.Nanoseconds(), row.expected.Nanoseconds());
	}
}

TEST(InstantChrono, ToChronoSaturatesAtTheNanosecondsRange)
{
	using Max = SysTime<nanoseconds>;
	// CInstant reaches far beyond the years 1677 to 2262 that int64 nanoseconds can hold, so both
	// of its ends saturate.
	EXPECT_TRUE(ToChrono(CInstant::Max()) == Max::max());
	EXPECT_TRUE(ToChrono(CInstant::Min()) == Max::min());
	// The last whole second nanoseconds hold, and the one after it.
	constexpr int64 kLast = std::numeric_limits<int64>::max() / 1000000000 - 1;
	// kLast is 9223372035, the last second that fits with all of its nanoseconds.
	EXPECT_EQ(ToChrono(At(kLast, 999999999)).time_since_epoch().count(),
	          kLast * 1000000000 + 999999999);
	// 9223372036000000000 would itself fit, but its second fits only up to .854775807, and
	// saturation takes that second from its start.
	EXPECT_TRUE(ToChrono(At(kLast + 1, 0)) == Max::max());
	EXPECT_TRUE(ToChrono(At(-kLast - 1, 0)).time_since_epoch().count() ==
	            (-kLast - 1) * 1000000000);
	// -9223372037000000000 lies below int64's minimum, while the second after it, checked above,
	// still converts exactly.
	EXPECT_TRUE(ToChrono(At(-kLast - 2, 0)) == Max::min());
}

} // namespace
