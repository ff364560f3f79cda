#include "CTimeString.h"

#include "CTime.h"

#include "TokenWord.h"

#include <typeinfo>

namespace {

const char kDefaultFormat[] = "%hour24%:%minute%:%second%";

enum class Field { kDays, kHour12, kHour24, kHours, kMinute, kSecond, kAmPm };

// The vocabulary: each name, the value it prints and the format it prints
// the value with (none for the am/pm marker).
struct TimeToken {
	dorvane_detail::TokenKey key;
	Field field;
	const char* number_format;
};

constexpr TimeToken kTokens[] = {
    {"days", Field::kDays, "%ld"},       {"hour12", Field::kHour12, "%ld"},
    {"hour24", Field::kHour24, "%ld"},   {"hours", Field::kHours, "%ld"},
    {"minute", Field::kMinute, "%02ld"}, {"second", Field::kSecond, "%02ld"},
    {"ampm", Field::kAmPm, nullptr},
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
	const dorvane_detail::TokenKey key = dorvane_detail::TokenKey::Of(token);
	for (const TimeToken& entry : kTokens) {
		if (!(entry.key == key))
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
