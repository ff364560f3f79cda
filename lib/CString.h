// CString.h - a BString that expands templates such as "%hour24%:%minute%".
//
// A template is literal text with tokens between two percent signs. Format
// copies the literal text into the string, cuts out each token name (every
// byte between the two percent signs, blanks included, nothing trimmed)
// and hands it to the virtual AddToken, which appends the token's
// expansion. A vocabulary is a class derived from CString that overrides
// AddToken, matches the names it knows exactly (case counts) and passes
// every other name back to CString::AddToken. CTimeString and CDateString
// are the two vocabularies of this library.
//
// What the engine itself does, for any vocabulary:
//
//   template        text after Format
//   ""              ""              (AddToken is never called)
//   "no tokens"     "no tokens"
//   "%%"            "%"             the empty token is the only escape
//   "100%%"         "100%"
//   "%%%%"          "%%"
//   "%day%"         "Unknown Token: \"day\""   with a plain CString
//   "% day %"       "Unknown Token: \" day \"" the blanks are part of the name
//   "a%day"         "a"             an unterminated token is dropped with
//   "a%"            "a"             its opening percent sign
//
// The expansion of a token is never scanned again, and there is no other
// special character. Format replaces what the string held before; the same
// object may be formatted again and again, and once its storage has grown
// to the longest output it allocates nothing more.
//
// The number constructors print one value through a printf-style format
// into a buffer of 100 bytes, so the text holds at most 99 characters; a
// longer output is cut there. The value is converted to the type the
// format's conversion expects, whatever the width of the host's `long`:
//
//   CString(int32(7), "%02ld")   // "07"
//   CString(int32(-5), "%ld")    // "-5"
//   CString(int32(-5), "%d")     // "-5" as well
//   CString(int16(300), "%x")    // "12c"
//   CString(int64(1) << 40, "%lld") // "1099511627776"
//   CString(2.5f, "%.2f")        // "2.50"
//
// The format holds exactly one conversion of d i u o x X c e E f F g G a A,
// with the flags, width, precision and length modifiers (hh h l ll j z t L)
// of printf, and any other text with %% for a percent sign. A format that
// holds no conversion prints its text; a null format, a second conversion,
// a conversion that takes no number (s p n ...), or a `*` or `$` gives the
// empty text. A floating value printed by an integer conversion is rounded
// toward zero and clamped to that integer type's range (NaN prints as 0).
#ifndef DORVANE_CSTRING_H
#define DORVANE_CSTRING_H

#include "String.h"

class DV_API CString : public BString {
public:
	CString();                    // empty
	CString(const char* text);    // a copy of text; null gives the empty text
	CString(const BString& text); // a copy of text
	CString(int16 value, const char* number_format);
	CString(int32 value, const char* number_format);
	CString(int64 value, const char* number_format);
	CString(float value, const char* number_format);
	CString(const CString& other) = default;
	CString& operator=(const CString& other) = default;
	virtual ~CString() = default;

	// Replaces the text with the expansion of the template format and
	// returns the object. A null format is the empty template. The template
	// is only borrowed while Format runs; it may be at most INT32_MAX bytes.
	CString& Format(const char* format);

	// Appends the expansion of one token. Format calls it once for each
	// complete token, in template order, with the name between the percent
	// signs. This version knows only the empty name, for which it appends
	// a percent sign; any other name appends Unknown Token: "name".
	virtual void AddToken(const BString& token);

	// The two steps of Format's scan. CopyUntilToken appends the literal
	// text up to the next percent sign and moves past it; GetToken reads
	// the token name up to its closing percent sign into `token`. Each
	// returns true when it has reached the end of the template instead.
	bool CopyUntilToken();
	bool GetToken();

protected:
	// Appends the text of CString(value, number_format); the decimal
	// formats "%ld", "%02ld", "%d" and "%02d" are written directly.
	inline void AppendNumber(int32 value, const char* number_format);

	// Writes value the way "%ld" prints it (width 0) or "%02ld" (width 2)
	// into out, which has room for 11 bytes, and returns the count written.
	static inline int32 WriteDecimal(char* out, int32 value, int32 width);

	int32 pos;          // index of the next unread byte of format
	const char* format; // the template, while Format runs
	BString token;      // the name of the token being read

private:
	static inline int32 _PrintDecimal(char* out, const char* format, int32 value);
	void _AppendFormatted(int32 value, const char* number_format);
};

inline int32 CString::WriteDecimal(char* out, int32 value, int32 width)
{
	if (uint32(value) < 100) { // the common case: a clock or calendar field
		if (value < 10 && width < 2) {
			out[0] = char('0' + value);
			return 1;
		}
		out[0] = char('0' + value / 10);
		out[1] = char('0' + value % 10);
		return 2;
	}
	uint32 magnitude = value < 0 ? 0u - uint32(value) : uint32(value);
	int32 digits = 1;
	for (uint32 rest = magnitude; rest >= 10; rest /= 10)
		++digits;
	int32 length = 0;
	if (value < 0)
		out[length++] = '-';
	while (length + digits < width)
		out[length++] = '0';
	length += digits;
	for (int32 i = length - 1; i >= length - digits; --i) {
		out[i] = char('0' + magnitude % 10);
		magnitude /= 10;
	}
	return length;
}

// The text of "%ld", "%02ld", "%d" or "%02d" for value, written without
// printf; returns its length, or -1 when format is none of the four.
inline int32 CString::_PrintDecimal(char* out, const char* format, int32 value)
{
	if (format == nullptr || format[0] != '%')
		return -1;
	const char* p = format + 1;
	int32 width = 0;
	if (p[0] == '0' && p[1] == '2') {
		width = 2;
		p += 2;
	}
	if (*p == 'l')
		++p;
	if (p[0] != 'd' || p[1] != '\0')
		return -1;

	return WriteDecimal(out, value, width);
}

inline void CString::AppendNumber(int32 value, const char* number_format)
{
	char digits[16];
	int32 length = _PrintDecimal(digits, number_format, value);
	if (length >= 0)
		_DoAppend(digits, length);
	else
		_AppendFormatted(value, number_format);
}

#endif // DORVANE_CSTRING_H
