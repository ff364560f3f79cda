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
#include <string>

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

#endif
