// CDateString.h - prints a CDate through a template of date tokens.
//
// CDateString is the template engine of CString.h with this vocabulary;
// names are matched exactly, case counts. The names come from the tables
// CDate::months, months3, weekdays, weekdays2 and weekdays3 (English,
// first letter capital).
//
//   token       appends                                for Saturday 9.11.2024
//   %day%       Day(), no leading zero                 9
//   %mm%        Month(), no leading zero               11
//   %mon%       months3[Month() - 1]                   Nov
//   %month%     months[Month() - 1]                    November
//   %year%      Year(), in full                        2024
//   %wd%        weekdays2[Weekday()]                   Sa
//   %wkd%       weekdays3[Weekday()]                   Sat
//   %weekday%   weekdays[Weekday()]                    Saturday
//   %0day%      Day(), always two digits               09
//   %0mm%       Month(), always two digits             11
//   %isodate%   ISO 8601 year-month-day, the year with 2024-11-09
//               at least four digits
//   %isoweek%   the ISO 8601 week, 01..53              45
//   %isoyear%   the year the ISO week belongs to       2024
//   %isowd%     the ISO weekday, 1 = Monday .. 7       6
//   %yday%      DayNumber(), the day of the year       314
//   %altmonth%  the month standing alone (%OB); in     November
//               English the same as %month%
//   %altmon%    the same, short (%Ob)                  Nov
//   %localdate% the locale's own order of a date, as   11/09/24
//               strftime_l's %x prints it; in English
//               the C locale's, "%m/%d/%y"
//   %%          a percent sign                         %
//   %hour24%    any other name prints Unknown Token: "hour24"; time tokens too
//   %day        a token without its closing percent sign is dropped
//
// The numbers print the fields as stored, also for an invalid date: month
// 0 prints as 0. A name token whose month is outside 1..12, or whose
// weekday is outside 0..6, appends nothing, and so do the ISO week tokens
// for such a weekday.
//
// %localdate% follows the locale's D_FMT, read once with its names: in
// de_DE "09.11.2024", in ja_JP "2024年11月09日", in en_US "11/09/2024".
// What this vocabulary cannot print is replaced, the same in every locale:
// an era (%Ey, %EC in th_TH, lo_LA) prints the year in full, as %Y does;
// the locale's own digits (%Od, %Oy in fa_IR, my_MM, or_IN) print ASCII
// digits; a time zone prints nothing. Parse reads %localdate% in one way,
// its first reading; a two-digit year (%y) reads as POSIX strptime reads
// it, 69..99 as 1969..1999 and 00..68 as 2000..2068, so the date read
// prints the same text but may lie in another century.
//
// ISO weeks begin on Monday; week 1 of a year is the week that holds its
// first Thursday, and a day belongs to the ISO year of its week's Thursday:
//
//   s.Format(CDate(1, 1, 2021), "%isoyear%-W%isoweek%-%isowd%");   // "2020-W53-5"
//   s.Format(CDate(30, 12, 2024), "%isoyear%-W%isoweek%-%isowd%"); // "2025-W01-1"
//   s.Format(CDate(9, 11, 2024), "%isodate%, day %yday%");         // "2024-11-09, day 314"
//
// The default template, used when Format is given a null template, is
// "%day%.%month%.%year%"; ShortDateFormat is "%day%.%mm%.%year%":
//
//   CDateString s;
//   s.Format(CDate(9, 11, 2024), nullptr);                  // "9.November.2024"
//   s.Format(CDate(1, 12, 2024), ShortDateFormat);          // "1.12.2024"
//   s.Format(CDate(15, 5, 2024), "%wkd%, %day% %mon% %year%"); // "Wed, 15 May 2024"
//
// An empty template prints nothing; only a null one means the default.
// Each Format replaces the text; the date is read while Format runs and
// never afterwards, so it need not outlive the call. The string's storage
// grows only when a text comes near its end, and once it has grown to the
// texts formatted nothing more is allocated.
//
// Parsing. Parse reads a text back through the same templates and tokens,
// strictly: the whole text must match the whole template; literal bytes
// match exactly; month and weekday names match without regard to the case
// of ASCII letters (a locale's names in any case: see Languages); a
// number is one or more digits, no more than its field's largest value
// has (two for day and month, three for %yday%), in its field's range (day
// 1..31, month 1..12, year 1600..32767, %isoyear% 1599..32767, %isoweek%
// 1..53); the zero-padded tokens, %isoweek% and the month
// and day of %isodate% need exactly two digits. The template must name a
// date: day, month and year; or %yday% and the year; or %isoyear%,
// %isoweek% and %isowd%. Every other token it holds must agree with that
// date (a weekday, a field named twice), and the date must be valid. On
// any mismatch Parse returns false and leaves the date it was given
// untouched. Parse(text, nullptr, ...) reads the default template; a
// template with a token of no vocabulary reads nothing.
//
//   CDate d;
//   s.Parse("9.November.2024", nullptr, &d);                 // true: (9, 11, 2024)
//   s.Parse("sat, 9 NOV 2024", "%wkd%, %day% %mon% %year%", &d); // true
//   s.Parse("20241109", "%year%%0mm%%0day%", &d);            // true: (9, 11, 2024)
//   s.Parse("2020-W53-5", "%isoyear%-W%isoweek%-%isowd%", &d); // true: (1, 1, 2021)
//   s.Parse("31.February.2024", nullptr, &d);                // false: no such day
//   s.Parse("Fri, 9 Nov 2024", "%wkd%, %day% %mon% %year%", &d); // false: a Saturday
//   s.Parse("1.1.1599", ShortDateFormat, &d);                // false: before 1600
//   s.Parse("1.1.40000", ShortDateFormat, &d);               // false: after 32767
//   s.Parse("9.November.2024x", nullptr, &d);                // false: trailing text
//
// Every date up to the year 32767 that Format prints with a template of
// these tokens that names the date parses back to the same date. Later
// years are refused, and so is any date whose year or ISO year would be
// later: from 32768 on the leap rule of IsValid (which reads the year
// narrowed to 16 bits, see CDate.h) and the day arithmetic part ways, so
// a text of such a year could read as another date. Numbers of varying
// width may stand side by side ("%year%%0mm%%0day%"); where two of them
// touch without a separator the text may be ambiguous ("%day%%mm%" prints
// 1.11 and 11.1 both as "111"), and Parse takes the first reading that is
// a valid date with which every token agrees, trying the longest number
// first.
//
// Languages. SetLocale(name) makes the object print and read the names of
// an installed locale, from the C library's locale data: name as newlocale
// takes it ("de_DE.UTF-8", "ru_RU.utf8"); "" the environment's choice for
// LC_TIME (LC_ALL, else LC_TIME, else LANG); null, "C" and "POSIX" the
// built-in English names, the default. A locale that is not installed
// makes SetLocale return false and change nothing. %month% prints what
// strftime's %B prints, in many languages the form that goes with a day
// ("9 ноября"), %mon% %b, %weekday% %A, %wkd% %a, %wd% the first two
// characters (code points) of %wkd%, %altmonth% %OB ("ноябрь") and
// %altmon% %Ob. Each locale's names are read once per process and shared
// by every object, safely from any thread; Format and Parse never ask the
// C library for them again (Parse asks it only to fold a letter that none
// of the locale's names holds in either case). Text is UTF-8: the names
// of a locale of another codeset (de_DE, ISO-8859-1) are converted to
// UTF-8; SetLocale refuses a locale whose codeset cannot be converted or
// one of whose names has more than 63 bytes (no locale of the C library
// has one). A copy of
// the object prints in its locale too. An object with a locale's names
// makes a text on the stack where its own room is shorter than the most
// the template may write, so a short text stays in the string's inline
// room; a longer one gives the string room for every text of that
// template at once. After that, as ever, Format allocates nothing more.
//
//   CDateString s;
//   s.SetLocale("ru_RU.UTF-8");
//   s.Format(CDate(9, 11, 2024), "%weekday%, %day% %month% %year%");
//   // "Суббота, 9 ноября 2024"
//   s.Parse("9 МАРТА 2024", "%day% %month% %year%", &d);      // true
//   s.Parse("9 март 2024", "%day% %month% %year%", &d);       // true: the
//                                                             // month alone
//
// A locale may give two names one text (aa_ER's %wd% "Sa" is Monday's and
// Tuesday's): as for numbers that touch, Parse takes the reading with
// which the date agrees.
//
// Parse reads a locale's names in any letter case, every letter, case
// folded by the locale's rules: "MÄRZ", "märz" and "März" are March in
// de_DE; tr_TR folds "I" with the dotless "ı" and "İ" with "i"; a Greek
// "Σ" matches a final "ς"; "ß" matches "ss". %month% and %altmonth% each
// read both forms of the month, and %mon% and %altmon% both short forms.
//
// Other languages and tokens of one's own. A derived class may give other
// month and weekday names by overriding Names(), which both Format and
// Parse read; examples/GermanDateString.h prints and reads "Samstag,
// 9. November 2024" that way in a few lines. A class that adds tokens
// prints them in AddToken (Date() is the date being formatted) and reads
// them in ParseToken with ReadNumber and ReadName, storing what it reads
// in the Fields it is given, and passes every other name on:
//
//   int32 ParseToken(const BString& token, const char* text, int32 choice,
//                    Fields& fields) override
//   {
//       if (token == "rmonth") { // I..XII
//           int32 index;
//           const int32 read = ReadName(text, kRoman, 12, choice, &index);
//           if (read < 0)
//               return read;
//           return fields.Set(kMonth, index + 1) ? read : kNextWay;
//       }
//       return CDateString::ParseToken(token, text, choice, fields);
//   }
#ifndef DORVANE_CDATESTRING_H
#define DORVANE_CDATESTRING_H

// The examples above use the values, so a program that includes this
// header alone has them.
#include "CDate.h"
#include "CString.h"

// The short numeric date template, "%day%.%mm%.%year%" until an
// application points it elsewhere. The library never reads it.
DV_API extern const char* ShortDateFormat;

class DV_API CDateString : public CString {
public:
	CDateString() noexcept; // empty text
	~CDateString() override;

	// Replaces the text with the expansion of format for source (the
	// default template when format is null) and returns the object.
	CDateString& Format(const CDate& source, const char* format) noexcept;

	// Writes the text Format(source, format) would make into out instead
	// of this object, as snprintf writes: at most size - 1 bytes and a NUL
	// (nothing where size is 0; out may then be null). Returns the length
	// of the whole text, so a result of size or more says it was cut. The
	// object's text is left as it was; its locale and its kept template
	// serve as they serve Format, and a derived class's tokens are printed
	// through AddToken as ever. A template or a text that passes 256 bytes
	// may be made in the object's storage first.
	size_t FormatTo(char* out, size_t size, const CDate& source, const char* format) noexcept;

	// The vocabulary above; every other name goes to CString::AddToken.
	// Outside Format there is no date, and the date tokens append nothing.
	void AddToken(const BString& token) override;

	// Reads a date back through a template (the default one when format
	// is null); see Parsing above. On success stores the date in *out and
	// returns true; otherwise returns false and leaves *out as it was. The
	// object's text is not changed.
	bool Parse(const char* text, const char* format, CDate* out) noexcept;

	// The fields a text names, as Parse collects them before it puts the
	// date together. A field read twice must have the same value twice.
	enum Field {
		kDay,        // 1..31
		kMonth,      // 1..12
		kYear,       // 1600..
		kWeekday,    // 0 = Sunday .. 6
		kDayOfYear,  // 1..366
		kIsoYear,    // 1599..
		kIsoWeek,    // 1..53
		kIsoWeekday, // 1 = Monday .. 7
		kFieldCount
	};
	struct Fields {
		int32 value[kFieldCount] = {};
		uint32 known = 0; // one bit per field

		bool Has(Field field) const noexcept { return ((known >> unsigned(field)) & 1u) != 0; }
		// Stores a value; false when the field already holds another one.
		bool Set(Field field, int32 v) noexcept
		{
			if (Has(field))
				return value[field] == v;
			value[field] = v;
			known |= 1u << unsigned(field);
			return true;
		}
	};

	// The name tables: months, months3, weekdays, weekdays2, weekdays3.
	enum NameTable { kMonthNames, kMonthNames3, kWeekdayNames, kWeekdayNames2, kWeekdayNames3 };

	// Prints and reads the names of an installed locale; see Languages
	// above. Returns false, and changes nothing, for a locale that is not
	// installed.
	bool SetLocale(const char* name) noexcept;

protected:
	// Reads one token at the start of text for Parse: the choice-th way
	// (0 first) to read it, storing what it read in fields. Returns the
	// bytes read, kNoWay when there is no such way (nor any later one), or
	// kNextWay when this way does not fit and the next may. This version
	// reads the vocabulary above and returns kNoWay for any other name; a
	// derived class that adds tokens reads them here, with ReadNumber and
	// ReadName, and passes the rest on.
	virtual int32 ParseToken(const BString& token, const char* text, int32 choice, Fields& fields);

	// The names the name tokens print and read: 12 months (January first)
	// or 7 weekdays (Sunday first). This version gives the names of the
	// locale SetLocale chose, by default CDate's English tables; a derived
	// class may give its own. %altmonth% and %altmon% print and read the
	// months of kMonthNames and kMonthNames3, but where these are the
	// locale's, which has forms of its own for the months standing alone.
	virtual const char* const* Names(NameTable table) const;

	// The date being formatted, for a derived class's AddToken; null
	// outside Format.
	const CDate* Date() const noexcept { return date_ref; }

private:
	// The names of a form (LocaleNames.h): Names(), and for the months
	// standing alone the locale's where Names() gives its months.
	const char* const* TableOf(int32 form) const;

	const CDate* date_ref; // the date being formatted, only while Format runs
};

#endif // DORVANE_CDATESTRING_H
