#include "CTimeString.h"

#include "CTime.h"

#include <typeinfo>

namespace {

const char kDefaultFormat[] = "%hour24%:%minute%:%second%";

enum class Field { kDays, kHour12, kHour24, kHours, kMinute, kSecond, kAmPm };

// The vocabulary: each name, the value it prints and the format it prints
// the value with (none for the am/pm marker).
struct TimeToken {
	const char* name;
	int32 length;
	Field field;
	const char* number_format;
};

const TimeToken kTokens[] = {
    {"days", 4, Field::kDays, "%ld"},       {"hour12", 6, Field::kHour12, "%ld"},
    {"hour24", 6, Field::kHour24, "%ld"},   {"hours", 5, Field::kHours, "%ld"},
    {"minute", 6, Field::kMinute, "%02ld"}, {"second", 6, Field::kSecond, "%02ld"},
    {"ampm", 4, Field::kAmPm, nullptr},
};

int32 ValueOf(const CTime& time, Field field)
{
	switch (field) {
	case Field::kDays:
		return time.Day();
	case Field::kHour12:
		return time.Hour() % 12;
	case Field::kHours:
		return time.Day() * 24 + time.Hour();
	case Field::kMinute:
		return time.Minute();
	case Field::kSecond:
		return time.Second();
	case Field::kHour24:
	case Field::kAmPm:
		break;
	}
	return time.Hour() % 24;
}

// True when token is exactly the length bytes of name.
bool Is(const BString& token, const char* name, int32 length)
{
	if (token.Length() != length)
		return false;
	const char* text = token.String();
	for (int32 i = 0; i < length; ++i)
		if (text[i] != name[i])
			return false;
	return true;
}

} // namespace

CTimeString::CTimeString() : time_ref(nullptr) {}

CTimeString::~CTimeString() = default;

CTimeString& CTimeString::Format(const CTime& source, const char* format)
{
	if (format == nullptr && typeid(*this) == typeid(CTimeString)) {
		// The default template with this class's own vocabulary, written
		// out: the same text as expanding kDefaultFormat token by token.
		char text[40];
		int32 length = WriteDecimal(text, source.Hour() % 24, 0);
		text[length++] = ':';
		length += WriteDecimal(text + length, source.Minute(), 2);
		text[length++] = ':';
		length += WriteDecimal(text + length, source.Second(), 2);
		MakeEmpty();
		token.MakeEmpty();
		_DoAppend(text, length);
		return *this;
	}
	time_ref = &source;
	CString::Format(format != nullptr ? format : kDefaultFormat);
	time_ref = nullptr;
	return *this;
}

void CTimeString::AddToken(const BString& token)
{
	for (const TimeToken& entry : kTokens) {
		if (!Is(token, entry.name, entry.length))
			continue;
		if (time_ref == nullptr)
			return;
		const int32 value = ValueOf(*time_ref, entry.field);
		if (entry.number_format != nullptr)
			AppendNumber(value, entry.number_format);
		else
			*this += value < 12 ? "am" : "pm";
		return;
	}
	CString::AddToken(token);
}
