// TimeRows.h - the token rows of CTimeString and its rows with a
// locale's am and pm (not installed; CTimeString.cpp's, and
// CZonedString.cpp's, whose time tokens are these rows over the time of
// day of a moment).
//
// Everything here has internal linkage, as it had in the one file that
// held it: each file that includes it compiles the rows it uses, and the
// compiler sees every call of a writer and a reader in that file.
#ifndef DORVANE_TIME_ROWS_H
#define DORVANE_TIME_ROWS_H

#include "CTime.h"
#include "CTimeString.h"

#include "LocaleNames.h"
#include "LocaleOrder.h"
#include "LocaleRows.h"
#include "TemplateParse.h"
#include "TokenTable.h"

namespace dorvane_time_rows {
namespace {

using dorvane_detail::kNextWayRead;
using dorvane_detail::kNoWayRead;
using dorvane_detail::ReadNumberField;
using dorvane_detail::WriteLong;
using dorvane_detail::WriteSmallField;
using dorvane_detail::WriteSmallFieldPadded;
using Fields = CTimeString::Fields;
using Row = dorvane_detail::TokenRow<CTime, Fields>;

// The hour on a 24-hour and on a 12-hour clock: 0..23 and 0..11. A CTime
// keeps its hour, minute and second in range, so they are written by
// WriteSmallField and WriteSmallFieldPadded without a way for longer
// numbers.
int32 Hour24(const CTime& t)
{
	return t.Hour();
}
int32 Hour12(const CTime& t)
{
	const int32 hour = t.Hour();
	return hour - 12 * (hour >= 12); // without a branch on the half of the day
}
// The hour as a 12-hour clock shows it: 12, 1, .., 11.
int32 Clock12(const CTime& t)
{
	const int32 hour = Hour12(t);
	return hour == 0 ? 12 : hour;
}

constexpr int32 kMaxHours = CTime::kMaxDay * 24 + 23;

// ---- the writers ----

template <int32 (*Field)(const CTime&)>
char* WriteField(char* out, const CTime& t)
{
	return WriteSmallField(out, Field(t));
}
template <int32 (*Field)(const CTime&)>
char* WritePadded(char* out, const CTime& t)
{
	return WriteSmallFieldPadded(out, Field(t));
}
int32 MinuteOf(const CTime& t)
{
	return t.Minute();
}
int32 SecondOf(const CTime& t)
{
	return t.Second();
}
char* WriteDays(char* out, const CTime& t)
{
	return WriteLong(out, t.Day());
}
// Day() * 24 + Hour(), in the two's complement of int32.
char* WriteHours(char* out, const CTime& t)
{
	return WriteLong(out, int32(uint32(t.Day()) * 24u + uint32(t.Hour())));
}
// Which of the two names of %ampm% a time has: 0 for am, 1 for pm.
int32 HalfOfDay(const CTime& t)
{
	return int32(Hour24(t) >= 12);
}
// "am" or "pm" without a branch on the half of the day (docs/PERFORMANCE.md, Goals, "Formatting
// through a template a user writes").
char* WriteAmPm(char* out, const CTime& t)
{
	out[0] = char('a' + ('p' - 'a') * (Hour24(t) >= 12));
	out[1] = 'm';
	return out + 2;
}
char* WriteIsoTime(char* out, const CTime& t)
{
	out = WriteSmallFieldPadded(out, Hour24(t));
	*out++ = ':';
	out = WriteSmallFieldPadded(out, t.Minute());
	*out++ = ':';
	return WriteSmallFieldPadded(out, t.Second());
}

// ---- the readers ----

template <CTimeString::Field F, int32 MinDigits, int32 MaxDigits, int32 Low, int32 High>
constexpr auto kNumber = &ReadNumberField<Fields, F, MinDigits, MaxDigits, Low, High>;

// A number of MinDigits..MaxDigits digits with a minus sign where Format
// prints one, before a value below 0 (never before 0 itself): the value.
template <int32 MaxDigits, int32 Low, int32 High>
DV_ALWAYS_INLINE inline int32 ReadSigned(const char* text, int32 choice, int32* value)
{
	const int32 sign = text[0] == '-' ? 1 : 0;
	const int32 read = dorvane_detail::ReadDigits(text + sign, 1, MaxDigits, choice, value);
	if (read < 0)
		return read;
	if (sign != 0) {
		if (*value == 0)
			return kNoWayRead; // Format never prints "-0"
		*value = -*value;
	}
	return *value < Low || *value > High ? kNextWayRead : sign + read;
}

DV_ALWAYS_INLINE inline int32 ReadDays(const char* text, int32 choice, Fields& fields,
                                       const char* const*)
{
	int32 value;
	const int32 read = ReadSigned<5, -CTime::kMaxDay, CTime::kMaxDay>(text, choice, &value);
	if (read < 0)
		return read;
	return fields.Set(CTimeString::kDays, value) ? read : kNextWayRead;
}

// The whole hours of a span: the day and the hour, by floor division (-1
// hours is 23:00 of day -1).
DV_ALWAYS_INLINE inline int32 ReadHours(const char* text, int32 choice, Fields& fields,
                                        const char* const*)
{
	int32 value;
	const int32 read = ReadSigned<6, -CTime::kMaxDay * 24, kMaxHours>(text, choice, &value);
	if (read < 0)
		return read;
	const int32 day = value >= 0 ? value / 24 : -((23 - value) / 24);
	return fields.Set(CTimeString::kDays, day) && fields.Set(CTimeString::kHour, value - 24 * day)
	           ? read
	           : kNextWayRead;
}

// 1..12, 12 standing for the hour 0 of the 12-hour clock.
DV_ALWAYS_INLINE inline int32 ReadClock12(const char* text, int32 choice, Fields& fields,
                                          const char* const*)
{
	int32 value;
	const int32 read = dorvane_detail::ReadDigits(text, 1, 2, choice, &value);
	if (read < 0)
		return read;
	if (uint32(value) - 1 > 11)
		return kNextWayRead;
	return fields.Set(CTimeString::kHour12, value - 12 * int32(value == 12)) ? read : kNextWayRead;
}

// "am" or "pm" in any case: the two names are as long as each other, so at
// most one matches, in one way.
DV_ALWAYS_INLINE inline int32 ReadAmPm(const char* text, int32 choice, Fields& fields,
                                       const char* const*)
{
	const auto fold = [](char c) { return char(c | 0x20); }; // ASCII letters only
	// Which of the two, told apart without a branch (either comes at
	// random; docs/PERFORMANCE.md, Parsing): the first letter's distance from 'a' is 0 or 15, a set
	// bit of 0x8001.
	const uint32 letter = uint32(uint8(fold(text[0]))) - 'a';
	if (choice != 0 || letter > 15 || ((0x8001u >> letter) & 1u) == 0 || fold(text[1]) != 'm')
		return kNoWayRead;
	return fields.Set(CTimeString::kPm, int32(letter != 0)) ? 2 : kNextWayRead;
}

// The eight bytes of an ISO time, HH:MM:SS with two digits each, every
// byte in its place; one way only.
DV_ALWAYS_INLINE inline int32 ReadIsoTime(const char* text, int32 choice, Fields& fields,
                                          const char* const*)
{
	// Each byte is read only after the one before it matched.
	const auto digit = [text](int32 i) { return uint32(uint8(text[i])) - '0' <= 9; };
	const auto two = [text](int32 i) { return (text[i] - '0') * 10 + (text[i + 1] - '0'); };
	if (choice != 0 || !digit(0) || !digit(1) || text[2] != ':' || !digit(3) || !digit(4) ||
	    text[5] != ':' || !digit(6) || !digit(7))
		return kNoWayRead;
	const int32 hour = two(0), minute = two(3), second = two(6);
	if (hour > 23 || minute > 59 || second > 59 || !fields.Set(CTimeString::kHour, hour) ||
	    !fields.Set(CTimeString::kMinute, minute) || !fields.Set(CTimeString::kSecond, second))
		return kNoWayRead;
	return 8;
}

// %localtime% and %localtime12%, the locale's own orders of a time
// (LocaleOrder.h); in English the C locale's, "%H:%M:%S" and
// "%I:%M:%S %p", eight and eleven bytes.
//
// The order is written out of line from the fields alone, and the part
// that reads them from the time is always inlined: a call that took the
// time itself would take the address of the copy a template's run keeps
// of it, which then lives on the stack, and every other token of the run
// would load its field from there instead of a register
// (docs/PERFORMANCE.md, "The time Format's template route").
template <int32 Form>
DV_NOINLINE char* WriteOrderValues(char* out, const dorvane_detail::OrderValues& values,
                                   const dorvane_detail::LocaleNames* names)
{
	const dorvane_detail::LocaleOrder& order =
	    names != nullptr ? names->Order(Form) : dorvane_detail::EnglishOrder(Form);
	return order.Write(out, values, names);
}
template <int32 Form>
DV_ALWAYS_INLINE inline char* WriteOrder(char* out, const CTime& time,
                                         const dorvane_detail::LocaleNames* names)
{
	dorvane_detail::OrderValues values;
	values.hour = Hour24(time);
	values.minute = MinuteOf(time);
	values.second = SecondOf(time);
	return WriteOrderValues<Form>(out, values, names);
}
template <int32 Form>
DV_ALWAYS_INLINE inline char* WriteLocalTime(char* out, const CTime& time)
{
	return WriteOrder<Form>(out, time, nullptr);
}
// The first reading of the order, in one way.
template <int32 Form>
int32 ReadOrder(const char* text, int32 choice, Fields& fields,
                const dorvane_detail::LocaleNames* names)
{
	if (choice > 0)
		return kNoWayRead;
	const dorvane_detail::LocaleOrder& order =
	    names != nullptr ? names->Order(Form) : dorvane_detail::EnglishOrder(Form);
	dorvane_detail::OrderReading reading;
	const int32 read = order.Read(text, names, &reading);
	if (read < 0)
		return kNoWayRead;
	const dorvane_detail::OrderValues& v = reading.values;
	// A 12-hour time in a locale whose words do not tell the half of the
	// day: the first reading, the morning's, prints the same text.
	if (reading.has_hour12 && reading.pm < 0)
		reading.pm = 0;
	const bool fits = (!reading.has_hour || fields.Set(CTimeString::kHour, v.hour)) &&
	                  (!reading.has_hour12 || fields.Set(CTimeString::kHour12, reading.hour12)) &&
	                  (reading.pm < 0 || fields.Set(CTimeString::kPm, reading.pm)) &&
	                  (!reading.has_minute || fields.Set(CTimeString::kMinute, v.minute)) &&
	                  (!reading.has_second || fields.Set(CTimeString::kSecond, v.second));
	return fits ? read : kNoWayRead;
}
template <int32 Form>
int32 ReadLocalTime(const char* text, int32 choice, Fields& fields, const char* const*)
{
	return ReadOrder<Form>(text, choice, fields, nullptr);
}

// The vocabulary, both ways: each name, the writer of its text for a time
// and the most bytes it writes, and the reader of that text. The hours
// print as "%ld" does, minute and second and the zero-padded hours as
// "%02ld".
constexpr Row kTokens[] = {
    {"days", WriteDays, dorvane_detail::kLongWidth, ReadDays},
    {"hour12", WriteField<Hour12>, 2, kNumber<CTimeString::kHour12, 1, 2, 0, 11>},
    {"hour24", WriteField<Hour24>, 2, kNumber<CTimeString::kHour, 1, 2, 0, 23>},
    {"hours", WriteHours, dorvane_detail::kLongWidth, ReadHours},
    {"minute", WritePadded<MinuteOf>, 2, kNumber<CTimeString::kMinute, 2, 2, 0, 59>},
    {"second", WritePadded<SecondOf>, 2, kNumber<CTimeString::kSecond, 2, 2, 0, 59>},
    {"ampm", WriteAmPm, 2, ReadAmPm, dorvane_detail::kAmPmForm, HalfOfDay},
    {"0hour24", WritePadded<Hour24>, 2, kNumber<CTimeString::kHour, 2, 2, 0, 23>},
    {"0hour12", WritePadded<Hour12>, 2, kNumber<CTimeString::kHour12, 2, 2, 0, 11>},
    {"clock12", WriteField<Clock12>, 2, ReadClock12},
    {"isotime", WriteIsoTime, 8, ReadIsoTime},
    {"localtime", WriteLocalTime<dorvane_detail::kTimeOrder>, 8,
     ReadLocalTime<dorvane_detail::kTimeOrder>, -1, nullptr, WriteOrder<dorvane_detail::kTimeOrder>,
     ReadOrder<dorvane_detail::kTimeOrder>, dorvane_detail::LocaleOrder::kMaxWrite},
    {"localtime12", WriteLocalTime<dorvane_detail::kTime12Order>, 11,
     ReadLocalTime<dorvane_detail::kTime12Order>, -1, nullptr,
     WriteOrder<dorvane_detail::kTime12Order>, ReadOrder<dorvane_detail::kTime12Order>,
     dorvane_detail::LocaleOrder::kMaxWrite},
};

static_assert(dorvane_detail::RowsAreNamed(kTokens, dorvane_tokens::kTimeTokens),
              "the rows are the names DorvaneFormat.h checks templates against");

// ---- the rows with a locale's am and pm ----

using dorvane_detail::LocaleNames;

// %ampm% read with a locale's words: where the locale has none, or the
// same for both halves, they read without telling the half.
int32 StoreHalf(const LocaleNames& names, int32, int32 pm, int32 choice, int32 read, Fields& fields)
{
	if (!names.AmPmTellsHalf())
		return choice == 0 ? read : kNoWayRead;
	return fields.Set(CTimeString::kPm, pm) ? read : kNextWayRead;
}

using Named = dorvane_detail::WithNames<CTime>;
using NamedTime = dorvane_detail::Localised<CTime>;
using LocaleRows = dorvane_detail::LocaleRows<kTokens, StoreHalf>;
constexpr const auto& kLocaleTokens = LocaleRows::rows;

} // namespace
} // namespace dorvane_time_rows

#endif // DORVANE_TIME_ROWS_H
