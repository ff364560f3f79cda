// ParseTestSupport.h - what the date and the time parsing tests share: the
// text of a string, a value shown in full, and the tables of templates
// printed and of texts read back.
#ifndef DORVANE_PARSE_TEST_SUPPORT_H
#define DORVANE_PARSE_TEST_SUPPORT_H

#include <CDate.h>
#include <CDateString.h>
#include <CTime.h>
#include <CTimeString.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

inline std::string Text(const BString& s)
{
	return std::string(s.String(), size_t(s.Length()));
}

inline std::string Show(const CDate& date)
{
	char text[48];
	snprintf(text, sizeof text, "(%d, %d, %d)", date.Day(), date.Month(), date.Year());
	return text;
}

inline std::string Show(const CTime& time)
{
	char text[64];
	snprintf(text, sizeof text, "(%d, %d:%02d:%02d)", time.Day(), time.Hour(), time.Minute(),
	         time.Second());
	return text;
}

template <typename Value>
struct FormatRow {
	const char* name;
	Value value;
	const char* format;
	const char* expected;
};

// Each row's value printed with its template by s.
template <typename String, typename Value, size_t N>
void ExpectFormats(String& s, const FormatRow<Value> (&rows)[N])
{
	for (const FormatRow<Value>& row : rows) {
		SCOPED_TRACE(row.name);
		EXPECT_EQ(Text(s.Format(row.value, row.format)), row.expected);
	}
}

template <typename Value>
struct ParseRow {
	const char* name;
	const char* format; // nullptr: the default template
	const char* text;
	bool accepted;
	Value expected; // when accepted
};

// Each row's text read by s into a value that holds untouched before: a
// refused text must leave it so.
template <typename String, typename Value, size_t N>
void ExpectParses(String& s, const ParseRow<Value> (&rows)[N], const Value& untouched)
{
	for (const ParseRow<Value>& row : rows) {
		SCOPED_TRACE(row.name);
		Value out = untouched;
		EXPECT_EQ(s.Parse(row.text, row.format, &out), row.accepted);
		EXPECT_EQ(Show(out), Show(row.accepted ? row.expected : untouched));
	}
}

// Texts near printed ones: each text, and each with one byte changed to
// one of the bytes of alphabet, dropped, or doubled, and with a byte
// added at its end. Most of them fail at some byte, the others read
// another value: both must go the same way through every reader.
inline std::vector<std::string> NearTexts(const std::vector<std::string>& printed,
                                          const std::string& alphabet, std::mt19937& random)
{
	std::vector<std::string> texts = {"", " "};
	for (const std::string& text : printed) {
		texts.push_back(text);
		texts.push_back(text + alphabet[random() % alphabet.size()]);
		for (size_t i = 0; i < text.size(); ++i) {
			std::string changed = text;
			changed[i] = alphabet[random() % alphabet.size()];
			texts.push_back(changed);
			texts.push_back(text.substr(0, i) + text.substr(i + 1));
			texts.push_back(text.substr(0, i + 1) + text.substr(i));
		}
	}
	return texts;
}

// count values of make() printed through format by s, and the texts near
// them.
template <typename String, typename Make>
std::vector<std::string> NearPrinted(String& s, const char* format, int count, Make make,
                                     const std::string& alphabet, std::mt19937& random)
{
	std::vector<std::string> printed;
	for (int i = 0; i < count; ++i)
		printed.push_back(Text(s.Format(make(), format)));
	return NearTexts(printed, alphabet, random);
}

// Each text read through format by a and by b, which must agree on
// whether it is taken and on what it gives; a refused text leaves the
// value untouched in both.
template <typename A, typename B, typename Value>
void ExpectSameReadings(A& a, B& b, const char* format, const std::vector<std::string>& texts,
                        const Value& untouched)
{
	for (const std::string& text : texts) {
		Value byA = untouched, byB = untouched;
		const bool takenByA = a.Parse(text.c_str(), format, &byA);
		const bool takenByB = b.Parse(text.c_str(), format, &byB);
		if (takenByA != takenByB || Show(byA) != Show(byB))
			FAIL() << "\"" << text << "\": " << takenByA << " " << Show(byA) << " against "
			       << takenByB << " " << Show(byB);
	}
}

#endif
