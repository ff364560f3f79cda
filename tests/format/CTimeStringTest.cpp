#include <CTime.h>
#include <CTimeString.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string Text(const BString& s)
{
	return std::string(s.String(), size_t(s.Length()));
}

struct TimeRow {
	const char* name;
	CTime time;
	const char* format; // nullptr: the default template
	const char* expected;
};

TEST(CTimeString, PrintsEveryTokenAndTheDefaultTemplate)
{
	const CTime t1234(1, 2, 3, 4);
	const TimeRow rows[] = {
	    {"days", t1234, "%days%", "1"},
	    {"hour12", t1234, "%hour12%", "2"},
	    {"hour24", t1234, "%hour24%", "2"},
	    {"hours counts the days", t1234, "%hours%", "26"},
	    {"minute has two digits", t1234, "%minute%", "03"},
	    {"second has two digits", t1234, "%second%", "04"},
	    {"ampm", t1234, "%ampm%", "am"},
	    {"tokens repeat", t1234, "%second%%second%", "0404"},
	    {"hours and minute", t1234, "%hours%:%minute%", "26:03"},

	    {"default 9:05:07", CTime(0, 9, 5, 7), nullptr, "9:05:07"},
	    {"default 13:45:00", CTime(0, 13, 45, 0), nullptr, "13:45:00"},
	    {"default midnight", CTime(0, 0, 0, 0), nullptr, "0:00:00"},
	    {"default hides the day", t1234, nullptr, "2:03:04"},

	    {"12-hour just after midnight", CTime(0, 0, 30, 0), "%hour12%:%minute% %ampm%", "0:30 am"},
	    {"12-hour before noon", CTime(0, 11, 59, 0), "%hour12%:%minute% %ampm%", "11:59 am"},
	    {"12-hour noon is 0 pm", CTime(0, 12, 0, 0), "%hour12%:%minute% %ampm%", "0:00 pm"},
	    {"12-hour after noon", CTime(0, 12, 30, 0), "%hour12%:%minute% %ampm%", "0:30 pm"},
	    {"12-hour before midnight", CTime(0, 23, 59, 0), "%hour12%:%minute% %ampm%", "11:59 pm"},

	    {"negative span: days", CTime(-1), "%days%", "-1"},
	    {"negative span: hours", CTime(-1), "%hours%", "-1"},
	    {"negative span: clock", CTime(-1), nullptr, "23:59:59"},
	    {"largest span", CTime(CTime::kMaxDay, 23, 59, 59), "%days% %hours%", "24850 596423"},
	    {"smallest span", CTime(-CTime::kMaxDay, 0, 0, 0), "%days% %hours%", "-24850 -596400"},

	    {"escape", t1234, "%%", "%"},
	    {"empty template is not the default", t1234, "", ""},
	    {"date token is unknown here", t1234, "%year%", "Unknown Token: \"year\""},
	    {"case counts", t1234, "%Hour24%", "Unknown Token: \"Hour24\""},
	    {"blanks count", t1234, "% hour24%", "Unknown Token: \" hour24\""},
	    {"unterminated token is dropped", t1234, "at %hour24", "at "},
	};
	CTimeString s;
	for (const TimeRow& row : rows) {
		SCOPED_TRACE(row.name);
		EXPECT_EQ(Text(s.Format(row.time, row.format)), row.expected);
	}
}

// Every second of a day through the default template, against printf: as
// a null template and as the same template given as text.
TEST(CTimeString, DefaultTemplateOverAWholeDay)
{
	CTimeString s;
	for (int32 second = 0; second < 86400; ++second) {
		const CTime time(second);
		char expected[16];
		snprintf(expected, sizeof expected, "%d:%02d:%02d", second / 3600, second / 60 % 60,
		         second % 60);
		s.Format(time, nullptr);
		ASSERT_EQ(Text(s), expected);
		ASSERT_EQ(s.Length(), second < 10 * 3600 ? 7 : 8);
		s.Format(time, "%hour24%:%minute%:%second%");
		ASSERT_EQ(Text(s), expected);
	}
}

// A class derived from CTimeString sees every token of the default
// template in its own AddToken.
TEST(CTimeString, DerivedVocabularyGetsTheDefaultTokens)
{
	struct Bracketed : CTimeString {
		void AddToken(const BString& name) override
		{
			*this += '<';
			CTimeString::AddToken(name);
			*this += '>';
		}
	};
	Bracketed s;
	EXPECT_EQ(Text(s.Format(CTime(0, 9, 5, 7), nullptr)), "<9>:<05>:<07>");
}

// A derived class gets every token of any template, scanned or kept, in
// order and with its exact name; the names it passes on reach the base.
TEST(CTimeString, DerivedVocabularyGetsEveryTokenOfAGivenTemplate)
{
	struct Recording : CTimeString {
		void AddToken(const BString& name) override
		{
			names.push_back(Text(name));
			if (name == "mine")
				*this += "M";
			else
				CTimeString::AddToken(name);
		}
		std::vector<std::string> names;
	};
	Recording s;
	const char* format = "%hour12%:%minute% %ampm%%mine%%year%%%";
	const std::string expected = "2:03 pmMUnknown Token: \"year\"%";
	EXPECT_EQ(Text(s.Format(CTime(0, 14, 3, 0), format)), expected);
	EXPECT_EQ(Text(s.Format(CTime(0, 14, 3, 0), format)), expected);
	const std::vector<std::string> once = {"hour12", "minute", "ampm", "mine", "year", ""};
	std::vector<std::string> twice = once;
	twice.insert(twice.end(), once.begin(), once.end());
	EXPECT_EQ(s.names, twice);
}

// Whichever way the default template is expanded, Format leaves the scan
// at the end of the template: both scan steps report the end and append
// nothing.
TEST(CTimeString, FormatLeavesTheScanAtTheEnd)
{
	const struct {
		const char* name;
		const char* format;
		const char* expected;
	} rows[] = {
	    {"null template", nullptr, "9:05:07"},
	    {"default template as text", "%hour24%:%minute%:%second%", "9:05:07"},
	    {"another template", "%hour24%h%minute%", "9h05"},
	};
	for (const auto& row : rows) {
		SCOPED_TRACE(row.name);
		CTimeString s;
		s.Format(CTime(0, 9, 5, 7), row.format);
		EXPECT_TRUE(s.CopyUntilToken());
		EXPECT_TRUE(s.GetToken());
		EXPECT_EQ(Text(s), row.expected);
	}
}

TEST(CTimeString, FormattingAgainRefersToTheNewTime)
{
	CTimeString s;
	s.Format(CTime(0, 13, 45, 0), "%hour24%h, and some longer text to leave the inline storage");
	// The first time is a temporary: nothing may read it after Format.
	EXPECT_EQ(Text(s.Format(CTime(0, 9, 5, 7), nullptr)), "9:05:07");
	EXPECT_EQ(Text(s.Format(CTime(0, 10, 0, 0), "%ampm%")), "am");
}

TEST(CTimeString, BaseFormatHasNoTimeToRead)
{
	CTimeString s;
	CString& base = s;
	EXPECT_EQ(Text(base.Format("[%hour24%|%%|%x%]")), "[|%|Unknown Token: \"x\"]");
	s.Format(CTime(0, 9, 5, 7), nullptr);
	EXPECT_EQ(Text(base.Format("[%hour24%]")), "[]");
}

} // namespace
