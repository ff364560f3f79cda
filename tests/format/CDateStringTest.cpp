#include <CDate.h>
#include <CDateString.h>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include <sys/mman.h>
#include <unistd.h>

namespace {

std::string Text(const BString& s)
{
	return std::string(s.String(), size_t(s.Length()));
}

struct DateRow {
	const char* name;
	CDate date;
	const char* format; // nullptr: the default template
	const char* expected;
};

TEST(CDateString, PrintsEveryTokenAndTheTemplates)
{
	const CDate saturday(9, 11, 2024);
	const DateRow rows[] = {
	    {"day", saturday, "%day%", "9"},
	    {"mm", saturday, "%mm%", "11"},
	    {"mon", saturday, "%mon%", "Nov"},
	    {"month", saturday, "%month%", "November"},
	    {"year", saturday, "%year%", "2024"},
	    {"wd", saturday, "%wd%", "Sa"},
	    {"wkd", saturday, "%wkd%", "Sat"},
	    {"weekday", saturday, "%weekday%", "Saturday"},
	    {"tokens repeat", saturday, "%wd%%wd%%day%", "SaSa9"},
	    {"long form", CDate(15, 5, 2024), "%wkd%, %day% %mon% %year%", "Wed, 15 May 2024"},

	    {"default", saturday, nullptr, "9.November.2024"},
	    {"default, first valid date", CDate(1, 1, 1600), nullptr, "1.January.1600"},
	    {"short", saturday, ShortDateFormat, "9.11.2024"},
	    {"short, no leading zeros", CDate(1, 12, 2024), ShortDateFormat, "1.12.2024"},
	    {"short, invalid date as stored", CDate(0, 0, 2024), ShortDateFormat, "0.0.2024"},
	    {"numbers of an invalid date", CDate(-3, 14, -7), ShortDateFormat, "-3.14.-7"},

	    {"month 0 has no name", CDate(1, 0, 2024), "[%mon%|%month%]", "[|]"},
	    {"month 13 has no name", CDate(1, 13, 2024), "[%mon%|%month%]", "[|]"},

	    {"escape", saturday, "%%", "%"},
	    {"empty template is not the default", saturday, "", ""},
	    {"time token is unknown here", saturday, "%hour24%", "Unknown Token: \"hour24\""},
	    {"case counts", saturday, "%Day%", "Unknown Token: \"Day\""},
	    {"blanks count", saturday, "%day %", "Unknown Token: \"day \""},
	    {"unterminated token is dropped", saturday, "%day%.%mm", "9."},
	};
	CDateString s;
	for (const DateRow& row : rows) {
		SCOPED_TRACE(row.name);
		EXPECT_EQ(Text(s.Format(row.date, row.format)), row.expected);
	}
}

TEST(CDateString, NameTables)
{
	// The weekday tables follow CDate::Weekday(): 7 January 2024 was a Sunday.
	const char* const full[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
	                            "Thursday", "Friday", "Saturday"};
	CDateString s;
	for (int32 i = 0; i < 7; ++i) {
		SCOPED_TRACE(i);
		EXPECT_EQ(Text(s.Format(CDate(7 + i, 1, 2024), "%weekday%")), full[i]);
	}
	EXPECT_EQ(Text(s.Format(CDate(12, 11, 2024), "%wd% %wkd%")), "Tu Tue");
	EXPECT_EQ(Text(s.Format(CDate(1, 1, 2024), "%mon% %month%")), "Jan January");
	EXPECT_EQ(Text(s.Format(CDate(1, 12, 2024), "%mon% %month%")), "Dec December");
}

// Every day of a whole 400-year cycle from 1 January 1600, every token
// against strftime in the "C" locale (and the numbers against tm's fields).
TEST(CDateString, NamesMatchStrftimeOverAWholeCycle)
{
	const char* saved = setlocale(LC_TIME, nullptr);
	const std::string savedLocale = saved != nullptr ? saved : "C";
	setlocale(LC_TIME, "C");

	struct tm start = {};
	start.tm_year = 1600 - 1900;
	start.tm_mon = 0;
	start.tm_mday = 1;
	start.tm_hour = 12;
	const time_t first = timegm(&start);

	CDateString s;
	for (int32 day = 0; day < 146097; ++day) {
		const time_t when = first + time_t(day) * 86400;
		struct tm tm;
		ASSERT_NE(gmtime_r(&when, &tm), nullptr);
		char names[64];
		strftime(names, sizeof names, "%a %A %b %B", &tm);
		char expected[96];
		snprintf(expected, sizeof expected, "%d %d %d %.2s %s", tm.tm_mday, tm.tm_mon + 1,
		         tm.tm_year + 1900, names, names);

		const CDate date(tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900);
		s.Format(date, "%day% %mm% %year% %wd% %wkd% %weekday% %mon% %month%");
		ASSERT_EQ(Text(s), expected) << "day " << day;

		const std::string given = Text(s.Format(date, "%day%.%month%.%year%"));
		ASSERT_EQ(Text(s.Format(date, nullptr)), given) << "day " << day;
	}
	setlocale(LC_TIME, savedLocale.c_str());
}

// The default template, null or given as text, and through a derived
// class that gets every token: at the edges of the short numbers its
// writers take a shortcut for, and for months without a name, each prints
// what printf and the name table give, and leaves the scan at the end.
TEST(CDateString, DefaultTemplateAtTheEdgesOfItsShortForm)
{
	const CDate rows[] = {
	    CDate(0, 1, 2024),
	    CDate(9, 1, 2024),
	    CDate(10, 1, 2024),
	    CDate(99, 1, 2024),
	    CDate(100, 1, 2024),
	    CDate(-1, 1, 2024),
	    CDate(INT32_MIN, 9, 2024),
	    CDate(INT32_MAX, 9, 2024),
	    CDate(1, 5, 999),
	    CDate(1, 5, 1000),
	    CDate(1, 5, 9999),
	    CDate(1, 5, 10000),
	    CDate(1, 5, 0),
	    CDate(1, 5, -1),
	    CDate(1, 5, INT32_MIN),
	    CDate(1, 0, 2024),
	    CDate(1, 13, 2024),
	    CDate(1, -1, 2024),
	    CDate(30, 9, 2024),
	    CDate(31, 12, 9999),
	    CDate(INT32_MIN, INT32_MIN, INT32_MIN),
	};
	for (const CDate& date : rows) {
		SCOPED_TRACE(testing::Message() << date.Day() << "." << date.Month() << "." << date.Year());
		char expected[64];
		const int32 month = date.Month();
		snprintf(expected, sizeof expected, "%d.%s.%d", date.Day(),
		         month >= 1 && month <= 12 ? CDate::months[month - 1] : "", date.Year());
		struct ByTokens : CDateString {
			void AddToken(const BString& name) override { CDateString::AddToken(name); }
		} derived;
		EXPECT_EQ(Text(derived.Format(date, nullptr)), expected);
		CDateString s;
		EXPECT_EQ(Text(s.Format(date, "%day%.%month%.%year%")), expected);
		s.Format(date, nullptr);
		EXPECT_EQ(Text(s), expected);
		EXPECT_TRUE(s.CopyUntilToken());
		EXPECT_TRUE(s.GetToken());
		EXPECT_EQ(Text(s), expected);
	}
}

// A class derived from CDateString sees every token of the default
// template in its own AddToken.
TEST(CDateString, DerivedVocabularyGetsTheDefaultTokens)
{
	struct Bracketed : CDateString {
		void AddToken(const BString& name) override
		{
			*this += '<';
			CDateString::AddToken(name);
			*this += '>';
		}
	};
	Bracketed s;
	EXPECT_EQ(Text(s.Format(CDate(9, 11, 2024), nullptr)), "<9>.<November>.<2024>");
}

// The same text whatever room the string has when it formats: a fresh
// string (whose inline room may be short of what the template could
// write), one grown long before, and one formatting again, each against a
// derived class, which gets every token through AddToken. The templates
// write short texts, texts past the inline room, and (the last) more
// tokens than any stack buffer for a short template would hold.
TEST(CDateString, ExpandsAlikeInAnyRoom)
{
	struct ByTokens : CDateString {
		void AddToken(const BString& name) override { CDateString::AddToken(name); }
	};
	std::string manyTokens;
	for (int i = 0; i < 40; ++i)
		manyTokens += "%weekday%/%isodate%;";
	const char* const templates[] = {
	    "%day%.%mm%.",
	    "%wkd%, %day% %mon% %year%",
	    "on %weekday%, day %day% of %month% in %year% (%wkd%)",
	    "%isodate%%isodate%%isodate%",
	    "literal text longer than sixteen bytes %day%, and %x% after it%%",
	    manyTokens.c_str(),
	};
	const CDate dates[] = {CDate(9, 11, 2024), CDate(20, 9, 2023), CDate(INT32_MIN, 9, INT32_MIN),
	                       CDate(1, 1, 1600)};
	CDateString grown;
	grown.Format(CDate(1, 1, 2000), manyTokens.c_str());
	CDateString again;
	for (const char* format : templates) {
		for (const CDate& date : dates) {
			SCOPED_TRACE(testing::Message() << format << " " << date.Day() << "." << date.Month()
			                                << "." << date.Year());
			ByTokens oracle;
			const std::string expected = Text(oracle.Format(date, format));
			CDateString fresh;
			EXPECT_EQ(Text(fresh.Format(date, format)), expected);
			EXPECT_EQ(Text(grown.Format(date, format)), expected);
			EXPECT_EQ(Text(again.Format(date, format)), expected);
			EXPECT_EQ(Text(again.Format(date, format)), expected);
		}
	}
}

// The kept template is compared with the one given in whole words; a
// template that ends right before an unreadable page must be read no
// further than its own bytes allow. Each prefix of the kept template, and
// the kept one itself, is placed so that its NUL is the last byte of a
// page, and formats as a fresh string formats it.
TEST(CDateString, KeptTemplateIsComparedNoFurtherThanItsText)
{
	const long page = sysconf(_SC_PAGESIZE);
	char* const pages = static_cast<char*>(mmap(nullptr, size_t(2 * page), PROT_READ | PROT_WRITE,
	                                            MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
	ASSERT_NE(pages, MAP_FAILED);
	ASSERT_EQ(mprotect(pages + page, size_t(page), PROT_NONE), 0);
	const std::string kept = "on %weekday%, day %day% of %month% in %year% (%wkd%)";
	const CDate date(9, 11, 2024);
	CDateString s;
	for (size_t length = 0; length <= kept.size(); ++length) {
		const std::string text = kept.substr(0, length);
		SCOPED_TRACE(text);
		char* const at = pages + page - 1 - length;
		memcpy(at, text.c_str(), length + 1);
		CDateString fresh;
		const std::string expected = Text(fresh.Format(date, text.c_str()));
		s.Format(date, kept.c_str());
		EXPECT_EQ(Text(s.Format(date, at)), expected);
		EXPECT_EQ(Text(s.Format(date, at)), expected); // now the kept one
		if (length > 0) {
			at[length - 1] ^= 0x20; // the last byte differs
			EXPECT_EQ(Text(s.Format(date, at)), Text(fresh.Format(date, at)));
		}
	}
	munmap(pages, size_t(2 * page));
}

// The same with each template in a heap block of exactly its own bytes,
// at every offset to the compare's blocks: the compare reads nothing of
// the heap beyond the block (format.kept_template_memcheck runs this
// under valgrind).
TEST(CDateString, KeptTemplateAtTheEndOfAHeapBlock)
{
	const std::string kept = "on %weekday%, day %day% of %month% in %year% (%wkd%)";
	const CDate date(9, 11, 2024);
	CDateString s;
	for (size_t length = 0; length <= kept.size(); ++length) {
		for (size_t shift = 0; shift < 16; ++shift) {
			std::string text = kept.substr(0, length);
			SCOPED_TRACE(text);
			char* const block = static_cast<char*>(malloc(shift + length + 1));
			ASSERT_NE(block, nullptr);
			char* const at = block + shift;
			memset(block, '%', shift);
			memcpy(at, text.c_str(), length + 1);
			CDateString fresh;
			const std::string expected = Text(fresh.Format(date, at));
			s.Format(date, kept.c_str());
			EXPECT_EQ(Text(s.Format(date, at)), expected);
			EXPECT_EQ(Text(s.Format(date, at)), expected); // now the kept one
			if (length > 0) {
				at[length - 1] ^= 0x20; // the last byte differs
				text[length - 1] ^= 0x20;
				EXPECT_EQ(Text(s.Format(date, at)), Text(fresh.Format(date, text.c_str())));
			}
			free(block);
		}
	}
}

TEST(CDateString, FormattingAgainRefersToTheNewDate)
{
	CDateString s;
	s.Format(CDate(30, 9, 2024), "%weekday%, %day% %month% %year%, and then some more text");
	EXPECT_EQ(Text(s.Format(CDate(9, 11, 2024), nullptr)), "9.November.2024");
	EXPECT_EQ(Text(s.Format(CDate(1, 1, 1600), "%wkd%")), "Sat");
}

TEST(CDateString, BaseFormatHasNoDateToRead)
{
	CDateString s;
	CString& base = s;
	EXPECT_EQ(Text(base.Format("[%day%|%weekday%|%%]")), "[||%]");
	s.Format(CDate(9, 11, 2024), nullptr);
	EXPECT_EQ(Text(base.Format("[%month%]")), "[]");
}

TEST(CDateString, ShortDateFormatBelongsToTheApplication)
{
	const char* const original = ShortDateFormat;
	ShortDateFormat = "%year%-%mm%-%day%";
	CDateString s;
	EXPECT_EQ(Text(s.Format(CDate(9, 11, 2024), ShortDateFormat)), "2024-11-9");
	ShortDateFormat = original;
	EXPECT_STREQ(ShortDateFormat, "%day%.%mm%.%year%");
}

} // namespace
