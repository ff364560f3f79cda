// DigitWriters.h - the writers the token rows print with (not installed).
//
// Each writes its text at out, which has room for it, and returns the end
// of what it wrote. The most bytes one writes, its text and any bytes past
// it that a whole-word store touches, is what a row that uses it gives as
// its widest output.
#ifndef DORVANE_DIGIT_WRITERS_H
#define DORVANE_DIGIT_WRITERS_H

#include "DorvanePortability.h"
#include "SupportDefs.h"

#include <bit>
#include <cstring>

namespace dorvane_detail {

// A literal run is copied in whole words, so up to this many bytes are read
// and written past a short run; a scanned template's copy is followed by
// as many readable bytes.
constexpr int32 kSlack = 16;

// The two digits of 0..99 as 16-bit words, first digit lowest, and on to
// 127 those of n % 100, so that any 7-bit index reads two digits.
constexpr struct DigitPairs {
	uint16 pair[128];
	constexpr DigitPairs() : pair()
	{
		for (int n = 0; n < 128; ++n)
			pair[n] = uint16(('0' + n % 100 / 10) | ('0' + n % 10) << 8);
	}
} kDigitPairs;

// Writes the two digits of value (0..127, as kDigitPairs reads it): 2 bytes.
inline char* WriteTwoDigits(char* out, uint32 value)
{
	if constexpr (std::endian::native == std::endian::little) {
		memcpy(out, &kDigitPairs.pair[value], 2);
	} else {
		out[0] = char('0' + value % 100 / 10);
		out[1] = char('0' + value % 10);
	}
	return out + 2;
}

// Writes value (0..99) as "%ld" does, one digit or two, without a branch on
// which (the hour of a time has either at random; see docs/PERFORMANCE.md,
// Goals, "Formatting through the default templates"): the pair, with the
// leading zero of 0..9 shifted away. 2 bytes are stored.
inline char* WriteOneOrTwoDigits(char* out, uint32 value)
{
	if constexpr (std::endian::native == std::endian::little) {
		const uint32 narrow = value < 10;
		const uint32 pair = uint32(kDigitPairs.pair[value]) >> (8 * narrow);
		memcpy(out, &pair, 2);
		return out + 2 - narrow;
	} else {
		if (value >= 10)
			*out++ = char('0' + value % 100 / 10);
		*out++ = char('0' + value % 10);
		return out;
	}
}

// The text of "%ld" for any value: at most 11 bytes.
inline char* WriteLong(char* out, int32 value)
{
	if (uint32(value) < 100) [[likely]]
		return WriteOneOrTwoDigits(out, uint32(value));
	uint32 magnitude = value < 0 ? 0u - uint32(value) : uint32(value);
	if (value < 0)
		*out++ = '-';
	int32 digits = 1;
	for (uint32 rest = magnitude; rest >= 10; rest /= 10)
		++digits;
	char* end = out + digits;
	for (char* p = end; p != out;) {
		*--p = char('0' + magnitude % 10);
		magnitude /= 10;
	}
	return end;
}
constexpr int32 kLongWidth = 11;

// The text of "%02ld": two digits for 0..99, else as "%ld".
inline char* WriteLong2(char* out, int32 value)
{
	if (uint32(value) < 100) [[likely]]
		return WriteTwoDigits(out, uint32(value));
	return WriteLong(out, value);
}

// A field that its type keeps in 0..99, such as a field of a time, printed
// without a way for longer numbers: only the low seven bits of the value
// are read, so that no other value, however made, reads outside the digit
// pairs; it writes two digits all the same.
inline uint32 DigitPairIndex(int32 value)
{
	return uint32(value) & 127;
}
// "%ld" of such a field: 2 bytes stored.
inline char* WriteSmallField(char* out, int32 value)
{
	return WriteOneOrTwoDigits(out, DigitPairIndex(value));
}
// "%02ld" of such a field: 2 bytes.
inline char* WriteSmallFieldPadded(char* out, int32 value)
{
	return WriteTwoDigits(out, DigitPairIndex(value));
}

// Writes length bytes of text; up to kSlack bytes are read and written
// past them.
inline char* WriteRun(char* out, const char* text, int32 length)
{
	if (length <= kSlack) {
		memcpy(out, text, 8);
		memcpy(out + 8, text + 8, 8);
	} else {
		memcpy(out, text, size_t(length));
	}
	return out + length;
}

// What CString::AddToken writes for a name no vocabulary knows:
// Unknown Token: "name".
constexpr char kUnknownToken[] = "Unknown Token: \"";
constexpr int32 kUnknownText = int32(sizeof kUnknownToken - 1) + 1; // around the name

inline char* WriteUnknown(char* out, const char* name, int32 length)
{
	memcpy(out, kUnknownToken, sizeof kUnknownToken - 1);
	out += sizeof kUnknownToken - 1;
	memcpy(out, name, size_t(length));
	out += length;
	*out++ = '"';
	return out;
}

} // namespace dorvane_detail

#endif // DORVANE_DIGIT_WRITERS_H
