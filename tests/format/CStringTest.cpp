#include <CDate.h>
#include <CDateString.h>
#include <CString.h>
#include <CTime.h>
#include <CTimeString.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

std::string Text(const BString& s)
{
	// Built from the reported length, not up to the first NUL, so a wrong Length() makes a
	// comparison fail even when the characters look right.
	return std::string(s.String(), size_t(s.Length()));
}

// A vocabulary that knows "day" and "raw" (whose expansion looks like a
// token) and records every name it is handed.
class RecordingString : public CString {
public:
	void AddToken(const BString& name) override
	{
		// Names are recorded before they are expanded, the empty name of %% included. That one and
		// unknown names go to the base class, which writes the percent sign or the Unknown Token
		// text.
		tokens.push_back(Text(name));
		if (name == "day")
			*this += "9";
		else if (name == "raw")
			*this += "%day%";
		else
			CString::AddToken(name);
	}

	// Format does not clear this list, so a string that formats several times collects the names
	// of all its runs.
	std::vector<std::string> tokens;
};

struct EngineRow {
	const char* name;
	const char* format;
	const char* expected;
	std::vector<std::string> tokens; // what AddToken is handed, in order
};

// In "%%day%%" the first two percent signs enclose an empty name, which gives %, then day is plain
// text, and the last two give % again; AddToken sees two empty names and no day. A name without a
// closing percent sign is dropped along with its opening one and is not handed over.
const EngineRow kEngineRows[] = {
    {"empty template", "", "", {}},
    {"no percent sign is copied unchanged", "no tokens here", "no tokens here", {}},
    {"known token", "%day%", "9", {"day"}},
    {"known token amid text", "on %day%.", "on 9.", {"day"}},
    {"same token twice", "%day%/%day%", "9/9", {"day", "day"}},
    {"escape", "%%", "%", {""}},
    {"escape after text", "100%%", "100%", {""}},
    {"two escapes", "%%%%", "%%", {"", ""}},
    {"unknown token", "%year%", "Unknown Token: \"year\"", {"year"}},
    {"two unknown tokens each in its place",
     "a%x%b%y%c",
     "aUnknown Token: \"x\"bUnknown Token: \"y\"c",
     {"x", "y"}},
    {"blanks are part of the name", "% day %", "Unknown Token: \" day \"", {" day "}},
    {"case counts", "%Day%", "Unknown Token: \"Day\"", {"Day"}},
    {"punctuation in a name", "%d-y%", "Unknown Token: \"d-y\"", {"d-y"}},
    {"trailing percent sign is dropped", "abc%", "abc", {}},
    {"unterminated token is dropped", "abc%day", "abc", {}},
    {"unterminated after a token", "%day% and %da", "9 and ", {"day"}},
    {"escapes around a name", "%%day%%", "%day%", {"", ""}},
    {"expansion is not scanned again", "%raw%", "%day%", {"raw"}},
};

TEST(CStringEngine, ExpandsTemplatesThroughTheVocabulary)
{
	for (const EngineRow& row : kEngineRows) {
		SCOPED_TRACE(row.name);
		RecordingString s;
		s.Format(row.format);
		EXPECT_EQ(Text(s), row.expected);
		EXPECT_EQ(s.tokens, row.tokens);
	}
}

TEST(CStringEngine, PlainCStringKnowsOnlyTheEscape)
{
	CString s;
	EXPECT_EQ(Text(s.Format("%day%")), "Unknown Token: \"day\"");
	EXPECT_EQ(Text(s.Format("50%% of %day%s")), "50% of Unknown Token: \"day\"s");
}

TEST(CStringEngine, NullTemplateIsTheEmptyTemplate)
{
	RecordingString s;
	// The old text makes sure that a null template empties the string and is not simply skipped.
	s += "old";
	EXPECT_EQ(Text(s.Format(nullptr)), "");
	EXPECT_TRUE(s.tokens.empty());
}

TEST(CStringEngine, FormatReplacesTheTextEachTime)
{
	CString held("text from the constructor, longer than the inline buffer");
	EXPECT_EQ(Text(held.Format("x%%")), "x%");

	RecordingString s;
	const std::string once = Text(s.Format("%day% %day%"));
	EXPECT_EQ(Text(s.Format("%day% %day%")), once);
	EXPECT_EQ(Text(s.Format("a")), "a");
	// An unterminated token leaves no name behind for the next run.
	s.Format("%da");
	EXPECT_EQ(Text(s.Format("%%")), "%");
}

TEST(CStringEngine, ScanStepsReportTheEndOfTheTemplate)
{
	// Drives the two steps by hand the way Format does.
	struct Probe : CString {
		std::vector<std::string> Steps(const char* templ)
		{
			std::vector<std::string> steps;
			// Setting the template and cursor by hand takes the place of Format's start. AddToken
			// is not called here, so the text grows only by what CopyUntilToken copies: after "a"
			// and the token b it becomes "ac". Nothing empties the text either, so each Probe
			// serves one call.
			format = templ;
			pos = 0;
			for (;;) {
				bool end = CopyUntilToken();
				steps.push_back("text:" + Text(*this) + (end ? " end" : ""));
				if (end)
					break;
				end = GetToken();
				steps.push_back("token:" + Text(token) + (end ? " end" : ""));
				if (end)
					break;
			}
			return steps;
		}
	};
	Probe p;
	EXPECT_EQ(p.Steps("a%b%c%d"),
	          (std::vector<std::string>{"text:a", "token:b", "text:ac", "token:d end"}));
	// A lone percent sign gives the same empty name as %% would; only the end flag tells the two
	// apart.
	EXPECT_EQ(Probe().Steps("%"), (std::vector<std::string>{"text:", "token: end"}));
}

TEST(CStringEngine, ScanStepsBeforeAnyFormatReportTheEnd)
{
	struct Probe : CString {
		using CString::CString;
		std::string Token() const { return Text(token); }
	};
	// The cast gives both list items the type const char*, without which the loop could not deduce
	// one. With no template set, an empty string and one holding text must behave alike: both
	// steps report the end at once and leave the text alone.
	for (const char* text : {static_cast<const char*>(nullptr), "abc"}) {
		SCOPED_TRACE(text != nullptr ? text : "empty");
		Probe p(text);
		EXPECT_TRUE(p.CopyUntilToken());
		EXPECT_TRUE(p.GetToken());
		EXPECT_EQ(Text(p), text != nullptr ? text : "");
		EXPECT_EQ(p.Token(), "");
	}
}

// The engine keeps the template it scanned last; it must tell templates
// apart by their text, wherever they lie.
TEST(CStringEngine, KeptTemplateIsToldApartByItsText)
{
	RecordingString s;
	char buffer[] = "<%day%>";
	EXPECT_EQ(Text(s.Format(buffer)), "<9>");
	buffer[2] = 'x'; // same address, another text
	EXPECT_EQ(Text(s.Format(buffer)), "<Unknown Token: \"xay\">");
	const std::string copy = "<%day%>"; // same text, another address
	EXPECT_EQ(Text(s.Format(copy.c_str())), "<9>");
	EXPECT_EQ(Text(s.Format("<%day")), "<"); // a prefix of it
	EXPECT_EQ(s.tokens, (std::vector<std::string>{"day", "xay", "day"}));
}

// While AddToken runs, pos and format are the scan's: a vocabulary may read
// them and move the cursor, and the scan goes on from where it is left.
TEST(CStringEngine, AddTokenMayMoveTheCursor)
{
	struct Reader : CString {
		void AddToken(const BString& name) override
		{
			// The cursor stands just past the token's closing percent sign here. For %skip2% the
			// rest is "XYb%%c...", and moving on by 2 drops XY. For %name% the rest is "in%d":
			// GetToken reads "in" up to the next percent sign, it is appended, and the scan goes
			// on at d. The pieces a, b, %, c, in and d make the expected text.
			rest.push_back(format + pos);
			if (name == "skip2")
				pos += 2;
			else if (name == "name") // reads the next token itself
				GetToken(), *this += token;
			else
				CString::AddToken(name);
		}
		std::vector<std::string> rest;
	};
	for (int round = 0; round < 2; ++round) { // scanned, then kept
		SCOPED_TRACE(round);
		Reader r;
		EXPECT_EQ(Text(r.Format("a%skip2%XYb%%c%name%in%d")), "ab%cind");
		EXPECT_EQ(r.rest, (std::vector<std::string>{"XYb%%c%name%in%d", "c%name%in%d", "in%d"}));
	}
}

// Each class of the library, and one derived from each, formatting the
// template through the base class's Format and through its own.
struct EveryClass {
	const char* name;
	std::function<std::unique_ptr<CString>()> make;
	std::function<void(CString&, const char*)> format; // the class's own Format
};

struct DerivedTimeString : CTimeString {};
struct DerivedDateString : CDateString {};

const EveryClass kEveryClass[] = {
    {"CString", [] { return std::make_unique<CString>(); },
     [](CString& s, const char* t) { s.Format(t); }},
    {"derived CString", [] { return std::make_unique<RecordingString>(); },
     [](CString& s, const char* t) { s.Format(t); }},
    {"CTimeString", [] { return std::make_unique<CTimeString>(); },
     [](CString& s, const char* t) { static_cast<CTimeString&>(s).Format(CTime(0, 9, 5, 7), t); }},
    {"derived CTimeString", [] { return std::make_unique<DerivedTimeString>(); },
     [](CString& s, const char* t) { static_cast<CTimeString&>(s).Format(CTime(0, 9, 5, 7), t); }},
    {"CDateString", [] { return std::make_unique<CDateString>(); },
     [](CString& s, const char* t) { static_cast<CDateString&>(s).Format(CDate(9, 11, 2024), t); }},
    {"derived CDateString", [] { return std::make_unique<DerivedDateString>(); },
     [](CString& s, const char* t) { static_cast<CDateString&>(s).Format(CDate(9, 11, 2024), t); }},
};

// A template that is the object's own text is read before the text is
// replaced, by every class, through either Format, short or long, once
// scanned and once kept.
TEST(CStringEngine, EveryClassFormatsItsOwnText)
{
	const std::string longer(100, 'x');
	for (const EveryClass& c : kEveryClass) {
		SCOPED_TRACE(c.name);
		for (const std::string& tail : {std::string(), longer}) {
			const std::string source = "100%% of %x%" + tail;
			const std::string expected = "100% of Unknown Token: \"x\"" + tail;
			std::unique_ptr<CString> s = c.make();
			for (int round = 0; round < 2; ++round) {
				*s = CString(source.c_str());
				s->Format(s->String());
				EXPECT_EQ(Text(*s), expected);
				*s = CString(source.c_str());
				c.format(*s, s->String());
				EXPECT_EQ(Text(*s), expected);
			}
		}
	}
}

// The template is only borrowed while Format runs: once it has returned,
// the scan steps read nothing of it (the template here is freed at once,
// which the address sanitizer would see).
TEST(CStringEngine, NothingReadsTheTemplateAfterFormat)
{
	for (const EveryClass& c : kEveryClass) {
		SCOPED_TRACE(c.name);
		std::unique_ptr<CString> s = c.make();
		for (int round = 0; round < 2; ++round) { // scanned, then kept
			auto templ = std::make_unique<std::string>("a%x%b%%c%d%tail");
			s->Format(templ->c_str());
			const std::string base = Text(*s);
			templ = std::make_unique<std::string>("a%x%b%%c%d%tail");
			c.format(*s, templ->c_str());
			const std::string own = Text(*s);
			templ.reset();
			EXPECT_TRUE(s->CopyUntilToken());
			EXPECT_TRUE(s->GetToken());
			EXPECT_EQ(Text(*s), own);
			EXPECT_NE(base.find("Unknown Token: \"x\"b%c"), std::string::npos);
		}
	}
}

// A copy made while Format runs, by the copy constructor or by assignment,
// holds no borrowed template: once Format has returned, its scan steps
// report the end at once, whatever the template still in memory.
template <typename Base>
struct CopyingString : Base {
	void AddToken(const BString& name) override
	{
		if (name == "copy") {
			constructed = std::make_unique<Base>(*this);
			assigned = std::make_unique<Base>();
			*assigned = *this;
		}
		Base::AddToken(name);
	}
	std::unique_ptr<Base> constructed, assigned;
};

TEST(CStringEngine, ACopyHoldsNoBorrowedTemplate)
{
	const auto check = [](auto& s, const auto& format) {
		const std::string templ = "a%copy%b%x%c%%d";
		format(s, templ.c_str());
		for (auto* copy : {s.constructed.get(), s.assigned.get()}) {
			ASSERT_NE(copy, nullptr);
			const std::string before = Text(*copy);
			EXPECT_TRUE(copy->CopyUntilToken());
			EXPECT_TRUE(copy->GetToken());
			EXPECT_EQ(Text(*copy), before);
		}
	};
	CopyingString<CString> plain;
	check(plain, [](CString& s, const char* t) { s.Format(t); });
	CopyingString<CTimeString> time;
	check(time, [](CTimeString& s, const char* t) { s.Format(CTime(0, 1, 2, 3), t); });
	CopyingString<CDateString> date;
	check(date, [](CDateString& s, const char* t) { s.Format(CDate(9, 11, 2024), t); });
	ASSERT_TRUE(date.SetLocale("de_DE.UTF-8"));
	check(date, [](CDateString& s, const char* t) { s.Format(CDate(9, 11, 2024), t); });
}

// FormatTo writes what Format makes into the caller's buffer as snprintf
// does (cut to size - 1 bytes and a NUL, the whole length returned) and
// leaves the object's text alone: the default and ISO templates, a kept
// template, one longer than the room on the stack, a locale's names, a
// derived class's tokens and the object's own text as the template.
template <typename Vocabulary, typename Value>
void CheckFormatTo(const char* locale, const Value& value, std::vector<std::string> formats)
{
	const std::string longer(300, 'x');
	for (const char* more : {"", "%%", "a%x%b%q%"})
		formats.push_back(more);
	formats.push_back(longer + "%q%" + longer);
	Vocabulary s;
	ASSERT_TRUE(s.SetLocale(locale));
	for (int own = 0; own < 2; ++own) {
		for (size_t f = 0; f <= formats.size(); ++f) {
			const char* format = f == formats.size() ? nullptr : formats[f].c_str();
			Vocabulary expected;
			expected.SetLocale(locale);
			const std::string text = Text(expected.Format(value, format));
			for (size_t size : {size_t(0), size_t(1), text.size(), text.size() + 1, size_t(1024)}) {
				SCOPED_TRACE(std::string(format != nullptr ? format : "(null)") + " size " +
				             std::to_string(size) + (own != 0 ? " own text" : ""));
				s.MakeEmpty();
				s += own != 0 && format != nullptr ? format : "before";
				const std::string before = Text(s);
				std::vector<char> out(size + 1, '#');
				const size_t length =
				    s.FormatTo(size != 0 ? out.data() : nullptr, size, value,
				               own != 0 && format != nullptr ? s.String() : format);
				EXPECT_EQ(length, text.size());
				if (size != 0) {
					EXPECT_EQ(std::string(out.data()), text.substr(0, size - 1));
				}
				EXPECT_EQ(out[size], '#'); // nothing past the buffer
				EXPECT_EQ(Text(s), before);
			}
		}
	}
}

template <typename Base>
struct WithQ : Base {
	void AddToken(const BString& name) override
	{
		if (name == "q")
			*this += "Q";
		else
			Base::AddToken(name);
	}
};

TEST(CStringEngine, FormatToWritesIntoTheCallersBuffer)
{
	const std::vector<std::string> dates = {"%isodate%", "%weekday%, %day%. %month% %year%",
	                                        "%day%.%month%.%year%"};
	const std::vector<std::string> times = {"%isotime%", "%clock12%:%minute% %ampm%",
	                                        "%hour24%:%minute%:%second%"};
	const CDate date(9, 11, 2024);
	const CTime time(0, 14, 5, 7);
	for (const char* locale : {"C", "de_DE.UTF-8", "el_GR.UTF-8"}) {
		SCOPED_TRACE(locale);
		CheckFormatTo<CDateString>(locale, date, dates);
		CheckFormatTo<WithQ<CDateString>>(locale, date, dates);
		CheckFormatTo<CTimeString>(locale, time, times);
		CheckFormatTo<WithQ<CTimeString>>(locale, time, times);
	}
}

struct NumberRow {
	const char* name;
	// Already the finished result: the constructors run while a table is being filled, before the
	// loop sets its trace, so the row's name is reported only for a failed comparison.
	std::string text;
	const char* expected;
};

TEST(CStringNumbers, ConstructorsPassTheValueAsTheConversionExpects)
{
	// Converting NaN or an out-of-range float to an integer is undefined in C++, so the
	// constructor has to settle the result itself: 0 for NaN, the nearest limit for 1e20f and
	// -1e20f.
	const float nan = std::numeric_limits<float>::quiet_NaN();
	// An int32 keeps its 32 bits even under a longer conversion, so -1 with %lx gives eight f's,
	// while an int64 gives sixteen. The other way round, %d takes only the low half of an int64:
	// 2^32 + 5 prints 5. A format that asks for something other than one number, such as %s, %n, a
	// star width or a second conversion, gives the empty string.
	const NumberRow rows[] = {
	    {"%02ld pads", Text(CString(int32(7), "%02ld")), "07"},
	    {"%ld negative", Text(CString(int32(-5), "%ld")), "-5"},
	    {"%d takes the same value", Text(CString(int32(-5), "%d")), "-5"},
	    {"%02ld negative is not padded", Text(CString(int32(-5), "%02ld")), "-5"},
	    {"%03ld pads after the sign", Text(CString(int32(-5), "%03ld")), "-05"},
	    {"int32 min", Text(CString(int32(INT32_MIN), "%ld")), "-2147483648"},
	    {"int32 max", Text(CString(int32(INT32_MAX), "%02d")), "2147483647"},
	    {"width and text around", Text(CString(int32(42), "[%5ld]")), "[   42]"},
	    {"left aligned", Text(CString(int32(42), "%-4d|")), "42  |"},
	    {"%x takes an unsigned int", Text(CString(int32(-1), "%x")), "ffffffff"},
	    {"%lx prints the 32-bit pattern", Text(CString(int32(-1), "%lx")), "ffffffff"},
	    {"%lu prints the 32-bit pattern", Text(CString(int32(-2), "%lu")), "4294967294"},
	    {"%lo prints the 32-bit pattern", Text(CString(int32(-1), "%lo")), "37777777777"},
	    {"%llx prints the 32-bit pattern", Text(CString(int32(-1), "%llx")), "ffffffff"},
	    {"int16 %lx is widened to 32 bits", Text(CString(int16(-1), "%lx")), "ffffffff"},
	    {"int64 %lx prints 64 bits", Text(CString(int64(-1), "%lx")), "ffffffffffffffff"},
	    {"%hd", Text(CString(int16(-32768), "%hd")), "-32768"},
	    {"int16 through %ld", Text(CString(int16(300), "%ld")), "300"},
	    {"int16 through %x", Text(CString(int16(300), "%x")), "12c"},
	    {"int64 %lld", Text(CString(int64(INT64_MIN), "%lld")), "-9223372036854775808"},
	    {"int64 %ld", Text(CString(int64(1) << 40, "%ld")), "1099511627776"},
	    {"int64 %d keeps the low 32 bits", Text(CString((int64(1) << 32) + 5, "%d")), "5"},
	    {"int64 %jd", Text(CString(int64(-3), "%jd")), "-3"},
	    {"int64 %zu", Text(CString(int64(12), "%zu")), "12"},
	    {"float %.2f", Text(CString(2.5f, "%.2f")), "2.50"},
	    {"float %g", Text(CString(1e10f, "%g")), "1e+10"},
	    {"float %Lf", Text(CString(0.5f, "%.1Lf")), "0.5"},
	    {"int32 %f", Text(CString(int32(3), "%.1f")), "3.0"},
	    {"float %d rounds toward zero", Text(CString(-3.9f, "%d")), "-3"},
	    {"float %d clamps", Text(CString(1e20f, "%ld")), "9223372036854775807"},
	    {"float %d clamps to int", Text(CString(-1e20f, "%d")), "-2147483648"},
	    {"float NaN %d", Text(CString(nan, "%d")), "0"},
	    {"negative float %u", Text(CString(-1.0f, "%u")), "4294967295"},
	    {"%c", Text(CString(int32('A'), "%c")), "A"},
	    {"no conversion prints the text", Text(CString(int32(1), "abc%%")), "abc%"},
	    {"null format", Text(CString(int32(1), nullptr)), ""},
	    {"%s takes no number", Text(CString(int32(1), "%s")), ""},
	    {"%n takes no number", Text(CString(int32(1), "%n")), ""},
	    {"%p takes no number", Text(CString(int64(1), "%p")), ""},
	    {"two conversions", Text(CString(int32(1), "%d %d")), ""},
	    {"star width", Text(CString(int32(1), "%*d")), ""},
	    {"positional", Text(CString(int32(1), "%1$d")), ""},
	    {"lone percent sign", Text(CString(int32(1), "%")), ""},
	    {"%Ld is no integer conversion", Text(CString(int32(1), "%Ld")), ""},
	};
	for (const NumberRow& row : rows) {
		SCOPED_TRACE(row.name);
		EXPECT_EQ(row.text, row.expected);
	}
}

TEST(CStringNumbers, TextIsCutAt99Characters)
{
	const std::string padded = Text(CString(int32(7), "%-150ld"));
	EXPECT_EQ(padded, "7" + std::string(98, ' '));
	const std::string digits = Text(CString(1.0f, "%.120f"));
	EXPECT_EQ(digits, "1." + std::string(97, '0'));
	// Width 120 makes a minus sign, 118 zeros and the digit 1; the cut at 99 keeps the sign and 98
	// zeros and loses the 1.
	const std::string wide = Text(CString(int64(-1), "%0120lld"));
	EXPECT_EQ(wide, "-" + std::string(98, '0'));
}

// A huge width or precision gives the first 99 characters of printf's
// text at once, without printing the rest (1.5f with "%.999999999f" once
// took 38 s and 4.9 GB).
TEST(CStringNumbers, HugeWidthOrPrecisionGivesTheFirst99Characters)
{
	// prefix, then fill up to 99 characters.
	const auto fill = [](const std::string& prefix, char c) {
		return prefix + std::string(99 - prefix.size(), c);
	};
	const struct {
		const char* name;
		std::string text;
		std::string expected;
	} rows[] = {
	    {"precision %f", Text(CString(1.5f, "%.999999999f")), fill("1.5", '0')},
	    {"precision at INT_MAX - 1", Text(CString(1.5f, "%.2147483646f")), fill("1.5", '0')},
	    {"precision %e", Text(CString(-1.5f, "%.999999999e")), fill("-1.5", '0')},
	    {"precision %#g keeps its zeros", Text(CString(1.5f, "%#.999999999g")), fill("1.5", '0')},
	    {"precision %g drops its zeros", Text(CString(1.5f, "%.999999999g")), "1.5"},
	    {"precision %a", Text(CString(1.5f, "%.999999999a")), fill("0x1.8", '0')},
	    {"precision of inf", Text(CString(std::numeric_limits<float>::infinity(), "%.999999999f")),
	     "inf"},
	    {"precision %d", Text(CString(int32(-7), "%.999999999d")), fill("-", '0')},
	    {"width %d", Text(CString(int32(5), "%999999999d")), fill("", ' ')},
	    {"width at INT_MAX", Text(CString(int32(-7), "%2147483647ld")), fill("", ' ')},
	    {"width left aligned", Text(CString(int32(42), "%-999999999d|")), fill("42", ' ')},
	    {"width of zeros", Text(CString(int32(-7), "%0999999999d")), fill("-", '0')},
	    {"width after text", Text(CString(int32(5), "ab%999999999d")), fill("ab", ' ')},
	    // "1.5000..." is 1000000001 long here: a width of 49 more pads by 49.
	    {"width just past a huge precision", Text(CString(1.5f, "%1000000050.999999999f")),
	     fill(std::string(49, ' ') + "1.5", '0')},
	    {"width below a huge precision", Text(CString(1.5f, "%1000.999999999f")), fill("1.5", '0')},
	    {"width past INT_MAX is no field printf can print", Text(CString(int32(5), "%2147483648d")),
	     ""},
	};
	for (const auto& row : rows) {
		SCOPED_TRACE(row.name);
		EXPECT_EQ(row.text, row.expected);
	}
}

// Where the width or precision is narrowed, the text is printf's own: near
// and past the point where narrowing starts, for every kind of conversion.
TEST(CStringNumbers, NarrowedWidthAndPrecisionMatchPrintf)
{
	const char* flags[] = {"", "-", "0", "+", " ", "#"};
	// These counts lie on both sides of 1100, and a precision of -1 stands for none given. Flags,
	// conversions, widths and precisions are all combined, which makes 900 formats with five
	// values each.
	const int counts[] = {1099, 1100, 1101, 1500, 2300};
	const char* conversions[] = {"d", "x", "f", "e", "g", "a"};
	const float values[] = {0.0f, -1.5f, 1e-30f, 3.0e38f, 7.0f};
	static char expected[8192];
	for (const char* flag : flags)
		for (const char* conversion : conversions)
			for (int width : counts)
				for (int precision : {-1, 3, 1099, 1101, 2300}) {
					std::string format = std::string("%") + flag + std::to_string(width);
					if (precision >= 0)
						format += "." + std::to_string(precision);
					format += conversion;
					const bool integer = conversion[0] == 'd' || conversion[0] == 'x';
					for (float value : values) {
						SCOPED_TRACE(format + " of " + std::to_string(value));
						std::string got;
						if (integer) {
							const int32 v = int32(value);
							if (conversion[0] == 'x')
								snprintf(expected, sizeof expected, format.c_str(), uint32(v));
							else
								snprintf(expected, sizeof expected, format.c_str(), int(v));
							got = Text(CString(v, format.c_str()));
						} else {
							snprintf(expected, sizeof expected, format.c_str(), double(value));
							got = Text(CString(value, format.c_str()));
						}
						ASSERT_EQ(got, std::string(expected).substr(0, 99));
					}
				}
}

// Every arithmetic type finds one constructor without a cast, and prints
// as the conversion expects.
TEST(CStringNumbers, AnyArithmeticTypeNeedsNoCast)
{
	// A type that matched two constructors equally well would not compile here. 0.1 with 17 digits
	// shows that a double does not pass through float, which would give 0.10000000149011612. The
	// largest unsigned long long ends in 615 with %llu but in 616 with %.0f, because the nearest
	// double is 2^64.
	const NumberRow rows[] = {
	    {"long long", Text(CString(1LL << 40, "%lld")), "1099511627776"},
	    {"unsigned long", Text(CString(7UL, "%lu")), "7"},
	    {"unsigned int", Text(CString(42u, "%u")), "42"},
	    {"int", Text(CString(-42, "%d")), "-42"},
	    {"host long", Text(CString(-7L, "%ld")), "-7"},
	    {"double", Text(CString(2.5, "%.1f")), "2.5"},
	    {"double keeps its precision", Text(CString(0.1, "%.17g")), "0.10000000000000001"},
	    {"long double", Text(CString(2.5L, "%.1Lf")), "2.5"},
	    {"largest unsigned long long", Text(CString(~0ULL, "%llu")), "18446744073709551615"},
	    {"unsigned as a double", Text(CString(~0ULL, "%.0f")), "18446744073709551616"},
	    {"unsigned int keeps its value", Text(CString(4294967295u, "%lu")), "4294967295"},
	    {"unsigned short", Text(CString(static_cast<unsigned short>(65535), "%d")), "65535"},
	    {"signed char", Text(CString(static_cast<signed char>(-1), "%x")), "ffffffff"},
	    {"char", Text(CString('A', "%c")), "A"},
	};
	for (const NumberRow& row : rows) {
		SCOPED_TRACE(row.name);
		EXPECT_EQ(row.text, row.expected);
	}
}

// Only the template engine may set a string's length unchecked.
template <typename S>
concept SetsItsLength = requires(S& s)
{
	s._SetWrittenLength(1);
}
|| requires(S& s)
{
	s._SetShortLength(1);
}
|| requires(S& s)
{
	s._EmptyForWriting(1);
}
|| requires(S& s)
{
	s._GrowKeeping(1, 1);
};
static_assert(!SetsItsLength<BString>);
static_assert(!SetsItsLength<CString>);

// The decimal formats the vocabularies use give exactly printf's text,
// printed with a host long, for every interesting value.
TEST(CStringNumbers, DecimalFormatsMatchPrintfWithAHostLong)
{
	std::vector<int32> values;
	for (int32 v = -1100; v <= 1100; ++v)
		values.push_back(v);
	for (int64 p = 10; p <= INT32_MAX; p *= 10)
		for (int64 v : {p - 1, p, p + 1, -p + 1, -p, -p - 1})
			values.push_back(int32(v));
	values.insert(values.end(), {INT32_MIN, INT32_MIN + 1, INT32_MAX, INT32_MAX - 1});

	enum Argument { kInt, kLong, kULong32 };
	const struct {
		const char* format;
		Argument argument;
	} formats[] = {{"%ld", kLong},  {"%02ld", kLong}, {"%d", kInt},     {"%02d", kInt},
	               {"%3ld", kLong}, {"%+ld", kLong},  {"%lu", kULong32}};
	for (const auto& f : formats) {
		SCOPED_TRACE(f.format);
		for (int32 v : values) {
			char expected[100];
			if (f.argument == kInt)
				snprintf(expected, sizeof expected, f.format, int(v));
			else if (f.argument == kLong)
				snprintf(expected, sizeof expected, f.format, long(v));
			else // the bits of the 32-bit value
				snprintf(expected, sizeof expected, f.format,
				         static_cast<unsigned long>(uint32(v)));
			ASSERT_EQ(Text(CString(v, f.format)), expected) << v;
			if (f.argument != kULong32) {
				ASSERT_EQ(Text(CString(int64(v), f.format)), expected) << v;
			}
		}
	}
}

TEST(CStringConstructors, TextConstructorsCopy)
{
	BString source("from a string");
	CString fromString(source);
	// Changing the source after the copy would show in the other string if the two shared their
	// text.
	source += "!";
	EXPECT_EQ(Text(fromString), "from a string");
	EXPECT_EQ(Text(CString("text")), "text");
	EXPECT_EQ(Text(CString(static_cast<const char*>(nullptr))), "");
	EXPECT_EQ(Text(CString()), "");
}

} // namespace
