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

// True when text is the default template. A template that does not begin
// with "%hour24%" is told apart without a call to strcmp.
[[gnu::noinline]] bool IsDefaultText(const char* text)
{
	// Each test reads a byte only after the one before it matched, so
	// never beyond the text's NUL.
	for (int32 i = 0; i < 8; ++i)
		if (text[i] != kDefaultFormat[i])
			return false;
	return strcmp(text + 8, kDefaultFormat + 8) == 0;
}

enum class Field { kDays, kHour12, kHour24, kHours, kMinute, kSecond, kAmPm };

// The vocabulary: each name, the value it prints and how: as "%ld" prints
// it (width 0), as "%02ld" does (width 2), or as the am/pm marker (-1).
struct TimeToken {
	dorvane_detail::TokenKey key;
	Field field;
	int32 width;
};

constexpr int32 kAmPmMarker = -1;

constexpr TimeToken kTokens[] = {
    {"days", Field::kDays, 0},           {"hour12", Field::kHour12, 0},
    {"hour24", Field::kHour24, 0},       {"hours", Field::kHours, 0},
    {"minute", Field::kMinute, 2},       {"second", Field::kSecond, 2},
    {"ampm", Field::kAmPm, kAmPmMarker},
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
	// Every token through the engine.
	constexpr auto byTokens = [](CTimeString& self, const CTime& time,
	                             const char* text) -> CTimeString& {
		self.time_ref = &time;
		self.CString::Format(text != nullptr ? text : kDefaultFormat);
		self.time_ref = nullptr;
		return self;
	};

	// The default template with this class's own vocabulary is written out,
	// whether it comes as a null template or as its text (the clock control
	// passes the text). Only this exact class takes it: a derived class may
	// override AddToken and gets every token through CString::Format. The
	// type test compares the type_info objects themselves, one load and one
	// comparison; were two copies of CTimeString's ever told apart, that
	// class would merely take the token-by-token path, which prints the
	// same text.
	if (&typeid(*this) != &typeid(CTimeString) || (format != nullptr && !IsDefaultText(format)))
		return byTokens(*this, source, format);
	const uint32 hour = uint32(source.Hour()), minute = uint32(source.Minute()),
	             second = uint32(source.Second());
	if (hour >= 24 || minute >= 60 || second >= 60)
		return byTokens(*this, source, format);

	// The text, in place of the old one.
	char* out = _ShortBuffer();
	int32 length;
	if constexpr (std::endian::native == std::endian::little) {
		// "hh:mm:ss" as one word, first byte lowest, stored at once; a
		// one-digit hour drops its leading zero by a shift.
		uint64 word = kDigitPairs.Pair(hour) | uint64(':') << 16 | kDigitPairs.Pair(minute) << 24 |
		              uint64(':') << 40 | kDigitPairs.Pair(second) << 48;
		const int32 narrow = hour < 10;
		word >>= 8 * narrow;
		memcpy(out, &word, sizeof word);
		length = 8 - narrow;
	} else {
		length = WriteDecimal(out, int32(hour), 0);
		out[length++] = ':';
		length += WriteDecimal(out + length, int32(minute), 2);
		out[length++] = ':';
		length += WriteDecimal(out + length, int32(second), 2);
	}
	_SetShortLength(length);
	// The cursor and the template as the engine leaves them after
	// expanding the same template, so the scan steps find its end. (The
	// token buffer is read by nobody before GetToken refills it.)
	this->format = format != nullptr ? format : kDefaultFormat;
	pos = int32(sizeof kDefaultFormat - 1);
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
		if (entry.width == kAmPmMarker) {
			*this += value < 12 ? "am" : "pm";
		} else {
			// What AppendNumber does with "%ld" or "%02ld", without reading
			// the format.
			char digits[16];
			_DoAppend(digits, WriteDecimal(digits, value, entry.width));
		}
		return;
	}
	CString::AddToken(token);
}
