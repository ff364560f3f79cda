#include "CTimeString.h"

#include "CTime.h"

#include "TokenWord.h"

#include <bit>
#include <cstring>
#include <typeinfo>

namespace {

const char kDefaultFormat[] = "%hour24%:%minute%:%second%";

// The two digits of 0..99 as 16-bit words, first digit lowest: the text
// of n, stored in memory on a little-endian host.
constexpr struct DigitPairs {
	uint16 pair[100];
	constexpr DigitPairs() : pair()
	{
		for (int n = 0; n < 100; ++n)
			pair[n] = uint16(('0' + n / 10) | ('0' + n % 10) << 8);
	}
	constexpr uint64 Pair(uint32 n) const { return pair[n]; }
} kDigitPairs;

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
	const uint32 hour = uint32(source.Hour()), minute = uint32(source.Minute()),
	             second = uint32(source.Second());
	// The written-out default below is taken only for this exact class,
	// whose AddToken is known; a derived class may override AddToken and
	// gets every token through CString::Format. The type test compares the
	// type_info objects themselves, one load and one comparison; were two
	// copies of CTimeString's ever told apart, that class would merely take
	// the token-by-token path, which prints the same text.
	if (format == nullptr && hour < 24 && minute < 60 && second < 60 &&
	    &typeid(*this) == &typeid(CTimeString)) {
		// The default template with this class's own vocabulary, written
		// out: the same text as expanding kDefaultFormat token by token.
		char* out = _ShortBuffer();
		int32 length;
		if constexpr (std::endian::native == std::endian::little) {
			// "hh:mm:ss" as one word, first byte lowest; a one-digit hour
			// drops its leading zero by a shift.
			uint64 word = kDigitPairs.Pair(hour) | uint64(':') << 16 |
			              kDigitPairs.Pair(minute) << 24 | uint64(':') << 40 |
			              kDigitPairs.Pair(second) << 48;
			const int32 narrow = hour < 10;
			word >>= 8 * narrow;
			memcpy(out, &word, sizeof word);
			length = 8 - narrow;
			out[length] = '\0';
		} else {
			length = WriteDecimal(out, int32(hour), 0);
			out[length++] = ':';
			length += WriteDecimal(out + length, int32(minute), 2);
			out[length++] = ':';
			length += WriteDecimal(out + length, int32(second), 2);
		}
		_SetShortLength(length);
		token.MakeEmpty();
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
