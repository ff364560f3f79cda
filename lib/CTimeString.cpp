#include "CTimeString.h"

#include "CTime.h"

#include <cstring>

namespace {

const char kDefaultFormat[] = "%hour24%:%minute%:%second%";

// One token of the vocabulary: a number printed through number_format, or,
// with a null number_format, the am/pm marker.
struct TimeToken {
	const char* name;
	int32 length;
	int32 (*value)(const CTime& time);
	const char* number_format;
};

const TimeToken kTokens[] = {
    {"days", 4, [](const CTime& t) { return t.Day(); }, "%ld"},
    {"hour12", 6, [](const CTime& t) { return t.Hour() % 12; }, "%ld"},
    {"hour24", 6, [](const CTime& t) { return t.Hour() % 24; }, "%ld"},
    {"hours", 5, [](const CTime& t) { return t.Day() * 24 + t.Hour(); }, "%ld"},
    {"minute", 6, [](const CTime& t) { return t.Minute(); }, "%02ld"},
    {"second", 6, [](const CTime& t) { return t.Second(); }, "%02ld"},
    {"ampm", 4, [](const CTime& t) { return t.Hour() % 24; }, nullptr},
};

} // namespace

CTimeString::CTimeString() : time_ref(nullptr) {}

CTimeString::~CTimeString() = default;

CTimeString& CTimeString::Format(const CTime& source, const char* format)
{
	time_ref = &source;
	CString::Format(format != nullptr ? format : kDefaultFormat);
	time_ref = nullptr;
	return *this;
}

void CTimeString::AddToken(const BString& token)
{
	for (const TimeToken& entry : kTokens) {
		if (token.Length() != entry.length ||
		    memcmp(token.String(), entry.name, size_t(entry.length)) != 0)
			continue;
		if (time_ref == nullptr)
			return;
		const int32 value = entry.value(*time_ref);
		if (entry.number_format == nullptr) {
			*this += value < 12 ? "am" : "pm";
		} else {
			CString number(value, entry.number_format);
			_DoAppend(number.String(), number.Length());
		}
		return;
	}
	CString::AddToken(token);
}
