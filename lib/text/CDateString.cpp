#include "CDateString.h"

#include "CDate.h"

#include "DateFields.h"
#include "LocaleNames.h"
#include "LocaleOrder.h"
#include "TemplateEngine.h"
#include "TemplateParse.h"
#include "TokenRows.h"

#include <bit>
#include <cstring>
#include <iterator>
#include <typeinfo>

namespace {

using dorvane_detail::TokenRow;
using dorvane_detail::WriteLong;

// A name at the start of a slot of Size bytes, so that it is written by
// copying the whole slot and counting on by its length (docs/PERFORMANCE.md,
// Goals, "Formatting through a template a user writes").
template <size_t Size>
struct NameSlot {
	char text[Size];
	int32 length;

	constexpr NameSlot(const char* name) : text(), length(0)
	{
		while (name[length] != '\0') {
			text[length] = name[length];
			++length;
		}
	}
};

constexpr NameSlot<16> kMonths[12] = {"January",   "February", "March",    "April",
                                      "May",       "June",     "July",     "August",
                                      "September", "October",  "November", "December"};
constexpr NameSlot<4> kMonths3[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr NameSlot<16> kWeekdays[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                       "Thursday", "Friday", "Saturday"};
constexpr NameSlot<4> kWeekdays2[7] = {"Su", "Mo", "Tu", "We", "Th", "Fr", "Sa"};
constexpr NameSlot<4> kWeekdays3[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

} // namespace

const char* const CDate::months[12] = {kMonths[0].text, kMonths[1].text,  kMonths[2].text,
                                       kMonths[3].text, kMonths[4].text,  kMonths[5].text,
                                       kMonths[6].text, kMonths[7].text,  kMonths[8].text,
                                       kMonths[9].text, kMonths[10].text, kMonths[11].text};
const char* const CDate::months3[12] = {kMonths3[0].text, kMonths3[1].text,  kMonths3[2].text,
                                        kMonths3[3].text, kMonths3[4].text,  kMonths3[5].text,
                                        kMonths3[6].text, kMonths3[7].text,  kMonths3[8].text,
                                        kMonths3[9].text, kMonths3[10].text, kMonths3[11].text};
const char* const CDate::weekdays[7] = {kWeekdays[0].text, kWeekdays[1].text, kWeekdays[2].text,
                                        kWeekdays[3].text, kWeekdays[4].text, kWeekdays[5].text,
                                        kWeekdays[6].text};
const char* const CDate::weekdays2[7] = {kWeekdays2[0].text, kWeekdays2[1].text, kWeekdays2[2].text,
                                         kWeekdays2[3].text, kWeekdays2[4].text, kWeekdays2[5].text,
                                         kWeekdays2[6].text};
const char* const CDate::weekdays3[7] = {kWeekdays3[0].text, kWeekdays3[1].text, kWeekdays3[2].text,
                                         kWeekdays3[3].text, kWeekdays3[4].text, kWeekdays3[5].text,
                                         kWeekdays3[6].text};

const char* ShortDateFormat = "%day%.%mm%.%year%";

namespace {

// The length all names of a table share, or 0 where they differ.
template <size_t Size, size_t N>
constexpr int32 SharedLength(const NameSlot<Size> (&table)[N])
{
	for (const NameSlot<Size>& name : table)
		if (name.length != table[0].length)
			return 0;
	return table[0].length;
}

// The name of table[index], or nothing where the table has none.
template <const auto& Table>
char* WriteName(char* out, uint32 index)
{
	constexpr size_t kCount = std::size(Table);
	if (index >= kCount)
		return out;
	memcpy(out, Table[index].text, sizeof Table[index].text);
	// A table of names of one length (the short names) adds that length
	// without reading it.
	if constexpr (constexpr int32 kShared = SharedLength(Table); kShared > 0)
		return out + kShared;
	return out + Table[index].length;
}

// "%ld" of a year, four digits at once for the years 1000..9999 (docs/PERFORMANCE.md, Goals,
// "Formatting through the default templates").
char* WriteYear(char* out, int32 year)
{
	if (uint32(year) - 1000 < 9000) {
		dorvane_detail::WriteTwoDigits(out, uint32(year) / 100);
		dorvane_detail::WriteTwoDigits(out + 2, uint32(year) % 100);
		return out + 4;
	}
	return WriteLong(out, year);
}

// The most bytes WriteName writes from a table: a whole slot.
template <size_t Size, size_t N>
constexpr int32 SlotSize(const NameSlot<Size> (&)[N])
{
	return int32(Size);
}

using dorvane_detail::IsoWeekDate;
using dorvane_detail::IsoWeekOf;
using dorvane_detail::kMaxYear;
using dorvane_detail::LocaleNames;
using dorvane_detail::NameList;
using dorvane_detail::ResolveInline;
using dorvane_detail::WriteIso;
using dorvane_detail::WriteIsoDate;
using Field = CDateString::Field;

// The same, out of line, for the readings that are not of a fixed template.
bool Resolve(const CDateString::Fields& fields, CDate* out)
{
	return ResolveInline(fields, out);
}

// ---- the readers ----

using Fields = CDateString::Fields;
using dorvane_detail::kNextWayRead;
using dorvane_detail::kNoWayRead;

template <Field F, int32 MinDigits, int32 MaxDigits, int32 Low, int32 High>
constexpr auto kNumber =
    &dorvane_detail::ReadNumberField<Fields, F, MinDigits, MaxDigits, Low, High>;
template <Field F, int32 Low, int32 Count>
constexpr auto kName = &dorvane_detail::ReadNameField<Fields, F, Low, Count>;

// The ISO date at the start of text, YYYY-MM-DD: a year of four digits
// or more (the year runs to the first dash) from 1600 on, then month and
// day of two digits each in their ranges. One way only.
DV_ALWAYS_INLINE inline int32 ReadIsoDate(const char* text, int32 choice, Fields& fields,
                                          const char* const*)
{
	// Each byte is read only after the one before it matched.
	const auto digit = [](char c) { return uint32(uint8(c)) - '0' <= 9; };
	const auto two = [](const char* at) { return (at[0] - '0') * 10 + (at[1] - '0'); };
	if (choice != 0)
		return kNoWayRead;
	int32 year, read;
	if (digit(text[0]) && digit(text[1]) && digit(text[2]) && digit(text[3]) && text[4] == '-')
	    [[likely]] {
		year = two(text) * 100 + two(text + 2);
		read = 4;
	} else {
		read = dorvane_detail::ReadDigits(text, 4, 10, 0, &year);
		if (read < 0 || text[read] != '-')
			return kNoWayRead;
	}
	const char* rest = text + read;
	if (year < 1600 || !digit(rest[1]) || !digit(rest[2]) || rest[3] != '-' || !digit(rest[4]) ||
	    !digit(rest[5]))
		return kNoWayRead;
	const int32 month = two(rest + 1);
	const int32 day = two(rest + 4);
	if (month < 1 || month > 12 || day < 1 || day > 31 || !fields.Set(CDateString::kYear, year) ||
	    !fields.Set(CDateString::kMonth, month) || !fields.Set(CDateString::kDay, day))
		return kNoWayRead;
	return read + 6;
}

// ---- the rows ----

// Which name of a table a date has: the month's or the weekday's, or -1.
int32 MonthName(const CDate& d)
{
	return uint32(d.Month()) - 1 < 12 ? d.Month() - 1 : -1;
}
int32 WeekdayName(const CDate& d)
{
	return uint32(d.Weekday()) < 7 ? d.Weekday() : -1;
}

template <int32 (CDate::*Field)() const>
char* WriteNumber(char* out, const CDate& d)
{
	return WriteLong(out, (d.*Field)());
}
template <int32 (CDate::*Field)() const>
char* WritePadded(char* out, const CDate& d)
{
	return dorvane_detail::WriteLong2(out, (d.*Field)());
}
template <const auto& Table, int32 (*NameOf)(const CDate&)>
char* WriteNameOf(char* out, const CDate& d)
{
	return WriteName<Table>(out, uint32(NameOf(d)));
}
char* WriteYearOf(char* out, const CDate& d)
{
	return WriteYear(out, d.Year());
}

using Row = dorvane_detail::TokenRow<CDate, Fields>;
using dorvane_detail::kLongWidth;

// A row of names: the table's slot is written whole, and Parse reads the
// names of the table Names() gives.
template <const auto& Table, int32 (*NameOf)(const CDate&), Field F, int32 Low>
constexpr Row NameRow(const char* name, int32 table)
{
	return {name,
	        WriteNameOf<Table, NameOf>,
	        SlotSize(Table),
	        kName<F, Low, int32(std::size(Table))>,
	        table,
	        NameOf};
}

// %localdate%, the locale's own order of a date (LocaleOrder.h); in English
// the C locale's, "%m/%d/%y".
dorvane_detail::OrderValues OrderValuesOf(const CDate& date)
{
	dorvane_detail::OrderValues values;
	values.day = date.Day();
	values.month = date.Month();
	values.year = date.Year();
	values.weekday = date.Weekday();
	return values;
}
char* WriteOrder(char* out, const CDate& date, const LocaleNames* names)
{
	const dorvane_detail::LocaleOrder& order =
	    names != nullptr ? names->Order(dorvane_detail::kDateOrder)
	                     : dorvane_detail::EnglishOrder(dorvane_detail::kDateOrder);
	return order.Write(out, OrderValuesOf(date), names);
}
char* WriteLocalDate(char* out, const CDate& date)
{
	return WriteOrder(out, date, nullptr);
}
// The first reading of the order, in one way.
int32 ReadOrder(const char* text, int32 choice, Fields& fields, const LocaleNames* names)
{
	if (choice > 0)
		return kNoWayRead;
	const dorvane_detail::LocaleOrder& order =
	    names != nullptr ? names->Order(dorvane_detail::kDateOrder)
	                     : dorvane_detail::EnglishOrder(dorvane_detail::kDateOrder);
	dorvane_detail::OrderReading reading;
	const int32 read = order.Read(text, names, &reading);
	if (read < 0)
		return kNoWayRead;
	const dorvane_detail::OrderValues& v = reading.values;
	const bool fits = (!reading.has_day || fields.Set(CDateString::kDay, v.day)) &&
	                  (!reading.has_month || fields.Set(CDateString::kMonth, v.month)) &&
	                  (!reading.has_year || fields.Set(CDateString::kYear, v.year)) &&
	                  (!reading.has_weekday || fields.Set(CDateString::kWeekday, v.weekday));
	return fits ? read : kNoWayRead;
}
int32 ReadLocalDate(const char* text, int32 choice, Fields& fields, NameList)
{
	return ReadOrder(text, choice, fields, nullptr);
}
// Eight bytes for a valid date; a field outside its range prints all its
// digits, as %day% does: month and day eleven bytes each.
constexpr int32 kEnglishOrderWidth = 2 * kLongWidth + 2 + 2;

// The vocabulary, both ways: each name, the writer of its text for a date
// and the most bytes it writes, and the reader of that text; for a name,
// its table. The numbers print as "%ld" does, the zero-padded ones as
// "%02ld".
constexpr Row kTokens[] = {
    {"day", WriteNumber<&CDate::Day>, kLongWidth, kNumber<CDateString::kDay, 1, 2, 1, 31>},
    {"mm", WriteNumber<&CDate::Month>, kLongWidth, kNumber<CDateString::kMonth, 1, 2, 1, 12>},
    NameRow<kMonths3, MonthName, CDateString::kMonth, 1>("mon", CDateString::kMonthNames3),
    NameRow<kMonths, MonthName, CDateString::kMonth, 1>("month", CDateString::kMonthNames),
    {"year", WriteYearOf, kLongWidth, kNumber<CDateString::kYear, 1, 5, 1600, kMaxYear>},
    NameRow<kWeekdays2, WeekdayName, CDateString::kWeekday, 0>("wd", CDateString::kWeekdayNames2),
    NameRow<kWeekdays3, WeekdayName, CDateString::kWeekday, 0>("wkd", CDateString::kWeekdayNames3),
    NameRow<kWeekdays, WeekdayName, CDateString::kWeekday, 0>("weekday",
                                                              CDateString::kWeekdayNames),
    {"0day", WritePadded<&CDate::Day>, kLongWidth, kNumber<CDateString::kDay, 2, 2, 1, 31>},
    {"0mm", WritePadded<&CDate::Month>, kLongWidth, kNumber<CDateString::kMonth, 2, 2, 1, 12>},
    // The year of at least four digits and its sign, two dashes, two "%02ld".
    {"isodate", WriteIsoDate, kLongWidth + 2 + 2 * kLongWidth, ReadIsoDate},
    {"isoweek", WriteIso<&IsoWeekDate::week, true>, kLongWidth,
     kNumber<CDateString::kIsoWeek, 2, 2, 1, 53>},
    {"isoyear", WriteIso<&IsoWeekDate::year, false>, kLongWidth,
     kNumber<CDateString::kIsoYear, 1, 5, 1599, kMaxYear>},
    {"isowd", WriteIso<&IsoWeekDate::weekday, false>, kLongWidth,
     kNumber<CDateString::kIsoWeekday, 1, 1, 1, 7>},
    {"yday", WriteNumber<&CDate::DayNumber>, kLongWidth,
     kNumber<CDateString::kDayOfYear, 1, 3, 1, 366>},
    // The months standing alone: in English the months above.
    NameRow<kMonths, MonthName, CDateString::kMonth, 1>("altmonth", dorvane_detail::kAltMonthForm),
    NameRow<kMonths3, MonthName, CDateString::kMonth, 1>("altmon", dorvane_detail::kAltMonthForm3),
    {"localdate", WriteLocalDate, kEnglishOrderWidth, ReadLocalDate},
};

constexpr char kDefaultText[] = "%day%.%month%.%year%";
constexpr dorvane_detail::FixedTemplate kDefault(kDefaultText, kTokens);
constexpr char kIsoDateText[] = "%isodate%";
constexpr dorvane_detail::FixedTemplate kIsoDate(kIsoDateText, kTokens);

// CDate's English name tables: the names of a CDateString of this class,
// by form (LocaleNames.h), the months standing alone being the months.
//
// Where names come from. A row of names says which table it prints and
// reads (TokenRow::names); every reading is handed a names source, a
// function from that table to its names: EnglishNames for this class's own
// tokens (ReadFixed, ReadByRow and the search in Parse below), the virtual
// Names() for a derived class (ParseToken). Format writes this class's
// names from the English slots above, a derived class's through Names()
// (AddToken). An object given a locale reads and writes through the rows
// of kLocaleTokens below, whose source is the locale's tables.
const char* const* EnglishNames(int32 table)
{
	switch (table) {
	case dorvane_detail::kMonthForm:
	case dorvane_detail::kAltMonthForm:
		return CDate::months;
	case dorvane_detail::kMonthForm3:
	case dorvane_detail::kAltMonthForm3:
		return CDate::months3;
	case CDateString::kWeekdayNames:
		return CDate::weekdays;
	case CDateString::kWeekdayNames2:
		return CDate::weekdays2;
	default:
		return CDate::weekdays3;
	}
}

// Reads text through a fixed template of this class, each token's first
// way, into fields of its own, which the compiler keeps in registers: a
// function of its own, small enough for the compiler to inline all it
// calls (docs/PERFORMANCE.md, Parsing).
template <const auto& Template>
DV_NOINLINE bool ReadFixedDate(const char* text, CDate* out)
{
	Fields fields;
	return dorvane_detail::ReadFixed<Template, kTokens>(text, fields, EnglishNames) &&
	       ResolveInline(fields, out);
}

// ---- the rows with a locale's names ----

// A date with the names of the locale it is printed in, and the value
// the locale's rows take: one pointer to them, which the engine copies in
// one word (a copy of both, made just after they were stored field by
// field, would wait on the stores).
struct Named {
	CDate date;
	const LocaleNames* names;
};
struct NamedDate {
	const Named* named;
};
using LocaleRow = dorvane_detail::TokenRow<NamedDate, Fields>;

// The row R of kTokens for a locale: its names from the locale, which
// slots them as English is slotted (at most kNameRoom bytes, copied
// whole), and read in any letter case; every other token as kTokens has
// it.
// The row of the order, found by name (a comparison of the writers'
// addresses is not a constant everywhere).
constexpr int32 kLocalDateRow = dorvane_detail::FindRow(kTokens, "localdate", 9);
static_assert(kLocalDateRow >= 0);
template <size_t R>
constexpr bool kIsOrder = int32(R) == kLocalDateRow;
template <size_t R>
char* WriteLocalised(char* out, const NamedDate& d)
{
	constexpr Row row = kTokens[R];
	const Named& named = *d.named;
	if constexpr (kIsOrder<R>)
		return WriteOrder(out, named.date, named.names);
	else if constexpr (row.names >= 0)
		return named.names->Write(out, row.names, uint32(row.name_of(named.date)));
	else
		return row.write(out, named.date);
}
template <size_t R>
int32 NameOfLocalised(const NamedDate& d)
{
	return kTokens[R].name_of(d.named->date);
}
// names is a table of a LocaleNames (LocaleNames::OfTable).
template <size_t R>
int32 ReadLocalised(const char* text, int32 choice, Fields& fields, NameList names)
{
	constexpr Row row = kTokens[R];
	if constexpr (kIsOrder<R>) {
		return ReadOrder(text, choice, fields, LocaleNames::OfTable(names));
	} else if constexpr (row.names >= 0) {
		constexpr bool kMonth = row.names != dorvane_detail::kWeekdayForm &&
		                        row.names != dorvane_detail::kWeekdayForm2 &&
		                        row.names != dorvane_detail::kWeekdayForm3;
		int32 index;
		const int32 read = LocaleNames::OfTable(names)->Read(text, row.names, choice, &index);
		if (read < 0)
			return kNoWayRead;
		return fields.Set(kMonth ? CDateString::kMonth : CDateString::kWeekday, index + kMonth)
		           ? read
		           : kNextWayRead;
	} else {
		return row.read(text, choice, fields, names);
	}
}
template <size_t R>
constexpr LocaleRow LocaleRowOf()
{
	constexpr Row row = kTokens[R];
	// The order's row reads the locale's names through a table of them.
	if constexpr (kIsOrder<R>)
		return {row.key, WriteLocalised<R>, dorvane_detail::LocaleOrder::kMaxWrite,
		        ReadLocalised<R>, dorvane_detail::kMonthForm};
	else if constexpr (row.names >= 0)
		return {row.key,          WriteLocalised<R>, dorvane_detail::kNameRoom,
		        ReadLocalised<R>, row.names,         NameOfLocalised<R>};
	else
		return {row.key, WriteLocalised<R>, row.max_write, ReadLocalised<R>};
}

constexpr LocaleRow kLocaleTokens[] = {
    LocaleRowOf<0>(),  LocaleRowOf<1>(),  LocaleRowOf<2>(),  LocaleRowOf<3>(),  LocaleRowOf<4>(),
    LocaleRowOf<5>(),  LocaleRowOf<6>(),  LocaleRowOf<7>(),  LocaleRowOf<8>(),  LocaleRowOf<9>(),
    LocaleRowOf<10>(), LocaleRowOf<11>(), LocaleRowOf<12>(), LocaleRowOf<13>(), LocaleRowOf<14>(),
    LocaleRowOf<15>(), LocaleRowOf<16>(), LocaleRowOf<17>(),
};
static_assert(std::size(kLocaleTokens) == std::size(kTokens), "a row of kTokens for each");
constexpr dorvane_detail::FixedTemplate kLocaleDefault(kDefaultText, kLocaleTokens);

} // namespace

CDateString::CDateString() noexcept : date_ref(nullptr) {}

CDateString::~CDateString() = default;

CDateString& CDateString::Format(const CDate& source, const char* format) noexcept
{
	const auto byTokens = [](CDateString& self, const CDate& value, const char* text) {
		self.date_ref = &value;
		self.CString::Format(text);
		self.date_ref = nullptr;
	};
	const LocaleNames* names = dorvane_detail::Engine::NamesOf(*this);
	if (names == nullptr) [[likely]]
		return dorvane_detail::Engine::Format<kDefault, kTokens>(*this, source, format, byTokens);
	// Room for the locale's widest names: every template whose steps touch
	// no more than that is written straight into the text.
	dorvane_detail::Engine::Reserve(*this, dorvane_detail::kScratch, format);
	const Named named{source, names};
	return dorvane_detail::Engine::Format<kLocaleDefault, kLocaleTokens>(
	    *this, NamedDate{&named}, format,
	    [byTokens](CDateString& self, const NamedDate& value, const char* text) {
		    byTokens(self, value.named->date, text);
	    });
}

void CDateString::AddToken(const BString& token)
{
	const int32 row = dorvane_detail::FindRow(kTokens, token.String(), token.Length());
	if (row < 0) {
		CString::AddToken(token);
		return;
	}
	if (date_ref == nullptr)
		return;
	const Row& entry = kTokens[row];
	if (entry.names >= 0) {
		// A name from the tables Names() gives, which a derived class may
		// replace.
		const int32 index = entry.name_of(*date_ref);
		const char* const* names = TableOf(entry.names);
		if (index >= 0 && names != nullptr && names[index] != nullptr)
			*this += names[index];
		return;
	}
	if (entry.write == WriteLocalDate) {
		// The order of this object's locale.
		char text[dorvane_detail::LocaleOrder::kMaxWrite];
		_DoAppend(text, int32(WriteOrder(text, *date_ref, dorvane_detail::Engine::NamesOf(*this)) -
		                      text));
		return;
	}
	char text[dorvane_detail::MaxWrite(kTokens)];
	_DoAppend(text, int32(entry.write(text, *date_ref) - text));
}

const char* const* CDateString::Names(NameTable table) const
{
	const LocaleNames* locale = dorvane_detail::Engine::NamesOf(*this);
	return locale != nullptr ? locale->Table(table) : EnglishNames(table);
}

const char* const* CDateString::TableOf(int32 form) const
{
	const bool alone =
	    form == dorvane_detail::kAltMonthForm || form == dorvane_detail::kAltMonthForm3;
	const NameTable table = !alone                                  ? NameTable(form)
	                        : form == dorvane_detail::kAltMonthForm ? kMonthNames
	                                                                : kMonthNames3;
	const char* const* names = Names(table);
	const LocaleNames* locale = dorvane_detail::Engine::NamesOf(*this);
	if (alone && locale != nullptr && names == locale->Table(table))
		return locale->Table(form);
	return names;
}

bool CDateString::SetLocale(const char* name) noexcept
{
	const LocaleNames* names;
	if (!dorvane_detail::FindLocaleNames(name, &names))
		return false;
	dorvane_detail::Engine::SetNames(*this, names);
	return true;
}

int32 CDateString::ParseToken(const BString& token, const char* text, int32 choice, Fields& fields)
{
	const int32 row = dorvane_detail::FindRow(kTokens, token.String(), token.Length());
	if (row < 0)
		return kNoWay;
	const Row& entry = kTokens[row];
	if (entry.write == WriteLocalDate)
		return ReadOrder(text, choice, fields, dorvane_detail::Engine::NamesOf(*this));
	if (entry.names < 0)
		return entry.read(text, choice, fields, nullptr);
	// The locale's names are read in any case, names of a class's own as
	// ReadName reads them.
	const char* const* names = TableOf(entry.names);
	const LocaleNames* locale = dorvane_detail::Engine::NamesOf(*this);
	if (locale != nullptr && names == locale->Table(entry.names))
		return kLocaleTokens[row].read(text, choice, fields, names);
	return entry.read(text, choice, fields, names);
}

namespace {

// Reads text through tokens with a locale's names, as Parse reads them
// with the English ones: each token's first way, the default template
// (format null) through its steps scanned at compile time and any other
// through the kept scan, and only where that gives no date the search of
// every way.
bool ReadLocalised(CDateString& self, const char* text, const char* format, Fields& fields,
                   const LocaleNames* locale, CDate* out)
{
	const auto namesOf = [locale](int32 table) { return locale->Table(table); };
	const char* const tokens = format != nullptr ? format : kDefaultText;
	if (format == nullptr) {
		if (dorvane_detail::ReadFixed<kLocaleDefault, kLocaleTokens>(text, fields, namesOf) &&
		    Resolve(fields, out))
			return true;
	} else {
		const auto firstWay = [namesOf](int32 row, const char* at, Fields& read) {
			return dorvane_detail::ReadByRow<kLocaleTokens>(row, at, 0, read, namesOf);
		};
		if (dorvane_detail::Engine::ReadFirstWays<kLocaleTokens>(self, text, tokens, fields,
		                                                         firstWay) &&
		    Resolve(fields, out))
			return true;
	}
	const auto anyWay = [namesOf](const char* name, int32 length, const char* at, int32 choice,
	                              Fields& read) {
		const int32 row = dorvane_detail::FindRow(kLocaleTokens, name, length);
		if (row < 0)
			return kNoWayRead;
		const LocaleRow& entry = kLocaleTokens[row];
		return entry.read(at, choice, read, entry.names >= 0 ? namesOf(entry.names) : nullptr);
	};
	fields = Fields{};
	return dorvane_detail::MatchTemplate(text, tokens, fields, anyWay,
	                                     [out](const Fields& read) { return Resolve(read, out); });
}

} // namespace

bool CDateString::Parse(const char* text, const char* format, CDate* out) noexcept
{
	using dorvane_detail::Engine;
	// The search of every way: this class's tokens from the table with the
	// English names, a derived class's through ParseToken (with the names
	// of its Names()). Kept out of line, so that the first way's reading
	// has the registers and a small stack frame to itself.
	const auto search = [this](const char* text, const char* tokens,
	                           CDate* out) DV_NOINLINE_LAMBDA {
		const auto accept = [out](const Fields& read) { return Resolve(read, out); };
		Fields fields;
		if (Engine::IsLibraryClass(*this, typeid(CDateString))) {
			const auto anyWay = [](const char* name, int32 length, const char* at, int32 choice,
			                       Fields& read) {
				const int32 row = dorvane_detail::FindRow(kTokens, name, length);
				if (row < 0)
					return kNoWayRead;
				const Row& entry = kTokens[row];
				return entry.read(at, choice, read,
				                  entry.names >= 0 ? EnglishNames(entry.names) : nullptr);
			};
			return dorvane_detail::MatchTemplate(text, tokens, fields, anyWay, accept);
		}
		const auto byParseToken = [this](const char* name, int32 length, const char* at,
		                                 int32 choice, Fields& read) {
			token.MakeEmpty();
			token._DoAppend(name, length);
			return ParseToken(token, at, choice, read);
		};
		return dorvane_detail::MatchTemplate(text, tokens, fields, byParseToken, accept);
	};
	if (text == nullptr || out == nullptr)
		return false;
	const char* const tokens = format != nullptr ? format : kDefault.text;
	if (!Engine::IsLibraryClass(*this, typeid(CDateString)))
		return search(text, tokens, out);
	if (const LocaleNames* locale = Engine::NamesOf(*this);
	    locale != nullptr &&
	    (format == nullptr || !dorvane_detail::IsTemplate(format, kIsoDateText))) {
		Fields fields;
		return ReadLocalised(*this, text, format, fields, locale, out);
	}
	// This class's own tokens, with the English names, read from the table
	// without a call per token: each token's first way, the default and the
	// ISO date through their steps scanned at compile time and any other
	// template through the kept scan; only where that gives no date the
	// search of every way.
	if (format == nullptr)
		return ReadFixedDate<kDefault>(text, out) || search(text, tokens, out);
	if (dorvane_detail::IsTemplate(format, kIsoDateText))
		return ReadFixedDate<kIsoDate>(text, out) || search(text, tokens, out);
	const auto firstWay = [](int32 row, const char* at, Fields& read) {
		return dorvane_detail::ReadByRow<kTokens>(row, at, 0, read, EnglishNames);
	};
	Fields fields;
	if (Engine::ReadFirstWays<kTokens>(*this, text, tokens, fields, firstWay) &&
	    Resolve(fields, out))
		return true;
	return search(text, tokens, out);
}

std::span<const dorvane_detail::TokenRow<CDate, CDateString::Fields>>
dorvane_detail::DateTokenRows() noexcept
{
	return kTokens;
}
