#include <CDate.h>
#include <CDateString.h>

#include "ParseTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

// A date no row expects, to show that a refused text leaves *out alone.
const CDate kUntouched(77, 77, 77);

TEST(DateTokens, IsoAndZeroPaddedTokensPrint)
{
	// The single-digit day makes padding visible: %day% gives "9" where %0day% gives "09".
	const CDate saturday(9, 11, 2024);
	// The ISO year follows the Thursday of the week and can differ from the calendar year in both
	// directions. 30 December 2024 is a Monday whose Thursday is 2 January 2025, hence week 1 of
	// 2025, while 1 January 1600 still belongs to 1599.
	const FormatRow<CDate> rows[] = {
	    {"0day", saturday, "%0day%", "09"},
	    {"0day of two digits", CDate(10, 1, 2024), "%0day%", "10"},
	    {"0mm", CDate(1, 3, 2024), "%0mm%", "03"},
	    {"isodate", saturday, "%isodate%", "2024-11-09"},
	    {"isodate of a five-digit year", CDate(1, 1, 12345), "%isodate%", "12345-01-01"},
	    {"isoweek", saturday, "%isoweek%", "45"},
	    {"isoweek pads", CDate(1, 1, 2024), "%isoweek%", "01"},
	    {"isowd of a Saturday", saturday, "%isowd%", "6"},
	    {"isowd of a Sunday", CDate(10, 11, 2024), "%isowd%", "7"},
	    {"isoyear inside the year", saturday, "%isoyear%", "2024"},
	    {"1 January 2021 is in week 53 of 2020", CDate(1, 1, 2021), "%isoyear%-W%isoweek%-%isowd%",
	     "2020-W53-5"},
	    {"30 December 2024 is in week 1 of 2025", CDate(30, 12, 2024),
	     "%isoyear%-W%isoweek%-%isowd%", "2025-W01-1"},
	    {"1 January 1600 is in week 52 of 1599", CDate(1, 1, 1600), "%isoyear%-W%isoweek%",
	     "1599-W52"},
	    {"yday", saturday, "%yday%", "314"},
	    {"yday of a leap year's last day", CDate(31, 12, 2024), "%yday%", "366"},
	    {"old tokens stay as they were", saturday, "%day%.%mm%.%year% %wd%", "9.11.2024 Sa"},
	    {"0day of an invalid day prints the field", CDate(-3, 1, 2024), "%0day%", "-3"},
	};
	CDateString s;
	ExpectFormats(s, rows);
}

TEST(DateParse, ReadsTheTokensAndRefusesEveryMismatch)
{
	const CDate saturday(9, 11, 2024);
	const CDate none = kUntouched;
	const char* const iso = "%isoyear%-W%isoweek%-%isowd%";
	const ParseRow<CDate> rows[] = {
	    {"default template", nullptr, "9.November.2024", true, saturday},
	    {"names without regard to case", nullptr, "9.nOVEMBER.2024", true, saturday},
	    {"numbers may have leading zeros", ShortDateFormat, "09.09.2024", true, CDate(9, 9, 2024)},
	    {"a month of three digits", ShortDateFormat, "9.011.2024", false, none},
	    {"short template", ShortDateFormat, "29.2.2024", true, CDate(29, 2, 2024)},
	    {"first valid date", ShortDateFormat, "1.1.1600", true, CDate(1, 1, 1600)},
	    {"years beyond four digits", ShortDateFormat, "1.1.12345", true, CDate(1, 1, 12345)},
	    {"the last year read", ShortDateFormat, "31.12.32767", true, CDate(31, 12, 32767)},
	    {"all date numbers side by side", "%day%%mm%%year%", "3125420", true, CDate(3, 12, 5420)},
	    {"all date numbers side by side, year first", "%year%%mm%%day%", "77111230", true,
	     CDate(30, 12, 7711)},
	    {"weekday that matches", "%wkd%, %day% %mon% %year%", "Sat, 9 Nov 2024", true, saturday},
	    {"every weekday form", "%wd% %wkd% %weekday% %isowd% %day%.%mm%.%year%",
	     "sa SAT Saturday 6 9.11.2024", true, saturday},
	    {"isodate", "%isodate%", "2024-11-09", true, saturday},
	    {"adjacent numbers", "%year%%0mm%%0day%", "20241109", true, saturday},
	    {"a longest number out of range gives way", "%day%%0mm%%year%", "4112024", true,
	     CDate(4, 11, 2024)},
	    {"ISO week date", iso, "2020-W53-5", true, CDate(1, 1, 2021)},
	    {"ISO week date in the year before", iso, "1599-W52-6", true, CDate(1, 1, 1600)},
	    {"day of the year", "%yday%/%year%", "366/2024", true, CDate(31, 12, 2024)},
	    {"a field twice, the same", "%day%.%mm%.%year% (%0day%)", "9.11.2024 (09)", true, saturday},
	    {"percent sign", "%day%%%%mm%%%%year%", "9%11%2024", true, saturday},
	    {"unterminated token ends the template", "%day%.%mm%.%year% %zz", "9.11.2024 ", true,
	     saturday},

	    {"31 February", nullptr, "31.February.2024", false, none},
	    {"29 February of a common century", nullptr, "29.February.1900", false, none},
	    {"misspelt month", nullptr, "9.Novembr.2024", false, none},
	    {"trailing text", nullptr, "9.November.2024x", false, none},
	    {"empty text", nullptr, "", false, none},
	    {"missing month", nullptr, "9..2024", false, none},
	    {"other separators", nullptr, "9 November 2024", false, none},
	    {"abbreviated month for the full name", nullptr, "9.Nov.2024", false, none},
	    {"day 32", ShortDateFormat, "32.1.2024", false, none},
	    {"month 13", ShortDateFormat, "9.13.2024", false, none},
	    {"year before 1600", ShortDateFormat, "1.1.1599", false, none},
	    {"day 0", ShortDateFormat, "0.1.2024", false, none},
	    {"a sign", ShortDateFormat, "+9.11.2024", false, none},
	    {"a negative year", ShortDateFormat, "9.11.-2024", false, none},
	    {"a year beyond 32 bits", ShortDateFormat, "9.11.99999999999", false, none},
	    // Past 32767 the leap rule and the day count part ways (see CDate.h).
	    {"a year past 32767", ShortDateFormat, "1.1.40000", false, none},
	    {"the first year past", ShortDateFormat, "1.1.32768", false, none},
	    {"isodate past 32767", "%isodate%", "32768-01-01", false, none},
	    {"day of a year past 32767", "%yday%/%year%", "1/32768", false, none},
	    {"the last day of the year before the first past", "%yday%/%year%", "366/32767", false,
	     none},
	    {"a blank before a number", ShortDateFormat, "9. 11.2024", false, none},
	    {"weekday that does not match", "%wkd%, %day% %mon% %year%", "Fri, 9 Nov 2024", false,
	     none},
	    {"ISO weekday that does not match", "%isowd% %day%.%mm%.%year%", "5 9.11.2024", false,
	     none},
	    {"a field twice, different", "%day%.%mm%.%year% (%day%)", "9.11.2024 (10)", false, none},
	    {"isodate with a short month", "%isodate%", "2024-2-09", false, none},
	    {"isodate of 30 February", "%isodate%", "2024-02-30", false, none},
	    {"0day needs two digits", "%0day%.%mm%.%year%", "9.11.2024", false, none},
	    {"week 53 of a year of 52", iso, "2021-W53-1", false, none},
	    {"week 0", iso, "2021-W00-1", false, none},
	    {"ISO weekday 0", iso, "2021-W10-0", false, none},
	    {"day 366 of a common year", "%yday%/%year%", "366/2023", false, none},
	    {"no year", "%day%.%month%", "9.November", false, none},
	    {"unknown token", "%day%.%mm%.%year%%foo%", "9.11.2024", false, none},
	    {"unknown token's text", "%day%.%mm%.%year%%foo%", "9.11.2024Unknown Token: \"foo\"", false,
	     none},
	    {"time token", "%day%.%mm%.%year% %hour24%", "9.11.2024 10", false, none},
	};
	CDateString s;
	ExpectParses(s, rows, kUntouched);
}

// Parse reads the text it is passed, not the object's own: the string formatted before is still
// there afterwards. A null text or a null output pointer is refused, and out then still holds the
// date from the one call that succeeded.
TEST(DateParse, LeavesTheTextAndTakesNoNullText)
{
	CDateString s;
	s.Format(CDate(1, 1, 2000), nullptr);
	CDate out = kUntouched;
	EXPECT_TRUE(s.Parse("9.November.2024", nullptr, &out));
	EXPECT_EQ(Text(s), "1.January.2000");
	EXPECT_FALSE(s.Parse(nullptr, nullptr, &out));
	EXPECT_FALSE(s.Parse("9.November.2024", nullptr, nullptr));
	EXPECT_EQ(Show(out), Show(CDate(9, 11, 2024)));
}

// Format and Parse keep the template they read last on the object: one
// object that switches between templates, or reads a template whose
// bytes were rewritten in place, reads each text by its own template.
TEST(DateParse, FollowsTheTemplateItIsGiven)
{
	CDateString s;
	const CDate date(9, 11, 2024);
	// An array rather than a literal, because the bytes are changed further down while the address
	// stays the same.
	char format[] = "%day%.%mm%.%year%";
	const struct {
		const char* text;
		const char* format;
		bool accepted;
	} rows[] = {
	    {"9.11.2024", format, true},
	    {"2024-11-09", "%isodate%", true},
	    {"9.11.2024", "%isodate%", false},
	    {"20241109", "%year%%0mm%%0day%", true}, // the year first takes all eight digits
	    {"9.11.2024", format, true},
	};
	for (const auto& row : rows) {
		SCOPED_TRACE(row.text);
		// Formatting with another template before each Parse makes the object switch templates
		// twice per row, even where neighbouring rows might share one.
		EXPECT_EQ(Text(s.Format(date, "%wkd% %isodate%")), "Sat 2024-11-09");
		CDate out = kUntouched;
		EXPECT_EQ(s.Parse(row.text, row.format, &out), row.accepted);
		EXPECT_EQ(Show(out), Show(row.accepted ? date : kUntouched));
	}
	CDate out = kUntouched;
	ASSERT_TRUE(s.Parse("9.11.2024", format, &out));
	// Index 5 is the dot after the five characters of "%day%". An object that recognised its
	// template by address alone would go on accepting "9.11.2024" here.
	format[5] = '-'; // "%day%-%mm%.%year%", at the same address
	// Without this reset out would still hold the right date from the earlier Parse, and the last
	// check would pass whatever the final Parse wrote.
	out = kUntouched;
	EXPECT_FALSE(s.Parse("9.11.2024", format, &out));
	EXPECT_TRUE(s.Parse("9-11.2024", format, &out));
	EXPECT_EQ(Show(out), Show(date));
}

// Every day from 1600 to 9999 through the templates a program is most
// likely to use, and a stride of days through the others.
TEST(DateParse, EveryDayRoundTrips)
{
	const char* const everyDay[] = {nullptr, "%day%.%mm%.%year%", "%isodate%"};
	const char* const strided[] = {
	    "%wkd%, %day% %mon% %year%",
	    "%weekday%, %0day%.%0mm%.%year%",
	    "%year%%0mm%%0day%",
	    "%isoyear%-W%isoweek%-%isowd%",
	    "%isoyear%%isoweek%%isowd%",
	    "%yday%/%year%",
	    "%year%.%yday%",
	    "%mon%%day%%wd%%year%",
	    "%day%.%month%.%year% (%isodate%, week %isoweek%, day %yday%)",
	};
	// Both ends are day numbers and the loop includes the last one.
	const int32 first = CDate(1, 1, 1600).Since1600();
	const int32 last = CDate(31, 12, 9999).Since1600();
	CDateString s, reader;
	for (int32 n = first; n <= last; ++n) {
		const CDate date(n);
		for (const char* format : everyDay) {
			CDate back = kUntouched;
			// Printing and reading use separate objects, so the reader cannot profit from anything
			// the printer keeps. FAIL leaves the test at the first mismatch, which also spares
			// building messages for millions of good days.
			if (!reader.Parse(s.Format(date, format).String(), format, &back) || !(back == date))
				FAIL() << Show(date) << " as " << Text(s) << " gives " << Show(back);
		}
		if (n % 7 != 0)
			continue;
		for (const char* format : strided) {
			CDate back = kUntouched;
			if (!reader.Parse(s.Format(date, format).String(), format, &back) || !(back == date))
				FAIL() << Show(date) << " as " << Text(s) << " gives " << Show(back);
		}
	}
}

// Templates put together at random from the vocabulary: one group of
// tokens that names the date, more tokens of any kind, and separators
// between them. Two numbers of varying width are never adjacent, since
// "1112024" could be 1.11.2024 or 11.1.2024.
TEST(DateParse, RandomTemplatesRoundTrip)
{
	struct Token {
		const char* name;
		bool number;
		bool fixed; // a number of fixed width
	};
	const Token tokens[] = {
	    {"%day%", true, false},      {"%0day%", true, true},    {"%mm%", true, false},
	    {"%0mm%", true, true},       {"%mon%", false, false},   {"%month%", false, false},
	    {"%year%", true, false},     {"%wd%", false, false},    {"%wkd%", false, false},
	    {"%weekday%", false, false}, {"%isodate%", true, true}, {"%isoweek%", true, true},
	    {"%isoyear%", true, false},  {"%isowd%", true, true},   {"%yday%", true, false},
	};
	const std::vector<std::vector<int>> naming = {{0, 2, 6}, {1, 3, 6},    {0, 4, 6}, {0, 5, 6},
	                                              {10},      {12, 11, 13}, {14, 6}};
	const char* const separators[] = {".", "-", " ", "/", ", ", "%%", ""};

	std::mt19937 random(20241109);
	CDateString s, reader;
	for (int round = 0; round < 300; ++round) {
		std::vector<int> parts = naming[random() % naming.size()];
		for (int extra = int(random() % 4); extra > 0; --extra)
			parts.insert(parts.begin() + long(random() % (parts.size() + 1)),
			             int(random() % std::size(tokens)));
		std::string format;
		for (size_t i = 0; i < parts.size(); ++i) {
			if (i > 0) {
				const Token& before = tokens[parts[i - 1]];
				const Token& after = tokens[parts[i]];
				const bool mayTouch =
				    !(before.number && after.number) || (before.fixed && after.fixed);
				format += separators[random() % (std::size(separators) - (mayTouch ? 0 : 1))];
			}
			format += tokens[parts[i]].name;
		}
		SCOPED_TRACE(format);
		for (int k = 0; k < 2000; ++k) {
			const CDate date(int32(random() % 3068037));
			CDate back = kUntouched;
			if (!reader.Parse(s.Format(date, format.c_str()).String(), format.c_str(), &back) ||
			    !(back == date))
				FAIL() << Show(date) << " as " << Text(s) << " gives " << Show(back);
		}
	}
}

// CDateString reads its own tokens by ways of its own (the
// ISO date directly, any other template first through the kept scan
// taking each token's first way); a derived class reads token by token
// through ParseToken and the search of every way. Both must take and
// refuse the same texts.
TEST(DateParse, OwnReadingsAgreeWithTheTokenByTokenSearch)
{
	struct TokenByToken : CDateString {};
	const char* const formats[] = {
	    nullptr,
	    ShortDateFormat,
	    "%isodate%",
	    "%wkd%, %day% %mon% %year%",
	    "%weekday% %0day%.%0mm%.%year%",
	    "%year%%0mm%%0day%", // the first way may not be the one that fits
	    "%yday%/%year%",
	    "%isoyear%-W%isoweek%-%isowd%",
	    "%day%.%month%.%year% %wd%", // a weekday that must match the date
	    "%mon% %month% %year%",      // a month named twice
	    "%%%isodate%%%",
	    "%day%%mm%%year%", // the first reading that fits may be no date
	    "%year%%mm%%day% %wkd%",
	};
	std::mt19937 random(11);
	const std::string alphabet = "0123456789.-, /%WaNovSsx";
	CDateString own, s;
	TokenByToken tokens;
	for (const char* format : formats) {
		SCOPED_TRACE(format != nullptr ? format : "(default)");
		const auto day = [&random] { return CDate(int32(random() % 3068037)); };
		ExpectSameReadings(own, tokens, format, NearPrinted(s, format, 200, day, alphabet, random),
		                   kUntouched);
	}
}

// With numbers side by side a text may have several readings; the search
// goes on past those that are no date or whose tokens disagree, so every
// text Format prints is read, as a valid date (not always the one printed:
// "1115485" is 11.1.5485 and 1.11.5485). Where the ambiguous tokens are
// adjacent, the choices kept for them reach back over any number of tokens
// after them.
TEST(DateParse, AdjacentNumbersReadAsADateThatPrintsTheText)
{
	struct TokenByToken : CDateString {};
	std::string manyYears = "%day%%mm%";
	for (int i = 0; i < 31; ++i)
		manyYears += ".%year%";
	manyYears += " %0day%";
	const char* const formats[] = {"%day%%mm%%year%", "%year%%mm%%day%", "%mm%%day%%year%",
	                               "%day%%mm%%year% %wd%", manyYears.c_str()};
	std::mt19937 random(7);
	CDateString s, own;
	TokenByToken tokens;
	for (const char* format : formats) {
		SCOPED_TRACE(format);
		for (int k = 0; k < 3000; ++k) {
			const CDate date(int32(random() % 11365000)); // 1600 .. 32716
			const std::string text = Text(s.Format(date, format));
			CDate byOwn = kUntouched, byTokens = kUntouched;
			if (!own.Parse(text.c_str(), format, &byOwn) ||
			    !tokens.Parse(text.c_str(), format, &byTokens) || !(byOwn == byTokens) ||
			    !byOwn.IsValid())
				FAIL() << Show(date) << " as " << text << " reads " << Show(byOwn) << " and "
				       << Show(byTokens);
		}
	}
}

// A derived class's token may read a number of up to ten digits into any
// field: a value out of the field's range refuses the text before any
// arithmetic is done with it.
TEST(DateParse, DerivedFieldsOutOfRangeAreRefused)
{
	struct Wide : CDateString {
		int32 ParseToken(const BString& token, const char* text, int32 choice,
		                 Fields& fields) override
		{
			const Field fieldOf[] = {kIsoWeek, kIsoWeekday, kDayOfYear, kYear, kIsoYear, kDay};
			const char* const names[] = {"w", "wd", "yd", "y", "iy", "d"};
			for (size_t i = 0; i < std::size(names); ++i) {
				if (token == names[i]) {
					int32 value;
					const int32 read = ReadNumber(text, 1, 10, choice, &value);
					if (read < 0)
						return read;
					return fields.Set(fieldOf[i], value) ? read : kNextWay;
				}
			}
			return CDateString::ParseToken(token, text, choice, fields);
		}
	} s;
	const struct {
		const char* format;
		const char* text;
	} rows[] = {
	    {"%iy%-W%w%-%wd%", "2024-W2147483647-1"},
	    {"%iy%-W%w%-%wd%", "2024-W01-2147483647"},
	    {"%iy%-W%w%-%wd%", "2147483647-W01-1"},
	    {"%yd%/%y%", "2147483647/2024"},
	    {"%yd%/%y%", "1/2147483647"},
	    {"%d%.%mm%.%y%", "1.1.40000"},
	    {"%d%.%mm%.%y%", "2147483647.1.2024"},
	};
	for (const auto& row : rows) {
		SCOPED_TRACE(row.text);
		CDate out = kUntouched;
		EXPECT_FALSE(s.Parse(row.text, row.format, &out));
		EXPECT_EQ(Show(out), Show(kUntouched));
	}
	CDate out = kUntouched;
	EXPECT_TRUE(s.Parse("2020-W53-5", "%iy%-W%w%-%wd%", &out));
	EXPECT_EQ(Show(out), Show(CDate(1, 1, 2021)));
}

// The ISO week tokens against std::chrono: the week of a day is the week
// of its Thursday, counted from the first Thursday of that Thursday's year.
TEST(DateParse, IsoWeeksMatchChronoForEveryDay)
{
	using namespace std::chrono;
	const sys_days first = 1600y / January / 1d;
	const sys_days last = year(9999) / December / 31d;
	CDateString s, reader;
	for (sys_days d = first; d <= last; d += days{1}) {
		const unsigned isoWeekday = weekday{d}.iso_encoding();
		const sys_days thursday = d + days{4 - int(isoWeekday)};
		const year isoYear = year_month_day{thursday}.year();
		const auto week = (thursday - sys_days{isoYear / January / 1}).count() / 7 + 1;
		const year_month_day ymd{d};
		const auto yday = (d - sys_days{ymd.year() / January / 1}).count() + 1;
		char expected[64];
		snprintf(expected, sizeof expected, "%04d-%02u-%02u %d-W%02d-%u %d", int(ymd.year()),
		         unsigned(ymd.month()), unsigned(ymd.day()), int(isoYear), int(week), isoWeekday,
		         int(yday));

		const CDate date(int32(unsigned(ymd.day())), int32(unsigned(ymd.month())),
		                 int32(ymd.year()));
		const char* const format = "%isodate% %isoyear%-W%isoweek%-%isowd% %yday%";
		if (Text(s.Format(date, format)) != expected)
			FAIL() << "printed " << Text(s) << ", expected " << expected;
		CDate back = kUntouched;
		const std::string week_date = std::string(expected).substr(11);
		if (!reader.Parse(week_date.c_str(), "%isoyear%-W%isoweek%-%isowd% %yday%", &back) ||
		    !(back == date))
			FAIL() << week_date << " reads as " << Show(back) << ", expected " << Show(date);
	}
}

// A vocabulary of its own: Roman month numbers, printed by AddToken and
// read back by ParseToken, beside every token of the base class.
class RomanDateString : public CDateString {
public:
	// With no date, or a month outside 1 to 12, the token prints nothing. It still returns here,
	// so the base class never sees a name it does not own.
	void AddToken(const BString& token) override
	{
		if (token == "rmonth") {
			const CDate* date = Date();
			if (date != nullptr && date->Month() >= 1 && date->Month() <= 12)
				*this += kRoman[date->Month() - 1];
			return;
		}
		CDateString::AddToken(token);
	}

protected:
	// Returns the number of characters read, or a negative value that is passed on unchanged. The
	// choice has to reach ReadName because one text can fit several names: "XII" begins with "X",
	// "XI" and "XII".
	int32 ParseToken(const BString& token, const char* text, int32 choice, Fields& fields) override
	{
		if (token == "rmonth") {
			int32 index;
			const int32 read = ReadName(text, kRoman, 12, choice, &index);
			if (read < 0)
				return read;
			// The index starts at 0, so "XI" at index 10 becomes month 11. If Set refuses the
			// month, kNextWay asks for another reading instead of claiming these characters as
			// read.
			return fields.Set(kMonth, index + 1) ? read : kNextWay;
		}
		return CDateString::ParseToken(token, text, choice, fields);
	}

private:
	static constexpr const char* kRoman[12] = {"I",   "II",   "III", "IV", "V",  "VI",
	                                           "VII", "VIII", "IX",  "X",  "XI", "XII"};
};

TEST(DateParse, DerivedVocabularyParsesItsOwnTokens)
{
	RomanDateString s;
	EXPECT_EQ(Text(s.Format(CDate(9, 11, 2024), "%day%.%rmonth%.%year%")), "9.XI.2024");
	const char* const format = "%day%.%rmonth%.%year% %wkd%";
	for (int32 month = 1; month <= 12; ++month) {
		SCOPED_TRACE(month);
		// Day 28 exists in all twelve months, February included.
		const CDate date(28, month, 2023);
		CDate back = kUntouched;
		// The text parsed here is the object's own string, which works because Parse leaves that
		// string alone.
		EXPECT_TRUE(s.Parse(s.Format(date, format).String(), format, &back));
		EXPECT_EQ(Show(back), Show(date));
	}
	CDate out = kUntouched;
	// The weekday is right for 9 November 2024, so the month must cause the refusal: even after
	// "XII" an "I" is left where the template wants a dot. The next text has a good month but the
	// wrong weekday.
	EXPECT_FALSE(s.Parse("9.XIII.2024 Sat", format, &out));
	EXPECT_FALSE(s.Parse("9.XI.2024 Sun", format, &out));
	EXPECT_EQ(Show(out), Show(kUntouched));
}

// A derived class whose ParseToken formats the object through another
// template each time: the kept scan changes under the search, which must
// still read the template it was given.
class FormattingDateString : public CDateString {
protected:
	int32 ParseToken(const BString& token, const char* text, int32 choice, Fields& fields) override
	{
		const BString name(token); // Format reuses the object's token
		std::string other(200 + 10 * std::size_t(++calls % 7), 'x');
		other += "%day%%month%%year%";
		Format(CDate(1, 1, 2000), other.c_str());
		return CDateString::ParseToken(name, text, choice, fields);
	}

private:
	int32 calls = 0;
};

TEST(DateParse, DerivedParseTokenMayFormatDuringTheSearch)
{
	FormattingDateString s;
	// Numbers that touch: the search goes back over every token.
	const char* const format = "%year%%0mm%%0day% %mon%";
	const CDate dates[] = {CDate(9, 11, 2024), CDate(31, 12, 1600), CDate(1, 1, 32767)};
	for (const CDate& date : dates) {
		const std::string text = CDateString().Format(date, format).String();
		SCOPED_TRACE(text);
		CDate back = kUntouched;
		EXPECT_TRUE(s.Parse(text.c_str(), format, &back));
		EXPECT_EQ(Show(back), Show(date));
	}
}

} // namespace
