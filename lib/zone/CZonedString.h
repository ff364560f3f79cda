// CZonedString.h - prints and reads a CZonedTime through a template of
// date, time and zone tokens (libDorvaneZone).
//
// CZonedString knows every token of CDateString.h and of CTimeString.h,
// with the same names and the same output for the zoned time's Date()
// and Time() (its time of day: %days% prints 0, %hours% the hour), and
// these, written here for 2024-11-09 14:05:09.25 in Europe/Berlin:
//
//   token           appends                                     example
//   %offset%        the offset from UTC, +hh:mm, with :ss when  +01:00
//                   it has seconds (as local mean times do:
//                   +00:16:08); a zero offset is +00:00
//   %offsetz%       the same, but Z for a zero offset           +01:00
//   %zone%          the abbreviation, Abbreviation()            CET
//   %zonename%      the zone's name, Zone().Name()              Europe/Berlin
//   %frac3%         the fraction of the second, 3 digits        250
//   %frac6%         in 6 digits                                 250000
//   %frac9%         in 9 digits                                 250000000
//   %isodatetime%   %isodate%T%isotime%%offsetz%                2024-11-09T14:05:09+01:00
//
// %%, an unknown token and an unterminated one print as in every other
// vocabulary (see CString.h). The default template, used when Format is
// given a null template, is "%isodatetime%", the RFC 3339 and ISO 8601
// text of the moment:
//
//   CZonedString s;
//   CZonedTime t = CTimeZone::Named("Europe/Berlin").At(CInstant::FromUnixSeconds(1731157509));
//   s.Format(t, nullptr);                                // "2024-11-09T14:05:09+01:00"
//   s.Format(CTimeZone::Utc().At(t.Instant()), nullptr); // "2024-11-09T13:05:09Z"
//   s.Format(t, "%day%.%mm%.%year% %isotime% %zone%");  // "9.11.2024 14:05:09 CET"
//   s.Format(t, "%isotime%.%frac3%%offset%");          // "14:05:09.000+01:00"
//
// Parsing. Parse reads a text back through the same templates, as
// strictly as CDateString and CTimeString read (the whole text, literal
// bytes exactly, each date and time token as those classes read it).
//
//   - %offset% and %offsetz% each read "Z" or "z" (a zero offset),
//     "+01:00", "+0100", "+01", and "+00:16:08" as Format prints a local
//     mean time; hours 0..23, minutes and seconds 0..59, "-" for west.
//   - %frac3%, %frac6% and %frac9% read exactly their digits.
//   - %isodatetime% reads RFC 3339's date-time: the date, "T", "t" or one
//     space, the time, an optional fraction of 1 to 9 digits after a
//     dot, and "Z", "z" or +hh:mm / -hh:mm (and +hh:mm:ss, as Format
//     prints it). A second of 60 is refused: the time line of CInstant
//     has no leap seconds, so 23:59:60Z names no instant of it.
//   - %zone% and %zonename% are not read: a template holding either reads
//     no text. Abbreviations are ambiguous ("CST" is the abbreviation of
//     three zones), and a zone is given to Parse instead (see below).
//
// A text with an offset names its instant, and the result is that instant
// in the fixed zone of the offset (CTimeZone::Fixed): Parse of
// "2024-11-09T14:05:09+01:00" gives 13:05:09Z in the zone "+01:00". A
// template without an offset token names no instant by itself: Parse
// with a zone and a Choice reads the wall-clock date and time in that zone
// (CTimeZone::ToInstant), and the one without returns false for it. Where
// the text has an offset the zone and choice are not used. A date the
// template does not name names no moment; a time it does not name is
// 00:00:00, the fraction 0.
//
//   CZonedTime t;
//   s.Parse("2024-11-09T14:05:09+01:00", nullptr, &t);   // true: +01:00
//   s.Parse("2024-11-09 14:05:09.5z", nullptr, &t);      // true: offset 0, 0.5 s
//   s.Parse("2024-11-09T14:05:60Z", nullptr, &t);        // false: second 60
//   s.Parse("2024-11-09T14:05:09", nullptr, &t);         // false: no offset
//   s.Parse("30.3.2025 2:30", "%day%.%mm%.%year% %hour24%:%minute%",
//           CTimeZone::Named("Europe/Berlin"), CTimeZone::Choice::Compatible, &t);
//                                                         // true: 03:30 CEST
//
// On failure Parse returns false and leaves *out untouched; so it does for
// a moment outside CInstant's range. The object's text is not changed.
//
// Languages. SetLocale prints and reads the names of an installed locale
// for the date and time tokens, as CDateString::SetLocale and
// CTimeString::SetLocale do; the zone tokens have no words to translate.
//
// A class derived from CZonedString that adds tokens prints them in
// AddToken and passes every other name on to this class's version, as a
// class derived from CDateString or CTimeString does; Format of the
// default template ("%isodatetime%", given as null or as that text) calls
// no AddToken. There is no ParseToken: Parse reads the tokens above, for
// a derived class too.
//
// A CZonedString allocates its text as any CString does, and nothing
// besides.
#ifndef DORVANE_CZONEDSTRING_H
#define DORVANE_CZONEDSTRING_H

#include "CString.h"
#include "CTimeZone.h"
#include "CZonedTime.h"

class DV_API CZonedString : public CString {
public:
	CZonedString() noexcept; // empty text
	~CZonedString() override;
	// A copy has the text and the locale of other.
	CZonedString(const CZonedString& other) noexcept;
	CZonedString& operator=(const CZonedString& other) noexcept;

	// Replaces the text with the expansion of format for source (the
	// default template, "%isodatetime%", when format is null) and returns
	// the object.
	CZonedString& Format(const CZonedTime& source, const char* format) noexcept;

	// Writes the text Format(source, format) would make into out, as
	// snprintf writes: at most size - 1 bytes and a NUL (nothing where size
	// is 0; out may then be null). Returns the length of the whole text, so
	// a result of size or more says it was cut. The default template is
	// written straight into out; any other is made in the object, whose
	// text then holds it as after Format.
	size_t FormatTo(char* out, size_t size, const CZonedTime& source, const char* format) noexcept;

	// The vocabulary above; every other name goes to CString::AddToken.
	// Outside Format there is no moment, and the tokens append nothing.
	void AddToken(const BString& token) override;

	// Reads a moment back through a template (the default one when format
	// is null); see Parsing above. The first form needs an offset in the
	// text; the second reads a text without one in zone, picking the
	// instant of a skipped or repeated time by choice. On success stores
	// the moment in *out and returns true; otherwise returns false and
	// leaves *out as it was.
	bool Parse(const char* text, const char* format, CZonedTime* out) noexcept;
	bool Parse(const char* text, const char* format, const CTimeZone& zone,
	           CTimeZone::Choice choice, CZonedTime* out) noexcept;

	// Prints and reads the names of an installed locale, as
	// CDateString::SetLocale takes them; null, "C" and "POSIX" are the
	// built-in English ones, the default. Returns false, and changes
	// nothing, for a locale that is not installed.
	bool SetLocale(const char* name) noexcept;

private:
	bool _Parse(const char* text, const char* format, const CTimeZone* zone,
	            CTimeZone::Choice choice, CZonedTime* out) noexcept;

	void* unused;                // null; it keeps the object's size and layout
	const CZonedTime* zoned_ref; // the moment being formatted, only while Format runs
};

#endif // DORVANE_CZONEDSTRING_H
