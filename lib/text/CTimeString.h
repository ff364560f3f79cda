// CTimeString.h - prints a CTime through a template of time tokens.
//
// CTimeString is the template engine of CString.h with this vocabulary;
// names are matched exactly, case counts. Below, a time is written as
// (day, hour, minute, second).
//
//   token      appends                                     for (1, 2, 3, 4)
//   %days%     Day(), sign included                        1
//   %hour12%   Hour() modulo 12: 0..11, noon and midnight  2
//              print as 0
//   %hour24%   Hour(): 0..23, no leading zero              2
//   %hours%    Day() * 24 + Hour(), the whole hours        26
//   %minute%   Minute(), always two digits                 03
//   %second%   Second(), always two digits                 04
//   %ampm%     "am" for hours 0..11, "pm" for 12..23        am
//              (the locale's words after SetLocale, as
//              strftime's %p prints them: nothing where the
//              locale has none)
//   %0hour24%  Hour(), always two digits                   02
//   %0hour12%  Hour() modulo 12, always two digits         02
//   %clock12%  the hour as a 12-hour clock shows it, 1..12: 2
//              12 for noon and midnight, so with %ampm%
//              12:30 pm and 12:05 am
//   %isotime%  ISO 8601 hh:mm:ss of the time of day         02:03:04
//   %%         a percent sign                              %
//   %year%     any other name prints Unknown Token: "year"; date tokens too
//   %hour24    a token without its closing percent sign is dropped
//
// Negative spans carry their sign in the day: (-1, 23, 59, 59) prints
// "-1" for both %days% and %hours%.
//
// The default template, used when Format is given a null template, is
// "%hour24%:%minute%:%second%":
//
//   CTimeString s;
//   s.Format(CTime(0, 9, 5, 7), nullptr);                    // "9:05:07"
//   s.Format(CTime(0, 13, 45, 0), nullptr);                  // "13:45:00"
//   s.Format(CTime(0, 12, 30, 0), "%hour12%:%minute% %ampm%"); // "0:30 pm"
//   s.Format(CTime(1, 2, 3, 4), "%hours%:%minute%");         // "26:03"
//
//   s.Format(CTime(0, 12, 30, 0), "%clock12%:%minute% %ampm%"); // "12:30 pm"
//   s.Format(CTime(0, 9, 5, 7), "%isotime%");                // "09:05:07"
//
// An empty template prints nothing; only a null one means the default.
// Each Format replaces the text; the time is read while Format runs and
// never afterwards, so it need not outlive the call. The string's storage
// grows only when a text comes near its end, and once it has grown to the
// texts formatted nothing more is allocated.
//
// Parsing. Parse reads a text back through the same templates and tokens,
// strictly: the whole text must match the whole template; literal bytes
// match exactly; %ampm% matches "am" or "pm" without regard to case; a
// number is one or more digits (%days% and %hours% may have a minus sign
// before them, as Format prints it: never before 0), no more than its
// field's largest value has, with a value in the field's range: hour
// 0..23, %hour12% 0..11, %clock12% 1..12, minute and second 0..59, %days%
// -24850..24850; the tokens that always print two digits (%minute%,
// %second%, the zero-padded hours and each field of %isotime%) need
// exactly two. A field the template names
// more than once must read the same each time (%hour24% with %hour12% and
// %ampm% must agree). A 12-hour hour needs %ampm%; a field the template
// does not name is 0. On any mismatch Parse returns false and leaves the
// time it was given untouched. Parse(text, nullptr, ...) reads the default
// template.
//
//   CTime t;
//   s.Parse("9:05:07", nullptr, &t);                        // true: (0, 9, 5, 7)
//   s.Parse("12:05 am", "%clock12%:%minute% %ampm%", &t);   // true: (0, 0, 5, 0)
//   s.Parse("26:03", "%hours%:%minute%", &t);               // true: (1, 2, 3, 0)
//   s.Parse("-1:30", "%hours%:%minute%", &t);               // true: (-1, 23, 30, 0)
//   s.Parse("9:60:00", nullptr, &t);                        // false: minute 60
//   s.Parse("9:05", nullptr, &t);                           // false: no second
//   s.Parse("9:5:07", nullptr, &t);                         // false: a minute of one digit
//   s.Parse("-0:30", "%hours%:%minute%", &t);               // false: Format prints no "-0"
//   s.Parse("9:05:07 ", nullptr, &t);                       // false: trailing blank
//   s.Parse("1:45", "%hour12%:%minute%", &t);               // false: am or pm?
//
// Every time Format prints with a template of these tokens that names the
// hour (hour24, 0hour24, hours, isotime, or a 12-hour form with ampm)
// parses back to the same time, and so does every span through %days% or
// %hours%. Numbers of varying width may stand side by side
// ("%hour24%%minute%%second%" reads "90507"); where two of them touch
// without a separator the text may be ambiguous, and Parse takes the
// first reading that names a time with which every token agrees, trying
// the longest number first.
//
// Languages. After SetLocale("de_DE.UTF-8") %ampm% prints and reads the
// locale's words for the two halves of the day, read once per process
// from the C library's locale data, in UTF-8; Parse reads them in any
// letter case, folded by the locale's rules (and the object keeps room
// for 256 bytes of text, as CDateString.h says). Where a locale has no such
// words (de_DE has none) %ampm% prints nothing and reads nothing, so a
// 12-hour hour there names no time:
//
//   s.SetLocale("el_GR.UTF-8");
//   s.Format(CTime(0, 14, 5, 0), "%clock12%:%minute% %ampm%");  // "2:05 μμ"
//   s.Parse("2:05 ΜΜ", "%clock12%:%minute% %ampm%", &t);         // true: 14:05
//
// A derived class that adds tokens prints them in AddToken and reads them
// in ParseToken, storing what it reads in the Fields it is given, and
// passes every other name on to this class's versions. A field stored
// outside the range its Field names below makes Parse return false.
#ifndef DORVANE_CTIMESTRING_H
#define DORVANE_CTIMESTRING_H

// The examples above use the values, so a program that includes this
// header alone has them.
#include "CString.h"
#include "CTime.h"

class DV_API CTimeString : public CString {
public:
	CTimeString() noexcept; // empty text
	~CTimeString() override;

	// Replaces the text with the expansion of format for source (the
	// default template when format is null) and returns the object.
	CTimeString& Format(const CTime& source, const char* format) noexcept;

	// Writes the text Format(source, format) would make into out instead
	// of this object, as snprintf writes: at most size - 1 bytes and a NUL
	// (nothing where size is 0; out may then be null). Returns the length
	// of the whole text, so a result of size or more says it was cut. The
	// object's text is left as it was; its locale and its kept template
	// serve as they serve Format, and a derived class's tokens are printed
	// through AddToken as ever. A template or a text that passes 256 bytes
	// may be made in the object's storage first.
	size_t FormatTo(char* out, size_t size, const CTime& source, const char* format) noexcept;

	// The vocabulary above; every other name goes to CString::AddToken.
	// Outside Format there is no time, and the time tokens append nothing.
	void AddToken(const BString& token) override;

	// Reads a time back through a template (the default one when format
	// is null); see Parsing above. On success stores the time in *out and
	// returns true; otherwise returns false and leaves *out as it was. The
	// object's text is not changed.
	bool Parse(const char* text, const char* format, CTime* out) noexcept;

	// The fields a text names, as Parse collects them before it puts the
	// time together. A field read twice must have the same value twice.
	enum Field {
		kDays,   // -24850..24850
		kHour,   // 0..23
		kHour12, // 0..11, the hour modulo 12
		kPm,     // 0 for am, 1 for pm
		kMinute, // 0..59
		kSecond, // 0..59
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

	// Prints and reads the am and pm words of an installed locale: name as
	// CDateString::SetLocale takes it (see CDateString.h); null, "C" and
	// "POSIX" are the built-in "am" and "pm", the default. Returns false,
	// and changes nothing, for a locale that is not installed.
	bool SetLocale(const char* name) noexcept;

protected:
	// Reads one token at the start of text for Parse: the choice-th way
	// (0 first) to read it, storing what it read in fields. Returns the
	// bytes read, kNoWay when there is no such way (nor any later one), or
	// kNextWay when this way does not fit and the next may. This version
	// reads the vocabulary above and returns kNoWay for any other name; a
	// derived class that adds tokens reads them here and passes the rest
	// on.
	virtual int32 ParseToken(const BString& token, const char* text, int32 choice, Fields& fields);

	// The time being formatted, for a derived class's AddToken; null
	// outside Format.
	const CTime* Time() const noexcept { return time_ref; }

private:
	const CTime* time_ref; // the time being formatted, only while Format runs
};

#endif // DORVANE_CTIMESTRING_H
