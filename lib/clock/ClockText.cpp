/*
 * Carries a time into a message and back. AddTimeFields stores it twice, as text and as a count of
 * seconds; TimeOf takes the count when there is one and only otherwise hands the text to
 * ParseTime. Both readers write the result only on success, so a caller's time survives a refusal.
 */
#include "ClockParts.h"

#include <Message.h>

#include <cstring>

#include "CTimeString.h"

namespace dvclock {

namespace {

constexpr ssize_t kMaxTimeText = 64;

} // namespace

int32 SecondOfDay(const CTime& t)
{
	// The day is cleared on a copy, so the caller's time keeps its own.
	CTime day0 = t;
	day0.Day(0);
	return day0.AsSeconds();
}

bool ParseTime(const char* text, ssize_t size, CTime* out)
{
	if (text == nullptr || size < 0 || size > kMaxTimeText)
		return false;
	size_t end = strnlen(text, size_t(size));
	size_t begin = 0;
	const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
	while (begin < end && blank(text[begin]))
		begin++;
	while (end > begin && blank(text[end - 1]))
		end--;
	const size_t length = end - begin;
	if (length != 7 && length != 8)
		return false;
	const char* t = text + begin;
	// The length test leaves 6 characters for ":MM:SS" and the rest for the hour: " 9:05:07" trims
	// to 7, so one hour digit. It also keeps every index below inside the text.
	const size_t hourDigits = length - 6; // 1 or 2
	const auto digit = [](char c) { return c >= '0' && c <= '9'; };
	int32 hour = 0;
	for (size_t i = 0; i < hourDigits; i++) {
		if (!digit(t[i]))
			return false;
		hour = hour * 10 + (t[i] - '0');
	}
	const char* rest = t + hourDigits; // ":MM:SS"
	if (rest[0] != ':' || rest[3] != ':' || !digit(rest[1]) || !digit(rest[2]) || !digit(rest[4]) ||
	    !digit(rest[5]))
		return false;
	const int32 minute = (rest[1] - '0') * 10 + (rest[2] - '0');
	const int32 second = (rest[4] - '0') * 10 + (rest[5] - '0');
	if (hour > 23 || minute > 59 || second > 59)
		return false;
	*out = CTime(0, hour, minute, second);
	return true;
}

// The time a message carries: its int32 "CTime::Seconds" (any value, as
// CTime normalises it), else a time text in its "text/plain".
bool TimeOf(const BMessage* message, CTime* out)
{
	if (message == nullptr)
		return false;
	int32 seconds = 0;
	if (message->FindInt32(kSecondsField, &seconds) == B_OK) {
		*out = CTime(seconds);
		return true;
	}
	const void* text = nullptr;
	ssize_t size = 0;
	return message->FindData(kTextField, B_MIME_TYPE, &text, &size) == B_OK &&
	       ParseTime(static_cast<const char*>(text), size, out);
}

void AddTimeFields(BMessage* message, const CTime& t)
{
	CTimeString text;
	text.Format(t, kTimeTemplate);
	// At most 8 characters are copied into 9 zeroed bytes, so the text sent ends in a zero byte,
	// where ParseTime stops.
	char buffer[kTextBytes] = {};
	const size_t length = static_cast<size_t>(text.Length());
	std::memcpy(buffer, text.String(), length < kTextBytes - 1 ? length : kTextBytes - 1);
	message->AddData(kTextField, B_MIME_TYPE, buffer, kTextBytes, true, 1);
	message->AddInt32(kSecondsField, SecondOfDay(t));
}

} // namespace dvclock
