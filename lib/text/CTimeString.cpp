#include "CTimeString.h"

#include "CTime.h"

#include "TemplateParse.h"
#include "TokenTable.h"

#include <cstring>
#include <typeinfo>

namespace {

using dorvane_detail::TokenRow;
using dorvane_detail::WriteLong;
using dorvane_detail::WriteSmall;
using dorvane_detail::WriteSmall2;

// The hour on a 24-hour and on a 12-hour clock: 0..23 and 0..11. A CTime
// keeps its hour, minute and second in range, so they are written by
// WriteSmall and WriteSmall2 without a way for longer numbers.
int32 Hour24(const CTime& t)
{
	return t.Hour();
}
int32 Hour12(const CTime& t)
{
	const int32 hour = t.Hour();
	return hour - 12 * (hour >= 12); // without a branch on the half of the day
}

using Field = CTimeString::Field;
using dorvane_detail::kReadName;
using dorvane_detail::kReadNumber;
using dorvane_detail::ReadRule;

constexpr int32 kReadHours = dorvane_detail::kOwnRead;   // sets the day and the hour
constexpr int32 kReadClock12 = kReadHours + 1;           // 1..12, 12 standing for 0
constexpr int32 kReadIsoTime = kReadHours + 2;           // HH:MM:SS

constexpr int32 kMaxHours = CTime::kMaxDay * 24 + 23;

constexpr ReadRule Number(Field field, int32 minDigits, int32 maxDigits, int32 low, int32 high)
{
	return {kReadNumber, field, minDigits, maxDigits, low, high, 0};
}

// The hour as a 12-hour clock shows it: 12, 1, .., 11.
int32 Clock12(const CTime& t)
{
	const int32 hour = Hour12(t);
	return hour == 0 ? 12 : hour;
}

// The vocabulary, both ways: each name, how it writes its text for a
// time, the most bytes it writes, and how Parse reads it back. The hours
// print as "%ld" does, minute and second and the zero-padded hours as
// "%02ld".
constexpr TokenRow<CTime> kTokens[] = {
    {"days", [](char* out, const CTime& t) { return WriteLong(out, t.Day()); }, 11,
     Number(CTimeString::kDays, 1, 5, -CTime::kMaxDay, CTime::kMaxDay)},
    {"hour12", [](char* out, const CTime& t) { return WriteSmall(out, Hour12(t)); }, 2,
     Number(CTimeString::kHour12, 1, 2, 0, 11)},
    {"hour24", [](char* out, const CTime& t) { return WriteSmall(out, Hour24(t)); }, 2,
     Number(CTimeString::kHour, 1, 2, 0, 23)},
    {"hours",
     [](char* out, const CTime& t) {
	     // Day() * 24 + Hour(), in the two's complement of int32.
	     return WriteLong(out, int32(uint32(t.Day()) * 24u + uint32(t.Hour())));
     },
     11, {kReadHours, CTimeString::kDays, 1, 6, -CTime::kMaxDay * 24, kMaxHours, 0}},
    {"minute", [](char* out, const CTime& t) { return WriteSmall2(out, t.Minute()); }, 2,
     Number(CTimeString::kMinute, 2, 2, 0, 59)},
    {"second", [](char* out, const CTime& t) { return WriteSmall2(out, t.Second()); }, 2,
     Number(CTimeString::kSecond, 2, 2, 0, 59)},
    {"ampm",
     [](char* out, const CTime& t) {
	     // "am" or "pm" without a branch on the half of the day.
	     out[0] = char('a' + ('p' - 'a') * (Hour24(t) >= 12));
	     out[1] = 'm';
	     return out + 2;
     },
     2, {kReadName, CTimeString::kPm, 0, 0, 0, 1, 0}},
    {"0hour24", [](char* out, const CTime& t) { return WriteSmall2(out, Hour24(t)); }, 2,
     Number(CTimeString::kHour, 2, 2, 0, 23)},
    {"0hour12", [](char* out, const CTime& t) { return WriteSmall2(out, Hour12(t)); }, 2,
     Number(CTimeString::kHour12, 2, 2, 0, 11)},
    {"clock12", [](char* out, const CTime& t) { return WriteSmall(out, Clock12(t)); }, 2,
     {kReadClock12, CTimeString::kHour12, 1, 2, 1, 12, 0}},
    {"isotime",
     [](char* out, const CTime& t) {
	     out = WriteSmall2(out, Hour24(t));
	     *out++ = ':';
	     out = WriteSmall2(out, t.Minute());
	     *out++ = ':';
	     return WriteSmall2(out, t.Second());
     },
     8, {kReadIsoTime}},
};

constexpr char kDefaultText[] = "%hour24%:%minute%:%second%";
constexpr dorvane_detail::FixedTemplate kDefault(kDefaultText, kTokens);

// Puts the time together: the hour from hour24 or hours, or from the
// 12-hour forms with am or pm; every field read must agree with it, and
// a field no token names is 0 (as Fields holds it: see Unread). A field
// outside its range (only a derived class's ParseToken can store one)
// names no time.
[[gnu::always_inline]] inline bool Resolve(const CTimeString::Fields& fields, CTime* out)
{
	const int32* v = fields.value;
	const int32 days = v[CTimeString::kDays];
	int32 hour = v[CTimeString::kHour];
	const int32 hour12 = v[CTimeString::kHour12];
	const int32 pm = v[CTimeString::kPm];
	const int32 minute = v[CTimeString::kMinute];
	const int32 second = v[CTimeString::kSecond];
	if (uint32(days) + uint32(CTime::kMaxDay) > uint32(2 * CTime::kMaxDay) || uint32(hour) > 23 ||
	    uint32(hour12) > 11 || uint32(pm) > 1 || uint32(minute) > 59 || uint32(second) > 59)
		return false;
	if (fields.Has(CTimeString::kHour12)) {
		if (!fields.Has(CTimeString::kPm))
			return false; // 1:45 names no hour without am or pm
		if (fields.Has(CTimeString::kHour) && hour12 + 12 * pm != hour)
			return false;
		hour = hour12 + 12 * pm;
	}
	if (fields.Has(CTimeString::kPm) && (hour >= 12) != (pm == 1))
		return false;
	// Every field in its range: the time is exactly these fields.
	*out = CTime(days, hour, minute, second);
	return true;
}

// Clears the fields no token named, which a derived class's ParseToken
// may have written without naming them; the library's own reading only
// writes the fields it names, so they are 0 already.
void Unread(CTimeString::Fields& fields)
{
	for (int32 f = 0; f < CTimeString::kFieldCount; ++f)
		if (!fields.Has(CTimeString::Field(f)))
			fields.value[f] = 0;
}

// The eight bytes of an ISO time at the start of text, HH:MM:SS with two
// digits each, every byte in its place; false for any other text.
[[gnu::always_inline]] inline bool ReadIsoTime(const char* text, int32* hour, int32* minute,
                                               int32* second)
{
	// Each byte is read only after the one before it matched.
	const auto digit = [text](int32 i) { return uint32(uint8(text[i])) - '0' <= 9; };
	const auto two = [text](int32 i) { return (text[i] - '0') * 10 + (text[i + 1] - '0'); };
	if (!digit(0) || !digit(1) || text[2] != ':' || !digit(3) || !digit(4) || text[5] != ':' ||
	    !digit(6) || !digit(7))
		return false;
	*hour = two(0);
	*minute = two(3);
	*second = two(6);
	return *hour <= 23 && *minute <= 59 && *second <= 59;
}

// Reads one token by its row's rule; returns what ParseToken returns.
[[gnu::always_inline]] inline int32 ReadRow(const ReadRule& rule, const char* text, int32 choice,
                                          CTimeString::Fields& fields)
{
	using dorvane_detail::ReadDigits;
	int32 value;
	if (rule.max_digits == 2) {
		// The fields of one or two digits, the commonest tokens: never a
		// sign, and clock12's 12 stands for 0.
		const int32 read = dorvane_detail::ReadTwoDigits(text, rule.min_digits, choice, &value);
		if (read < 0)
			return read;
		if (uint32(value - rule.low) > uint32(rule.high - rule.low))
			return dorvane_detail::kNextWayRead;
		value -= 12 * int32(rule.kind == kReadClock12 && value == 12);
		return fields.Set(Field(rule.field), value) ? read : dorvane_detail::kNextWayRead;
	}
	if (rule.kind == kReadName) {
		// "am" or "pm" in any case: the two names are as long as each other,
		// so at most one matches, in one way.
		const auto fold = [](char c) { return char(c | 0x20); }; // ASCII letters only
		// Which of the two, told apart without a branch (either comes at
		// random): the first letter's distance from 'a' is 0 or 15, a set
		// bit of 0x8001.
		const uint32 letter = uint32(uint8(fold(text[0]))) - 'a';
		if (choice != 0 || letter > 15 || ((0x8001u >> letter) & 1u) == 0 || fold(text[1]) != 'm')
			return dorvane_detail::kNoWayRead;
		return fields.Set(Field(rule.field), int32(letter != 0)) ? 2 : dorvane_detail::kNextWayRead;
	}
	if (rule.kind == kReadIsoTime) {
		// One way only.
		int32 hour, minute, second;
		if (choice != 0 || !ReadIsoTime(text, &hour, &minute, &second) ||
		    !fields.Set(CTimeString::kHour, hour) || !fields.Set(CTimeString::kMinute, minute) ||
		    !fields.Set(CTimeString::kSecond, second))
			return dorvane_detail::kNoWayRead;
		return 8;
	}
	// A number, with a minus sign where the token may be negative.
	const int32 sign = rule.low < 0 && text[0] == '-' ? 1 : 0;
	const int32 read = ReadDigits(text + sign, rule.min_digits, rule.max_digits, choice, &value);
	if (read < 0)
		return read;
	if (sign != 0) {
		if (value == 0)
			return dorvane_detail::kNoWayRead; // Format never prints "-0"
		value = -value;
	}
	if (value < rule.low || value > rule.high)
		return dorvane_detail::kNextWayRead;
	bool fits;
	if (rule.kind == kReadHours) {
		// Floor division: -1 hours is 23:00 of day -1.
		const int32 day = value >= 0 ? value / 24 : -((23 - value) / 24);
		fits = fields.Set(CTimeString::kDays, day) && fields.Set(CTimeString::kHour, value - 24 * day);
	} else {
		fits = fields.Set(Field(rule.field), value);
	}
	return fits ? sign + read : dorvane_detail::kNextWayRead;
}

} // namespace

CTimeString::CTimeString() noexcept : time_ref(nullptr) {}

CTimeString::~CTimeString() = default;

CTimeString& CTimeString::Format(const CTime& source, const char* format) noexcept
{
	return dorvane_detail::Engine::Format<kDefault, kTokens>(
	    *this, source, format, [](CTimeString& self, const CTime& value, const char* text) {
		    self.time_ref = &value;
		    self.CString::Format(text);
		    self.time_ref = nullptr;
	    });
}

void CTimeString::AddToken(const BString& token)
{
	const int32 row = dorvane_detail::FindRow(kTokens, token.String(), token.Length());
	if (row < 0) {
		CString::AddToken(token);
		return;
	}
	if (time_ref == nullptr)
		return;
	char text[dorvane_detail::kSlack + 48];
	_DoAppend(text, int32(kTokens[row].format(text, *time_ref) - text));
}

int32 CTimeString::ParseToken(const BString& token, const char* text, int32 choice, Fields& fields)
{
	const int32 row = dorvane_detail::FindRow(kTokens, token.String(), token.Length());
	return row < 0 ? kNoWay : ReadRow(kTokens[row].read, text, choice, fields);
}

namespace {

// The default template read directly, as its tokens read it: the hour of
// one or two digits, minute and second of two, with a colon between them.
bool ReadDefaultTime(const char* text, CTime* out)
{
	int32 field[3];
	const char* p = text;
	for (int32 i = 0; i < 3; ++i) {
		// Each byte is read only after the one before it proved no NUL.
		const uint32 first = uint32(uint8(p[0])) - '0';
		if (first > 9)
			return false;
		// One digit or two, told apart without a branch (the hour has
		// either at random).
		const uint32 second = uint32(uint8(p[1])) - '0';
		const uint32 two = second <= 9;
		if (i > 0 && two == 0)
			return false; // minute and second always have two digits
		field[i] = int32(first + two * (first * 9 + second));
		p += 1 + two;
		if (*p != (i < 2 ? ':' : '\0'))
			return false;
		++p;
	}
	if (uint32(field[0]) > 23 || uint32(field[1]) > 59 || uint32(field[2]) > 59)
		return false;
	*out = CTime(0, field[0], field[1], field[2]);
	return true;
}

constexpr char kIsoTimeText[] = "%isotime%";

// The ISO time template read directly, as its token reads it.
bool ReadIsoTimeText(const char* text, CTime* out)
{
	int32 hour, minute, second;
	if (!ReadIsoTime(text, &hour, &minute, &second) || text[8] != '\0')
		return false;
	*out = CTime(0, hour, minute, second);
	return true;
}

} // namespace

bool CTimeString::Parse(const char* text, const char* format, CTime* out) noexcept
{
	using dorvane_detail::Engine;
	// The search of every way, kept out of line so that the first way's
	// reading has the registers to itself: this class's own tokens from the
	// table, a derived class's through ParseToken, which it may extend.
	constexpr auto search = [](CTimeString& self, const char* text, const char* format,
	                           CTime* out) __attribute__((noinline)) {
		Fields fields;
		if (Engine::OwnTokens(self, typeid(CTimeString)))
			return dorvane_detail::MatchTemplate(
			    text, format, fields,
			    [](const char* name, int32 length, const char* at, int32 choice, Fields& read) {
				    const int32 row = dorvane_detail::FindRow(kTokens, name, length);
				    return row < 0 ? dorvane_detail::kNoWayRead
				                   : ReadRow(kTokens[row].read, at, choice, read);
			    },
			    [out](const Fields& read) { return Resolve(read, out); });
		return dorvane_detail::MatchTemplate(
		    text, format, fields,
		    [&self](const char* name, int32 length, const char* at, int32 choice, Fields& read) {
			    self.token.MakeEmpty();
			    self.token._DoAppend(name, length);
			    return self.ParseToken(self.token, at, choice, read);
		    },
		    [out](Fields read) {
			    Unread(read);
			    return Resolve(read, out);
		    });
	};
	if (text == nullptr || out == nullptr)
		return false;
	if (!Engine::OwnTokens(*this, typeid(CTimeString)))
		return search(*this, text, format != nullptr ? format : kDefault.text, out);
	// The default template and the ISO time are read directly.
	if (format == nullptr || dorvane_detail::IsTemplate(format, kDefaultText))
		return ReadDefaultTime(text, out);
	if (dorvane_detail::IsTemplate(format, kIsoTimeText))
		return ReadIsoTimeText(text, out);
	// Any other template: first each token's first way through the kept
	// scan, and only where that fails the search of the other ways.
	Fields fields;
	if (Engine::ReadFirstWays<kTokens>(*this, text, format, fields,
	                                   [](int32 row, const char* at, Fields& read) {
		                                   return dorvane_detail::ReadByRow<kTokens>(
		                                       row,
		                                       [at, &read](auto r) {
			                                       return ReadRow(kTokens[r].read, at, 0, read);
		                                       },
		                                       std::make_index_sequence<std::size(kTokens)>());
	                                   }) &&
	    Resolve(fields, out))
		return true;
	return search(*this, text, format, out);
}
