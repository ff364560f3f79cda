#include "CZonedString.h"

#include "CDate.h"
#include "CDateString.h"
#include "CInstant.h"
#include "CTime.h"
#include "CTimeString.h"

#include "DateFields.h"
#include "DateRows.h"
#include "DorvaneTokens.h"
#include "LocaleNames.h"
#include "LocaleRows.h"
#include "TemplateEngine.h"
#include "TemplateParse.h"
#include "TimeFields.h"
#include "TimeRows.h"
#include "TokenTable.h"
#include "ZonedText.h"

#include <cstring>
#include <iterator>
#include <typeinfo>
#include <utility>

namespace {

using namespace dorvane_zoned;
using dorvane_detail::Engine;
using dorvane_detail::kNextWayRead;
using dorvane_detail::kNoWayRead;
using dorvane_detail::LocaleNames;
using dorvane_detail::NameList;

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

using Row = dorvane_detail::TokenRow<CZonedTime, Fields>;

// ---- the date and the time rows, over a moment ----

const CDate& DateOf(const CZonedTime& t)
{
	return t.Date();
}
const CTime& TimeOf(const CZonedTime& t)
{
	return t.Time();
}
CDateString::Fields& DateFieldsOf(Fields& fields)
{
	return fields.date;
}
CTimeString::Fields& TimeFieldsOf(Fields& fields)
{
	return fields.time;
}

// The rows of another vocabulary (Rows) as rows of this one: row R prints
// Rows[R] of Part(moment) and reads into FieldsOf(fields), with the same
// name, room, names and locale's writer and reader. So the date tokens
// are CDateString's rows over the moment's date, the time tokens
// CTimeString's over its time of day, each writer and reader written once.
template <const auto& Rows, auto Part, auto FieldsOf,
          typename = std::make_index_sequence<std::size(Rows)>>
struct PartRows;

template <const auto& Rows, auto Part, auto FieldsOf, size_t... R>
struct PartRows<Rows, Part, FieldsOf, std::index_sequence<R...>> {
	template <size_t I>
	static char* Write(char* out, const CZonedTime& t)
	{
		return Rows[I].write(out, Part(t));
	}
	template <size_t I>
	static int32 Read(const char* text, int32 choice, Fields& fields, NameList names)
	{
		return Rows[I].read(text, choice, FieldsOf(fields), names);
	}
	template <size_t I>
	static int32 NameOf(const CZonedTime& t)
	{
		return Rows[I].name_of(Part(t));
	}
	template <size_t I>
	static char* WriteIn(char* out, const CZonedTime& t, const LocaleNames* locale)
	{
		return Rows[I].write_in(out, Part(t), locale);
	}
	template <size_t I>
	static int32 ReadIn(const char* text, int32 choice, Fields& fields, const LocaleNames* locale)
	{
		return Rows[I].read_in(text, choice, FieldsOf(fields), locale);
	}
	template <size_t I>
	static constexpr Row RowOf()
	{
		constexpr auto row = Rows[I];
		Row made{row.key, Write<I>, row.max_write, Read<I>, row.names};
		if constexpr (row.name_of != nullptr)
			made.name_of = NameOf<I>;
		if constexpr (row.max_write_in > 0) {
			made.write_in = WriteIn<I>;
			made.read_in = ReadIn<I>;
			made.max_write_in = row.max_write_in;
		}
		return made;
	}

	static constexpr Row rows[] = {RowOf<R>()...};
};

using DateRows = PartRows<dorvane_date_rows::kTokens, DateOf, DateFieldsOf>;
using TimeRows = PartRows<dorvane_time_rows::kTokens, TimeOf, TimeFieldsOf>;

// ---- the zone's own rows ----

// %zone% and %zonename% print texts of any length (a zone's name may be a
// TZ rule, an abbreviation what the zone file holds). A row that may write
// more than a text holds makes the engine hand the template to AddToken,
// which appends them (Engine::ExpandScanned, FormatTo); every other
// template is written through the rows.
constexpr int32 kAnyLength = INT32_MAX;
static_assert(kAnyLength > BString::kMaxLength);

template <bool Zulu>
char* WriteOffsetOf(char* out, const CZonedTime& t)
{
	return WriteOffset(out, t.Offset(), Zulu);
}
char* WriteText(char* out, const char* text)
{
	const size_t length = strlen(text);
	memcpy(out, text, length);
	return out + length;
}
char* WriteAbbreviation(char* out, const CZonedTime& t)
{
	return WriteText(out, t.Abbreviation());
}
char* WriteZoneName(char* out, const CZonedTime& t)
{
	return WriteText(out, t.Zone().Name());
}
template <int32 Digits>
char* WriteFractionOf(char* out, const CZonedTime& t)
{
	return WriteFraction(out, t.Nanoseconds(), Digits);
}
char* WriteIsoDateTimeOf(char* out, const CZonedTime& t)
{
	return WriteIsoDateTime(out, t.Date(), t.Time().AsSeconds(), t.Offset());
}

// Each of the offset's forms is a way (ZonedText.h, ReadOffset).
int32 ReadOffsetOf(const char* text, int32 choice, Fields& fields, NameList)
{
	int32 offset;
	const int32 read = ReadOffset(text, choice, false, &offset);
	if (read < 0)
		return kNoWayRead;
	return fields.SetOffset(offset) ? read : kNextWayRead;
}
// Zones are not read from texts (CZonedString.h).
int32 ReadNothing(const char*, int32, Fields&, NameList)
{
	return kNoWayRead;
}
// Exactly Digits digits, in one way.
template <int32 Digits>
int32 ReadFractionOf(const char* text, int32 choice, Fields& fields, NameList)
{
	if (choice != 0)
		return kNoWayRead;
	int32 value = 0;
	for (int32 i = 0; i < Digits; ++i) {
		if (!IsDigit(text[i]))
			return kNoWayRead;
		value = value * 10 + (text[i] - '0');
	}
	for (int32 i = Digits; i < 9; ++i)
		value *= 10;
	return fields.SetNanoseconds(value) ? Digits : kNoWayRead;
}
// RFC 3339's date-time, in one way; inlined into the default's fixed
// reader, where the fields are known to be empty.
DV_ALWAYS_INLINE inline int32 ReadIsoDateTimeOf(const char* text, int32 choice, Fields& fields,
                                                NameList)
{
	DateTimeText read;
	const int32 length = choice == 0 ? ReadIsoDateTime(text, &read) : -1;
	if (length < 0)
		return kNoWayRead;
	const bool agree = fields.date.Set(CDateString::kYear, read.year) &&
	                   fields.date.Set(CDateString::kMonth, read.month) &&
	                   fields.date.Set(CDateString::kDay, read.day) &&
	                   fields.time.Set(CTimeString::kHour, read.hour) &&
	                   fields.time.Set(CTimeString::kMinute, read.minute) &&
	                   fields.time.Set(CTimeString::kSecond, read.second) &&
	                   fields.SetNanoseconds(read.nanoseconds) && fields.SetOffset(read.offset);
	return agree ? length : kNoWayRead;
}

constexpr Row kZoneRows[] = {
    {"offset", WriteOffsetOf<false>, kMaxOffsetText, ReadOffsetOf},
    {"offsetz", WriteOffsetOf<true>, kMaxOffsetText, ReadOffsetOf},
    {"zone", WriteAbbreviation, kAnyLength, ReadNothing},
    {"zonename", WriteZoneName, kAnyLength, ReadNothing},
    {"frac3", WriteFractionOf<3>, 3, ReadFractionOf<3>},
    {"frac6", WriteFractionOf<6>, 6, ReadFractionOf<6>},
    {"frac9", WriteFractionOf<9>, 9, ReadFractionOf<9>},
    {"isodatetime", WriteIsoDateTimeOf, kMaxIsoDateTime, ReadIsoDateTimeOf},
};

static_assert(dorvane_detail::RowsAreNamed(kZoneRows, dorvane_tokens::kZonedTokens),
              "the rows are the names DorvaneZoneFormat.h checks templates against");

// ---- the vocabulary ----

// The rows of A, then of B, then of C.
template <const auto& A, const auto& B, const auto& C,
          typename = std::make_index_sequence<std::size(A)>,
          typename = std::make_index_sequence<std::size(B)>,
          typename = std::make_index_sequence<std::size(C)>>
struct Joined;

template <const auto& A, const auto& B, const auto& C, size_t... I, size_t... J, size_t... K>
struct Joined<A, B, C, std::index_sequence<I...>, std::index_sequence<J...>,
              std::index_sequence<K...>> {
	static constexpr Row rows[] = {A[I]..., B[J]..., C[K]...};
};

// Every date token, every time token, then the zone's own.
constexpr const auto& kTokens = Joined<DateRows::rows, TimeRows::rows, kZoneRows>::rows;

constexpr int32 kZoneRow = dorvane_detail::FindRow(kTokens, "zone", 4);
constexpr int32 kZoneNameRow = dorvane_detail::FindRow(kTokens, "zonename", 8);
static_assert(kZoneRow >= 0 && kZoneNameRow >= 0);

constexpr char kDefaultText[] = "%isodatetime%";
constexpr dorvane_detail::FixedTemplate kDefault(kDefaultText, kTokens);

// Whether format is the default template: null, or its text.
bool IsDefault(const char* format)
{
	return format == nullptr || dorvane_detail::IsTemplate(format, kDefaultText);
}

// The English names of a table: the date's; %ampm% reads its two words
// without a table.
NameList EnglishNames(int32 table)
{
	return table == dorvane_detail::kAmPmForm ? nullptr : dorvane_date_rows::EnglishNames(table);
}

// ---- the rows with a locale's names ----

// A name read with a locale's names, stored as the date or the time
// vocabulary stores it.
int32 StoreName(const LocaleNames& names, int32 table, int32 index, int32 choice, int32 read,
                Fields& fields)
{
	if (table == dorvane_detail::kAmPmForm)
		return dorvane_time_rows::StoreHalf(names, table, index, choice, read, fields.time);
	return dorvane_date_rows::StoreName(names, table, index, choice, read, fields.date);
}

using Named = dorvane_detail::WithNames<CZonedTime>;
using NamedMoment = dorvane_detail::Localised<CZonedTime>;
using LocaleRows = dorvane_detail::LocaleRows<kTokens, StoreName>;
constexpr const auto& kLocaleTokens = LocaleRows::rows;
constexpr dorvane_detail::FixedTemplate kLocaleDefault(kDefaultText, kLocaleTokens);

// The most bytes a row of bounded length writes, with a locale's names
// too: AddToken's room for one token.
template <typename R, size_t N>
constexpr int32 MostBounded(const R (&rows)[N])
{
	int32 most = 0;
	for (const R& row : rows)
		if (row.max_write != kAnyLength && row.max_write > most)
			most = row.max_write;
	return most;
}
constexpr int32 kTokenRoom = MostBounded(kLocaleTokens) > MostBounded(kTokens)
                                 ? MostBounded(kLocaleTokens)
                                 : MostBounded(kTokens);

// What Parse reads into: where the moment goes, and the zone that reads a
// text without an offset (none: such a text names no moment) with its
// choice for a skipped or repeated time.
struct Target {
	const CTimeZone* zone;
	CTimeZone::Choice choice;
	CZonedTime* out;
};

// The moment of a wall-clock date and time of day at an offset, in the
// fixed zone of that offset; false for an invalid date or a moment
// outside CInstant's range.
DV_ALWAYS_INLINE inline bool ResolveAtOffset(const CDate& date, int32 secondOfDay,
                                             int32 nanoseconds, int32 offset, const Target* target)
{
	CInstant instant;
	if (!InstantAt(date, secondOfDay, nanoseconds, offset, &instant))
		return false;
	bool ok = false;
	const CTimeZone fixed = CTimeZone::Fixed(offset, &ok);
	if (!ok)
		return false;
	*target->out = fixed.At(instant);
	return true;
}

// The moment of the fields: at the text's offset, else in the target's
// zone by its choice. The date as CDateString puts it together, the time
// of day as CTimeString does (a moment's time has no day but 0); a time
// the text does not name is 00:00:00, the fraction 0. Stores the moment
// only where there is one.
bool Resolve(const Fields& fields, const Target* target)
{
	CDate date(0, 0, 0);
	dorvane_detail::TimeOfDay time;
	if (!dorvane_detail::ResolveInline(fields.date, &date) ||
	    !dorvane_detail::ResolveTimeInline(fields.time, &time) || time.days != 0)
		return false;
	const CTime timeOfDay(0, time.hour, time.minute, time.second);
	if (fields.hasOffset)
		return ResolveAtOffset(date, timeOfDay.AsSeconds(), fields.nanoseconds, fields.offset,
		                       target);
	CInstant instant;
	const CTimeZone* zone = target->zone;
	if (zone == nullptr || !zone->ToInstant(date, timeOfDay, target->choice, &instant))
		return false;
	*target->out =
	    zone->At(CInstant::FromUnixNanoseconds(fields.nanoseconds) + instant.UnixSeconds());
	return true;
}

// What the engine's routes take of this vocabulary (TemplateEngine.h):
// FormatTo prints a moment.
struct ZonedVocabulary {
	using Self = CZonedString;
	using Value = CZonedTime;
	using Fields = ::Fields;
	static constexpr const auto& kRows = kTokens;
	static constexpr const auto& kLocaleRows = kLocaleTokens;
	static constexpr const auto& kDefault = ::kDefault;
	static constexpr const auto& kDefaultText = ::kDefaultText;
	static constexpr const auto& kLocaleDefault = ::kLocaleDefault;
	// The default is the ISO form.
	static constexpr const auto& kFixed = ::kDefault;
	static constexpr const auto& kFixedText = ::kDefaultText;
	static constexpr auto kNames = EnglishNames;
	// The default template has no names: it is read as in English with a
	// locale too, and so is its text given as a template.
	static constexpr bool kDefaultInLocale = false;
	static constexpr bool kDefaultTextIsDefault = true;
};

// Parse reads into a Target, which carries the zone and the choice to the
// resolver.
struct ZonedReading : ZonedVocabulary {
	using Value = Target;
	static bool Resolve(const Fields& fields, Target* target) { return ::Resolve(fields, target); }
	// The engine's fixed readers are not reached: "%isodatetime%", the one
	// fixed template, is read by _Parse before the engine would read it.
	static bool ResolveFixed(const Fields& fields, Target* target)
	{
		return ::Resolve(fields, target);
	}
	// Never called: no class reads with a ParseToken of its own (see
	// _Parse).
	static bool ResolveDerived(const Fields& fields, Target* target)
	{
		return ::Resolve(fields, target);
	}
};

// CZonedString has no ParseToken: the engine is given none, and is never
// asked for one (_Parse reads through an object of this very class).
constexpr int32 (CZonedString::*kNoParseToken)(const BString&, const char*, int32,
                                               Fields&) = nullptr;

} // namespace

CZonedString::CZonedString() noexcept : unused(nullptr), zoned_ref(nullptr) {}

// The locale goes with the text (CString's copy); there is nothing else
// to copy.
CZonedString::CZonedString(const CZonedString& other) noexcept
    : CString(other), unused(nullptr), zoned_ref(nullptr)
{
}

CZonedString& CZonedString::operator=(const CZonedString& other) noexcept
{
	CString::operator=(other);
	return *this;
}

CZonedString::~CZonedString() = default;

CZonedString& CZonedString::Format(const CZonedTime& source, const char* format) noexcept
{
	// The default template, and its text given as a template, are written
	// at once, AddToken never called, as ever for every class.
	if (IsDefault(format)) {
		Engine::ExpandFixed<kDefault, kTokens>(*this, source);
		return *this;
	}
	const auto byTokens = Engine::ByTokens<&CZonedString::zoned_ref>();
	if (const LocaleNames* names = Engine::NamesOf(*this); names != nullptr) {
		const Named named{source, names};
		return Engine::Format<kLocaleDefault, kLocaleTokens>(*this, NamedMoment{&named}, format,
		                                                     byTokens);
	}
	return Engine::Format<kDefault, kTokens>(*this, source, format, byTokens);
}

size_t CZonedString::FormatTo(char* out, size_t size, const CZonedTime& source,
                              const char* format) noexcept
{
	if (IsDefault(format))
		return Engine::FormatTo<ZonedVocabulary>(*this, out, size, source, nullptr);
	// Any other template is made in the object, whose text then holds it
	// (CZonedString.h).
	Format(source, format);
	return Engine::Deliver(out, size, String(), size_t(Length()));
}

void CZonedString::AddToken(const BString& token)
{
	const int32 row = dorvane_detail::FindRow(kTokens, token.String(), token.Length());
	if (row < 0) {
		CString::AddToken(token);
		return;
	}
	if (zoned_ref == nullptr)
		return;
	const CZonedTime& t = *zoned_ref;
	if (row == kZoneRow) {
		*this += t.Abbreviation();
		return;
	}
	if (row == kZoneNameRow) {
		*this += t.Zone().Name();
		return;
	}
	char text[kTokenRoom];
	const LocaleNames* names = Engine::NamesOf(*this);
	const Named named{t, names};
	const char* end = names == nullptr ? kTokens[row].write(text, t)
	                                   : kLocaleTokens[row].write(text, NamedMoment{&named});
	_DoAppend(text, int32(end - text));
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
	Target target{zone, choice, out};
	// The default template, the commonest text, is read at once into the
	// date-time it names, without fields, for every class: a text it does
	// not match has no other way (docs/PERFORMANCE.md, Moments).
	if (IsDefault(format)) {
		DateTimeText read;
		const int32 length = ReadIsoDateTime(text, &read);
		return length >= 0 && text[length] == '\0' &&
		       ResolveAtOffset(CDate(read.day, read.month, read.year),
		                       read.hour * 3600 + read.minute * 60 + read.second, read.nanoseconds,
		                       read.offset, &target);
	}
	if (!Engine::IsLibraryClass(*this, typeid(CZonedString))) {
		// A derived class reads the tokens of this class alone, as an
		// object of this class with its locale reads them.
		CZonedString reader;
		Engine::SetNames(reader, Engine::NamesOf(*this));
		return reader._Parse(text, format, zone, choice, out);
	}
	return Engine::Parse<ZonedReading>(*this, text, format, &target, kNoParseToken);
}

bool CZonedString::SetLocale(const char* name) noexcept
{
	return Engine::SetLocale(*this, name);
}
