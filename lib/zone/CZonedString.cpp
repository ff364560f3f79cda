#include "CZonedString.h"

#include "CDate.h"
#include "CDateString.h"
#include "CInstant.h"
#include "CTime.h"
#include "CTimeString.h"

#include "DateFields.h"
#include "DorvaneTokens.h"
#include "ZonedText.h"

#include <cstring>
#include <optional>
#include <vector>

namespace {

using namespace dorvane_zoned;

// What a step returns besides the bytes it read (CString::kNoWay and
// kNextWay): no way now or later, and not this way but maybe the next.
constexpr int32 kNoWayRead = -1;
constexpr int32 kNextWayRead = -2;

// ---- the tokens ----

// The names of the two vocabularies underneath (DorvaneTokens.h), whose
// tokens this one prints and reads through them.
using dorvane_tokens::kDateTokens;
using dorvane_tokens::kTimeTokens;

// The tokens of this vocabulary itself.
enum class Zoned { kOffset, kOffsetZ, kZone, kZoneName, kFrac3, kFrac6, kFrac9, kIsoDateTime };
constexpr struct {
	const char* name;
	Zoned token;
} kZonedNames[] = {
    {"offset", Zoned::kOffset}, {"offsetz", Zoned::kOffsetZ},
    {"zone", Zoned::kZone},     {"zonename", Zoned::kZoneName},
    {"frac3", Zoned::kFrac3},   {"frac6", Zoned::kFrac6},
    {"frac9", Zoned::kFrac9},   {"isodatetime", Zoned::kIsoDateTime},
};

bool Is(const char* name, int32 length, const char* known)
{
	return int32(strlen(known)) == length && memcmp(name, known, size_t(length)) == 0;
}

template <size_t N>
bool IsOneOf(const char* name, int32 length, const char* const (&names)[N])
{
	for (const char* known : names)
		if (Is(name, length, known))
			return true;
	return false;
}

// The zone token of a name, or false.
bool ZonedOf(const char* name, int32 length, Zoned* token)
{
	for (const auto& row : kZonedNames)
		if (Is(name, length, row.name)) {
			*token = row.token;
			return true;
		}
	return false;
}

constexpr char kDefaultText[] = "%isodatetime%";

// The fields a text names: the date's and the time's as their
// vocabularies read them, and the zone tokens'.
struct Fields {
	CDateString::Fields date;
	CTimeString::Fields time;
	int32 offset = 0;
	int32 nanoseconds = 0;
	bool hasOffset = false;
	bool hasNanoseconds = false;

	bool SetOffset(int32 value)
	{
		if (hasOffset)
			return offset == value;
		offset = value;
		hasOffset = true;
		return true;
	}
	bool SetNanoseconds(int32 value)
	{
		if (hasNanoseconds)
			return nanoseconds == value;
		nanoseconds = value;
		hasNanoseconds = true;
		return true;
	}
};

// The time of day, as CTimeString puts it together, from the hour (or the
// 12-hour forms with am or pm), minute and second; a moment's time has no
// day but 0. A field no token names is 0.
bool ResolveTime(const CTimeString::Fields& fields, int32* secondOfDay)
{
	const auto value = [&](CTimeString::Field f) { return fields.Has(f) ? fields.value[f] : 0; };
	int32 hour = value(CTimeString::kHour);
	const int32 hour12 = value(CTimeString::kHour12), pm = value(CTimeString::kPm);
	const int32 minute = value(CTimeString::kMinute), second = value(CTimeString::kSecond);
	if (value(CTimeString::kDays) != 0 || uint32(hour) > 23 || uint32(hour12) > 11 ||
	    uint32(pm) > 1 || uint32(minute) > 59 || uint32(second) > 59)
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
	*secondOfDay = hour * 3600 + minute * 60 + second;
	return true;
}

// The moment of the fields: at the text's offset, else in zone by choice;
// null zone: a text without an offset names none.
bool Resolve(const Fields& fields, const CTimeZone* zone, CTimeZone::Choice choice,
             std::optional<CZonedTime>* out)
{
	CDate date(0, 0, 0);
	int32 secondOfDay;
	if (!dorvane_detail::ResolveInline(fields.date, &date) ||
	    !ResolveTime(fields.time, &secondOfDay))
		return false;
	CInstant instant;
	if (fields.hasOffset) {
		if (!InstantAt(date, secondOfDay, fields.nanoseconds, fields.offset, &instant))
			return false;
		bool ok = false;
		const CTimeZone fixed = CTimeZone::Fixed(fields.offset, &ok);
		if (!ok)
			return false;
		*out = fixed.At(instant);
		return true;
	}
	if (zone == nullptr || !zone->ToInstant(date, CTime(0, 0, 0, secondOfDay), choice, &instant))
		return false;
	*out = zone->At(CInstant::FromUnixNanoseconds(fields.nanoseconds) + instant.UnixSeconds());
	return true;
}

// Matches all of text against format, as the core's vocabularies read
// their templates (literal bytes exactly, %% a percent sign, a token
// without its closing percent sign ends the template), handing each token
// to step(name, length, at, choice, fields), which reads its choice-th
// way. When a later part fails the search goes back to the latest token
// and tries its next way; accept(fields) may refuse a whole reading, and
// the search goes on. It reads at most 65536 tokens plus four per byte of
// the template, so no text makes it run long.
template <typename Step, typename Accept>
bool MatchTemplate(const char* text, const char* format, Step&& step, Accept&& accept)
{
	struct Choice {
		size_t formatPos; // the token's opening percent sign
		size_t textPos;   // where the token was read
		int32 next;       // the way to try when the search comes back here
		Fields fields;    // the fields before the token was read
	};
	std::vector<Choice> choices;
	const size_t maxSteps = (size_t(1) << 16) + 4 * strlen(format);
	size_t steps = 0, f = 0, t = 0;
	Fields current;
	int32 retry = -1; // >= 0: the token at f is read again with this way
	for (;;) {
		if (retry < 0 && format[f] != '%') {
			if (format[f] == '\0') {
				if (text[t] == '\0' && accept(current))
					return true;
			} else if (text[t] == format[f]) {
				++f;
				++t;
				continue;
			}
		} else {
			size_t end = f + 1;
			while (format[end] != '%' && format[end] != '\0')
				++end;
			if (format[end] == '\0') { // unterminated: the template ends here
				if (text[t] == '\0' && accept(current))
					return true;
			} else if (end == f + 1) { // %%
				if (text[t] == '%') {
					f = end + 1;
					++t;
					continue;
				}
			} else {
				if (++steps > maxSteps || end - f - 1 > size_t(BString::kMaxLength))
					return false;
				const int32 choice = retry < 0 ? 0 : retry;
				retry = -1;
				const Fields before = current;
				const int32 read =
				    step(format + f + 1, int32(end - f - 1), text + t, choice, current);
				if (read >= 0) {
					choices.push_back(Choice{f, t, choice + 1, before});
					f = end + 1;
					t += size_t(read);
					continue;
				}
				current = before;
				if (read == kNextWayRead) {
					retry = choice + 1;
					continue;
				}
			}
		}
		// This way failed: back to the latest token, its next way.
		if (choices.empty())
			return false;
		const Choice back = choices.back();
		choices.pop_back();
		f = back.formatPos;
		t = back.textPos;
		retry = back.next;
		current = back.fields;
	}
}

// The vocabularies underneath, with their readers open to this one.
class DateText : public CDateString {
public:
	using CDateString::ParseToken;
};
class TimeText : public CTimeString {
public:
	using CTimeString::ParseToken;
};

// "%name%" for the one-token template of a name of the vocabularies
// underneath, whose names are all short.
struct OneToken {
	char text[24];

	OneToken(const char* name, int32 length)
	{
		text[0] = '%';
		memcpy(text + 1, name, size_t(length));
		text[length + 1] = '%';
		text[length + 2] = '\0';
	}
};

} // namespace

struct CZonedString::Vocabularies {
	DateText date;
	TimeText time;
	BString locale; // the name SetLocale took last; empty for the built-in names
};

CZonedString::CZonedString() noexcept : vocabularies(new Vocabularies), zoned_ref(nullptr) {}

CZonedString::CZonedString(const CZonedString& other) noexcept
    : CString(other), vocabularies(new Vocabularies), zoned_ref(nullptr)
{
	if (other.vocabularies->locale.Length() > 0)
		SetLocale(other.vocabularies->locale.String());
}

CZonedString& CZonedString::operator=(const CZonedString& other) noexcept
{
	if (this != &other) {
		CString::operator=(other);
		SetLocale(other.vocabularies->locale.Length() > 0 ? other.vocabularies->locale.String()
		                                                  : nullptr);
	}
	return *this;
}

CZonedString::~CZonedString()
{
	delete vocabularies;
}

CZonedString& CZonedString::Format(const CZonedTime& source, const char* format) noexcept
{
	// The default template is written at once, without a scan.
	if (format == nullptr || strcmp(format, kDefaultText) == 0) {
		char text[kMaxIsoDateTime + 2];
		const CTime& time = source.Time();
		const char* end = WriteIsoDateTime(text, source.Date(),
		                                   time.Hour() * 3600 + time.Minute() * 60 + time.Second(),
		                                   source.Offset());
		MakeEmpty();
		_DoAppend(text, int32(end - text));
		return *this;
	}
	zoned_ref = &source;
	CString::Format(format);
	zoned_ref = nullptr;
	return *this;
}

size_t CZonedString::FormatTo(char* out, size_t size, const CZonedTime& source,
                              const char* format) noexcept
{
	char text[kMaxIsoDateTime + 2];
	const char* begin = text;
	size_t length;
	if (format == nullptr || strcmp(format, kDefaultText) == 0) {
		const CTime& time = source.Time();
		length = size_t(WriteIsoDateTime(text, source.Date(),
		                                 time.Hour() * 3600 + time.Minute() * 60 + time.Second(),
		                                 source.Offset()) -
		                text);
	} else {
		Format(source, format);
		begin = String();
		length = size_t(Length());
	}
	if (size > 0) {
		const size_t copied = length < size ? length : size - 1;
		memcpy(out, begin, copied);
		out[copied] = '\0';
	}
	return length;
}

void CZonedString::AddToken(const BString& token)
{
	const char* name = token.String();
	const int32 length = token.Length();
	Zoned zoned;
	if (ZonedOf(name, length, &zoned)) {
		if (zoned_ref == nullptr)
			return;
		const CZonedTime& t = *zoned_ref;
		char text[kMaxIsoDateTime + 2];
		const char* end = text;
		switch (zoned) {
		case Zoned::kOffset:
		case Zoned::kOffsetZ:
			end = WriteOffset(text, t.Offset(), zoned == Zoned::kOffsetZ);
			break;
		case Zoned::kZone:
			*this += t.Abbreviation();
			return;
		case Zoned::kZoneName:
			*this += t.Zone().Name();
			return;
		case Zoned::kFrac3:
			end = WriteFraction(text, t.Nanoseconds(), 3);
			break;
		case Zoned::kFrac6:
			end = WriteFraction(text, t.Nanoseconds(), 6);
			break;
		case Zoned::kFrac9:
			end = WriteFraction(text, t.Nanoseconds(), 9);
			break;
		case Zoned::kIsoDateTime: {
			const CTime& time = t.Time();
			end = WriteIsoDateTime(text, t.Date(),
			                       time.Hour() * 3600 + time.Minute() * 60 + time.Second(),
			                       t.Offset());
			break;
		}
		}
		_DoAppend(text, int32(end - text));
		return;
	}
	const bool date = IsOneOf(name, length, kDateTokens);
	if (!date && !IsOneOf(name, length, kTimeTokens)) {
		CString::AddToken(token);
		return;
	}
	if (zoned_ref == nullptr)
		return;
	const OneToken one(name, length);
	const BString& text =
	    date ? static_cast<const BString&>(vocabularies->date.Format(zoned_ref->Date(), one.text))
	         : vocabularies->time.Format(zoned_ref->Time(), one.text);
	*this += text;
}

bool CZonedString::Parse(const char* text, const char* format, CZonedTime* out) noexcept
{
	return _Parse(text, format, nullptr, CTimeZone::Choice::Reject, out);
}

bool CZonedString::Parse(const char* text, const char* format, const CTimeZone& zone,
                         CTimeZone::Choice choice, CZonedTime* out) noexcept
{
	return _Parse(text, format, &zone, choice, out);
}

bool CZonedString::_Parse(const char* text, const char* format, const CTimeZone* zone,
                          CTimeZone::Choice choice, CZonedTime* out) noexcept
{
	if (text == nullptr || out == nullptr)
		return false;
	// The default template is read at once, without the search.
	if (format == nullptr || strcmp(format, kDefaultText) == 0) {
		DateTimeText read;
		const int32 length = ReadIsoDateTime(text, &read);
		if (length < 0 || text[length] != '\0')
			return false;
		const CDate date(read.day, read.month, read.year);
		CInstant instant;
		if (!InstantAt(date, read.hour * 3600 + read.minute * 60 + read.second, read.nanoseconds,
		               read.offset, &instant))
			return false;
		bool ok = false;
		const CTimeZone fixed = CTimeZone::Fixed(read.offset, &ok);
		if (!ok)
			return false;
		*out = fixed.At(instant);
		return true;
	}

	Vocabularies& v = *vocabularies;
	const auto step = [this, &v](const char* name, int32 length, const char* at, int32 choice,
	                             Fields& fields) -> int32 {
		Zoned zoned;
		if (ZonedOf(name, length, &zoned)) {
			switch (zoned) {
			case Zoned::kOffset:
			case Zoned::kOffsetZ: {
				int32 offset;
				const int32 read = ReadOffset(at, choice, false, &offset);
				if (read < 0)
					return kNoWayRead;
				return fields.SetOffset(offset) ? read : kNextWayRead;
			}
			case Zoned::kZone:
			case Zoned::kZoneName:
				return kNoWayRead; // see the header: zones are not read from texts
			case Zoned::kFrac3:
			case Zoned::kFrac6:
			case Zoned::kFrac9: {
				const int32 digits = zoned == Zoned::kFrac3 ? 3 : zoned == Zoned::kFrac6 ? 6 : 9;
				if (choice != 0)
					return kNoWayRead;
				int32 value = 0;
				for (int32 i = 0; i < digits; ++i) {
					if (!IsDigit(at[i]))
						return kNoWayRead;
					value = value * 10 + (at[i] - '0');
				}
				for (int32 i = digits; i < 9; ++i)
					value *= 10;
				return fields.SetNanoseconds(value) ? digits : kNoWayRead;
			}
			case Zoned::kIsoDateTime: {
				DateTimeText read;
				const int32 length = choice == 0 ? ReadIsoDateTime(at, &read) : -1;
				if (length < 0)
					return kNoWayRead;
				const bool agree = fields.date.Set(CDateString::kYear, read.year) &&
				                   fields.date.Set(CDateString::kMonth, read.month) &&
				                   fields.date.Set(CDateString::kDay, read.day) &&
				                   fields.time.Set(CTimeString::kHour, read.hour) &&
				                   fields.time.Set(CTimeString::kMinute, read.minute) &&
				                   fields.time.Set(CTimeString::kSecond, read.second) &&
				                   fields.SetNanoseconds(read.nanoseconds) &&
				                   fields.SetOffset(read.offset);
				return agree ? length : kNoWayRead;
			}
			}
			return kNoWayRead;
		}
		token.MakeEmpty();
		token._DoAppend(name, length);
		if (IsOneOf(name, length, kDateTokens))
			return v.date.ParseToken(token, at, choice, fields.date);
		if (IsOneOf(name, length, kTimeTokens))
			return v.time.ParseToken(token, at, choice, fields.time);
		return kNoWayRead;
	};
	std::optional<CZonedTime> result;
	const auto accept = [zone, choice, &result](const Fields& fields) {
		return Resolve(fields, zone, choice, &result);
	};
	if (!MatchTemplate(text, format, step, accept) || !result)
		return false;
	*out = *result;
	return true;
}

bool CZonedString::SetLocale(const char* name) noexcept
{
	if (!vocabularies->date.SetLocale(name))
		return false;
	// The same locale data, so the time vocabulary finds it as well.
	vocabularies->time.SetLocale(name);
	vocabularies->locale = name != nullptr ? name : "";
	return true;
}
