// DateFields.h - the fields of a date as the date tokens print and read
// them: the ISO 8601 week date, the range of each field, the date put
// together from the fields a text names, and the writers of the ISO forms
// (not installed; CDateString.cpp's).
#ifndef DORVANE_DATE_FIELDS_H
#define DORVANE_DATE_FIELDS_H

#include "CDate.h"
#include "CDateString.h"
#include "DigitWriters.h"
#include "DorvanePortability.h"

#include <bit>
#include <utility>

namespace dorvane_detail {

using Field = CDateString::Field;

// The ISO 8601 week date: the week of a day is the week of its Thursday,
// and week 1 of a year is the week of its first Thursday (of 4 January).
struct IsoWeekDate {
	int32 year;
	int32 week;    // 1..53
	int32 weekday; // 1 = Monday .. 7 = Sunday
};

// False for a date whose weekday is outside 0..6 (only an invalid date
// far off the calendar has one).
inline bool IsoWeekOf(const CDate& date, IsoWeekDate* iso)
{
	const int32 weekday = date.Weekday();
	if (weekday < 0 || weekday > 6)
		return false;
	iso->weekday = weekday == 0 ? 7 : weekday;
	const CDate thursday = date + (4 - iso->weekday);
	iso->year = thursday.Year();
	iso->week = (thursday.DayNumber() - 1) / 7 + 1;
	return true;
}

// The date of an ISO week date: Monday of week 1 is the Monday on or
// before 4 January. The week is not checked against the year's count.
inline CDate FromIsoWeek(int32 year, int32 week, int32 weekday)
{
	const CDate fourth(4, 1, year);
	IsoWeekDate iso{};
	IsoWeekOf(fourth, &iso);
	return fourth + ((week - 1) * 7 + weekday - iso.weekday);
}

// The value a field has for a date, as Format prints it; false where the
// date has none.
inline bool ValueOf(const CDate& date, Field field, int32* value)
{
	IsoWeekDate iso{};
	switch (field) {
	case CDateString::kDay:
		*value = date.Day();
		return true;
	case CDateString::kMonth:
		*value = date.Month();
		return true;
	case CDateString::kYear:
		*value = date.Year();
		return true;
	case CDateString::kWeekday:
		*value = date.Weekday();
		return true;
	case CDateString::kDayOfYear:
		*value = date.DayNumber();
		return true;
	case CDateString::kIsoYear:
	case CDateString::kIsoWeek:
	case CDateString::kIsoWeekday:
		if (!IsoWeekOf(date, &iso))
			return false;
		*value = field == CDateString::kIsoYear   ? iso.year
		         : field == CDateString::kIsoWeek ? iso.week
		                                          : iso.weekday;
		return true;
	case CDateString::kFieldCount:
		break;
	}
	return false;
}

// The years Parse reads: up to the last year in which the leap rule of
// IsValid and the day-number arithmetic agree (see CDate.h), so that every
// date read is the one its text names.
constexpr int32 kMaxYear = 32767;

// The range of each field, as the Field enumeration gives it.
constexpr struct {
	int32 low, high;
} kRanges[CDateString::kFieldCount] = {
    {1, 31}, {1, 12}, {1600, kMaxYear}, {0, 6}, {1, 366}, {1599, kMaxYear}, {1, 53}, {1, 7},
};

// Whether every field of check holds a value in its range; each field's
// bounds are constants.
template <size_t... F>
DV_ALWAYS_INLINE inline bool InRanges(const CDateString::Fields& fields, uint32 check,
                                      std::index_sequence<F...>)
{
	return ((((check >> F) & 1u) == 0 || uint32(fields.value[F]) - uint32(kRanges[F].low) <=
	                                         uint32(kRanges[F].high - kRanges[F].low)) &&
	        ...);
}

// Puts the date together from the fields: from day, month and year, else
// from the day of the year and the year, else from the ISO week date;
// then every field read must be the date's own and the date valid. A
// field outside its range (only a derived class's ParseToken can store
// one) names no date.
DV_ALWAYS_INLINE inline bool ResolveInline(const CDateString::Fields& fields, CDate* out)
{
	CDate date(0, 0, 0); // not CDate(), which reads the clock
	constexpr uint32 kDayMonthYear =
	    1u << CDateString::kDay | 1u << CDateString::kMonth | 1u << CDateString::kYear;
	// The fields to compare with the date's own.
	uint32 check = fields.known & ((1u << CDateString::kFieldCount) - 1);
	if (!InRanges(fields, check, std::make_index_sequence<CDateString::kFieldCount>()))
		return false;
	if ((fields.known & kDayMonthYear) == kDayMonthYear) {
		date = CDate(fields.value[CDateString::kDay], fields.value[CDateString::kMonth],
		             fields.value[CDateString::kYear]);
		check &= ~kDayMonthYear; // the date keeps them as given
	} else if (fields.Has(CDateString::kDayOfYear) && fields.Has(CDateString::kYear)) {
		date = CDate(1, 1, fields.value[CDateString::kYear]) +
		       (fields.value[CDateString::kDayOfYear] - 1);
	} else if (fields.Has(CDateString::kIsoYear) && fields.Has(CDateString::kIsoWeek) &&
	           fields.Has(CDateString::kIsoWeekday)) {
		date = FromIsoWeek(fields.value[CDateString::kIsoYear], fields.value[CDateString::kIsoWeek],
		                   fields.value[CDateString::kIsoWeekday]);
	} else {
		return false;
	}
	if (!date.IsValid() || date.Year() > kMaxYear)
		return false;
	for (; check != 0; check &= check - 1) {
		const int32 f = std::countr_zero(check);
		int32 value;
		if (!ValueOf(date, Field(f), &value) || value != fields.value[f])
			return false;
	}
	*out = date;
	return true;
}

// The year of the ISO date text: at least four digits, a sign before a
// negative one.
inline int32 WriteIsoYear(char* out, int32 year)
{
	int32 length = 0;
	const uint32 magnitude = year < 0 ? 0u - uint32(year) : uint32(year);
	if (year < 0)
		out[length++] = '-';
	char digits[12];
	int32 count = 0;
	for (uint32 rest = magnitude; count < 4 || rest != 0; rest /= 10)
		digits[count++] = char('0' + rest % 10);
	while (count > 0)
		out[length++] = digits[--count];
	return length;
}

// The ISO date, YYYY-MM-DD: month and day as "%02ld" prints them. A year
// of 0..9999 and a month and day of two digits, every date the calendar
// makes there, are written as digit pairs without a division loop.
inline char* WriteIsoDate(char* out, const CDate& d)
{
	const uint32 year = uint32(d.Year()), month = uint32(d.Month()), day = uint32(d.Day());
	if (year < 10000 && month < 100 && day < 100) [[likely]] {
		WriteTwoDigits(out, year / 100);
		WriteTwoDigits(out + 2, year % 100);
		out[4] = '-';
		WriteTwoDigits(out + 5, month);
		out[7] = '-';
		WriteTwoDigits(out + 8, day);
		return out + 10;
	}
	out += WriteIsoYear(out, d.Year());
	*out++ = '-';
	out = WriteLong2(out, d.Month());
	*out++ = '-';
	return WriteLong2(out, d.Day());
}

// An ISO week date field of a date, or nothing where it has none.
template <int32 IsoWeekDate::*Part, bool Pad>
char* WriteIso(char* out, const CDate& d)
{
	IsoWeekDate iso{};
	if (!IsoWeekOf(d, &iso))
		return out;
	return Pad ? WriteLong2(out, iso.*Part) : WriteLong(out, iso.*Part);
}

} // namespace dorvane_detail

#endif // DORVANE_DATE_FIELDS_H
