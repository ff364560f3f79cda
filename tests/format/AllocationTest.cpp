// Formatting allocates only while a string's storage grows: once it has
// formatted its longest text, every Format is free of heap allocations,
// whatever the values and templates, through the library's vocabularies
// and through a derived one alike. Every allocation of this program is
// counted.
#include <CDate.h>
#include <CDateString.h>
#include <CTime.h>
#include <CTimeString.h>

#include <CountingAllocator.h>
#include <LocaleNames.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <utility>

namespace {

// Formats every value with every template, twice over: the first round may
// grow the storage, the second must not allocate.
template <typename String, typename Value, size_t N, size_t M>
long AllocationsOfTheSecondRound(const Value (&values)[N], const char* const (&templates)[M])
{
	String s;
	long second = 0;
	for (int round = 0; round < 2; ++round) {
		const long before = allocations.load();
		for (const Value& value : values)
			for (const char* format : templates)
				s.Format(value, format);
		if (round == 1)
			second = allocations.load() - before;
	}
	return second;
}

TEST(FormatAllocations, NoneOnceTheStorageHasGrown)
{
	const CTime times[] = {CTime(0, 9, 5, 7), CTime(0, 23, 59, 59), CTime(-24850, 0, 0, 0)};
	const char* const timeTemplates[] = {nullptr, "%hour12%:%minute% %ampm%",
	                                     "%hours% hours and %minute% minutes, %x%%%",
	                                     "%hour24%:%minute%:%second%"};
	const CDate dates[] = {CDate(9, 11, 2024), CDate(INT32_MIN, 9, INT32_MIN), CDate(1, 1, 1600)};
	const char* const dateTemplates[] = {nullptr, "%wkd%, %day% %mon% %year%",
	                                     "on %weekday%, day %day% of %month% in %year%",
	                                     "%day%.%mm%.%year%"};

	struct DerivedTime : CTimeString {
		void AddToken(const BString& name) override { CTimeString::AddToken(name); }
	};
	struct DerivedDate : CDateString {
		void AddToken(const BString& name) override { CDateString::AddToken(name); }
	};
	EXPECT_EQ(AllocationsOfTheSecondRound<CTimeString>(times, timeTemplates), 0);
	EXPECT_EQ(AllocationsOfTheSecondRound<CDateString>(dates, dateTemplates), 0);
	EXPECT_EQ(AllocationsOfTheSecondRound<DerivedTime>(times, timeTemplates), 0);
	EXPECT_EQ(AllocationsOfTheSecondRound<DerivedDate>(dates, dateTemplates), 0);
}

// The names of a locale are written from the copy read at SetLocale: no
// Format allocates for them once the storage has grown.
TEST(FormatAllocations, NoneForALocalesNames)
{
	const CDate dates[] = {CDate(9, 11, 2024), CDate(30, 9, 2024), CDate(1, 5, 1600)};
	const char* const templates[] = {nullptr, "%weekday%, %day%. %month% %year%",
	                                 "%wd% %wkd% %altmonth% %altmon% %mon%"};
	CDateString date;
	CTimeString time;
	ASSERT_TRUE(date.SetLocale("ru_RU.UTF-8"));
	ASSERT_TRUE(time.SetLocale("el_GR.UTF-8"));
	long second = 0;
	for (int round = 0; round < 2; ++round) {
		const long before = allocations.load();
		for (const CDate& d : dates)
			for (const char* format : templates)
				date.Format(d, format);
		time.Format(CTime(0, 14, 5, 0), "%clock12%:%minute% %ampm%");
		if (round == 1)
			second = allocations.load() - before;
	}
	EXPECT_EQ(second, 0);
}

// A locale loaded once is found again, under any of the names it was
// asked by, without an allocation.
TEST(FormatAllocations, NoneToFindALoadedLocaleAgain)
{
	const char* const names[] = {"de_DE.UTF-8", "de_DE.utf8", "ja_JP.UTF-8", "el_GR", ""};
	setenv("LC_TIME", "ru_RU.UTF-8", 1);
	const dorvane_detail::LocaleNames* found = nullptr;
	for (const char* name : names)
		ASSERT_TRUE(dorvane_detail::FindLocaleNames(name, &found)) << name;
	const long before = allocations.load();
	for (int round = 0; round < 100; ++round)
		for (const char* name : names)
			dorvane_detail::FindLocaleNames(name, &found);
	EXPECT_EQ(allocations.load() - before, 0);
}

// A new string set to a locale read before and formatted once, as the
// string destroyed just before it was, allocates for its text only: none
// for a text that fits the string's inline room, one for a longer one.
// Neither SetLocale nor the template's scan allocates.
TEST(FormatAllocations, ANewStringInALoadedLocaleOnlyForItsText)
{
	struct Case {
		const char* name;
		const char* locale;
		const char* format;
	};
	const Case dates[] = {
	    {"short text", "de_DE.UTF-8", "%weekday%, %day%. %month% %year%"},
	    {"long text", "de_DE.UTF-8", "am %weekday%, dem %day%. %month% des Jahres %year%"},
	    {"default template", "de_DE.UTF-8", nullptr},
	    {"Cyrillic names", "ru_RU.UTF-8", "%wkd% %day% %altmonth% %year%"},
	    {"Japanese order", "ja_JP.UTF-8", "%localdate%"},
	};
	const Case times[] = {
	    {"short text", "el_GR.UTF-8", "%clock12%:%minute% %ampm%"},
	    {"long text", "el_GR.UTF-8", "%hour12%:%minute%:%second% %ampm%, so the clock says"},
	    {"default template", "el_GR.UTF-8", nullptr},
	};
	// Made, set, formatted and destroyed once before it is counted; the
	// allocations of the second time, and the length of its text.
	const auto second = [](auto make, const Case& c) {
		long made = 0;
		int32 length = 0;
		for (int round = 0; round < 2; ++round) {
			const long before = allocations.load();
			length = make(c);
			made = allocations.load() - before;
		}
		return std::pair(made, length);
	};
	for (const Case& c : dates) {
		SCOPED_TRACE(c.name);
		const auto [made, length] = second(
		    [](const Case& c) {
			    CDateString s;
			    EXPECT_TRUE(s.SetLocale(c.locale));
			    s.Format(CDate(30, 9, 2024), c.format);
			    return s.Length();
		    },
		    c);
		EXPECT_EQ(made, length > BString::kInlineCapacity ? 1 : 0) << length;
	}
	for (const Case& c : times) {
		SCOPED_TRACE(c.name);
		const auto [made, length] = second(
		    [](const Case& c) {
			    CTimeString s;
			    EXPECT_TRUE(s.SetLocale(c.locale));
			    s.Format(CTime(0, 14, 5, 9), c.format);
			    return s.Length();
		    },
		    c);
		EXPECT_EQ(made, length > BString::kInlineCapacity ? 1 : 0) << length;
	}
}

// The library allocates with malloc: the counter must see that too, or
// the tests above would pass without looking.
TEST(FormatAllocations, TheCounterSeesTheLibrarysOwn)
{
	const long before = allocations.load();
	CDateString date;
	date.Format(CDate(9, 11, 2024), "on %weekday%, day %day% of %month% in %year%");
	EXPECT_GT(allocations.load() - before, 0);
}

TEST(FormatAllocations, AShortTextNeedsNoHeapAtAll)
{
	const long before = allocations.load();
	CTimeString time;
	time.Format(CTime(0, 13, 45, 0), nullptr);
	CDateString date;
	date.Format(CDate(30, 9, 2024), nullptr);
	EXPECT_EQ(allocations.load() - before, 0);
	EXPECT_STREQ(time.String(), "13:45:00");
	EXPECT_STREQ(date.String(), "30.September.2024");
}

} // namespace
