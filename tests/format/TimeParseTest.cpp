/*
 * Checks CTimeString in both directions, printing a CTime through a template and reading text back
 * into one. Fixed tables pin single cases, sweeps then print a value with one string and read it
 * back with another, and a third stage compares two readers on near misses and noise. The last
 * test feeds the reader field values from a derived class. Every result passed to Parse starts as
 * kUntouched, so a refusal that still writes shows up.
 */
#include <CTime.h>
#include <CTimeString.h>

#include "ParseTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

// Day 7 at 7:07:07: every field is nonzero and no accepted row expects it, so neither a field
// wrongly zeroed nor an accepted text that stores nothing can pass unnoticed.
const CTime kUntouched(7, 7, 7, 7);

TEST(TimeTokens, ZeroPaddedIsoAndClockTokensPrint)
{
	// The two 12-hour forms differ only at noon and midnight: hour12 counts 0 to 11 and clock12
	// runs 12, 1 to 11. So 12:30 prints as 0:30 pm by the first and 12:30 pm by the second.
	const FormatRow<CTime> rows[] = {
	    {"0hour24", CTime(0, 9, 5, 7), "%0hour24%", "09"},
	    {"0hour24 of two digits", CTime(0, 23, 0, 0), "%0hour24%", "23"},
	    {"0hour12", CTime(0, 13, 0, 0), "%0hour12%", "01"},
	    {"0hour12 at noon", CTime(0, 12, 0, 0), "%0hour12%", "00"},
	    {"isotime", CTime(0, 9, 5, 7), "%isotime%", "09:05:07"},
	    {"isotime leaves out the day", CTime(1, 2, 3, 4), "%isotime%", "02:03:04"},
	    {"clock12 at half past noon", CTime(0, 12, 30, 0), "%clock12%:%minute% %ampm%", "12:30 pm"},
	    {"clock12 just after midnight", CTime(0, 0, 5, 0), "%clock12%:%minute% %ampm%", "12:05 am"},
	    {"clock12 in the morning", CTime(0, 9, 5, 0), "%clock12%:%minute% %ampm%", "9:05 am"},
	    {"clock12 in the evening", CTime(0, 23, 59, 0), "%clock12%:%minute% %ampm%", "11:59 pm"},
	    {"hour12 as it was", CTime(0, 12, 30, 0), "%hour12%:%minute% %ampm%", "0:30 pm"},
	};
	CTimeString s;
	ExpectFormats(s, rows);
}

TEST(TimeParse, ReadsTheTokensAndRefusesEveryMismatch)
{
	// Only fills the last column of refused rows: ExpectParses compares those with the untouched
	// value it is given.
	const CTime none = kUntouched;
	const char* const twelve = "%hour12%:%minute% %ampm%";
	const char* const clock = "%clock12%:%minute% %ampm%";
	// Adjoining numbers are split so that every field fits. In 945 the hour cannot be 94, so it is
	// 9 and leaves 45; in 04456 an hour of 04 would leave a one-digit second, so the hour is 0.
	// Hours beyond a day carry, 26:03 being day 1, 2:03. A minus belongs to the hours alone: -1:30
	// is -3600 + 1800 = -1800 seconds, which is day -1 at 23:30. Minus zero is refused, as the
	// number 0 cannot keep the sign.
	const ParseRow<CTime> rows[] = {
	    {"default template", nullptr, "9:05:07", true, CTime(0, 9, 5, 7)},
	    {"default template, two-digit hour", nullptr, "23:59:59", true, CTime(0, 23, 59, 59)},
	    {"midnight", nullptr, "0:00:00", true, CTime(0, 0, 0, 0)},
	    {"leading zero", nullptr, "09:05:07", true, CTime(0, 9, 5, 7)},
	    {"hour12 after noon", twelve, "1:45 pm", true, CTime(0, 13, 45, 0)},
	    {"hour12 at noon", twelve, "0:30 PM", true, CTime(0, 12, 30, 0)},
	    {"clock12 at noon", clock, "12:30 pm", true, CTime(0, 12, 30, 0)},
	    {"clock12 after midnight", clock, "12:05 am", true, CTime(0, 0, 5, 0)},
	    {"0hour24", "%0hour24%:%minute%:%second%", "09:05:07", true, CTime(0, 9, 5, 7)},
	    {"a longest number out of range gives way", "%hour24%%minute%", "945", true,
	     CTime(0, 9, 45, 0)},
	    {"isotime", "%isotime%", "23:00:01", true, CTime(0, 23, 0, 1)},
	    {"hours carry into the day", "%hours%:%minute%", "26:03", true, CTime(1, 2, 3, 0)},
	    {"negative hours", "%hours%:%minute%", "-1:30", true, CTime(-1, 23, 30, 0)},
	    {"days and a time of day", "%days% %hour24%:%minute%", "-1 23:59", true,
	     CTime(-1, 23, 59, 0)},
	    {"fields left out are 0", "%minute%'%second%", "05'07", true, CTime(0, 0, 5, 7)},
	    {"both hour forms, agreeing", "%hour24% %hour12% %ampm%", "13 1 pm", true,
	     CTime(0, 13, 0, 0)},
	    {"days at the bound", "%days%d", "24850d", true, CTime(24850, 0, 0, 0)},
	    {"minute and second have two digits", "%hour24%%minute%%second%", "04456", true,
	     CTime(0, 0, 44, 56)},
	    {"minus zero days", "%days% %hour24%:%minute%:%second%", "-0 0:30:00", false, none},
	    {"minus zero hours", "%hours%:%minute%", "-0:30", false, none},
	    {"minus zero, two zeros", "%hours%:%minute%", "-00:30", false, none},
	    {"one-digit minute", nullptr, "9:5:07", false, none},
	    {"one-digit second", nullptr, "9:05:7", false, none},
	    {"one-digit minute in a template", "%hour24%h%minute%", "9h5", false, none},
	    {"one-digit second in a template", "%minute%'%second%", "05'7", false, none},

	    {"minute 60", nullptr, "9:60:00", false, none},
	    {"hour 24", nullptr, "24:00:00", false, none},
	    {"no seconds", nullptr, "9:05", false, none},
	    {"trailing blank", nullptr, "9:05:07 ", false, none},
	    {"leading text", nullptr, "x9:05:07", false, none},
	    {"a field too many", nullptr, "9:5:7:1", false, none},
	    {"negative hour", nullptr, "-1:00:00", false, none},
	    {"empty text", nullptr, "", false, none},
	    {"three-digit minute", nullptr, "9:005:07", false, none},
	    {"hour12 beyond 11", twelve, "12:30 pm", false, none},
	    {"clock12 of 0", clock, "0:30 am", false, none},
	    {"clock12 beyond 12", clock, "13:30 am", false, none},
	    {"not am or pm", twelve, "1:45 xm", false, none},
	    {"hour12 without am or pm", "%hour12%:%minute%", "1:45", false, none},
	    {"both hour forms, disagreeing", "%hour24% %hour12% %ampm%", "13 2 pm", false, none},
	    {"hours and days disagreeing", "%days% %hours%", "1 3", false, none},
	    {"0hour24 needs two digits", "%0hour24%:%minute%:%second%", "9:05:07", false, none},
	    {"isotime needs two digits", "%isotime%", "9:05:07", false, none},
	    {"days beyond the bound", "%days%d", "24851d", false, none},
	    {"days beyond 32 bits", "%days%d", "99999999999d", false, none},
	    {"unknown token", "%hour24%:%minute%:%second% %year%", "9:05:07 2024", false, none},
	};
	CTimeString s;
	ExpectParses(s, rows, kUntouched);
	CTime out = kUntouched;
	EXPECT_FALSE(s.Parse(nullptr, nullptr, &out));
	// The text is one the default template takes, so only the null result can cause this refusal.
	EXPECT_FALSE(s.Parse("9:05:07", nullptr, nullptr));
}

// Every second of a day through each template that names the time of day,
// and a stride through the whole range of spans.
TEST(TimeParse, EverySecondRoundTrips)
{
	// Each template has to name the whole time of day, with am or pm beside a 12-hour form, or two
	// seconds would print alike and could not both come back.
	const char* const formats[] = {
	    nullptr,
	    "%hour24%:%minute%:%second%", // the same text, through the engine
	    "%isotime%",
	    "%0hour24%%minute%%second%",
	    "%hour12%:%minute%:%second% %ampm%",
	    "%0hour12%.%minute%.%second%%ampm%",
	    "%clock12%:%minute%:%second% %ampm%",
	    "%ampm% %clock12%h%minute%m%second%s",
	    "%second%s %minute%m %hour24%h",
	    "%hour24%%minute%%second%", // one reading only: minute and second have two digits
	    "%hour12%%minute%%second%%ampm%",
	};
	// Two strings, because s must keep the printed text while reader parses it and for the failure
	// message after.
	CTimeString s, reader;
	for (const char* format : formats) {
		SCOPED_TRACE(format != nullptr ? format : "(default)");
		for (int32 second = 0; second < 86400; ++second) {
			const CTime time(second);
			CTime back = kUntouched;
			// FAIL leaves the whole test at the first mismatch, so the templates after it are not
			// tried.
			if (!reader.Parse(s.Format(time, format).String(), format, &back) || back != time)
				FAIL() << Show(time) << " as " << Text(s) << " gives " << Show(back);
		}
	}
	const char* const spans[] = {"%days% %hour24%:%minute%:%second%", "%hours%:%minute%:%second%",
	                             "%days%d%isotime%"};
	for (const char* format : spans) {
		SCOPED_TRACE(format);
		// The ends are 24850 days before zero and the last second of day 24850 (24851 * 86400 -
		// 1). The stride shares no factor with 86400, so any 86400 steps in a row meet each second
		// of the day once.
		for (int64_t second = -2147040000; second <= 2147126399; second += 9973) {
			const CTime span(static_cast<int32>(second));
			CTime back = kUntouched;
			if (!reader.Parse(s.Format(span, format).String(), format, &back) || back != span)
				FAIL() << Show(span) << " as " << Text(s) << " gives " << Show(back);
		}
	}
}

// CTimeString reads its own tokens by ways of its own: the default
// template and the ISO time directly, any other template first through
// the kept scan taking each token's first way. A derived class reads
// every template token by token through ParseToken and the search of
// every way. Both must take and refuse the same texts: the printed ones,
// those near them, and text at random.
TEST(TimeParse, OwnReadingsAgreeWithTheTokenByTokenSearch)
{
	// Overrides nothing, so both readers follow the same token rules and differ only in the path
	// taken.
	struct TokenByToken : CTimeString {};
	const char* const formats[] = {
	    nullptr,
	    "%hour24%:%minute%:%second%",
	    "%isotime%",
	    "%clock12%:%minute%:%second% %ampm%",
	    "%hour12%:%minute% %ampm%",
	    "%0hour24%%minute%%second%", // the first way may not be the one that fits
	    "%hours%:%minute%",
	    "%days% %hour24%:%minute%:%second%",
	    "%hour24% %hour12% %ampm%", // a field named twice
	    "%%%minute%'%second% - %isotime%",
	    "%ampm%",                  // names no hour
	    "%hour12%%minute% %ampm%", // the first reading may disagree with am or pm
	    "%days%%hour24%:%minute%",
	};
	// The fixed seed repeats the same texts on every run. All draws share this one sequence, so a
	// template added in the middle changes the texts of those after it.
	std::mt19937 random(7);
	// The colon stands twice to be drawn twice as often; x is a letter none of the templates can
	// use.
	const std::string alphabet = "0123456789:: -apmAPMx%";
	std::vector<std::string> noise = {
	    "9:05:07",  "09:05:07",  "23:59:59", "0:0:0", "24:00:00", "9:60:00", "9:05:60",  "9:05",
	    "9:05:07:", "123:00:00", "1:234:5",  ":",     "::",       "9::07",   "12:00 am", "-1:00"};
	for (int i = 0; i < 20000; ++i) {
		std::string text;
		for (int n = int(random() % 12); n > 0; --n)
			text += alphabet[random() % alphabet.size()];
		noise.push_back(text);
	}
	CTimeString own, s;
	TokenByToken tokens;
	for (const char* format : formats) {
		SCOPED_TRACE(format != nullptr ? format : "(default)");
		// Half a day either side of zero, so that the templates with days or hours also get
		// negative numbers. A template that drops the day does no harm, since the readers need
		// only agree, not return the value printed.
		const auto second = [&random] { return CTime(int32(random() % 86400) - 43200); };
		ExpectSameReadings(own, tokens, format,
		                   NearPrinted(s, format, 300, second, alphabet, random), kUntouched);
		ExpectSameReadings(own, tokens, format, noise, kUntouched);
	}
}

// A derived class's token may store any number in a field: one outside the
// field's range names no time (and must not overflow the seconds summed).
TEST(TimeParse, DerivedFieldsOutOfRangeAreRefused)
{
	// Neither added token looks at the text, so the text in the refused cases below fits the rest
	// of the template and the stored number alone is at fault.
	struct Stored : CTimeString {
		int32 ParseToken(const BString& token, const char* text, int32 choice,
		                 Fields& fields) override
		{
			if (token == "far")
				return fields.Set(kDays, INT32_MAX) ? 0 : kNextWay;
			// One past the last minute. With hour 23 it would sum to exactly 86400 seconds, a
			// valid span of one day, so a check of the sum alone would let it through.
			if (token == "late")
				return fields.Set(kMinute, 60) ? 0 : kNextWay;
			return CTimeString::ParseToken(token, text, choice, fields);
		}
	} s;
	CTime out = kUntouched;
	EXPECT_TRUE(s.Parse("9:05:07", "%hour24%:%minute%:%second%", &out));
	EXPECT_EQ(Show(out), Show(CTime(0, 9, 5, 7)));
	// The accepted text above has overwritten out; the last comparison covers both refusals below
	// and needs the old value back.
	out = kUntouched;
	EXPECT_FALSE(s.Parse("23:59:59", "%far%%hour24%:%minute%:%second%", &out));
	EXPECT_FALSE(s.Parse("23", "%late%%hour24%", &out));
	EXPECT_EQ(Show(out), Show(kUntouched));
}

} // namespace
