#include "CString.h"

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

// Reads the conversion of a printf-style format: flags, width, precision,
// length modifier and conversion character, as printf does.
Argument Classify(const char* format)
{
	if (format == nullptr)
		return Argument::kInvalid;
	Argument found = Argument::kNone;
	for (const char* p = format; *p != '\0';) {
		if (*p++ != '%')
			continue;
		if (*p == '%') {
			++p;
			continue;
		}
		if (found != Argument::kNone)
			return Argument::kInvalid; // a second conversion
		while (*p != '\0' && strchr("-+ #0'", *p) != nullptr)
			++p;
		while (IsDigit(*p))
			++p;
		if (*p == '.') {
			++p;
			while (IsDigit(*p))
				++p;
		}
		if (*p == '*' || *p == '$')
			return Argument::kInvalid;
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
			return Argument::kInvalid;
		++p;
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
				return Argument::kInvalid;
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
				return Argument::kInvalid;
			}
		} else if (conversion == 'c' && length == kPlain) {
			found = Argument::kInt;
		} else if (strchr("eEfFgGaA", conversion) != nullptr &&
		           (length == kPlain || length == kL || length == kBigL)) {
			found = length == kBigL ? Argument::kLongDouble : Argument::kDouble;
		} else {
			return Argument::kInvalid;
		}
	}
	return found;
}

// An integer value converted to the integer type T: two's complement
// wrap-around where T is narrower or unsigned, as for any integer cast.
template <typename T>
T To(int64 value)
{
	return static_cast<T>(value);
}

// A floating value converted to the integer type T: rounded toward zero,
// clamped to T's range, NaN as 0. Never undefined.
template <typename T>
T To(double value)
{
	using Limits = std::numeric_limits<T>;
	if (value != value)
		return 0;
	if constexpr (std::is_signed_v<T>) {
		if (value <= double(Limits::min()))
			return Limits::min();
	} else {
		if (value < 0)
			return static_cast<T>(To<long long>(value));
	}
	if (value >= double(Limits::max()))
		return Limits::max();
	return static_cast<T>(value);
}

// Prints value through format into buffer, passing the value as the type
// the conversion reads. Leaves the empty text where nothing can be printed.
template <typename V>
void PrintNumber(char (&buffer)[kNumberBuffer], const char* format, V value)
{
	buffer[0] = '\0';
	int printed = -1;
	// The format comes from the caller by design; Classify has checked that
	// its one conversion reads exactly the argument passed here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
	switch (Classify(format)) {
	case Argument::kNone:
		printed = snprintf(buffer, kNumberBuffer, format, 0);
		break;
	case Argument::kInt:
		printed = snprintf(buffer, kNumberBuffer, format, To<int>(value));
		break;
	case Argument::kLong:
		printed = snprintf(buffer, kNumberBuffer, format, To<long>(value));
		break;
	case Argument::kLongLong:
		printed = snprintf(buffer, kNumberBuffer, format, To<long long>(value));
		break;
	case Argument::kIntMax:
		printed = snprintf(buffer, kNumberBuffer, format, To<intmax_t>(value));
		break;
	case Argument::kSize:
		printed = snprintf(buffer, kNumberBuffer, format, To<std::make_signed_t<size_t>>(value));
		break;
	case Argument::kPtrDiff:
		printed = snprintf(buffer, kNumberBuffer, format, To<ptrdiff_t>(value));
		break;
	case Argument::kUInt:
		printed = snprintf(buffer, kNumberBuffer, format, To<unsigned int>(value));
		break;
	case Argument::kULong:
		printed = snprintf(buffer, kNumberBuffer, format, To<unsigned long>(value));
		break;
	case Argument::kULongLong:
		printed = snprintf(buffer, kNumberBuffer, format, To<unsigned long long>(value));
		break;
	case Argument::kUIntMax:
		printed = snprintf(buffer, kNumberBuffer, format, To<uintmax_t>(value));
		break;
	case Argument::kUSize:
		printed = snprintf(buffer, kNumberBuffer, format, To<size_t>(value));
		break;
	case Argument::kUPtrDiff:
		printed =
		    snprintf(buffer, kNumberBuffer, format, To<std::make_unsigned_t<ptrdiff_t>>(value));
		break;
	case Argument::kDouble:
		printed = snprintf(buffer, kNumberBuffer, format, double(value));
		break;
	case Argument::kLongDouble:
		printed = snprintf(buffer, kNumberBuffer, format, static_cast<long double>(value));
		break;
	case Argument::kInvalid:
		break;
	}
#pragma GCC diagnostic pop
	if (printed < 0)
		buffer[0] = '\0';
}

} // namespace

CString::CString() : pos(0), format(nullptr) {}

CString::CString(const char* text) : BString(text), pos(0), format(nullptr) {}

CString::CString(const BString& text) : BString(text), pos(0), format(nullptr) {}

CString::CString(int16 value, const char* number_format) : CString(int32(value), number_format) {}

CString::CString(int32 value, const char* number_format) : CString()
{
	char buffer[kNumberBuffer];
	int32 length = _PrintDecimal(buffer, number_format, value);
	if (length >= 0) {
		_DoAppend(buffer, length);
		return;
	}
	PrintNumber(buffer, number_format, int64(value));
	*this += buffer;
}

void CString::_AppendFormatted(int32 value, const char* number_format)
{
	CString number(value, number_format);
	_DoAppend(number.String(), number.Length());
}

CString::CString(int64 value, const char* number_format) : CString()
{
	char buffer[kNumberBuffer];
	PrintNumber(buffer, number_format, value);
	*this += buffer;
}

CString::CString(float value, const char* number_format) : CString()
{
	char buffer[kNumberBuffer];
	PrintNumber(buffer, number_format, double(value));
	*this += buffer;
}

bool CString::CopyUntilToken()
{
	const char* start = format + pos;
	const char* end = start;
	while (*end != '\0' && *end != '%')
		++end;
	if (end != start)
		_DoAppend(start, int32(end - start));
	pos = int32(end - format);
	if (*end == '\0')
		return true;
	++pos;
	return false;
}

bool CString::GetToken()
{
	token.MakeEmpty();
	const char* start = format + pos;
	const char* end = start;
	while (*end != '\0' && *end != '%')
		++end;
	if (end != start)
		token._DoAppend(start, int32(end - start));
	pos = int32(end - format);
	if (*end == '\0')
		return true;
	++pos;
	return false;
}

CString& CString::Format(const char* format)
{
	MakeEmpty();
	token.MakeEmpty();
	pos = 0;
	this->format = format != nullptr ? format : "";
	// CopyUntilToken and GetToken in turn, with the cursor kept in a local;
	// pos is stored before each AddToken, which may read or move it.
	const char* p = this->format;
	for (;;) {
		const char* start = p;
		while (*p != '\0' && *p != '%')
			++p;
		if (p != start)
			_DoAppend(start, int32(p - start));
		if (*p == '\0')
			break;
		start = ++p;
		token.MakeEmpty();
		while (*p != '\0' && *p != '%')
			++p;
		if (p != start)
			token._DoAppend(start, int32(p - start));
		if (*p == '\0')
			break;
		pos = int32(p + 1 - this->format);
		AddToken(token);
		p = this->format + pos;
	}
	pos = int32(p - this->format);
	return *this;
}

void CString::AddToken(const BString& token)
{
	if (token.Length() == 0) {
		*this += '%';
		return;
	}
	*this += "Unknown Token: ";
	*this += '"';
	*this += token;
	*this += '"';
}
