// BenchSupport.h - the inputs the benchmarks walk: kInputs values, built once
// outside the timed loops from a generator of a fixed seed, and read in turn
// as in[i++ & kMask].
#ifndef DORVANE_BENCH_SUPPORT_H
#define DORVANE_BENCH_SUPPORT_H

#include <CDate.h>

#include <cstddef>
#include <random>
#include <vector>

constexpr size_t kInputs = 4096; // a power of two, small enough for the L1 cache
constexpr size_t kMask = kInputs - 1;

// The inputs add(rng, v) appends, one a call (or none, for a draw it passes
// over), until there are kInputs.
template <typename Input, typename Add>
std::vector<Input> BuildInputs(std::mt19937::result_type seed, Add add)
{
	std::mt19937 rng(seed);
	std::vector<Input> v;
	while (v.size() < kInputs)
		add(rng, v);
	return v;
}

// Days spread over 1600..9999, as Julian days.
inline std::uniform_int_distribution<int32> DaysOf1600To9999()
{
	return std::uniform_int_distribution<int32>(JulianDate(1600, 1, 1), JulianDate(9999, 12, 31));
}

// Second counts spread over a day.
inline std::uniform_int_distribution<int32> SecondsOfADay()
{
	return std::uniform_int_distribution<int32>(0, 86399);
}

#endif
