// ZonedText.h - the writers and readers of the zone tokens, and the
// RFC 3339 date-time both ways (not installed; CZonedString.cpp's, and
// the tests').
//
// Every reader reads a byte only after the one before it matched, so it
// never reads past the NUL of its text.
#ifndef DORVANE_ZONED_TEXT_H
#define DORVANE_ZONED_TEXT_H

#include "CDate.h"
#include "CInstant.h"
#include "DateFields.h"
#include "DigitWriters.h"

namespace dorvane_zoned {

// The most bytes WriteOffset writes: "+hh:mm:ss".
constexpr int32 kMaxOffsetText = 9;
// The most bytes WriteIsoDateTime writes: a year of up to 11 characters,
// "-mm-ddThh:mm:ss" and an offset.
constexpr int32 kMaxIsoDateTime = 11 + 15 + kMaxOffsetText;

// An offset within a day either way, the range CTimeZone::Fixed takes.
constexpr int32 kMaxOffset = 24 * 3600;

inline bool IsDigit(char c)
{
	return uint32(uint8(c)) - '0' <= 9;
}
inline int32 TwoDigits(const char* at)
{
	return (at[0] - '0') * 10 + (at[1] - '0');
}

// The offset as +hh:mm, with :ss when it has seconds; "Z" for zero where
// zulu is set. The hours of an offset beyond 99 hours (none a zone has)
// print as "%ld" does.
inline char* WriteOffset(char* out, int32 offset, bool zulu)
{
	if (offset == 0 && zulu) {
		*out++ = 'Z';
		return out;
	}
	*out++ = offset < 0 ? '-' : '+';
	const uint32 magnitude = offset < 0 ? 0u - uint32(offset) : uint32(offset);
	out = dorvane_detail::WriteLong2(out, int32(magnitude / 3600));
	*out++ = ':';
	out = dorvane_detail::WriteTwoDigits(out, magnitude / 60 % 60);
	if (magnitude % 60 != 0) {
		*out++ = ':';
		out = dorvane_detail::WriteTwoDigits(out, magnitude % 60);
	}
	return out;
}

// The first digits of a fraction of nanoseconds (0..999999999).
inline char* WriteFraction(char* out, int32 nanoseconds, int32 digits)
{
	uint32 rest = uint32(nanoseconds);
	for (int32 i = 8; i >= 0; --i) {
		if (i < digits)
			out[i] = char('0' + rest % 10);
		rest /= 10;
	}
	return out + digits;
}

// YYYY-MM-DDThh:mm:ss and the offset, Z for zero: %isodatetime%.
inline char* WriteIsoDateTime(char* out, const CDate& date, int32 secondOfDay, int32 offset)
{
	out = dorvane_detail::WriteIsoDate(out, date);
	*out++ = 'T';
	out = dorvane_detail::WriteTwoDigits(out, uint32(secondOfDay / 3600));
	*out++ = ':';
	out = dorvane_detail::WriteTwoDigits(out, uint32(secondOfDay / 60 % 60));
	*out++ = ':';
	out = dorvane_detail::WriteTwoDigits(out, uint32(secondOfDay % 60));
	return WriteOffset(out, offset, true);
}

// ---- readers ----

// The ways an offset is read, longest first: the choice-th form that the
// text holds at its start. Returns the bytes read or -1.
//
//   way   text        forms
//   Z     Z z         zero
//   long  +hh:mm:ss   as Format prints a local mean time
//         +hh:mm      RFC 3339
//         +hhmm       ISO 8601 basic
//         +hh         ISO 8601, hours alone
//
// rfc3339 keeps only Z, +hh:mm:ss and +hh:mm, the forms of %isodatetime%.
inline int32 ReadOffset(const char* text, int32 choice, bool rfc3339, int32* offset)
{
	if (choice < 0)
		return -1;
	if (text[0] == 'Z' || text[0] == 'z') {
		if (choice != 0)
			return -1;
		*offset = 0;
		return 1;
	}
	if (text[0] != '+' && text[0] != '-')
		return -1;
	const int32 sign = text[0] == '-' ? -1 : 1;
	if (!IsDigit(text[1]) || !IsDigit(text[2]))
		return -1;
	const int32 hours = TwoDigits(text + 1);
	if (hours > 23)
		return -1;
	// The forms the text holds, longest first, each with its minutes and
	// seconds.
	struct Form {
		int32 length, minutes, seconds;
	} forms[4];
	int32 count = 0;
	if (text[3] == ':' && IsDigit(text[4]) && IsDigit(text[5])) {
		const int32 minutes = TwoDigits(text + 4);
		if (minutes <= 59) {
			if (text[6] == ':' && IsDigit(text[7]) && IsDigit(text[8]) && TwoDigits(text + 7) <= 59)
				forms[count++] = {9, minutes, TwoDigits(text + 7)};
			forms[count++] = {6, minutes, 0};
		}
	} else if (!rfc3339 && IsDigit(text[3]) && IsDigit(text[4])) {
		if (TwoDigits(text + 3) <= 59)
			forms[count++] = {5, TwoDigits(text + 3), 0};
	}
	if (!rfc3339)
		forms[count++] = {3, 0, 0};
	if (choice >= count)
		return -1;
	const Form& form = forms[choice];
	*offset = sign * (hours * 3600 + form.minutes * 60 + form.seconds);
	return form.length;
}

// A date-time as RFC 3339 writes it, read by ReadIsoDateTime.
struct DateTimeText {
	int32 year, month, day;
	int32 hour, minute, second;
	int32 nanoseconds;
	int32 offset;
};

// RFC 3339's date-time at the start of text: full-date, "T" or "t" or a
// space, partial-time with an optional fraction of 1..9 digits, and
// time-offset ("Z", "z", +hh:mm, or +hh:mm:ss as Format prints it). The
// year has four digits or more, as %isodate% reads it, from 1600 on;
// month, day, hour, minute and second are checked against their ranges
// (second 0..59: no leap second) but not the day against its month;
// the year runs to 32767, the last of CDate.
// Returns the bytes read or -1.
inline int32 ReadIsoDateTime(const char* text, DateTimeText* out)
{
	int32 year = 0, at = 0;
	while (IsDigit(text[at]) && at < 6) // more than 5 digits pass 32767
		year = year * 10 + (text[at++] - '0');
	if (at < 4 || year < 1600 || year > 32767 || text[at] != '-')
		return -1;
	const char* p = text + at;
	if (!IsDigit(p[1]) || !IsDigit(p[2]) || p[3] != '-' || !IsDigit(p[4]) || !IsDigit(p[5]))
		return -1;
	const int32 month = TwoDigits(p + 1), day = TwoDigits(p + 4);
	if (month < 1 || month > 12 || day < 1 || day > 31)
		return -1;
	p += 6;
	if (*p != 'T' && *p != 't' && *p != ' ')
		return -1;
	++p;
	if (!IsDigit(p[0]) || !IsDigit(p[1]) || p[2] != ':' || !IsDigit(p[3]) || !IsDigit(p[4]) ||
	    p[5] != ':' || !IsDigit(p[6]) || !IsDigit(p[7]))
		return -1;
	const int32 hour = TwoDigits(p), minute = TwoDigits(p + 3), second = TwoDigits(p + 6);
	if (hour > 23 || minute > 59 || second > 59)
		return -1;
	p += 8;
	int32 nanoseconds = 0;
	if (*p == '.') {
		int32 digits = 0;
		++p;
		while (IsDigit(*p) && digits < 9) {
			nanoseconds = nanoseconds * 10 + (*p++ - '0');
			++digits;
		}
		if (digits == 0 || IsDigit(*p))
			return -1;
		for (int32 i = digits; i < 9; ++i)
			nanoseconds *= 10;
	}
	int32 offset;
	const int32 read = ReadOffset(p, 0, true, &offset);
	if (read < 0)
		return -1;
	*out = DateTimeText{year, month, day, hour, minute, second, nanoseconds, offset};
	return int32(p - text) + read;
}

// The instant of a wall-clock date and time of day (in seconds) at an
// offset; false for a date that is not valid or a moment outside
// CInstant's range.
inline bool InstantAt(const CDate& date, int32 secondOfDay, int32 nanoseconds, int32 offset,
                      CInstant* out)
{
	if (!date.IsValid())
		return false;
	const int64 day = int64(date.Julian()) - 2440588; // 1970-01-01 is day 0
	const int64 seconds = day * 86400 + secondOfDay - offset;
	if (seconds < CInstant::kMinSeconds || seconds > CInstant::kMaxSeconds)
		return false;
	*out = CInstant::FromUnixNanoseconds(nanoseconds) + seconds;
	return true;
}

} // namespace dorvane_zoned

#endif // DORVANE_ZONED_TEXT_H
