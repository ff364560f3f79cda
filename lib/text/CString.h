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
// Format reads at most the first BString::kMaxLength (INT32_MAX - 1)
// bytes of a template, so that its int32 cursor never wraps: a longer
// template is read as though it ended there, pos stops on that index, and
// a token still open at that point is dropped like any other unterminated
// token. The text itself holds at most BString::kMaxLength bytes too; an
// expansion that would pass it leaves out what does not fit.
//
// The engine keeps the last template it scanned, so formatting with the
// same template text again (at any address) skips the scan. The library's
// own vocabularies then write every token without a call per token; a
// class derived from one of them gets its AddToken calls as ever. A string
// destroyed leaves its kept template (up to a few KiB of it) to the next
// string made on the same thread, which takes nothing else of it: strings
// made and destroyed in turn, each formatting the same template, scan it
// once. Each thread keeps at most one such template, freed as it ends.
//
// The number constructors print one value through a printf-style format,
// and the text holds the first 99 characters of what printf prints; a
// longer output is cut there, also for a huge width or precision, which
// costs no more time or memory than a short one. The value is converted to
// the type the format's conversion expects, whatever the width of the
// host's `long`; an unsigned conversion of a signed value prints the bits
// of the value's own width (a 32-bit one for int16 and int32):
//
//   CString(int32(7), "%02ld")   // "07"
//   CString(int32(-5), "%ld")    // "-5"
//   CString(int32(-5), "%d")     // "-5" as well
//   CString(int32(-1), "%lx")    // "ffffffff"
//   CString(int32(-2), "%lu")    // "4294967294"
//   CString(int16(300), "%x")    // "12c"
//   CString(int64(1) << 40, "%lld") // "1099511627776"
//   CString(2.5f, "%.2f")        // "2.50"
//   CString(1.5f, "%.200f")      // "1.5000...": 99 characters
//
// Any other arithmetic type goes through a constructor of its own kind, so
// a literal or a variable of any type needs no cast: CString(42u, "%u") is
// "42", CString(7UL, "%lu") "7", CString(1LL << 40, "%lld")
// "1099511627776", CString(2.5, "%.1f") "2.5". A signed type narrower than
// 32 bits prints as int32, a wider one as int64; an unsigned type prints
// its value; double and long double print without a detour through float.
//
// The format holds exactly one conversion of d i u o x X c e E f F g G a A,
// with the flags, width, precision and length modifiers (hh h l ll j z t L)
// of printf, and any other text with %% for a percent sign. A format that
// holds no conversion prints its text; a null format, a second conversion,
// a conversion that takes no number (s p n ...), a `*` or `$`, or a width
// or precision past INT32_MAX (no field printf can print) gives the empty
// text. A floating value printed by an integer conversion is rounded
// toward zero and clamped to that integer type's range (NaN prints as 0).
#ifndef DORVANE_CSTRING_H
#define DORVANE_CSTRING_H

#include "String.h"

#include <type_traits>

namespace dorvane_detail {
class Engine;

// Whether a CString is exactly of a library vocabulary's class
// (CTimeString, CDateString, CZonedString) or of a class derived from it,
// which may have tokens of its own; found out at its first Format or Parse.
enum class Vocabulary : int8 { kNotKnownYet, kLibraryClass, kDerivedClass };
} // namespace dorvane_detail

class DV_API CString : public BString {
public:
	CString() noexcept;                    // empty
	CString(const char* text) noexcept;    // a copy of text; null gives the empty text
	CString(const BString& text) noexcept; // a copy of text
	CString(int16 value, const char* number_format) noexcept;
	CString(int32 value, const char* number_format) noexcept;
	CString(int64 value, const char* number_format) noexcept;
	CString(float value, const char* number_format) noexcept;
	// Every other arithmetic type, by its kind (see above).
	template <typename T, std::enable_if_t<std::is_arithmetic_v<T>, int> = 0>
	CString(T value, const char* number_format) noexcept;
	CString(const CString& other) noexcept;
	CString& operator=(const CString& other) noexcept;
	virtual ~CString();

	// Replaces the text with the expansion of the template format and
	// returns the object. A null format is the empty template. The template
	// is only borrowed while Format runs; it may be the object's own text
	// (s.Format(s.String())), which is read before it is replaced.
	CString& Format(const char* format) noexcept;

	// Appends the expansion of one token. Format calls it once for each
	// complete token, in template order, with the name between the percent
	// signs. This version knows only the empty name, for which it appends
	// a percent sign; any other name appends Unknown Token: "name".
	// Nothing in this library throws, and Format cannot pass an exception
	// on: one thrown by a derived AddToken (or ParseToken, under Parse)
	// ends the program through std::terminate.
	virtual void AddToken(const BString& token);

	// The two steps of Format's scan. CopyUntilToken appends the literal
	// text up to the next percent sign and moves past it; GetToken reads
	// the token name up to its closing percent sign into `token`. Each
	// returns true when it has reached the end of the template instead.
	// Outside Format there is no template (before the first one, and after
	// each has returned, since the template is only borrowed): both report
	// the end at once and read nothing.
	bool CopyUntilToken() noexcept;
	bool GetToken() noexcept;

protected:
	// What a vocabulary's ParseToken returns besides the count of bytes it
	// read: kNoWay when the token cannot be read with this choice or any
	// later one, kNextWay when this way does not fit (a number out of
	// range, a field read before with another value) but the next choice
	// may.
	static constexpr int32 kNoWay = -1;
	static constexpr int32 kNextWay = -2;

	// Reading helpers for ParseToken. Each reads at the start of text and
	// returns the bytes read for its choice-th way, or kNoWay.
	//
	// ReadNumber: minDigits..maxDigits decimal digits, the longest run
	// first (choice 0), then one digit fewer for each further choice; the
	// value goes to *value. With "20241109" and 1..10 digits, choice 0
	// reads 20241109 and choice 4 reads 2024. At most 10 digits are read;
	// a run whose value exceeds INT32_MAX gives kNextWay.
	static int32 ReadNumber(const char* text, int32 minDigits, int32 maxDigits, int32 choice,
	                        int32* value) noexcept;
	// ReadName: one of the count names, compared without regard to the
	// case of ASCII letters (other bytes exactly); the longest name that
	// matches first, and on ties the first in the table. The name's index
	// goes to *index. With {"X", "XI"} and "XI.", choice 0 reads "XI"
	// (index 1), choice 1 reads "X" (index 0).
	static int32 ReadName(const char* text, const char* const* names, int32 count, int32 choice,
	                      int32* index) noexcept;

	int32 pos;          // index of the next unread byte of format
	const char* format; // the template, while Format runs
	BString token;      // the name of the token being read

private:
	friend class dorvane_detail::Engine;
	struct Scanned;

	void _SetSigned(int32 value, const char* number_format) noexcept;
	void _SetSigned(int64 value, const char* number_format) noexcept;
	void _SetUnsigned(uint64 value, const char* number_format) noexcept;
	void _SetFloating(long double value, const char* number_format) noexcept;

	// Format with AddToken called for every token.
	void _FormatByTokens(const char* format) noexcept;
	// The rest of the template from pos, step by step.
	void _ScanOn() noexcept;

	// The text written in place (see BString::_EmptyForWriting).
	char* _BeginText(int32 room) noexcept { return _EmptyForWriting(room); }
	char* _Buffer() noexcept { return fData; }
	int32 _Room() const noexcept { return fCapacity; }
	char* _GrowText(int32 length, int32 room) noexcept { return _GrowKeeping(length, room); }
	void _EndText(char* begin, char* end) noexcept { _SetWrittenLength(end, int32(end - begin)); }

	Scanned* scanned;                      // the last template scanned, or null
	dorvane_detail::Vocabulary vocabulary; // whose tokens this object reads and writes
};

template <typename T, std::enable_if_t<std::is_arithmetic_v<T>, int>>
CString::CString(T value, const char* number_format) noexcept : CString()
{
	if constexpr (std::is_floating_point_v<T>)
		_SetFloating(static_cast<long double>(value), number_format);
	else if constexpr (std::is_unsigned_v<T>)
		_SetUnsigned(static_cast<uint64>(value), number_format);
	else if constexpr (sizeof(T) <= sizeof(int32))
		_SetSigned(static_cast<int32>(value), number_format);
	else
		_SetSigned(static_cast<int64>(value), number_format);
}

#endif // DORVANE_CSTRING_H
