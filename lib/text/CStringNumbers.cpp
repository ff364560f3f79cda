// The number constructors of CString: one value printed through a
// printf-style format (CString.h says what they print).
#include "CString.h"

#include "Memory.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <type_traits>

namespace {

constexpr size_t kNumberBuffer = 100; // the text holds at most 99 characters

// What the one conversion of a number format reads from the argument list.
enum class Argument {
	kNone, // no conversion: the format prints as it stands
	kInt,
	kLong,
	kLongLong,
	kIntMax,
	kSize, // signed counterpart of size_t
	kPtrDiff,
	kUInt,
	kULong,
	kULongLong,
	kUIntMax,
	kUSize,
	kUPtrDiff,
	kDouble,
	kLongDouble,
	kInvalid // nothing that a number may be passed to
};

bool IsDigit(char c)
{
	return c >= '0' && c <= '9';
}

// Reads a width or precision, saturating at kTooBig.
constexpr int64 kTooBig = int64(INT32_MAX) + 1;
int64 ReadCount(const char*& p)
{
	int64 count = 0;
	while (IsDigit(*p)) {
		count = count * 10 + (*p++ - '0');
		if (count > kTooBig)
			count = kTooBig;
	}
	return count;
}

// The one conversion of a number format, as printf reads it.
struct Conversion {
	Argument argument = Argument::kNone;
	size_t start = 0; // the index of its percent sign
	size_t flags = 0; // its flags: start + 1 .. flags_end - 1
	size_t flags_end = 0;
	int64 width = -1;     // -1 when not given
	int64 precision = -1; // -1 when not given
	size_t modifier = 0;  // the length modifier and conversion character:
	size_t end = 0;       // modifier .. end - 1
	char conversion = 0;
	bool alternate = false; // the # flag
};

// Reads the conversion of a printf-style format: flags, width, precision,
// length modifier and conversion character, as printf does.
Conversion Classify(const char* format)
{
	Conversion c;
	if (format == nullptr) {
		c.argument = Argument::kInvalid;
		return c;
	}
	Argument found = Argument::kNone;
	for (const char* p = format; *p != '\0';) {
		if (*p++ != '%')
			continue;
		if (*p == '%') {
			++p;
			continue;
		}
		c.argument = Argument::kInvalid;
		if (found != Argument::kNone)
			return c; // a second conversion
		c.start = size_t(p - 1 - format);
		c.flags = size_t(p - format);
		while (*p != '\0' && strchr("-+ #0'", *p) != nullptr)
			c.alternate |= *p++ == '#';
		c.flags_end = size_t(p - format);
		if (IsDigit(*p))
			c.width = ReadCount(p);
		if (*p == '.') {
			++p;
			c.precision = ReadCount(p);
		}
		if (*p == '*' || *p == '$' || c.width == kTooBig || c.precision == kTooBig)
			return c; // printf cannot print a field wider than INT_MAX
		c.modifier = size_t(p - format);
		enum { kPlain, kShort, kL, kLL, kJ, kZ, kT, kBigL } length = kPlain;
		if (p[0] == 'h') {
			p += p[1] == 'h' ? 2 : 1;
			length = kShort;
		} else if (p[0] == 'l') {
			length = p[1] == 'l' ? kLL : kL;
			p += length == kLL ? 2 : 1;
		} else if (*p == 'j' || *p == 'z' || *p == 't' || *p == 'L') {
			length = *p == 'j' ? kJ : *p == 'z' ? kZ : *p == 't' ? kT : kBigL;
			++p;
		}
		const char conversion = *p;
		if (conversion == '\0')
			return c;
		++p;
		c.conversion = conversion;
		c.end = size_t(p - format);
		if (strchr("di", conversion) != nullptr) {
			switch (length) {
			case kPlain:
			case kShort:
				found = Argument::kInt;
				break;
			case kL:
				found = Argument::kLong;
				break;
			case kLL:
				found = Argument::kLongLong;
				break;
			case kJ:
				found = Argument::kIntMax;
				break;
			case kZ:
				found = Argument::kSize;
				break;
			case kT:
				found = Argument::kPtrDiff;
				break;
			case kBigL:
				return c;
			}
		} else if (strchr("uoxX", conversion) != nullptr) {
			switch (length) {
			case kPlain:
			case kShort:
				found = Argument::kUInt;
				break;
			case kL:
				found = Argument::kULong;
				break;
			case kLL:
				found = Argument::kULongLong;
				break;
			case kJ:
				found = Argument::kUIntMax;
				break;
			case kZ:
				found = Argument::kUSize;
				break;
			case kT:
				found = Argument::kUPtrDiff;
				break;
			case kBigL:
				return c;
			}
		} else if (conversion == 'c' && length == kPlain) {
			found = Argument::kInt;
		} else if (strchr("eEfFgGaA", conversion) != nullptr &&
		           (length == kPlain || length == kL || length == kBigL)) {
			found = length == kBigL ? Argument::kLongDouble : Argument::kDouble;
		} else {
			return c;
		}
	}
	c.argument = found;
	return c;
}

// An integer value converted to the integer type T: two's complement
// wrap-around where T is narrower, as for any integer cast; a signed value
// becomes an unsigned one of its own width first, so that an unsigned
// conversion prints the value's own bits.
template <typename T, typename V>
requires std::is_integral_v<V> T To(V value)
{
	if constexpr (std::is_unsigned_v<T> && std::is_signed_v<V>)
		return static_cast<T>(static_cast<std::make_unsigned_t<V>>(value));
	else
		return static_cast<T>(value);
}

// A floating value converted to the integer type T: rounded toward zero,
// clamped to T's range, NaN as 0. Never undefined.
template <typename T, typename V>
requires std::is_floating_point_v<V> T To(V value)
{
	using Limits = std::numeric_limits<T>;
	if (value != value)
		return 0;
	if constexpr (std::is_signed_v<T>) {
		if (value <= static_cast<V>(Limits::min()))
			return Limits::min();
	} else {
		if (value < 0)
			return static_cast<T>(To<long long>(value));
	}
	if (value >= static_cast<V>(Limits::max()))
		return Limits::max();
	return static_cast<T>(value);
}

// snprintf with the argument as the conversion reads it.
template <typename V>
int Print(char* buffer, size_t size, const char* format, Argument argument, V value)
{
	// The format comes from the caller by design; Classify has checked that
	// its one conversion reads exactly the argument passed here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
	switch (argument) {
	case Argument::kNone:
		return snprintf(buffer, size, format, 0);
	case Argument::kInt:
		return snprintf(buffer, size, format, To<int>(value));
	case Argument::kLong:
		return snprintf(buffer, size, format, To<long>(value));
	case Argument::kLongLong:
		return snprintf(buffer, size, format, To<long long>(value));
	case Argument::kIntMax:
		return snprintf(buffer, size, format, To<intmax_t>(value));
	case Argument::kSize:
		return snprintf(buffer, size, format, To<std::make_signed_t<size_t>>(value));
	case Argument::kPtrDiff:
		return snprintf(buffer, size, format, To<ptrdiff_t>(value));
	case Argument::kUInt:
		return snprintf(buffer, size, format, To<unsigned int>(value));
	case Argument::kULong:
		return snprintf(buffer, size, format, To<unsigned long>(value));
	case Argument::kULongLong:
		return snprintf(buffer, size, format, To<unsigned long long>(value));
	case Argument::kUIntMax:
		return snprintf(buffer, size, format, To<uintmax_t>(value));
	case Argument::kUSize:
		return snprintf(buffer, size, format, To<size_t>(value));
	case Argument::kUPtrDiff:
		return snprintf(buffer, size, format, To<std::make_unsigned_t<ptrdiff_t>>(value));
	case Argument::kDouble:
		return snprintf(buffer, size, format, static_cast<double>(value));
	case Argument::kLongDouble:
		return snprintf(buffer, size, format, static_cast<long double>(value));
	case Argument::kInvalid:
		break;
	}
#pragma GCC diagnostic pop
	return -1;
}

// A precision beyond this many digits adds only zeros: no value these
// constructors print has more exact digits (a double's smallest step,
// 2^-1074, has 1074 decimals).
constexpr int64 kExactDigits = 1100;

// The format with the conversion's width and precision replaced (-1:
// left out), and the text around it when whole; a NUL-terminated text on
// the core's heap, released with the object.
class Rewrite {
public:
	Rewrite(const char* format, const Conversion& c, int64 width, int64 precision, bool whole)
	    // The text, a percent sign, a dot, two numbers of up to 20 characters, the NUL.
	    : text(static_cast<char*>(dorvane_detail::Allocate(strlen(format) + 48)))
	{
		char* out = text;
		if (whole)
			out = Append(out, format, c.start);
		*out++ = '%';
		out = Append(out, format + c.flags, c.flags_end - c.flags);
		if (width >= 0)
			out += snprintf(out, 21, "%lld", static_cast<long long>(width));
		if (precision >= 0)
			out += snprintf(out, 22, ".%lld", static_cast<long long>(precision));
		out = Append(out, format + c.modifier, c.end - c.modifier);
		if (whole)
			out = Append(out, format + c.end, strlen(format + c.end));
		*out = '\0';
	}
	~Rewrite() { dorvane_detail::Release(text); }
	Rewrite(const Rewrite&) = delete;
	Rewrite& operator=(const Rewrite&) = delete;

	const char* c_str() const { return text; }

private:
	static char* Append(char* out, const char* from, size_t length)
	{
		memcpy(out, from, length);
		return out + length;
	}

	char* text;
};

// Prints value through format into buffer, passing the value as the type
// the conversion reads, and keeps the first 99 characters. Leaves the empty
// text where nothing can be printed.
//
// A width or precision too large to print in full is narrowed first, so
// that the first 99 characters stay what printf prints: a precision beyond
// kExactDigits adds only zeros after the 99th character, and a width
// pads by as much as it would have, or by more than 99 characters.
template <typename V>
void PrintNumber(char (&buffer)[kNumberBuffer], const char* format, V value)
{
	buffer[0] = '\0';
	const Conversion c = Classify(format);
	int printed;
	if (c.argument == Argument::kInvalid || c.argument == Argument::kNone ||
	    (c.width <= kExactDigits && c.precision <= kExactDigits)) {
		printed = Print(buffer, kNumberBuffer, format, c.argument, value);
	} else {
		const bool floating = strchr("eEfFgGaA", c.conversion) != nullptr;
		int64 precision = c.precision;
		int64 added = 0; // the characters the narrowed precision leaves out
		if (precision > kExactDigits) {
			precision = kExactDigits;
			const bool stripped = (c.conversion == 'g' || c.conversion == 'G') && !c.alternate;
			const bool ignored = c.conversion == 'c' ||
			                     (floating && !std::isfinite(static_cast<long double>(value)));
			if (!stripped && !ignored)
				added = c.precision - precision;
		}
		int64 width = -1;
		if (c.width >= 0) {
			const Rewrite alone(format, c, -1, precision, false);
			const int narrowed = Print(nullptr, 0, alone.c_str(), c.argument, value);
			if (narrowed < 0)
				return;
			const int64 full = narrowed + added;
			if (c.width > full)
				width = narrowed + std::min<int64>(c.width - full, kNumberBuffer);
		}
		const Rewrite narrowed(format, c, width, precision, true);
		printed = Print(buffer, kNumberBuffer, narrowed.c_str(), c.argument, value);
	}
	if (printed < 0)
		buffer[0] = '\0';
}

} // namespace

CString::CString(int16 value, const char* number_format) noexcept
    : CString(int32(value), number_format)
{
}

CString::CString(int32 value, const char* number_format) noexcept : CString()
{
	_SetSigned(value, number_format);
}

CString::CString(int64 value, const char* number_format) noexcept : CString()
{
	_SetSigned(value, number_format);
}

CString::CString(float value, const char* number_format) noexcept : CString()
{
	_SetFloating(value, number_format);
}

void CString::_SetSigned(int32 value, const char* number_format) noexcept
{
	char buffer[kNumberBuffer];
	PrintNumber(buffer, number_format, value);
	*this += buffer;
}

void CString::_SetSigned(int64 value, const char* number_format) noexcept
{
	char buffer[kNumberBuffer];
	PrintNumber(buffer, number_format, value);
	*this += buffer;
}

void CString::_SetUnsigned(uint64 value, const char* number_format) noexcept
{
	char buffer[kNumberBuffer];
	PrintNumber(buffer, number_format, value);
	*this += buffer;
}

void CString::_SetFloating(long double value, const char* number_format) noexcept
{
	char buffer[kNumberBuffer];
	PrintNumber(buffer, number_format, value);
	*this += buffer;
}
