// GermanDateString.h - dates with German names, printed and read through
// the same templates as CDateString.
//
// The names of an installed locale take no class: CDateString::SetLocale
// ("de_DE.UTF-8") prints and reads them. For names of one's own, a
// CDateString prints and reads its month and weekday names from the tables
// that Names() gives; this class gives German ones, and every template,
// token and rule of CDateString stays as it is (%altmonth% and %altmon%
// print these months too):
//
//   GermanDateString s;
//   s.Format(CDate(9, 11, 2024), "%weekday%, %day%. %month% %year%");
//   // "Samstag, 9. November 2024"
//   CDate date;
//   s.Parse("Donnerstag, 14. März 2024", "%weekday%, %day%. %month% %year%", &date);
//   // true, date is (14, 3, 2024)
//
// The names are UTF-8. Parse compares them without regard to the case of
// ASCII letters, so "märz" and "MäRZ" read as März, while "MÄRZ" does not.
#ifndef GERMAN_DATE_STRING_H
#define GERMAN_DATE_STRING_H

#include <CDateString.h>

class GermanDateString : public CDateString {
protected:
	const char* const* Names(NameTable table) const override
	{
		static const char* const months[12] = {"Januar",    "Februar", "M\xc3\xa4rz", "April",
		                                       "Mai",       "Juni",    "Juli",        "August",
		                                       "September", "Oktober", "November",    "Dezember"};
		static const char* const months3[12] = {"Jan", "Feb", "M\xc3\xa4r", "Apr", "Mai", "Jun",
		                                        "Jul", "Aug", "Sep",        "Okt", "Nov", "Dez"};
		static const char* const weekdays[7] = {"Sonntag",    "Montag",  "Dienstag", "Mittwoch",
		                                        "Donnerstag", "Freitag", "Samstag"};
		static const char* const weekdays2[7] = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
		static const char* const weekdays3[7] = {"Son", "Mon", "Die", "Mit", "Don", "Fre", "Sam"};
		switch (table) {
		case kMonthNames:
			return months;
		case kMonthNames3:
			return months3;
		case kWeekdayNames:
			return weekdays;
		case kWeekdayNames2:
			return weekdays2;
		case kWeekdayNames3:
			break;
		}
		return weekdays3;
	}
};

#endif // GERMAN_DATE_STRING_H
