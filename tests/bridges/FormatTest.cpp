/*
 * Holds the printing of dates and times to fixed texts through fmt, through streams and, where
 * DORVANE_FORMAT_HAS_STD is defined, through std::format. Tables pair a format string with the
 * text it must give; the fmt and std::format tests read the same tables, so a new row has to hold
 * for both. Options that must be refused sit in a list of their own. A further test ties the token
 * names known to constant templates to the rows of the vocabularies.
 */
#include "CoreHeaders.h"

#include "TokenRows.h"
#include <DorvaneFormat.h>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <iomanip>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

namespace {

struct Row {
	const char* name;
	const char* format;
	const char* expected;
};

const CDate kSaturday(9, 11, 2024);
// Single-digit fields on purpose: the default text pads the minute and second to two digits but
// not the hour.
const CTime kMorning(0, 9, 5, 7);

// The default text has 15 characters, so width 17 leaves 2 to pad and width 18 leaves 3, one to
// the left and two to the right. In "%Y-%m-%d" the percent signs pair up from the left: "%Y-%" is
// an unknown token named "Y-", "m-" is plain text, and "%d", never closed, prints nothing.
const Row kDateRows[] = {
    {"default template", "{}", "9.November.2024"},
    {"template", "{:%day%/%mm%/%year%}", "9/11/2024"},
    {"template with names", "{:%weekday%, %day% %mon%}", "Saturday, 9 Nov"},
    {"template around text", "<{:%year%}>", "<2024>"},
    {"escape alone is a template", "{:%%}", "%"},
    {"unknown token prints as the engine has it", "{:%hour24%}", "Unknown Token: \"hour24\""},
    {"a runtime spec with chrono's tokens", "{:%Y-%m-%d}", "Unknown Token: \"Y-\"m-"},
    {"width pads on the right by default", "[{:17}]", "[9.November.2024  ]"},
    {"right", "[{:>17}]", "[  9.November.2024]"},
    {"centre, odd padding goes right", "[{:^18}]", "[ 9.November.2024  ]"},
    {"fill that is an alignment sign", "[{:<<16}]", "[9.November.2024<]"},
    {"centre", "[{:*^19}]", "[**9.November.2024**]"},
    {"fill of two bytes", "[{:\xc3\xa9>16}]",
     "[\xc3\xa9"
     "9.November.2024]"},
    {"width below the text", "[{:3}]", "[9.November.2024]"},
    {"alignment alone", "[{:>}]", "[9.November.2024]"},
};

// "9:05:07" has 7 characters: width 9 leaves 2 to pad, width 11 leaves 2 on each side.
const Row kTimeRows[] = {
    {"default template", "{}", "9:05:07"},
    {"template", "{:%hour24%h%minute%}", "9h05"},
    {"width", "[{:>9}]", "[  9:05:07]"},
    {"centre", "[{:*^11}]", "[**9:05:07**]"},
    {"fill without alignment is a width", "[{:8}]", "[9:05:07 ]"},
};

// Format options that are neither a template nor fill, alignment and width.
const char* const kBadOptions[] = {
    "{:d}", "{:s}",  "{:.3}",  "{:>9.3}",         "{:+}", "{:#}", "{:05}", "{:>{}}",
    "{:L}", "{:9x}", "{:{>9}", "{:>99999999999}", "{: }",
};

TEST(Format, FmtPrintsDatesThroughTemplatesAndWidths)
{
	for (const Row& row : kDateRows) {
		SCOPED_TRACE(row.name);
		// fmt::runtime puts the check of the format string off to the call, as a string read from
		// a table is no constant.
		EXPECT_EQ(fmt::format(fmt::runtime(row.format), kSaturday), row.expected);
	}
	// Checked at compile time, as a program writes it.
	EXPECT_EQ(fmt::format("{:%day%/%mm%/%year%}", CDate(9, 11, 2024)), "9/11/2024");
	EXPECT_EQ(fmt::format("{:>20}", kSaturday), "     9.November.2024");
}

TEST(Format, FmtPrintsTimesThroughTemplatesAndWidths)
{
	for (const Row& row : kTimeRows) {
		SCOPED_TRACE(row.name);
		EXPECT_EQ(fmt::format(fmt::runtime(row.format), kMorning), row.expected);
	}
	EXPECT_EQ(fmt::format("{:%hour12%:%minute% %ampm%}", CTime(0, 13, 45, 0)), "1:45 pm");
	// The day is not part of the default template.
	EXPECT_EQ(fmt::format("{}|{:%days%}", CTime(1, 2, 3, 4), CTime(-1, 23, 0, 0)), "2:03:04|-1");
}

TEST(Format, FmtRefusesEveryOtherOptions)
{
	for (const char* options : kBadOptions) {
		SCOPED_TRACE(options);
		// With a runtime string the refusal is an exception; in a constant string it would stop
		// the build.
		EXPECT_THROW((void)fmt::format(fmt::runtime(options), kSaturday), fmt::format_error);
		EXPECT_THROW((void)fmt::format(fmt::runtime(options), kMorning), fmt::format_error);
	}
}

// The token names a constant template may use are those the library's
// vocabularies print: the names of their rows, no more and no fewer.
template <typename Rows>
std::set<std::string> NamesOf(const Rows& rows)
{
	// A set, so the order of the rows does not matter and a name listed twice counts once.
	std::set<std::string> names;
	for (const auto& row : rows)
		names.insert(row.key.name);
	return names;
}

TEST(Format, ConstantTemplatesKnowTheVocabulariesTokens)
{
	using dorvane_format_detail::kDateTokens;
	using dorvane_format_detail::kTimeTokens;
	// Equality checks both directions: a name missing from kDateTokens would be refused in
	// constant templates although the formatter prints it, and a surplus one would pass the check
	// but print as unknown.
	EXPECT_EQ(std::set<std::string>(std::begin(kDateTokens), std::end(kDateTokens)),
	          NamesOf(dorvane_detail::DateTokenRows()));
	EXPECT_EQ(std::set<std::string>(std::begin(kTimeTokens), std::end(kTimeTokens)),
	          NamesOf(dorvane_detail::TimeTokenRows()));
}

TEST(Format, FmtWritesIntoAnyOutput)
{
	std::string out;
	fmt::format_to(std::back_inserter(out), "{} {:%mon%}", kSaturday, CDate(1, 12, 2024));
	fmt::memory_buffer buffer;
	// The text is one short of width 8, so one space goes in front.
	fmt::format_to(std::back_inserter(buffer), "{:>8}", kMorning);
	EXPECT_EQ(out, "9.November.2024 Dec");
	EXPECT_EQ(fmt::to_string(buffer), " 9:05:07");
	// Invalid dates print their fields as the date formatter has them.
	EXPECT_EQ(fmt::format("{}", CDate(0, 0, 2024)), "0..2024");
}

TEST(Format, StreamsPrintTheDefaultTextsWithTheirWidth)
{
	std::ostringstream out;
	// Streams pad on the left by default, where "{:9}" pads on the right. std::left and the '.'
	// fill stay set, but a width serves one value only: the '|' after each padded time comes out
	// bare.
	out << kSaturday << ' ' << kMorning << '|' << std::setw(9) << kMorning << '|' << std::left
	    << std::setfill('.') << std::setw(9) << CTime(0, 0, 0, 0) << '|' << CDate(1, 1, 1600);
	EXPECT_EQ(out.str(), "9.November.2024 9:05:07|  9:05:07|0:00:00..|1.January.1600");
}

#if defined(DORVANE_FORMAT_HAS_STD)
TEST(Format, StdFormatMatchesFmt)
{
	for (const Row& row : kDateRows) {
		SCOPED_TRACE(row.name);
		// std::make_format_args binds to lvalues, which the named constants are; a temporary may
		// not compile.
		EXPECT_EQ(std::vformat(row.format, std::make_format_args(kSaturday)), row.expected);
	}
	for (const Row& row : kTimeRows) {
		SCOPED_TRACE(row.name);
		EXPECT_EQ(std::vformat(row.format, std::make_format_args(kMorning)), row.expected);
	}
	for (const char* options : kBadOptions) {
		SCOPED_TRACE(options);
		EXPECT_THROW((void)std::vformat(options, std::make_format_args(kSaturday)),
		             std::format_error);
	}
	EXPECT_EQ(std::format("{:%hour12%:%minute% %ampm%}", CTime(0, 13, 45, 0)), "1:45 pm");
}
#endif

} // namespace
