// Every row of both vocabularies written at the boundary values of what it
// prints: the text stays within the row's widest output, and nothing is
// touched past it, so the buffers sized from the rows hold every token.
#include <CDate.h>
#include <CTime.h>

#include "TokenRows.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr unsigned char kUntouched = 0xa5;

// Writes value through row into a buffer marked beyond the text, and
// checks the bytes the writer touched against the row's widest output.
template <typename Row, typename Value>
void ExpectWithinRow(const Row& row, const Value& value, const std::string& shown)
{
	unsigned char buffer[128];
	memset(buffer, kUntouched, sizeof buffer);
	char* const out = reinterpret_cast<char*>(buffer);
	const int32 written = int32(row.write(out, value) - out);
	ASSERT_GE(written, 0) << row.key.name << " " << shown;
	EXPECT_LE(written, row.max_write) << row.key.name << " " << shown;
	for (size_t i = size_t(row.max_write); i < sizeof buffer; ++i)
		if (buffer[i] != kUntouched)
			FAIL() << row.key.name << " " << shown << " touched byte " << i << " past "
			       << row.max_write;
}

TEST(TokenRows, EveryTimeRowWritesWithinItsWidth)
{
	const int32 days[] = {-CTime::kMaxDay, -1, 0, 1, 9, 10, 99, 100, CTime::kMaxDay};
	const int32 hours[] = {0, 1, 9, 10, 11, 12, 13, 23};
	const int32 sixty[] = {0, 9, 10, 59};
	std::vector<CTime> times = {CTime(INT32_MAX), CTime(INT32_MIN), CTime(-1)};
	for (int32 day : days)
		for (int32 hour : hours)
			for (int32 minute : sixty)
				for (int32 second : sixty)
					times.push_back(CTime(day, hour, minute, second));
	for (const auto& row : dorvane_detail::TimeTokenRows())
		for (const CTime& t : times)
			ExpectWithinRow(row, t,
			                std::to_string(t.Day()) + " " + std::to_string(t.Hour()) + ":" +
			                    std::to_string(t.Minute()) + ":" + std::to_string(t.Second()));
}

// A CDate keeps any fields, so each is tried at the edges of int32 as well
// as at those of its range and of its digit counts.
TEST(TokenRows, EveryDateRowWritesWithinItsWidth)
{
	const int32 edges[] = {INT32_MIN,
	                       INT32_MIN + 1,
	                       -100000,
	                       -1,
	                       0,
	                       1,
	                       7,
	                       9,
	                       10,
	                       12,
	                       13,
	                       31,
	                       32,
	                       99,
	                       100,
	                       999,
	                       1000,
	                       1599,
	                       1600,
	                       9999,
	                       10000,
	                       32767,
	                       32768,
	                       99999,
	                       INT32_MAX - 1,
	                       INT32_MAX};
	std::vector<CDate> dates;
	for (int32 day : edges)
		for (int32 month : edges)
			for (int32 year : edges)
				dates.push_back(CDate(day, month, year));
	for (const auto& row : dorvane_detail::DateTokenRows())
		for (const CDate& d : dates)
			ExpectWithinRow(row, d,
			                std::to_string(d.Day()) + "." + std::to_string(d.Month()) + "." +
			                    std::to_string(d.Year()));
}

} // namespace
