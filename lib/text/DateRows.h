// DateRows.h - the token rows of CDateString, its English name tables
// and its rows with a locale's names (not installed; CDateString.cpp's,
// and CZonedString.cpp's, whose date tokens are these rows over the date
// of a moment).
//
// Everything here has internal linkage, as it had in the one file that
// held it: each file that includes it compiles the rows it uses, and the
// compiler sees every call of a writer and a reader in that file.
#ifndef DORVANE_DATE_ROWS_H
#define DORVANE_DATE_ROWS_H

#include "CDate.h"
#include "CDateString.h"

#include "DateFields.h"
#include "EnglishNames.h"
#include "LocaleNames.h"
#include "LocaleOrder.h"
#include "LocaleRows.h"
#include "TemplateParse.h"
#include "TokenTable.h"

#include <cstring>
#include <iterator>

namespace dorvane_date_rows {
namespace {

using dorvane_detail::TokenRow;
using dorvane_detail::WriteLong;

using dorvane_detail::kMonths;
using dorvane_detail::kMonths3;
using dorvane_detail::kWeekdays;
using dorvane_detail::kWeekdays2;
using dorvane_detail::kWeekdays3;
using dorvane_detail::NameSlot;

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
// The other years out of line, so that the four digits need no call.
DV_NOINLINE char* WriteOtherYear(char* out, int32 year)
{
	return WriteLong(out, year);
}
DV_ALWAYS_INLINE inline char* WriteYear(char* out, int32 year)
{
	if (uint32(year) - 1000 < 9000) [[likely]] {
		dorvane_detail::WriteTwoDigits(out, uint32(year) / 100);
		dorvane_detail::WriteTwoDigits(out + 2, uint32(year) % 100);
		return out + 4;
	}
	return WriteOtherYear(out, year);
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

// The public names of the name tables are the first of the library's forms.
static_assert(int(CDateString::kMonthNames) == dorvane_detail::kMonthForm &&
                  int(CDateString::kMonthNames3) == dorvane_detail::kMonthForm3 &&
                  int(CDateString::kWeekdayNames) == dorvane_detail::kWeekdayForm &&
                  int(CDateString::kWeekdayNames2) == dorvane_detail::kWeekdayForm2 &&
                  int(CDateString::kWeekdayNames3) == dorvane_detail::kWeekdayForm3,
              "CDateString::NameTable numbers the tables as LocaleNames.h does");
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
    {"localdate", WriteLocalDate, kEnglishOrderWidth, ReadLocalDate, -1, nullptr, WriteOrder,
     ReadOrder, dorvane_detail::LocaleOrder::kMaxWrite},
};

static_assert(dorvane_detail::RowsAreNamed(kTokens, dorvane_tokens::kDateTokens),
              "the rows are the names DorvaneFormat.h checks templates against");

// CDate's English name tables: the names of a CDateString of this class,
// by form (LocaleNames.h), the months standing alone being the months.
//
// Where names come from. A row of names says which table it prints and
// reads (TokenRow::names); every reading is handed a names source, a
// function from that table to its names: EnglishNames for this class's own
// tokens (the fixed readers, first ways and search of Engine::Parse), the
// virtual Names() for a derived class (ParseToken). Format writes this class's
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

// ---- the rows with a locale's names ----

using dorvane_detail::LocaleNames;

// A month or weekday name read with a locale's names: its index is the
// field's value, from 1 for the months.
int32 StoreName(const LocaleNames&, int32 table, int32 index, int32, int32 read, Fields& fields)
{
	const bool month = table != dorvane_detail::kWeekdayForm &&
	                   table != dorvane_detail::kWeekdayForm2 &&
	                   table != dorvane_detail::kWeekdayForm3;
	return fields.Set(month ? CDateString::kMonth : CDateString::kWeekday, index + month)
	           ? read
	           : kNextWayRead;
}

using Named = dorvane_detail::WithNames<CDate>;
using NamedDate = dorvane_detail::Localised<CDate>;
using LocaleRows = dorvane_detail::LocaleRows<kTokens, StoreName>;
constexpr const auto& kLocaleTokens = LocaleRows::rows;

} // namespace
} // namespace dorvane_date_rows

#endif // DORVANE_DATE_ROWS_H
