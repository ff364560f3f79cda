// The locale layer under the date and time vocabularies: case folding by a
// locale's rules, and the names read from the C library's locale data.
#include "LocaleNames.h"
#include "CaseFold.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <clocale>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using dorvane_detail::CaseFold;
using dorvane_detail::FindLocaleNames;
using dorvane_detail::LocaleNames;

// The folded code points of a UTF-8 text.
std::u32string Folded(const CaseFold& fold, const char* text)
{
	std::u32string out;
	for (const char* p = text; *p != '\0';) {
		uint32 cps[dorvane_detail::kMaxFoldWidth];
		int32 count;
		const int32 bytes = fold.FoldNext(p, cps, &count);
		if (bytes == 0)
			return U"<not UTF-8>";
		out.append(cps, cps + count);
		p += bytes;
	}
	return out;
}

TEST(CaseFold, FollowsTheLocalesPairs)
{
	struct Row {
		const char* locale;
		const char* a;
		const char* b;
		bool same;
	};
	const Row rows[] = {
	    {"tr_TR.UTF-8", "I", "\xc4\xb1", true}, // I and dotless ı
	    {"tr_TR.UTF-8", "\xc4\xb0", "i", true}, // İ and i
	    {"tr_TR.UTF-8", "I", "i", false},
	    {"de_DE.UTF-8", "I", "i", true},
	    {"el_GR.UTF-8", "\xcf\x82", "\xce\xa3", true}, // final ς and Σ
	    {"el_GR.UTF-8", "\xcf\x83", "\xcf\x82", true}, // σ and ς
	    {"de_DE.UTF-8", "STRASSE",
	     "stra\xc3\x9f"
	     "e",
	     true},
	    {"ru_RU.UTF-8", "\xd0\x9c\xd0\x90\xd0\xa0\xd0\xa2\xd0\x90", // МАРТА
	     "\xd0\xbc\xd0\xb0\xd1\x80\xd1\x82\xd0\xb0", true},         // марта
	    {"de_DE.UTF-8", "M\xc3\x84RZ", "m\xc3\xa4rz", true},
	    {"de_DE.UTF-8", "MARZ", "m\xc3\xa4rz", false},
	};
	for (const Row& row : rows) {
		const locale_t locale = newlocale(LC_CTYPE_MASK, row.locale, locale_t(nullptr));
		ASSERT_NE(locale, locale_t(nullptr)) << row.locale;
		CaseFold fold;
		fold.Init(locale);
		EXPECT_EQ(Folded(fold, row.a) == Folded(fold, row.b), row.same)
		    << row.locale << ": " << row.a << " / " << row.b;
		freelocale(locale);
	}
}

TEST(CaseFold, StopsAtBytesThatAreNotUtf8)
{
	CaseFold fold;
	fold.Init(nullptr);
	for (const char* bad : {"\x80", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xe2\x82"}) {
		uint32 cps[3];
		int32 count;
		EXPECT_EQ(fold.FoldNext(bad, cps, &count), 0) << int(uint8(bad[0]));
	}
}

TEST(LocaleNames, ReadsEachLocaleOnceAndEveryNameInAnyCase)
{
	const LocaleNames* de = nullptr;
	ASSERT_TRUE(FindLocaleNames("de_DE.UTF-8", &de));
	ASSERT_NE(de, nullptr);
	const LocaleNames* again = nullptr;
	ASSERT_TRUE(FindLocaleNames("de_DE.utf8", &again));
	EXPECT_EQ(again, de);
	EXPECT_STREQ(de->Table(dorvane_detail::kMonthForm)[2], "M\xc3\xa4rz");
	EXPECT_STREQ(de->Table(dorvane_detail::kWeekdayForm2)[6], "Sa");

	struct Row {
		const char* locale;
		int32 form;
		const char* text;
		int32 index; // -1: none
		int32 bytes;
	};
	const Row rows[] = {
	    {"de_DE.UTF-8", dorvane_detail::kMonthForm, "M\xc3\x84RZ 2024", 2, 5},
	    {"de_DE.UTF-8", dorvane_detail::kMonthForm, "m\xc3\xa4rz", 2, 5},
	    {"de_DE.UTF-8", dorvane_detail::kMonthForm, "Marz", -1, 0},
	    // ноября and ноябрь, each through either form
	    {"ru_RU.UTF-8", dorvane_detail::kMonthForm,
	     "\xd0\x9d\xd0\x9e\xd0\xaf\xd0\x91\xd0\xa0\xd0\xaf", 10, 12},
	    {"ru_RU.UTF-8", dorvane_detail::kMonthForm,
	     "\xd0\xbd\xd0\xbe\xd1\x8f\xd0\xb1\xd1\x80\xd1\x8c", 10, 12},
	    {"ru_RU.UTF-8", dorvane_detail::kAltMonthForm,
	     "\xd0\xbd\xd0\xbe\xd1\x8f\xd0\xb1\xd1\x80\xd1\x8f", 10, 12},
	    // Turkish: Ekim in capitals is EKİM, and EKIM is not it
	    {"tr_TR.UTF-8", dorvane_detail::kMonthForm, "EK\xc4\xb0M", 9, 5},
	    {"tr_TR.UTF-8", dorvane_detail::kMonthForm, "EKIM", -1, 0},
	    // the ISO-8859-1 de_DE, converted: März
	    {"de_DE", dorvane_detail::kMonthForm, "M\xc3\xa4rz", 2, 5},
	};
	for (const Row& row : rows) {
		const LocaleNames* names = nullptr;
		ASSERT_TRUE(FindLocaleNames(row.locale, &names)) << row.locale;
		int32 index = -1;
		const int32 bytes = names->Read(row.text, row.form, 0, &index);
		if (row.index < 0) {
			EXPECT_LT(bytes, 0) << row.locale << " " << row.text;
		} else {
			EXPECT_EQ(bytes, row.bytes) << row.locale << " " << row.text;
			EXPECT_EQ(index, row.index) << row.locale << " " << row.text;
		}
	}
}

TEST(LocaleNames, ThreadsAskingAtOnceShareOneCopy)
{
	const LocaleNames* seen[8] = {};
	std::vector<std::thread> threads;
	for (const LocaleNames*& names : seen)
		threads.emplace_back([&names] { FindLocaleNames("ja_JP.UTF-8", &names); });
	for (std::thread& thread : threads)
		thread.join();
	ASSERT_NE(seen[0], nullptr);
	for (const LocaleNames* names : seen)
		EXPECT_EQ(names, seen[0]);
}

TEST(LocaleNames, TriesLongerNamesFirstThenShorterOnes)
{
	// In de_DE "Mär" (March, short) and "Mai" (May) both are names of
	// their own; "Mo" and "Montag" begin alike.
	const LocaleNames* de = nullptr;
	ASSERT_TRUE(FindLocaleNames("de_DE.UTF-8", &de));
	int32 index = -1;
	EXPECT_EQ(de->Read("Montag", dorvane_detail::kWeekdayForm2, 0, &index), 2);
	EXPECT_EQ(index, 1);
	EXPECT_EQ(de->Read("Montag", dorvane_detail::kWeekdayForm2, 1, &index), -1);
}

TEST(LocaleNames, EnglishUnknownAndTheEnvironment)
{
	const LocaleNames* names = reinterpret_cast<const LocaleNames*>(&names);
	for (const char* english : {static_cast<const char*>(nullptr), "C", "POSIX"}) {
		ASSERT_TRUE(FindLocaleNames(english, &names));
		EXPECT_EQ(names, nullptr);
	}
	const LocaleNames* kept = nullptr;
	EXPECT_FALSE(FindLocaleNames("xx_YY.UTF-8", &kept));
	EXPECT_FALSE(FindLocaleNames("de_DE.UTF-8/../../etc", &kept));
	EXPECT_EQ(kept, nullptr);

	struct Env {
		const char* all;
		const char* time;
		const char* lang;
		const char* expect; // the locale whose names "" gives; null: English
	};
	const Env envs[] = {
	    {nullptr, nullptr, nullptr, nullptr},
	    {nullptr, nullptr, "ru_RU.UTF-8", "ru_RU.UTF-8"},
	    {nullptr, "el_GR.UTF-8", "ru_RU.UTF-8", "el_GR.UTF-8"},
	    {"de_DE.UTF-8", "el_GR.UTF-8", "ru_RU.UTF-8", "de_DE.UTF-8"},
	    {"", "", "C", nullptr},
	};
	for (const Env& env : envs) {
		const auto put = [](const char* variable, const char* value) {
			if (value == nullptr)
				unsetenv(variable);
			else
				setenv(variable, value, 1);
		};
		put("LC_ALL", env.all);
		put("LC_TIME", env.time);
		put("LANG", env.lang);
		const LocaleNames* fromEnv = nullptr;
		ASSERT_TRUE(FindLocaleNames("", &fromEnv));
		const LocaleNames* expected = nullptr;
		if (env.expect != nullptr) {
			ASSERT_TRUE(FindLocaleNames(env.expect, &expected));
		}
		EXPECT_EQ(fromEnv, expected) << (env.expect ? env.expect : "English");
	}
}

// Every name of one locale gives the one copy; names of other locales
// (another codeset, another country) give copies of their own.
TEST(LocaleNames, OneCopyForEveryNameOfALocale)
{
	struct Row {
		const char* name;
		const char* same_as; // the name whose copy it shares
	};
	const Row rows[] = {
	    {"de_DE.utf8", "de_DE.UTF-8"},           {"de_DE.utf-8", "de_DE.UTF-8"},
	    {"de_DE.UTF-8@anything", "de_DE.UTF-8"}, {"de_DE.iso88591", "de_DE"},
	    {"ja_JP.UTF-8@x", "ja_JP.UTF-8"},        {"el_GR.ISO-8859-7", "el_GR"},
	};
	for (const Row& row : rows) {
		const LocaleNames* names = nullptr;
		const LocaleNames* expected = nullptr;
		ASSERT_TRUE(FindLocaleNames(row.name, &names)) << row.name;
		ASSERT_TRUE(FindLocaleNames(row.same_as, &expected)) << row.same_as;
		EXPECT_EQ(names, expected) << row.name;
	}
	const LocaleNames* de = nullptr;
	const LocaleNames* latin1 = nullptr;
	const LocaleNames* at = nullptr;
	ASSERT_TRUE(FindLocaleNames("de_DE.UTF-8", &de));
	ASSERT_TRUE(FindLocaleNames("de_DE", &latin1));
	ASSERT_TRUE(FindLocaleNames("de_AT.UTF-8", &at));
	EXPECT_NE(de, latin1);
	EXPECT_NE(de, at);
}

// A name is taken exactly when newlocale takes it, before and after its
// locale has been loaded under another name, and in either order.
TEST(LocaleNames, TakesExactlyTheNamesNewlocaleTakes)
{
	const std::string longName = "de_DE.UTF-8" + std::string(300, '-');
	const char* const names[] = {
	    "de_DE.UTF-8/",   "de_DE.U/T/F/8",    longName.c_str(), "de_DE.UTF--8",   "de_DE.UTF-8@",
	    "de_DE.utf8",     "de_DE.UTF-8@euro", "DE_de.utf8",     "de_DE.",         "de_DE.UTF-8 ",
	    "de_DE.UTF-8@x/", "de_DE@euro",       "de_DE.utf8@",    "../de_DE.UTF-8", "de_DE.UTF-8",
	};
	const auto newlocaleTakes = [](const char* name) {
		const locale_t locale = newlocale(LC_CTYPE_MASK | LC_TIME_MASK, name, locale_t(nullptr));
		if (locale != locale_t(nullptr))
			freelocale(locale);
		return locale != locale_t(nullptr);
	};
	// Backwards first, so the canonical name is loaded first; then
	// forwards, so it is loaded last; then once more, everything loaded.
	for (int round = 0; round < 3; ++round) {
		for (size_t k = 0; k < std::size(names); ++k) {
			const char* name = names[round == 0 ? std::size(names) - 1 - k : k];
			const LocaleNames* found = nullptr;
			EXPECT_EQ(FindLocaleNames(name, &found), newlocaleTakes(name))
			    << "round " << round << ": \"" << name << "\"";
		}
	}
}

// Many distinct names of installed locales cost no more than newlocale and
// freelocale alone cost for as many other such names, measured in the
// heap. 1500 names: more than the cache remembers, and few enough for the
// C library, whose own search of the names it has seen slows with each.
TEST(LocaleNames, ManyNamesOfFewLocalesCostWhatNewlocaleCosts)
{
	const char* const bases[] = {"de_DE.UTF-8", "ja_JP.UTF-8", "de_DE", "el_GR.ISO-8859-7"};
	const auto nameOf = [&bases](const char* kind, int i) {
		return std::string(bases[i % 4]) + "@" + kind + std::to_string(i);
	};
	constexpr int kNames = 1500;
	const size_t start = mallinfo2().uordblks;
	for (int i = 0; i < kNames; ++i) {
		const locale_t locale =
		    newlocale(LC_CTYPE_MASK | LC_TIME_MASK, nameOf("alone", i).c_str(), locale_t(nullptr));
		ASSERT_NE(locale, locale_t(nullptr));
		freelocale(locale);
	}
	const size_t middle = mallinfo2().uordblks;
	if (middle <= start)
		GTEST_SKIP() << "this heap is not the C library's, so mallinfo2 does not see it";
	for (int i = 0; i < kNames; ++i) {
		const LocaleNames* names = nullptr;
		ASSERT_TRUE(FindLocaleNames(nameOf("cached", i).c_str(), &names));
	}
	const size_t end = mallinfo2().uordblks;
	const size_t alone = middle - start;
	const size_t cached = end - middle;
	// The slack: the four copies of the names and the names remembered.
	EXPECT_LE(cached, alone + (1u << 20)) << "newlocale alone " << alone << " bytes";
}

} // namespace
