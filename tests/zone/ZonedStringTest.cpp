// CZonedString: the zone tokens, the date and time tokens as their own
// vocabularies print them, Parse's offsets and RFC 3339, and the
// moments of every zone against Python's zoneinfo.
#include "CDateString.h"
#include "CInstant.h"
#include "CTimeString.h"
#include "CTimeZone.h"
#include "CZonedString.h"
#include "CZonedTime.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// 2024-11-09T13:05:09.25Z.
const CInstant kNovember = CInstant::FromUnixNanoseconds(250000000) + 1731157509;

// Reads an instant in a named zone. An unknown name is reported but does not stop the test,
// because gtest's fatal ASSERT macros cannot be used in a function that returns a value.
CZonedTime In(const char* zone, const CInstant& instant = kNovember)
{
	bool ok = false;
	const CTimeZone z = CTimeZone::Named(zone, &ok);
	EXPECT_TRUE(ok) << zone;
	return z.At(instant);
}

// Returns a copy, since the text belongs to the local object and ends with it. A new object for
// each call also means that no row can profit from state left by an earlier one.
std::string FormatOf(const CZonedTime& t, const char* format)
{
	CZonedString s;
	return s.Format(t, format).String();
}

TEST(ZonedStringFormat, ZoneTokens)
{
	// The default text leaves out the quarter second that the moment carries; the fraction tokens
	// alone show it. %offset% always prints digits, while %offsetz% prints Z for zero. Fixed(-968)
	// takes 16 min 8 s from 13:05:09, giving 12:49:01. In the last row the unknown token prints a
	// message and the unterminated one prints nothing, which leaves the blank at the end.
	const struct {
		const char* name;
		CZonedTime time;
		const char* format;
		const char* expected;
	} rows[] = {
	    {"default is the RFC 3339 text", In("Europe/Berlin"), nullptr, "2024-11-09T14:05:09+01:00"},
	    {"isodatetime is the default", In("Europe/Berlin"), "%isodatetime%",
	     "2024-11-09T14:05:09+01:00"},
	    {"UTC is Z", CTimeZone::Utc().At(kNovember), nullptr, "2024-11-09T13:05:09Z"},
	    {"west of UTC", In("America/New_York"), "%offset% %offsetz%", "-05:00 -05:00"},
	    {"quarter hours", In("Asia/Kathmandu"), "%offset%", "+05:45"},
	    {"zero offset, both forms", CTimeZone::Utc().At(kNovember), "%offset% %offsetz%",
	     "+00:00 Z"},
	    {"offset with seconds", CTimeZone::Fixed(968).At(kNovember), "%offset%", "+00:16:08"},
	    {"west with seconds", CTimeZone::Fixed(-968).At(kNovember), "%isodatetime%",
	     "2024-11-09T12:49:01-00:16:08"},
	    {"abbreviation and name", In("Europe/Berlin"), "%zone% %zonename%", "CET Europe/Berlin"},
	    {"fractions", In("Europe/Berlin"), "%frac3% %frac6% %frac9%", "250 250000 250000000"},
	    {"date and time tokens", In("Asia/Tokyo"),
	     "%weekday% %day% %month% %year%, %clock12% %ampm%", "Saturday 9 November 2024, 10 pm"},
	    {"a moment has no days", In("Asia/Tokyo"), "%days% %hours%", "0 22"},
	    {"escape, unknown, unterminated", In("Europe/Berlin"), "100%% %nope% %zone",
	     "100% Unknown Token: \"nope\" "},
	};
	for (const auto& row : rows) {
		SCOPED_TRACE(row.name);
		EXPECT_EQ(FormatOf(row.time, row.format), row.expected);
	}
}

// Every date and every time token prints what CDateString and
// CTimeString print for the moment's date and time of day, in English and
// in another language.
TEST(ZonedStringFormat, DateAndTimeTokensAsTheirVocabularies)
{
	const char* const dateTokens[] = {
	    "day", "mm",      "mon",     "month",   "year",  "wd",   "wkd",      "weekday", "0day",
	    "0mm", "isodate", "isoweek", "isoyear", "isowd", "yday", "altmonth", "altmon"};
	const char* const timeTokens[] = {"hour12",  "hour24",  "minute",  "second", "ampm",
	                                  "0hour24", "0hour12", "clock12", "isotime"};
	// The C locale gives the English names; Greek shows that the names really come from the chosen
	// locale.
	for (const char* locale : {"C", "el_GR.UTF-8"}) {
		CZonedString zoned;
		CDateString date;
		CTimeString time;
		// The three classes must agree on whether the locale is installed. If it is not, the pass
		// is skipped rather than failed.
		const bool installed = zoned.SetLocale(locale);
		ASSERT_EQ(date.SetLocale(locale), installed);
		ASSERT_EQ(time.SetLocale(locale), installed);
		if (!installed)
			continue;
		// Kiritimati is 14 hours ahead, so 13:05 UTC is already 03:05 on the next day there. Date
		// tokens taken from the UTC date would fail.
		for (const char* zone : {"Europe/Berlin", "America/Sao_Paulo", "Pacific/Kiritimati"}) {
			// Forty steps of 977777 s, about eleven days each, cover more than a year, so each
			// month name comes up, and the time of day changes with each step.
			for (int64 step = 0; step < 40; ++step) {
				const CZonedTime t = In(zone, kNovember + step * 977777);
				for (const char* token : dateTokens) {
					const std::string format = std::string("<%") + token + "%>";
					SCOPED_TRACE(std::string(locale) + " " + zone + " " + format);
					// The std::string on one side makes this compare characters; two plain char
					// pointers would be compared as addresses.
					EXPECT_EQ(zoned.Format(t, format.c_str()).String(),
					          std::string(date.Format(t.Date(), format.c_str()).String()));
				}
				for (const char* token : timeTokens) {
					const std::string format = std::string("<%") + token + "%>";
					SCOPED_TRACE(std::string(locale) + " " + zone + " " + format);
					EXPECT_EQ(zoned.Format(t, format.c_str()).String(),
					          std::string(time.Format(t.Time(), format.c_str()).String()));
				}
			}
		}
	}
}

// FormatTo writes as snprintf does, through the default template and any
// other; a template may be the object's own text.
TEST(ZonedStringFormat, FormatToAndTheObjectsOwnText)
{
	const CZonedTime t = In("Europe/Berlin");
	CZonedString s;
	// Room for nine characters and the terminator, so the 25-character text is cut after
	// "2024-11-0".
	char buffer[10];
	// The cast gives both list elements one type; a bare nullptr would leave the list's type
	// undeducible. In the second template the two percent signs after isotime close one token and
	// open the next, and are not an escape.
	for (const char* format : {static_cast<const char*>(nullptr), "%isodate%T%isotime%%offsetz%"}) {
		// The return value is the length of the whole text, 10 + 1 + 8 + 6 = 25, not the nine
		// characters that fitted.
		EXPECT_EQ(s.FormatTo(buffer, sizeof buffer, t, format), 25u);
		EXPECT_STREQ(buffer, "2024-11-0");
	}
	// A null buffer of size 0 only measures, which lets a caller ask for the length first.
	EXPECT_EQ(s.FormatTo(nullptr, 0, t, nullptr), 25u);
	s.Format(t, "%%zonename%% %%offset%%"); // the text "%zonename% %offset%"
	// The template points into the text that this call replaces, so Format must finish with it, or
	// keep it, before overwriting.
	EXPECT_STREQ(s.Format(t, s.String()).String(), "Europe/Berlin +01:00");
}

TEST(ZonedStringFormat, CopiesKeepTheLocale)
{
	CZonedString greek;
	// Without the Greek locale there is nothing to tell a kept locale from a lost one, so the test
	// is skipped.
	if (!greek.SetLocale("el_GR.UTF-8"))
		GTEST_SKIP() << "el_GR.UTF-8 is not installed";
	const CZonedTime t = In("Europe/Athens");
	const std::string expected = greek.Format(t, "%month% %ampm%").String();
	// Covers the copy constructor and assignment separately, as each must carry the locale over.
	CZonedString copy(greek), assigned;
	assigned = greek;
	// Before it formats anything, the copy already holds the source's text.
	EXPECT_EQ(copy.String(), expected);
	EXPECT_EQ(copy.Format(t, "%month% %ampm%").String(), expected);
	EXPECT_EQ(assigned.Format(t, "%month% %ampm%").String(), expected);
	// The copy reads the locale's month names too.
	CZonedTime back;
	const std::string month = copy.Format(t, "%month%").String();
	// The text names a day but no time of day, and that is enough for Parse. The month is the one
	// just printed in Greek, so reading it needs the locale's names and not the English ones.
	EXPECT_TRUE(copy.Parse(("9 " + month + " 2024 +02:00").c_str(), "%day% %month% %year% %offset%",
	                       &back));
	EXPECT_EQ(back.Date().Month(), 11);
	// Assigning from a default object must replace the Greek locale and not merely the text.
	assigned = CZonedString(); // back to English
	EXPECT_EQ(assigned.Format(t, "%month%").String(), std::string("November"));
}

// The abbreviation and the zone's name have no bound on their length: a
// rule's names of 300 bytes print whole, through the kept template and
// FormatTo alike.
TEST(ZonedStringFormat, ZoneTextsOfAnyLength)
{
	// In a POSIX rule, angle brackets enclose the abbreviation and the number counts hours west of
	// UTC. So -3 means three hours east, and 13:05 UTC reads 16:05.
	const std::string abbreviation(300, 'A'), rule = "<" + abbreviation + ">-3";
	const char* const old = std::getenv("TZ");
	// Copied before TZ is changed, because the pointer from getenv may not stay valid after that.
	const std::string saved = old != nullptr ? old : "";
	setenv("TZ", rule.c_str(), 1);
	const CZonedTime t = CTimeZone::Local().At(kNovember);
	// TZ is restored before the checks, so what follows must come from the zone object itself and
	// not from the environment.
	if (old != nullptr)
		setenv("TZ", saved.c_str(), 1);
	else
		unsetenv("TZ");
	// Fatal, because the expected text below is built from this same abbreviation and rule.
	ASSERT_EQ(std::string(t.Abbreviation()), abbreviation);
	ASSERT_EQ(std::string(t.Zone().Name()), rule);
	const std::string expected = "16:05 " + abbreviation + " (" + rule + ") +03:00";
	CZonedString s;
	for (int pass = 0; pass < 2; ++pass) { // scanned, then kept
		EXPECT_EQ(s.Format(t, "%hour24%:%minute% %zone% (%zonename%) %offset%").String(), expected);
		// Seven characters and the terminator: the cut falls just after the first letter of the
		// abbreviation.
		char buffer[8];
		// The length still counts the full text: 6 + 300 + 2 + 304 + 2 + 6 = 620.
		EXPECT_EQ(
		    s.FormatTo(buffer, sizeof buffer, t, "%hour24%:%minute% %zone% (%zonename%) %offset%"),
		    expected.size());
		EXPECT_STREQ(buffer, "16:05 A");
		EXPECT_EQ(s.String(), expected); // FormatTo leaves it in the object
	}
}

// The locale's orders of a date and a time (%localdate%, %localtime%,
// %localtime12%) and %days% and %hours% print as their vocabularies print
// them for the moment's date and time of day, and read back; a locale's
// am and pm read into the time.
TEST(ZonedStringFormat, LocaleOrdersAsTheirVocabularies)
{
	for (const char* locale : {"C", "el_GR.UTF-8", "ja_JP.UTF-8"}) {
		CZonedString zoned;
		CDateString date;
		CTimeString time;
		// A missing locale is passed over. Once this class has accepted it, the other two must
		// accept it too.
		if (!zoned.SetLocale(locale))
			continue;
		ASSERT_TRUE(date.SetLocale(locale));
		ASSERT_TRUE(time.SetLocale(locale));
		// Steps of 3777 s, a little over an hour, carry the 24 moments once around the clock, so
		// both am and pm and both twelve o'clock hours are met.
		for (int64 step = 0; step < 24; ++step) {
			const CZonedTime t = In("Europe/Athens", kNovember + step * 3777);
			SCOPED_TRACE(std::string(locale) + " " + zoned.Format(t, nullptr).String());
			const std::string dateText = date.Format(t.Date(), "%localdate%").String();
			const std::string timeText =
			    time.Format(t.Time(), "%localtime% %localtime12% %days% %hours%").String();
			EXPECT_EQ(zoned.Format(t, "%localdate%").String(), dateText);
			EXPECT_EQ(zoned.Format(t, "%localtime% %localtime12% %days% %hours%").String(),
			          timeText);
			// The offset is added because a date and a time alone do not name a moment for this
			// form of Parse.
			const std::string text = zoned.Format(t, "%localdate% %localtime% %offset%").String();
			CZonedTime back;
			ASSERT_TRUE(zoned.Parse(text.c_str(), "%localdate% %localtime% %offset%", &back));
			// Only whole seconds are compared: the moment carries a quarter second that the
			// template does not print.
			EXPECT_EQ(back.Instant().UnixSeconds(), t.Instant().UnixSeconds());
			// A 12-hour clock needs %ampm% to be read back: 3:05 alone could be 03:05 or 15:05.
			const char* const halves = "%isodate% %clock12%:%minute%:%second% %ampm% %offset%";
			const std::string half = zoned.Format(t, halves).String();
			ASSERT_TRUE(zoned.Parse(half.c_str(), halves, &back));
			EXPECT_EQ(back.Instant().UnixSeconds(), t.Instant().UnixSeconds());
		}
	}
}

// A class derived from CZonedString prints its own tokens in AddToken and
// hands the rest on; the default template calls no AddToken. Its Parse
// reads this class's tokens, in its locale, and none of its own.
TEST(ZonedStringFormat, DerivedClassTokens)
{
	class Greeting : public CZonedString {
	public:
		// Records the tokens in the order in which they reach the override, which shows which
		// templates go through it.
		std::vector<std::string> calls;
		// Tokens this class does not know must go on to the base, which prints the standard ones
		// and the message for unknown ones. Without that call they would vanish from the text.
		void AddToken(const BString& token) override
		{
			calls.push_back(token.String());
			if (strcmp(token.String(), "hello") == 0)
				*this += "hi";
			else
				CZonedString::AddToken(token);
		}
	};
	const CZonedTime t = In("Europe/Berlin");
	Greeting s;
	EXPECT_STREQ(s.Format(t, "%hello% %zone% %isotime%%offset% %nope%").String(),
	             "hi CET 14:05:09+01:00 Unknown Token: \"nope\"");
	// Each token arrives once, in template order and without its percent signs; the unknown one
	// arrives too.
	EXPECT_EQ(s.calls, (std::vector<std::string>{"hello", "zone", "isotime", "offset", "nope"}));
	// Emptied so that the check below sees the calls of the next two formats alone.
	s.calls.clear();
	EXPECT_STREQ(s.Format(t, nullptr).String(), "2024-11-09T14:05:09+01:00");
	// Writing the default template out has the same effect as passing null: neither reaches
	// AddToken.
	EXPECT_STREQ(s.Format(t, "%isodatetime%").String(), "2024-11-09T14:05:09+01:00");
	EXPECT_TRUE(s.calls.empty());
	char buffer[64];
	// FormatTo takes the same path through AddToken, so "hi Nov" counts six characters.
	EXPECT_EQ(s.FormatTo(buffer, sizeof buffer, t, "%hello% %mon%"), 6u);
	EXPECT_STREQ(buffer, "hi Nov");

	CZonedTime back;
	EXPECT_TRUE(
	    s.Parse("9.11.2024 14:05 +01:00", "%day%.%mm%.%year% %hour24%:%minute% %offset%", &back));
	// 14:05 at +01:00 is 13:05:00Z, nine seconds short of the moment formatted above, because the
	// template has no seconds.
	EXPECT_EQ(back.Instant().UnixSeconds(), 1731157500);
	// Parse does not call AddToken, so the derived class's own token cannot be read even where the
	// text holds exactly what it prints.
	EXPECT_FALSE(s.Parse("hi 2024-11-09T14:05:09Z", "%hello% %isodatetime%", &back));
	// Runs where the Greek locale is installed; a plain CZonedString supplies the text that the
	// derived class must both print and read.
	if (s.SetLocale("el_GR.UTF-8")) {
		CZonedString greek;
		greek.SetLocale("el_GR.UTF-8");
		const std::string text = greek.Format(t, "%day% %month% %year% %offset%").String();
		EXPECT_EQ(s.Format(t, "%day% %month% %year% %offset%").String(), text);
		ASSERT_TRUE(s.Parse(text.c_str(), "%day% %month% %year% %offset%", &back));
		EXPECT_EQ(back.Date().Month(), 11);
	}
	// The Greek locale may still be set here, and the default form is read all the same.
	EXPECT_TRUE(s.Parse("2024-11-09T14:05:09+01:00", nullptr, &back));
	EXPECT_EQ(back.Instant().UnixSeconds(), 1731157509);
}

TEST(ZonedStringParse, TextsWithAnOffset)
{
	// The instant is the wall clock minus the offset: 13:21:17 less 16 min 8 s is 13:05:09, and
	// 01:00 at +05:00 is 20:00 the day before. The range applies to that result, so 00:30 on 1
	// January 1600 at +01:00 is refused as 23:30 in 1599. The default form wants a colon in the
	// offset, while %offset% also takes +0100 and +01. Given +01:00 it takes the minutes too
	// instead of stopping after the hour.
	const struct {
		const char* name;
		const char* text;
		const char* format;
		bool ok;
		int64 unixSeconds; // when ok
		int32 nanoseconds;
		int32 offset;
	} rows[] = {
	    {"RFC 3339", "2024-11-09T14:05:09+01:00", nullptr, true, 1731157509, 0, 3600},
	    {"lower case t and z", "2024-11-09t13:05:09z", nullptr, true, 1731157509, 0, 0},
	    {"a space for the T", "2024-11-09 13:05:09Z", nullptr, true, 1731157509, 0, 0},
	    {"fraction of one digit", "2024-11-09T13:05:09.5Z", nullptr, true, 1731157509, 500000000,
	     0},
	    {"fraction of nine", "2024-11-09T13:05:09.123456789Z", nullptr, true, 1731157509, 123456789,
	     0},
	    {"offset with seconds", "2024-11-09T13:21:17+00:16:08", nullptr, true, 1731157509, 0, 968},
	    {"west", "2024-11-09T08:05:09-05:00", "%isodatetime%", true, 1731157509, 0, -18000},
	    {"minus zero is zero", "2024-11-09T13:05:09-00:00", nullptr, true, 1731157509, 0, 0},
	    {"the day before, by the offset", "2024-11-09T01:00:00+05:00", nullptr, true, 1731096000, 0,
	     18000},
	    {"second 60: no leap seconds", "2016-12-31T23:59:60Z", nullptr, false, 0, 0, 0},
	    {"no offset", "2024-11-09T13:05:09", nullptr, false, 0, 0, 0},
	    {"basic offset is not RFC 3339", "2024-11-09T14:05:09+0100", nullptr, false, 0, 0, 0},
	    {"ten digits of fraction", "2024-11-09T13:05:09.1234567890Z", nullptr, false, 0, 0, 0},
	    {"a dot without digits", "2024-11-09T13:05:09.Z", nullptr, false, 0, 0, 0},
	    {"two spaces", "2024-11-09  13:05:09Z", nullptr, false, 0, 0, 0},
	    {"offset hour 24", "2024-11-09T13:05:09+24:00", nullptr, false, 0, 0, 0},
	    {"offset minute 60", "2024-11-09T13:05:09+01:60", nullptr, false, 0, 0, 0},
	    {"31 November", "2024-11-31T13:05:09Z", nullptr, false, 0, 0, 0},
	    {"trailing text", "2024-11-09T13:05:09Z ", nullptr, false, 0, 0, 0},
	    {"before 1600 in UTC", "1600-01-01T00:30:00+01:00", nullptr, false, 0, 0, 0},
	    {"first instant", "1600-01-01T00:00:00Z", nullptr, true, CInstant::kMinSeconds, 0, 0},
	    {"last instant", "32767-12-31T23:59:59.999999999Z", nullptr, true, CInstant::kMaxSeconds,
	     999999999, 0},
	    // The offset tokens of any template, in every form.
	    {"%offset% +hh:mm", "9.11.2024 14:05 +01:00",
	     "%day%.%mm%.%year% %hour24%:%minute% %offset%", true, 1731157500, 0, 3600},
	    {"%offset% +hhmm", "9.11.2024 14:05 +0100", "%day%.%mm%.%year% %hour24%:%minute% %offset%",
	     true, 1731157500, 0, 3600},
	    {"%offset% +hh", "9.11.2024 14:05 +01", "%day%.%mm%.%year% %hour24%:%minute% %offset%",
	     true, 1731157500, 0, 3600},
	    {"%offset% Z", "9.11.2024 13:05 Z", "%day%.%mm%.%year% %hour24%:%minute% %offset%", true,
	     1731157500, 0, 0},
	    {"%offsetz% z", "9.11.2024 13:05 z", "%day%.%mm%.%year% %hour24%:%minute% %offsetz%", true,
	     1731157500, 0, 0},
	    {"%offset% with seconds", "9.11.2024 13:21:17+00:16:08",
	     "%day%.%mm%.%year% %hour24%:%minute%:%second%%offset%", true, 1731157509, 0, 968},
	    {"+hh then literal :mm", "2024-11-09 14:05+01:00", "%isodate% %hour24%:%minute%%offset%",
	     true, 1731157500, 0, 3600},
	    {"fraction token", "13:05:09.250 9.11.2024Z",
	     "%isotime%.%frac3% %day%.%mm%.%year%%offsetz%", true, 1731157509, 250000000, 0},
	    {"fraction token takes its digits only", "13:05:09.25 9.11.2024Z",
	     "%isotime%.%frac3% %day%.%mm%.%year%%offsetz%", false, 0, 0, 0},
	    {"12-hour clock", "9 Nov 2024 1:05 pm Z",
	     "%day% %mon% %year% %clock12%:%minute% %ampm% %offset%", true, 1731157500, 0, 0},
	    {"two offsets that disagree", "2024-11-09T14:05:09+01:00 +02:00", "%isodatetime% %offset%",
	     false, 0, 0, 0},
	    {"two offsets that agree", "2024-11-09T14:05:09+01:00 +0100", "%isodatetime% %offset%",
	     true, 1731157509, 0, 3600},
	    {"no date", "14:05:09+01:00", "%isotime%%offset%", false, 0, 0, 0},
	    {"abbreviations are not read", "2024-11-09 14:05:09 CET", "%isodate% %isotime% %zone%",
	     false, 0, 0, 0},
	    {"nor zone names", "2024-11-09T14:05:09+01:00 Europe/Berlin", "%isodatetime% %zonename%",
	     false, 0, 0, 0},
	};
	for (const auto& row : rows) {
		SCOPED_TRACE(row.name);
		CZonedString s;
		// Starts as a real moment in Tokyo, so a refused text that changed any part of it would be
		// noticed below.
		CZonedTime t = In("Asia/Tokyo");
		const CZonedTime before = t;
		// Fatal on a mismatch, since the checks that follow depend on whether the text was
		// accepted.
		ASSERT_EQ(s.Parse(row.text, row.format, &t), row.ok) << row.text;
		if (!row.ok) {
			EXPECT_TRUE(t == before);
			continue;
		}
		EXPECT_EQ(t.Instant().UnixSeconds(), row.unixSeconds);
		EXPECT_EQ(t.Nanoseconds(), row.nanoseconds);
		EXPECT_EQ(t.Offset(), row.offset);
		bool ok = false;
		// The result carries a fixed-offset zone built from the text's offset, not a named one.
		// For offset 0 that zone is UTC.
		EXPECT_TRUE(t.Zone() == CTimeZone::Fixed(row.offset, &ok));
	}
}

// A text without an offset is read in the zone given, through a gap and an
// overlap with each choice, as ToInstant reads it.
TEST(ZonedStringParse, WallClockTextsInAZone)
{
	const CTimeZone berlin = CTimeZone::Named("Europe/Berlin");
	const char* const format = "%day%.%mm%.%year% %hour24%:%minute%";
	// No instants are written here: ToInstant supplies the expected answer for each choice, so the
	// two entry points are held to the same rule.
	const struct {
		const char* text;
		CDate date;
		CTime time;
	} rows[] = {
	    {"30.03.2025 2:30", CDate(30, 3, 2025), CTime(0, 2, 30, 0)},  // in the gap
	    {"26.10.2025 2:30", CDate(26, 10, 2025), CTime(0, 2, 30, 0)}, // in the overlap
	    {"09.11.2024 14:05", CDate(9, 11, 2024), CTime(0, 14, 5, 0)}, // neither
	};
	for (const auto& row : rows) {
		for (const auto choice : {CTimeZone::Choice::Compatible, CTimeZone::Choice::Earlier,
		                          CTimeZone::Choice::Later, CTimeZone::Choice::Reject}) {
			SCOPED_TRACE(std::string(row.text) + " choice " + std::to_string(int(choice)));
			CInstant expected;
			// Tells whether this choice yields a moment at all; Parse must succeed or fail along
			// with it.
			const bool exists = berlin.ToInstant(row.date, row.time, choice, &expected);
			CZonedString s;
			CZonedTime t;
			ASSERT_EQ(s.Parse(row.text, format, berlin, choice, &t), exists);
			if (!exists) {
				// A refused text leaves the default value that the output started with.
				EXPECT_TRUE(t == CZonedTime());
				continue;
			}
			EXPECT_TRUE(t.Instant() == expected);
			// A text without an offset keeps the zone it was read in, unlike one with an offset,
			// which gets a fixed zone.
			EXPECT_TRUE(t.Zone() == berlin);
		}
	}
	// Without a zone the same text names no moment; with one, an offset
	// in the text wins over it.
	CZonedString s;
	CZonedTime t;
	EXPECT_FALSE(s.Parse("09.11.2024 14:05", format, &t));
	// The offset in the text settles the moment, so the zone and the choice passed along do not
	// affect it: the result has 9 * 3600 = 32400 s and not Berlin's 3600.
	ASSERT_TRUE(
	    s.Parse("2024-11-09T14:05:09.5+09:00", nullptr, berlin, CTimeZone::Choice::Reject, &t));
	EXPECT_EQ(t.Offset(), 9 * 3600);
	EXPECT_EQ(t.Nanoseconds(), 500000000);
	// A fraction token works for wall-clock texts too: .500 becomes 500000000 ns.
	ASSERT_TRUE(s.Parse("09.11.2024 14:05:09.500", "%day%.%mm%.%year% %isotime%.%frac3%", berlin,
	                    CTimeZone::Choice::Reject, &t));
	EXPECT_EQ(t.Instant().UnixSeconds(), 1731157509);
	EXPECT_EQ(t.Nanoseconds(), 500000000);
}

// Format then Parse of a template of every kind of token gives the moment
// back, for moments all over the range.
TEST(ZonedStringParse, RoundTrip)
{
	// The last template prints its clock fields, fraction and offset without separators, so Parse
	// must split them by their digit counts: 14:05:09.25 at +01:00 becomes 140509250000000+01:00.
	// It also gives the date by ISO week, whose year can differ from the calendar year near 1
	// January.
	const char* const formats[] = {
	    nullptr,
	    "%isodate%T%isotime%.%frac9%%offset%",
	    "%weekday%, %day% %month% %year% %clock12%:%minute%:%second% %ampm%.%frac9% %offsetz% "
	    "(%zonename%)",
	    "%isoyear%-W%isoweek%-%isowd% %0hour24%%minute%%second%%frac9%%offset%",
	};
	// A fixed seed repeats the same moments on each run.
	std::mt19937_64 random(27);
	// Staying a day away from both ends keeps the wall-clock date inside the range in each zone,
	// since an offset here is less than a day.
	std::uniform_int_distribution<int64> seconds(CInstant::kMinSeconds + 86400,
	                                             CInstant::kMaxSeconds - 86400);
	for (const char* zone : {"UTC", "Europe/Amsterdam", "America/St_Johns", "Asia/Kolkata"}) {
		for (int i = 0; i < 200; ++i) {
			const int32 nanoseconds = int32(random() % 1000000000);
			// The fraction goes in first and the whole seconds are added, which leaves the
			// fraction unchanged, also before 1970.
			const CInstant instant = CInstant::FromUnixNanoseconds(nanoseconds) + seconds(random);
			const CZonedTime t = In(zone, instant);
			for (const char* format : formats) {
				CZonedString s;
				const std::string text = s.Format(t, format).String();
				SCOPED_TRACE(text);
				CZonedTime back;
				// %zonename% is not read: that template is read without it.
				std::string readFormat = format != nullptr ? format : "%isodatetime%";
				// Cuts the name from the template and, by the last " (", from the text, so that
				// both end at the offset. For example, "... +01:00 (Europe/Amsterdam)" is read as
				// "... +01:00".
				if (const auto at = readFormat.find(" (%zonename%)"); at != std::string::npos) {
					readFormat.erase(at);
					ASSERT_TRUE(s.Parse(text.substr(0, text.rfind(" (")).c_str(),
					                    readFormat.c_str(), &back));
				} else {
					ASSERT_TRUE(s.Parse(text.c_str(), format, &back));
				}
				EXPECT_EQ(back.Instant().UnixSeconds(), instant.UnixSeconds());
				// The default template prints no fraction, so what comes back is the whole second.
				EXPECT_EQ(back.Nanoseconds(), format == nullptr ? 0 : nanoseconds);
				// Old local times can have offsets with seconds, and these must survive the trip
				// as well.
				EXPECT_EQ(back.Offset(), t.Offset());
			}
		}
	}
}

// ---- against Python's zoneinfo ----

// The lines python3 prints for a script and its arguments, or an empty
// list where it cannot run. No shell: the arguments go to it as they are.
std::vector<std::string> PythonLines(const char* script, const std::vector<std::string>& args)
{
	int fds[2];
	if (pipe(fds) != 0)
		return {};
	const pid_t child = fork();
	// The child sends its standard output into the pipe, then closes both original ends, since the
	// duplicate is all it needs.
	if (child == 0) {
		dup2(fds[1], 1);
		close(fds[0]);
		close(fds[1]);
		// execv's parameter type wants char pointers without const but does not modify the
		// strings. They stay alive in the arguments until the call replaces the process.
		std::vector<char*> argv{const_cast<char*>("python3"), const_cast<char*>("-c"),
		                        const_cast<char*>(script)};
		for (const std::string& a : args)
			argv.push_back(const_cast<char*>(a.c_str()));
		// execv finds the end of the list by this null pointer.
		argv.push_back(nullptr);
		execv("/usr/bin/python3", argv.data());
		// Reached only if execv failed. _exit skips the exit handlers and buffer flushes inherited
		// from the test process, which would otherwise run a second time in the child.
		_exit(127);
	}
	// The parent must give up its write end, or the read loop below would never see the end of the
	// output.
	close(fds[1]);
	std::string all;
	char buffer[65536];
	// Drains the pipe before waiting for the child. The other way round, a child with more output
	// than the pipe holds would block on writing while the parent blocked on waiting.
	for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
		all.append(buffer, size_t(n));
	close(fds[0]);
	int status = 0;
	waitpid(child, &status, 0);
	// A failed script yields no lines even if it printed some, so partial output cannot pass for a
	// full answer.
	if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
		return {};
	std::vector<std::string> lines;
	std::istringstream in(all);
	for (std::string line; std::getline(in, line);)
		lines.push_back(line);
	return lines;
}

// For each zone, random whole-second instants from 1600 to 2500 and
// Python's isoformat of each: "zone seconds text".
constexpr char kIsoFormats[] = R"(
import datetime, random, sys, zoneinfo
rng = random.Random(int(sys.argv[1]))
epoch = datetime.datetime(1970, 1, 1, tzinfo=datetime.timezone.utc)
for name in sys.argv[2:]:
    zone = zoneinfo.ZoneInfo(name)
    for _ in range(12):
        s = rng.randrange(-11676096000, 16725225600)
        t = (epoch + datetime.timedelta(seconds=s)).astimezone(zone)
        print(name, s, t.isoformat())
)";

TEST(ZonedStringOracle, IsoDateTimeAgreesWithPythonInEveryZone)
{
	// The first argument seeds Python's generator, which keeps the instants the same from run to
	// run; the zone names follow it.
	std::vector<std::string> args{"27"};
	for (const std::string& zone : CTimeZone::Zones())
		args.push_back(zone);
	ASSERT_GT(args.size(), 300u);
	const std::vector<std::string> lines = PythonLines(kIsoFormats, args);
	// The script prints twelve lines per zone, and the seed is not a zone, hence the minus one.
	ASSERT_EQ(lines.size(), 12 * (args.size() - 1)) << "python3 with zoneinfo did not run";
	CZonedString s;
	// Kept outside the loop so that the fraction length goes on cycling from one line to the next.
	int32 digits = 0;
	for (const std::string& line : lines) {
		std::istringstream fields(line);
		std::string zone, python;
		int64 seconds = 0;
		// isoformat puts a T and no blank between date and time, so splitting at blanks gives
		// exactly three fields.
		fields >> zone >> seconds >> python;
		const CZonedTime t = CTimeZone::Named(zone.c_str()).At(CInstant::FromUnixSeconds(seconds));
		// Python writes a zero offset +00:00, Format Z.
		std::string expected = python;
		// The size test keeps the unsigned subtraction from wrapping on a short text. An offset
		// with seconds such as +00:16:08 ends in ":16:08" and is left alone.
		if (expected.size() > 6 && expected.compare(expected.size() - 6, 6, "+00:00") == 0)
			expected.replace(expected.size() - 6, 6, "Z");
		const std::string text = s.Format(t, nullptr).String();
		EXPECT_EQ(text, expected) << zone << " " << seconds;
		// The mismatch is already reported; reading a wrong text back would only add further
		// failures.
		if (text != expected)
			continue;

		// Read back as it is, with lower-case t and z, with a space for the
		// T, and with a fraction of 1..9 digits before the offset.
		const size_t tee = text.find('T');
		// The search starts at the T because the date has hyphens of its own: in
		// 2024-11-09T14:05:09+01:00 it starts at 10 and finds the plus at 19.
		const size_t offset = text.find_first_of("Z+-", tee);
		std::string lower = text, spaced = text, fraction = text;
		lower[tee] = 't';
		// A Z ends the text when the offset is zero; otherwise the last character is a digit and
		// stays.
		if (lower.back() == 'Z')
			lower.back() = 'z';
		spaced[tee] = ' ';
		// Runs 1, 2, up to 9 and then back to 1.
		digits = digits % 9 + 1;
		const std::string nines = "123456789";
		// With three digits, 14:05:09+01:00 becomes 14:05:09.123+01:00.
		fraction.insert(offset, "." + nines.substr(0, size_t(digits)));
		int32 nanoseconds = 0;
		// Builds the same fraction as a number of nine digits, padded with zeros: three digits
		// give 123000000.
		for (int32 i = 0; i < 9; ++i)
			nanoseconds = nanoseconds * 10 + (i < digits ? i + 1 : 0);
		// The casts add const, so that the four addresses have one type and can form a list; the
		// first string is already const.
		for (const std::string* form : {&text, static_cast<const std::string*>(&lower),
		                                static_cast<const std::string*>(&spaced),
		                                static_cast<const std::string*>(&fraction)}) {
			CZonedTime back;
			ASSERT_TRUE(s.Parse(form->c_str(), nullptr, &back)) << *form;
			EXPECT_EQ(back.Instant().UnixSeconds(), seconds) << *form;
			EXPECT_EQ(back.Offset(), t.Offset()) << *form;
			// The form is recognised by its address. The other three carry no fraction and must
			// read as 0 ns.
			EXPECT_EQ(back.Nanoseconds(), form == &fraction ? nanoseconds : 0) << *form;
		}
	}
}

} // namespace
