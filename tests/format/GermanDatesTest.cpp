/*
 * Formats dates with GermanDateString, parses the printed texts back, and checks that names in
 * another case are read while English or mismatched ones are refused. Dates are compared through
 * their Show text, so a failure prints day, month and year.
 */
#include "GermanDateString.h"

#include <CDate.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

std::string Show(const CDate& date)
{
	char text[48];
	snprintf(text, sizeof text, "(%d, %d, %d)", date.Day(), date.Month(), date.Year());
	return text;
}

const char* const kLong = "%weekday%, %day%. %month% %year%";

TEST(GermanDates, FormatsAndParsesBack)
{
	GermanDateString s;
	EXPECT_STREQ(s.Format(CDate(9, 11, 2024), kLong).String(), "Samstag, 9. November 2024");
	CDate date;
	ASSERT_TRUE(s.Parse("Samstag, 9. November 2024", kLong, &date));
	EXPECT_EQ(Show(date), Show(CDate(9, 11, 2024)));

	struct Row {
		const char* format;
		CDate date;
		const char* text;
	};
	const Row rows[] = {
	    {kLong, CDate(14, 3, 2024), "Donnerstag, 14. M\xc3\xa4rz 2024"},
	    {"%wd% %day%. %mon% %year%", CDate(1, 10, 2023), "So 1. Okt 2023"},
	    {"%wkd%, %0day%.%0mm%.%year%", CDate(25, 12, 2024), "Mit, 25.12.2024"},
	    {nullptr, CDate(1, 5, 2024), "1.Mai.2024"},
	};
	for (const Row& row : rows) {
		SCOPED_TRACE(row.text);
		EXPECT_STREQ(s.Format(row.date, row.format).String(), row.text);
		// Starts from a date that no row expects, so a Parse that returned true without storing
		// anything would fail the comparison below.
		CDate back(7, 7, 7);
		EXPECT_TRUE(s.Parse(row.text, row.format, &back));
		EXPECT_EQ(Show(back), Show(row.date));
	}
}

TEST(GermanDates, ReadsOnlyItsOwnNames)
{
	GermanDateString s;
	CDate date(7, 7, 7);
	EXPECT_TRUE(s.Parse("samstag, 9. NOVEMBER 2024", kLong, &date));
	EXPECT_FALSE(s.Parse("Saturday, 9. November 2024", kLong, &date));
	EXPECT_FALSE(s.Parse("Sonntag, 9. November 2024", kLong, &date)); // a Saturday
	EXPECT_FALSE(s.Parse("9.May.2024", nullptr, &date));
	// Still the date of the one accepted text: the three refused ones must not have written to it.
	EXPECT_EQ(Show(date), Show(CDate(9, 11, 2024)));
}

} // namespace
