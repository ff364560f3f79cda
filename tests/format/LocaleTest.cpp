// Dates and times in the languages of the installed locales: SetLocale,
// the names against the C library's strftime_l, and every printed text
// read back in any letter case.
#include <CDate.h>
#include <CDateString.h>
#include <CTime.h>
#include <CTimeString.h>

#include "GermanDateString.h"

#include <gtest/gtest.h>

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <time.h>
#include <wctype.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string Show(const CDate& date)
{
	char text[48];
	snprintf(text, sizeof text, "(%d, %d, %d)", date.Day(), date.Month(), date.Year());
	return text;
}

// What strftime_l prints for a date and hour in a locale.
std::string Strftime(locale_t locale, const char* format, const CDate& date, int hour = 0)
{
	struct tm t = {};
	t.tm_mday = date.Day();
	t.tm_mon = date.Month() - 1;
	t.tm_year = date.Year() - 1900;
	t.tm_wday = date.Weekday();
	t.tm_hour = hour;
	char text[256];
	const size_t length = strftime_l(text, sizeof text, format, &t, locale);
	return std::string(text, length);
}

// text with every code point mapped by towupper_l or towlower_l.
std::string MapCase(const std::string& text, locale_t locale, bool upper)
{
	const locale_t before = uselocale(locale); // for the conversions to and from wchar_t
	std::mbstate_t state{};
	std::wstring wide(text.size() + 1, L'\0');
	const char* in = text.c_str();
	const size_t count = mbsrtowcs(&wide[0], &in, wide.size(), &state);
	std::string out = count == size_t(-1) ? "<not UTF-8>" : "";
	for (size_t i = 0; i < count && count != size_t(-1); ++i) {
		const wint_t c =
		    upper ? towupper_l(wint_t(wide[i]), locale) : towlower_l(wint_t(wide[i]), locale);
		char bytes[MB_LEN_MAX];
		std::mbstate_t s{};
		out.append(bytes, wcrtomb(bytes, wchar_t(c), &s));
	}
	uselocale(before);
	return out;
}

// The first two code points of a UTF-8 text.
std::string FirstTwo(const std::string& text)
{
	size_t end = 0;
	for (int k = 0; k < 2 && end < text.size(); ++k)
		for (++end; end < text.size() && (uint8(text[end]) & 0xc0) == 0x80;)
			++end;
	return text.substr(0, end);
}

// Every installed locale whose codeset is UTF-8, by the names locale -a
// gives.
std::vector<std::string> Utf8Locales()
{
	std::vector<std::string> names;
	FILE* list = popen("locale -a 2>/dev/null", "r");
	if (list == nullptr)
		return names;
	char line[256];
	while (fgets(line, sizeof line, list) != nullptr) {
		line[strcspn(line, "\n")] = '\0';
		const locale_t locale = newlocale(LC_CTYPE_MASK | LC_TIME_MASK, line, locale_t(nullptr));
		if (locale == locale_t(nullptr))
			continue;
		if (strcmp(nl_langinfo_l(CODESET, locale), "UTF-8") == 0)
			names.push_back(line);
		freelocale(locale);
	}
	pclose(list);
	return names;
}

TEST(Locales, PrintTheLanguagesNames)
{
	struct Row {
		const char* locale;
		const char* format;
		const char* text;
	};
	// Saturday 9 November 2024
	const Row rows[] = {
	    {"ru_RU.UTF-8", "%weekday%, %day% %month% %year%",
	     "\xd0\xa1\xd1\x83\xd0\xb1\xd0\xb1\xd0\xbe\xd1\x82\xd0\xb0, 9 "
	     "\xd0\xbd\xd0\xbe\xd1\x8f\xd0\xb1\xd1\x80\xd1\x8f 2024"},
	    {"ru_RU.UTF-8", "%altmonth% %year%",
	     "\xd0\x9d\xd0\xbe\xd1\x8f\xd0\xb1\xd1\x80\xd1\x8c 2024"},
	    {"el_GR.UTF-8", "%wkd% %day% %mon% %year%",
	     "\xce\xa3\xce\xb1\xce\xb2 9 \xce\x9d\xce\xbf\xce\xb5 2024"},
	    {"de_DE.UTF-8", "%wd%, %day%. %month%", "Sa, 9. November"},
	    {"de_DE", "%day%. %month%", "9. November"}, // ISO-8859-1, converted
	    {"C", "%wd% %wkd% %altmonth% %altmon%", "Sa Sat November Nov"},
	    {nullptr, "%weekday%", "Saturday"},
	};
	for (const Row& row : rows) {
		CDateString s;
		ASSERT_TRUE(s.SetLocale(row.locale)) << row.locale;
		EXPECT_STREQ(s.Format(CDate(9, 11, 2024), row.format).String(), row.text)
		    << (row.locale ? row.locale : "null");
	}
	// March in ISO-8859-1 de_DE comes out in UTF-8.
	CDateString latin;
	ASSERT_TRUE(latin.SetLocale("de_DE"));
	EXPECT_STREQ(latin.Format(CDate(14, 3, 2024), "%month%").String(), "M\xc3\xa4rz");
}

TEST(Locales, ReadNamesInAnyCaseByTheLocalesRules)
{
	struct Row {
		const char* locale;
		const char* format;
		const char* text;
		bool reads;
	};
	const Row rows[] = {
	    {"de_DE.UTF-8", "%day% %month% %year%", "09 M\xc3\x84RZ 2024", true},
	    {"de_DE.UTF-8", "%day% %month% %year%", "09 m\xc3\xa4rz 2024", true},
	    {"de_DE.UTF-8", "%day% %month% %year%", "09 MARZ 2024", false},
	    {"de_DE.UTF-8", nullptr, "14.M\xc3\x84RZ.2024", true}, // the default template
	    {"de_DE.UTF-8", nullptr, "14.Marz.2024", false},
	    {"ru_RU.UTF-8", "%day% %month% %year%", "09 \xd0\x9c\xd0\x90\xd0\xa0\xd0\xa2\xd0\x90 2024",
	     true}, // МАРТА
	    {"ru_RU.UTF-8", "%day% %month% %year%", "09 \xd0\xbc\xd0\xb0\xd1\x80\xd1\x82 2024",
	     true}, // март, alone
	    {"ru_RU.UTF-8", "%day% %altmonth% %year%",
	     "09 \xd0\xbc\xd0\xb0\xd1\x80\xd1\x82\xd0\xb0 2024", true},
	    // Greek: a capital Σ reads as the final ς of Μάρτιος
	    {"el_GR.UTF-8", "%day% %altmonth% %year%",
	     "1 \xce\x9c\xce\x86\xce\xa1\xce\xa4\xce\x99\xce\x9f\xce\xa3 2024", true},
	    {"el_GR.UTF-8", "%day% %altmonth% %year%",
	     "1 \xce\xbc\xce\xac\xcf\x81\xcf\x84\xce\xb9\xce\xbf\xcf\x83 2024", true},
	    // Turkish: Perşembe (Thursday), PERŞEMBE; and the dotted İ of Mİ
	    {"tr_TR.UTF-8", "%weekday% %day% %month% %year%",
	     "PER\xc5\x9e"
	     "EMBE 14 MART 2024",
	     true},
	    {"tr_TR.UTF-8", "%day% %month% %year%", "14 N\xc4\xb0SAN 2024", true}, // NİSAN
	    {"tr_TR.UTF-8", "%day% %month% %year%", "14 NISAN 2024", false}, // dotless: another letter
	    {"de_DE.UTF-8", "%day% %month% %year%", "14 NISAN 2024", false},
	    // strict as ever: whole text, names agreeing with the date
	    {"de_DE.UTF-8", "%weekday%, %day%. %month% %year%", "Freitag, 14. M\xc3\xa4rz 2024", false},
	    {"de_DE.UTF-8", "%day%. %month% %year%", "14. M\xc3\xa4rz 2024 ", false},
	    {"de_DE.UTF-8", "%day%. %month% %year%", "14. March 2024", false},
	};
	for (const Row& row : rows) {
		CDateString s;
		ASSERT_TRUE(s.SetLocale(row.locale)) << row.locale;
		CDate date(1, 1, 2000);
		EXPECT_EQ(s.Parse(row.text, row.format, &date), row.reads)
		    << row.locale << ": " << row.text;
		if (row.reads) {
			EXPECT_TRUE(date.Month() == 3 || date.Month() == 4) << row.text << " " << Show(date);
		}
	}
}

TEST(Locales, EveryInstalledUtf8LocaleAgreesWithStrftimeAndReadsBack)
{
	const std::vector<std::string> locales = Utf8Locales();
	ASSERT_FALSE(locales.empty()) << "no UTF-8 locale installed (Debian: locales-all)";
	const char* const templates[] = {"%weekday%, %day% %month% %year%", "%wkd% %day% %mon% %year%",
	                                 "%wd% %day% %altmonth% %year%", "%day% %altmon% %year%"};
	int checked = 0;
	for (const std::string& name : locales) {
		const locale_t locale =
		    newlocale(LC_CTYPE_MASK | LC_TIME_MASK, name.c_str(), locale_t(nullptr));
		ASSERT_NE(locale, locale_t(nullptr)) << name;
		CDateString s;
		CTimeString t;
		ASSERT_TRUE(s.SetLocale(name.c_str())) << name;
		ASSERT_TRUE(t.SetLocale(name.c_str())) << name;
		for (int32 month = 1; month <= 12; ++month) {
			// Days 10 to 21 give every weekday.
			const CDate date(month + 9, month, 2024);
			struct Token {
				const char* ours;
				const char* strftime;
			};
			const Token tokens[] = {{"%month%", "%B"},   {"%mon%", "%b"},     {"%altmonth%", "%OB"},
			                        {"%altmon%", "%Ob"}, {"%weekday%", "%A"}, {"%wkd%", "%a"}};
			for (const Token& token : tokens)
				ASSERT_EQ(std::string(s.Format(date, token.ours).String()),
				          Strftime(locale, token.strftime, date))
				    << name << " " << token.ours << " " << Show(date);
			ASSERT_EQ(std::string(s.Format(date, "%wd%").String()),
			          FirstTwo(Strftime(locale, "%a", date)))
			    << name;
			for (const char* format : templates) {
				const std::string text = s.Format(date, format).String();
				for (const std::string& form :
				     {text, MapCase(text, locale, true), MapCase(text, locale, false)}) {
					CDate back(1, 1, 2000);
					ASSERT_TRUE(s.Parse(form.c_str(), format, &back)) << name << ": " << form;
					ASSERT_EQ(Show(back), Show(date)) << name << ": " << form;
				}
			}
		}
		for (const int hour : {9, 21}) {
			const CTime time(0, hour, 5, 0);
			const std::string text = t.Format(time, "%hour24%:%minute% %ampm%").String();
			ASSERT_EQ(text, std::to_string(hour) + ":05 " +
			                    Strftime(locale, "%p", CDate(1, 1, 2024), hour))
			    << name;
			for (const std::string& form :
			     {text, MapCase(text, locale, true), MapCase(text, locale, false)}) {
				CTime back(0, 1, 2, 3);
				ASSERT_TRUE(t.Parse(form.c_str(), "%hour24%:%minute% %ampm%", &back))
				    << name << ": " << form;
				ASSERT_EQ(back, time) << name << ": " << form;
			}
			// Where am and pm differ, the 12-hour clock reads the half.
			const std::string am = nl_langinfo_l(AM_STR, locale),
			                  pm = nl_langinfo_l(PM_STR, locale);
			CTime back(0, 1, 2, 3);
			const bool told = t.Parse(t.Format(time, "%clock12%:%minute% %ampm%").String(),
			                          "%clock12%:%minute% %ampm%", &back);
			if (am != pm && !am.empty() && !pm.empty()) {
				ASSERT_TRUE(told && back == time) << name;
			} else {
				EXPECT_FALSE(told) << name;
			}
		}
		freelocale(locale);
		++checked;
	}
	printf("checked %d UTF-8 locales\n", checked);
	RecordProperty("locales_checked", checked);
}

TEST(Locales, AnUnknownLocaleChangesNothing)
{
	CDateString s;
	ASSERT_TRUE(s.SetLocale("de_DE.UTF-8"));
	EXPECT_FALSE(s.SetLocale("xx_XX.UTF-8"));
	EXPECT_STREQ(s.Format(CDate(9, 11, 2024), "%weekday%").String(), "Samstag");
	CTimeString t;
	EXPECT_FALSE(t.SetLocale("xx_XX.UTF-8"));
	EXPECT_STREQ(t.Format(CTime(0, 14, 0, 0), "%ampm%").String(), "pm");
	// Back to English.
	ASSERT_TRUE(s.SetLocale(nullptr));
	EXPECT_STREQ(s.Format(CDate(9, 11, 2024), "%weekday%").String(), "Saturday");
	ASSERT_TRUE(s.SetLocale("POSIX"));
	EXPECT_STREQ(s.Format(CDate(9, 11, 2024), nullptr).String(), "9.November.2024");
}

TEST(Locales, TheEmptyNameFollowsTheEnvironment)
{
	struct Env {
		const char* all;
		const char* time;
		const char* lang;
		const char* weekday; // of 9 November 2024
	};
	const Env envs[] = {
	    {nullptr, nullptr, "de_DE.UTF-8", "Samstag"},
	    {nullptr, "tr_TR.UTF-8", "de_DE.UTF-8", "Cumartesi"},
	    {"C", "tr_TR.UTF-8", "de_DE.UTF-8", "Saturday"},
	    {nullptr, nullptr, nullptr, "Saturday"},
	};
	for (const Env& env : envs) {
		for (const auto& [variable, value] :
		     {std::pair{"LC_ALL", env.all}, std::pair{"LC_TIME", env.time},
		      std::pair{"LANG", env.lang}}) {
			if (value == nullptr)
				unsetenv(variable);
			else
				setenv(variable, value, 1);
		}
		CDateString s;
		ASSERT_TRUE(s.SetLocale(""));
		EXPECT_STREQ(s.Format(CDate(9, 11, 2024), "%weekday%").String(), env.weekday);
	}
	unsetenv("LC_ALL");
	unsetenv("LC_TIME");
	unsetenv("LANG");
}

TEST(Locales, TimesTakeTheLocalesAmAndPm)
{
	CTimeString t;
	ASSERT_TRUE(t.SetLocale("el_GR.UTF-8"));
	EXPECT_STREQ(t.Format(CTime(0, 14, 5, 0), "%clock12%:%minute% %ampm%").String(),
	             "2:05 \xce\xbc\xce\xbc"); // μμ
	CTime time;
	ASSERT_TRUE(t.Parse("2:05 \xce\x9c\xce\x9c", "%clock12%:%minute% %ampm%", &time)); // ΜΜ
	EXPECT_EQ(time, CTime(0, 14, 5, 0));
	// de_DE has no words: %ampm% prints and reads nothing.
	ASSERT_TRUE(t.SetLocale("de_DE.UTF-8"));
	EXPECT_STREQ(t.Format(CTime(0, 14, 5, 0), "%hour24%:%minute%%ampm%").String(), "14:05");
	ASSERT_TRUE(t.Parse("14:05", "%hour24%:%minute%%ampm%", &time));
	EXPECT_FALSE(t.Parse("2:05", "%clock12%:%minute%%ampm%", &time));
	EXPECT_FALSE(t.Parse("14:05pm", "%hour24%:%minute%%ampm%", &time));
}

TEST(Locales, CopiesAndDerivedClassesKeepTheirNames)
{
	CDateString ru;
	ASSERT_TRUE(ru.SetLocale("ru_RU.UTF-8"));
	CDateString copy(ru);
	CDateString assigned;
	assigned = ru;
	const char* const october =
	    "\xd0\xbe\xd0\xba\xd1\x82\xd1\x8f\xd0\xb1\xd1\x80\xd1\x8f"; // октября
	EXPECT_STREQ(copy.Format(CDate(1, 10, 2024), "%month%").String(), october);
	EXPECT_STREQ(assigned.Format(CDate(1, 10, 2024), "%month%").String(), october);

	// A derived class that adds a token of its own prints and reads the
	// locale's names through AddToken and ParseToken.
	struct Derived : CDateString {
		void AddToken(const BString& token) override
		{
			if (token == "q")
				*this += "Q";
			else
				CDateString::AddToken(token);
		}
	};
	Derived d;
	ASSERT_TRUE(d.SetLocale("ru_RU.UTF-8"));
	EXPECT_STREQ(d.Format(CDate(1, 10, 2024), "%q% %month% %altmonth%").String(),
	             "Q \xd0\xbe\xd0\xba\xd1\x82\xd1\x8f\xd0\xb1\xd1\x80\xd1\x8f "
	             "\xd0\x9e\xd0\xba\xd1\x82\xd1\x8f\xd0\xb1\xd1\x80\xd1\x8c"); // октября Октябрь
	CDate date;
	ASSERT_TRUE(d.Parse("1 \xd0\x9e\xd0\x9a\xd0\xa2\xd0\xaf\xd0\x91\xd0\xa0\xd0\xaf 2024",
	                    "%day% %month% %year%", &date)); // ОКТЯБРЯ
	EXPECT_EQ(Show(date), Show(CDate(1, 10, 2024)));

	// Names of a class's own win over the locale's, %altmonth% taking the
	// class's months.
	GermanDateString g;
	ASSERT_TRUE(g.SetLocale("ru_RU.UTF-8"));
	EXPECT_STREQ(g.Format(CDate(9, 11, 2024), "%weekday% %month% %altmonth%").String(),
	             "Samstag November November");
	ASSERT_TRUE(g.Parse("Samstag, 9. November 2024", "%weekday%, %day%. %month% %year%", &date));
}

// A string made, formatted and read back; what it printed and whether it
// read that text back as the value. Kept in *keep where keep is not null,
// destroyed at once otherwise.
template <typename String, typename Value>
std::string PrintAndRead(std::vector<std::unique_ptr<CString>>* keep, const char* locale,
                         const Value& value, const char* format)
{
	auto s = std::make_unique<String>();
	if (locale != nullptr) {
		EXPECT_TRUE(s->SetLocale(locale)) << locale;
	}
	std::string text = s->Format(value, format).String();
	Value read;
	const bool back = s->Parse(text.c_str(), format, &read) && read == value;
	text += back ? " (read back)" : " (not read back)";
	if (keep != nullptr)
		keep->push_back(std::move(s));
	return text;
}

// A derived class whose AddToken shows that it was called.
struct MarkedWeekday : CDateString {
	void AddToken(const BString& token) override
	{
		if (token == "weekday")
			*this += "[weekday]";
		else
			CDateString::AddToken(token);
	}
};

using Strings = std::vector<std::unique_ptr<CString>>;
struct FreshRow {
	const char* name;
	std::string (*run)(Strings* keep);
};
const CDate kMonday(30, 9, 2024);
const CTime kAfternoon(0, 14, 5, 9);
constexpr const char* kLong = "%weekday%, %day%. %month% %year%";
const FreshRow kFreshRows[] = {
    {"German",
     [](Strings* k) { return PrintAndRead<CDateString>(k, "de_DE.UTF-8", kMonday, kLong); }},
    {"English, the same template",
     [](Strings* k) { return PrintAndRead<CDateString>(k, nullptr, kMonday, kLong); }},
    {"German again",
     [](Strings* k) { return PrintAndRead<CDateString>(k, "de_DE.UTF-8", kMonday, kLong); }},
    {"a derived class, the same template",
     [](Strings* k) { return PrintAndRead<MarkedWeekday>(k, "de_DE.UTF-8", kMonday, kLong); }},
    {"Greek time",
     [](Strings* k) {
	     return PrintAndRead<CTimeString>(k, "el_GR.UTF-8", kAfternoon, "%hour12%:%minute% %ampm%");
     }},
    {"Russian, after a time",
     [](Strings* k) { return PrintAndRead<CDateString>(k, "ru_RU.UTF-8", kMonday, kLong); }},
    {"English default",
     [](Strings* k) { return PrintAndRead<CDateString>(k, nullptr, kMonday, nullptr); }},
    {"Japanese order",
     [](Strings* k) {
	     return PrintAndRead<CDateString>(k, "ja_JP.UTF-8", kMonday, "%localdate%");
     }},
    {"English order",
     [](Strings* k) { return PrintAndRead<CDateString>(k, nullptr, kMonday, "%localdate%"); }},
    {"English time, a longer template",
     [](Strings* k) {
	     return PrintAndRead<CTimeString>(
	         k, nullptr, kAfternoon,
	         "at %hour12%:%minute% %ampm%, that is %hour24%:%minute%:%second%");
     }},
};

// A new string takes over the scan (and the room) of the one destroyed
// before it on the same thread, but nothing else: not its locale, not its
// class's way of writing tokens, not a template of another vocabulary.
// Each row prints and reads what a string of its own prints, in any order
// of the rows before it.
TEST(Locales, ANewStringTakesNothingButRoomFromTheOneBefore)
{
	Strings alive; // every reference string lives on: none is taken over
	std::vector<std::string> expected;
	for (const FreshRow& row : kFreshRows)
		expected.push_back(row.run(&alive));
	EXPECT_EQ(expected[3].find("[weekday]"), 0u) << expected[3];
	const size_t count = std::size(kFreshRows);
	for (int pass = 0; pass < 4; ++pass) {
		for (size_t n = 0; n < count; ++n) {
			const size_t i = pass % 2 == 0 ? n : count - 1 - n; // forwards, then backwards
			EXPECT_EQ(kFreshRows[i].run(nullptr), expected[i]) << kFreshRows[i].name;
		}
	}
}

// Strings made and destroyed on many threads at once, each printing its own
// rows, and strings made on one thread and destroyed on another: each
// thread's kept scan is its own. (The address sanitizer and its leak check
// watch the scans handed from thread to thread and freed as threads end.)
TEST(Locales, StringsOnManyThreadsKeepTheirOwnScans)
{
	Strings alive;
	std::vector<std::string> expected;
	for (const FreshRow& row : kFreshRows)
		expected.push_back(row.run(&alive));
	constexpr int kThreads = 8;
	std::vector<Strings> made(kThreads); // destroyed here, after the threads end
	std::vector<int> wrong(kThreads, 0);
	std::vector<std::thread> threads;
	for (int t = 0; t < kThreads; ++t) {
		threads.emplace_back([&, t] {
			const size_t count = std::size(kFreshRows);
			for (int round = 0; round < 300; ++round) {
				const size_t i = size_t(t + round * (t + 1)) % count;
				Strings* keep = round % 7 == 0 ? &made[size_t(t)] : nullptr;
				wrong[size_t(t)] += kFreshRows[i].run(keep) != expected[i];
			}
		});
	}
	for (std::thread& thread : threads)
		thread.join();
	for (int t = 0; t < kThreads; ++t)
		EXPECT_EQ(wrong[size_t(t)], 0) << "thread " << t;
	made.clear();
	// The strings destroyed here left their scans to this thread: a new one
	// still prints as a string of its own does.
	for (size_t i = 0; i < std::size(kFreshRows); ++i)
		EXPECT_EQ(kFreshRows[i].run(nullptr), expected[i]) << kFreshRows[i].name;
}

// Format with a locale reads a template that is the object's own text: the
// same text as from a copy of it held elsewhere, for both vocabularies and
// a derived class of each (which goes through AddToken), with templates
// that fit the inline buffer, that pass it, and that pass the room Format
// reserves for the locale's names.
TEST(Locales, TheObjectsOwnTextIsATemplateToo)
{
	struct DerivedDate : CDateString {
		void AddToken(const BString& token) override { CDateString::AddToken(token); }
	};
	struct DerivedTime : CTimeString {
		void AddToken(const BString& token) override { CTimeString::AddToken(token); }
	};
	const auto repeat = [](const std::string& part, size_t length) {
		std::string text;
		while (text.size() < length)
			text += part;
		return text;
	};
	const std::string dates[] = {"%day%. %month% %year%",
	                             "%weekday%, %day%. %month% %year% (%isodate%)",
	                             repeat("%weekday% %day% %altmonth% %year%, ", 300)};
	const std::string times[] = {"%hour24%:%minute% %ampm%",
	                             "%clock12%:%minute%:%second% %ampm% (%isotime%) [%hours%]",
	                             repeat("%clock12%:%minute% %ampm%, ", 300)};
	const CDate date(9, 11, 2024);
	const CTime time(0, 14, 5, 7);
	for (const char* locale : {"de_DE.UTF-8", "el_GR.UTF-8", "ru_RU.UTF-8", "ja_JP.UTF-8"}) {
		for (const std::string& format : dates) {
			CDateString expected;
			ASSERT_TRUE(expected.SetLocale(locale));
			expected.Format(date, format.c_str());
			CDateString plain;
			DerivedDate derived;
			for (CDateString* s : {&plain, static_cast<CDateString*>(&derived)}) {
				ASSERT_TRUE(s->SetLocale(locale));
				s->MakeEmpty();
				*s += format.c_str();
				s->Format(date, s->String());
				EXPECT_STREQ(s->String(), expected.String()) << locale << " " << format;
			}
		}
		for (const std::string& format : times) {
			CTimeString expected;
			ASSERT_TRUE(expected.SetLocale(locale));
			expected.Format(time, format.c_str());
			CTimeString plain;
			DerivedTime derived;
			for (CTimeString* s : {&plain, static_cast<CTimeString*>(&derived)}) {
				ASSERT_TRUE(s->SetLocale(locale));
				s->MakeEmpty();
				*s += format.c_str();
				s->Format(time, s->String());
				EXPECT_STREQ(s->String(), expected.String()) << locale << " " << format;
			}
		}
	}
}

// The examples of docs/TEXT.md's section on other languages, as it shows them.
TEST(Locales, TheReadmeExamples)
{
	CDateString ru;
	ASSERT_TRUE(ru.SetLocale("ru_RU.UTF-8"));
	EXPECT_STREQ(ru.Format(CDate(9, 11, 2024), "%weekday%, %day% %month% %year%").String(),
	             "Суббота, 9 ноября 2024");
	EXPECT_STREQ(ru.Format(CDate(9, 11, 2024), "%altmonth% %year%").String(), "Ноябрь 2024");
	CDate d(1, 1, 2000);
	ASSERT_TRUE(ru.Parse("9 НОЯБРЯ 2024", "%day% %month% %year%", &d));
	EXPECT_EQ(Show(d), Show(CDate(9, 11, 2024)));

	CDateString el;
	ASSERT_TRUE(el.SetLocale("el_GR.UTF-8"));
	EXPECT_STREQ(el.Format(CDate(9, 11, 2024), "%wkd% %day% %month% %year%").String(),
	             "Σαβ 9 Νοεμβρίου 2024");
	d = CDate(1, 1, 2000);
	ASSERT_TRUE(el.Parse("9 ΝΟΈΜΒΡΙΟΣ 2024", "%day% %altmonth% %year%", &d));
	EXPECT_EQ(Show(d), Show(CDate(9, 11, 2024)));
	CTimeString t;
	ASSERT_TRUE(t.SetLocale("el_GR.UTF-8"));
	EXPECT_STREQ(t.Format(CTime(0, 14, 5, 0), "%clock12%:%minute% %ampm%").String(), "2:05 μμ");
}

// Where a locale's month names hold digits ("11月", "Tháng 11"), a number
// that touches one is ambiguous: 1.11.2023 and 11.1.2023 both print
// "111月2023" through "%day%%month%%year%". Parse cannot tell them apart;
// what it reads must be one of the dates that print the text it was given.
TEST(Locales, TouchingNumbersAndMonthsWithDigitsReadADateThatPrintsTheText)
{
	const char* const locales[] = {"ja_JP.UTF-8", "ko_KR.UTF-8", "zh_CN.UTF-8", "zh_HK.UTF-8",
	                               "yue_HK",      "mn_MN",       "vi_VN",       "nan_TW@latin"};
	const char* const templates[] = {"%day%%month%%year%", "%day%%mon%%year%", "%year%%month%%day%",
	                                 "%month%%day%%year%"};
	CDateString ja;
	ASSERT_TRUE(ja.SetLocale("ja_JP.UTF-8"));
	EXPECT_STREQ(ja.Format(CDate(1, 11, 2023), "%day%%month%%year%").String(),
	             ja.Format(CDate(11, 1, 2023), "%day%%month%%year%").String());
	for (const char* name : locales) {
		CDateString s;
		ASSERT_TRUE(s.SetLocale(name)) << name;
		for (const char* format : templates) {
			// A leap year and a common one, every day.
			for (CDate date(1, 1, 2023); date != CDate(1, 1, 2025); date += 1) {
				const std::string printed = s.Format(date, format).String();
				CDate back;
				ASSERT_TRUE(s.Parse(printed.c_str(), format, &back))
				    << name << " " << format << ": " << printed;
				EXPECT_EQ(printed, s.Format(back, format).String())
				    << name << " " << format << ": " << Show(date) << " read as " << Show(back);
			}
		}
	}
}

// Every installed locale, of every codeset.
std::vector<std::string> AllLocales()
{
	std::vector<std::string> names;
	FILE* list = popen("locale -a 2>/dev/null", "r");
	if (list == nullptr)
		return names;
	char line[256];
	while (fgets(line, sizeof line, list) != nullptr) {
		line[strcspn(line, "\n")] = '\0';
		names.push_back(line);
	}
	pclose(list);
	return names;
}

// A format of strftime as the orders print it (LocaleOrder.h): an era's
// year in full and its name gone, ASCII digits for the locale's own, no
// zone and no spaces before it; a %r made of the locale's T_FMT_AMPM.
std::string AsTheOrdersPrint(const std::string& format, locale_t locale, int depth = 0)
{
	std::string out;
	for (size_t i = 0; i < format.size(); ++i) {
		if (format[i] != '%' || i + 1 == format.size()) {
			out += format[i];
			continue;
		}
		std::string flags;
		size_t k = i + 1;
		while (k < format.size() && strchr("-_0", format[k]) != nullptr)
			flags += format[k++];
		const bool era = k < format.size() && format[k] == 'E';
		if (k < format.size() && (format[k] == 'E' || format[k] == 'O'))
			++k;
		const char c = k < format.size() ? format[k] : '\0';
		i = k;
		if (c == 'Z' || c == 'z') {
			while (!out.empty() && out.back() == ' ')
				out.pop_back();
		} else if (era && c == 'C') {
		} else if (era && c == 'y') {
			out += "%Y";
		} else if (c == 'r' && depth == 0) {
			const std::string ampm = nl_langinfo_l(T_FMT_AMPM, locale);
			out += AsTheOrdersPrint(ampm.empty() ? "%I:%M:%S %p" : ampm, locale, 1);
		} else {
			out += "%" + flags + c;
		}
	}
	return out;
}

// text from the locale's codeset in UTF-8.
std::string Utf8Of(const std::string& text, locale_t locale)
{
	const char* codeset = nl_langinfo_l(CODESET, locale);
	if (strcmp(codeset, "UTF-8") == 0)
		return text;
	const iconv_t convert = iconv_open("UTF-8", codeset);
	if (convert == iconv_t(-1))
		return "<no conversion>";
	char out[1024];
	char* in = const_cast<char*>(text.data());
	size_t inLeft = text.size();
	char* at = out;
	size_t outLeft = sizeof out;
	const bool done = iconv(convert, &in, &inLeft, &at, &outLeft) != size_t(-1);
	iconv_close(convert);
	return done ? std::string(out, size_t(at - out)) : "<not converted>";
}

// %localdate%, %localtime% and %localtime12% print what strftime_l prints
// for %x, %X and %r (as AsTheOrdersPrint has them) in every installed
// locale, and in the built-in English what the C locale prints; Parse
// reads each text back to a value that prints it.
TEST(Locales, TheirOwnOrdersPrintWhatStrftimePrintsAndReadBack)
{
	std::vector<std::string> names = AllLocales();
	ASSERT_GT(names.size(), 100u) << "locales-all is not installed";
	names.insert(names.begin(), ""); // the built-in English names, against C
	const CDate dates[] = {CDate(9, 11, 2024), CDate(1, 1, 2000),  CDate(31, 12, 1999),
	                       CDate(29, 2, 2068), CDate(1, 3, 1969),  CDate(15, 6, 2023),
	                       CDate(30, 4, 2021), CDate(10, 5, 2022), CDate(7, 7, 2025),
	                       CDate(21, 8, 2026), CDate(3, 9, 2027),  CDate(12, 10, 2030)};
	const CTime times[] = {CTime(0, 0, 0, 0),    CTime(0, 0, 5, 9),  CTime(0, 9, 5, 7),
	                       CTime(0, 11, 59, 59), CTime(0, 12, 0, 0), CTime(0, 13, 45, 30),
	                       CTime(0, 23, 59, 1)};
	int checked = 0;
	for (const std::string& name : names) {
		const bool english = name.empty();
		const locale_t locale = newlocale(LC_CTYPE_MASK | LC_TIME_MASK,
		                                  english ? "C" : name.c_str(), locale_t(nullptr));
		ASSERT_NE(locale, locale_t(nullptr)) << name;
		CDateString d;
		CTimeString t;
		if (!english && (!d.SetLocale(name.c_str()) || !t.SetLocale(name.c_str()))) {
			freelocale(locale); // names the library cannot keep, tested elsewhere
			continue;
		}
		const std::string dateFormat = AsTheOrdersPrint(nl_langinfo_l(D_FMT, locale), locale);
		const std::string timeFormat = AsTheOrdersPrint(nl_langinfo_l(T_FMT, locale), locale);
		const std::string time12Format = AsTheOrdersPrint("%r", locale);
		for (const CDate& date : dates) {
			const std::string expected = Utf8Of(Strftime(locale, dateFormat.c_str(), date), locale);
			const std::string printed = d.Format(date, "%localdate%").String();
			EXPECT_EQ(printed, expected) << name << " " << Show(date) << " " << dateFormat;
			CDate back(1, 1, 1600);
			ASSERT_TRUE(d.Parse(printed.c_str(), "%localdate%", &back)) << name << ": " << printed;
			EXPECT_EQ(d.Format(back, "%localdate%").String(), printed) << name << " " << Show(back);
			++checked;
		}
		for (const CTime& time : times) {
			struct tm tm = {};
			tm.tm_hour = int(time.Hour());
			tm.tm_min = int(time.Minute());
			tm.tm_sec = int(time.Second());
			tm.tm_mday = 1;
			tm.tm_year = 124;
			const std::pair<const char*, const std::string*> orders[] = {
			    {"%localtime%", &timeFormat}, {"%localtime12%", &time12Format}};
			for (const auto& [token, format] : orders) {
				char text[256];
				const std::string expected = Utf8Of(
				    std::string(text, strftime_l(text, sizeof text, format->c_str(), &tm, locale)),
				    locale);
				const std::string printed = t.Format(time, token).String();
				EXPECT_EQ(printed, expected) << name << " " << token << " " << *format;
				CTime back;
				ASSERT_TRUE(t.Parse(printed.c_str(), token, &back))
				    << name << " " << token << ": " << printed;
				EXPECT_EQ(t.Format(back, token).String(), printed) << name << " " << token;
			}
		}
		freelocale(locale);
	}
	EXPECT_GT(checked, 1000);
}

// A derived class prints and reads the orders of its locale as the
// library's classes do, through AddToken and ParseToken.
TEST(Locales, DerivedClassesPrintAndReadTheOrdersToo)
{
	struct Date : CDateString {};
	struct Time : CTimeString {};
	for (const char* name : {"ja_JP.UTF-8", "el_GR", "C"}) {
		CDateString d;
		Date derivedDate;
		CTimeString t;
		Time derivedTime;
		ASSERT_TRUE(d.SetLocale(name) && derivedDate.SetLocale(name) && t.SetLocale(name) &&
		            derivedTime.SetLocale(name));
		const CDate date(9, 11, 2024);
		const std::string printed = d.Format(date, "(%localdate%)").String();
		EXPECT_EQ(derivedDate.Format(date, "(%localdate%)").String(), printed) << name;
		CDate back;
		ASSERT_TRUE(derivedDate.Parse(printed.c_str(), "(%localdate%)", &back)) << name;
		EXPECT_EQ(Show(back), Show(date)) << name;
		const CTime time(0, 14, 5, 9);
		const std::string clock = t.Format(time, "%localtime% %localtime12%").String();
		EXPECT_EQ(derivedTime.Format(time, "%localtime% %localtime12%").String(), clock) << name;
		CTime again;
		ASSERT_TRUE(derivedTime.Parse(clock.c_str(), "%localtime% %localtime12%", &again)) << name;
		EXPECT_TRUE(again == time) << name;
	}
}

// A text that ends inside an order's literal text is read no further than
// its end (found by the parse fuzzer): each text in a heap block of its
// own length, so the sanitizer build sees a read past it.
TEST(Locales, AnOrderReadsNoFurtherThanTheTextsEnd)
{
	struct Row {
		const char* locale;
		const char* format;
		const char* text;
	};
	const Row rows[] = {
	    {"ja_JP.UTF-8", "%localdate%", "2024\xe5"},     // inside 年
	    {"ja_JP.UTF-8", "%localdate%", "2024\xe5\xb9"}, // inside 年
	    {"de_DE.UTF-8", "%localdate%", "09."},
	    {"el_GR.UTF-8", "%localtime12%", "02:03:04"},
	};
	for (const Row& row : rows) {
		const size_t length = strlen(row.text) + 1;
		const std::unique_ptr<char[]> text(new char[length]);
		memcpy(text.get(), row.text, length);
		CDateString d;
		CTimeString t;
		ASSERT_TRUE(d.SetLocale(row.locale) && t.SetLocale(row.locale));
		CDate date;
		CTime time;
		EXPECT_FALSE(strstr(row.format, "date") != nullptr ? d.Parse(text.get(), row.format, &date)
		                                                   : t.Parse(text.get(), row.format, &time))
		    << row.locale << " " << row.text;
	}
}

} // namespace
