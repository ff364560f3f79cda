// DorvaneFormat.h - CDate and CTime in fmt, std::format and iostreams.
//
// Include this header only where those are wanted; nothing else in the
// library includes it. It gives
//
//   - fmt::formatter<CDate> and fmt::formatter<CTime>, when <fmt/format.h>
//     can be included (the program links fmt itself);
//   - std::formatter<CDate> and std::formatter<CTime>, when the standard
//     library has std::format (__cpp_lib_format);
//   - operator<< for both on any std::ostream.
//
// The format options, the text after the colon of "{:...}", say what to
// print:
//
//   {}               the default template of the class: "%day%.%month%.%year%"
//                    for a date, "%hour24%:%minute%:%second%" for a time
//   {:<template>}    options holding a percent sign are a template of the
//                    class's vocabulary (see CDateString.h, CTimeString.h),
//                    printed as CDateString or CTimeString print it
//   {:[[fill]align][width]}
//                    any other options are the standard fill, alignment
//                    (< left, the default, > right, ^ centre) and width,
//                    applied to the default text
//
// Anything else (a sign, a precision, a type, a zero flag, a width taken
// from an argument) is a format error: a compile-time error where the
// format string is checked at compile time, else the library's exception
// (fmt::format_error, std::format_error). A template cannot hold a closing
// brace, which ends the options.
//
// A template in a format string checked at compile time (fmt::format("...")
// in C++20, FMT_STRING("...") in C++17, std::format) must hold only tokens
// the class's vocabulary knows and close every token: fmt::format(
// "{:%Y-%m-%d}", date) is a compile-time error, as fmt makes a bad spec of
// its own chrono types one, and names UnknownTokenInFormatSpec. A format
// string given at run time (fmt::runtime, std::vformat) prints such a
// template as CDateString and CTimeString do: Unknown Token: "Y-"m-.
//
//   fmt::format("{}", CDate(9, 11, 2024))                     // "9.November.2024"
//   fmt::format("{:%day%/%mm%/%year%}", CDate(9, 11, 2024))   // "9/11/2024"
//   fmt::format("{:%hour12%:%minute% %ampm%}", CTime(0, 13, 45, 0)) // "1:45 pm"
//   fmt::format("[{:>9}]", CTime(0, 9, 5, 7))                 // "[  9:05:07]"
//   fmt::format("{:*^11}", CTime(0, 9, 5, 7))                 // "**9:05:07**"
//   fmt::format(fmt::runtime("{:d}"), CDate(9, 11, 2024))     // throws fmt::format_error
//   fmt::format("{:%Y-%m-%d}", CDate(9, 11, 2024))            // does not compile
//   std::cout << CDate(9, 11, 2024) << ' ' << CTime(0, 9, 5, 7) // 9.November.2024 9:05:07
//
// The widths count bytes, which is right for the default texts (plain
// ASCII). operator<< writes the default text with the stream's own width
// and fill, like any other text.
#ifndef DORVANE_FORMAT_H
#define DORVANE_FORMAT_H

#include "CDate.h"
#include "CDateString.h"
#include "CTime.h"
#include "CTimeString.h"
#include "DorvaneTokens.h"

#include <cstddef>
#include <memory>
#include <ostream>
#include <string>
#include <type_traits>

#if defined(__has_include)
#if __has_include(<fmt/format.h>)
#include <fmt/format.h>
#define DORVANE_FORMAT_HAS_FMT 1
#endif
#if __has_include(<version>)
#include <version>
#endif
#endif

#if defined(__cpp_lib_format) && __cpp_lib_format >= 201907L
#include <format>
#define DORVANE_FORMAT_HAS_STD 1
#endif

namespace dorvane_format_detail {

// The token names CDateString and CTimeString print (besides %%), as
// their rows have them (DorvaneTokens.h): a constant template may use
// these and no others.
using dorvane_tokens::kDateTokens;
using dorvane_tokens::kTimeTokens;

// A vocabulary: its names and their count.
struct Vocabulary {
	const char* const* names;
	std::size_t count;
};

// Whether the evaluation is a constant one, as that of a format string
// checked at compile time; false where the compiler cannot tell.
constexpr bool InConstantEvaluation() noexcept
{
#if defined(__cpp_lib_is_constant_evaluated)
	return std::is_constant_evaluated();
#elif defined(__has_builtin)
#if __has_builtin(__builtin_is_constant_evaluated)
	return __builtin_is_constant_evaluated();
#else
	return false;
#endif
#else
	return false;
#endif
}

// Called, in a constant evaluation only, for a template that holds a token
// its vocabulary does not know or a token without its closing percent
// sign: not being constexpr, it makes the format string a compile error
// that names it. Never called at run time.
inline void UnknownTokenInFormatSpec() noexcept {}

// Parsed format options: a template, or fill, alignment and width for the
// default text. One parser and one writer serve fmt and std::format.
class Options {
public:
	// Reads the options from begin up to the closing brace (or end) and returns
	// where it stopped; on bad options sets error to a message.
	// In a constant evaluation a template must hold only tokens of the
	// vocabulary (see UnknownTokenInFormatSpec).
	constexpr const char* Parse(const char* begin, const char* end, Vocabulary vocabulary,
	                            const char*& error) noexcept
	{
		error = nullptr;
		const char* close = begin;
		bool percent = false;
		while (close != end && *close != '}') {
			percent = percent || *close == '%';
			++close;
		}
		if (percent) {
			fTemplate = begin;
			fTemplateLength = static_cast<std::size_t>(close - begin);
			if (InConstantEvaluation() && !TokensKnown(begin, close, vocabulary))
				UnknownTokenInFormatSpec();
			return close;
		}

		const char* p = begin;
		// A fill is one character, of one to four bytes in UTF-8, followed
		// by an alignment; an alignment may also stand alone.
		const std::size_t available = static_cast<std::size_t>(close - begin);
		const std::size_t fillLength = available > 0 ? Utf8Length(*begin) : 0;
		if (available > fillLength && IsAlign(begin[fillLength])) {
			if (*begin == '{') {
				error = "invalid fill character '{'";
				return close;
			}
			for (std::size_t i = 0; i < fillLength; ++i)
				fFill[i] = begin[i];
			fFillLength = fillLength;
			fAlign = begin[fillLength];
			p = begin + fillLength + 1;
		} else if (p != close && IsAlign(*p)) {
			fAlign = *p++;
		}
		if (p != close && *p == '0') {
			error = "a date or time takes no zero flag";
			return close;
		}
		while (p != close && *p >= '0' && *p <= '9') {
			fWidth = fWidth * 10 + static_cast<std::size_t>(*p - '0');
			if (fWidth > kMaxWidth) {
				error = "width is too big";
				return close;
			}
			++p;
		}
		if (p != close)
			error = "a date or time takes only fill, alignment, width or a template";
		return close;
	}

	// The template, or null for the default one of the class.
	std::string Template() const
	{
		return fTemplate != nullptr ? std::string(fTemplate, fTemplateLength) : std::string();
	}
	bool HasTemplate() const noexcept { return fTemplate != nullptr; }

	// The text of value through the template (or the default one), written
	// by text's FormatTo into out; returns its whole length.
	template <typename Text, typename Value>
	std::size_t PrintTo(Text& text, char* out, std::size_t size, const Value& value) const
	{
		if (fTemplate == nullptr)
			return text.FormatTo(out, size, value, nullptr);
		char copy[kShortTemplate];
		if (fTemplateLength < sizeof copy) {
			for (std::size_t i = 0; i < fTemplateLength; ++i)
				copy[i] = fTemplate[i];
			copy[fTemplateLength] = '\0';
			return text.FormatTo(out, size, value, copy);
		}
		return text.FormatTo(out, size, value, Template().c_str());
	}

	// Writes text, padded to the width, to the output iterator out.
	template <typename Out>
	Out Write(const char* text, std::size_t length, Out out) const
	{
		const std::size_t pad = fWidth > length ? fWidth - length : 0;
		const std::size_t before = fAlign == '>' ? pad : (fAlign == '^' ? pad / 2 : 0);
		for (std::size_t i = 0; i < before; ++i)
			out = WriteFill(out);
		for (std::size_t i = 0; i < length; ++i)
			*out++ = text[i];
		for (std::size_t i = before; i < pad; ++i)
			out = WriteFill(out);
		return out;
	}

private:
	static constexpr std::size_t kMaxWidth = 0x7fffffff;
	// A template this long or longer is copied to the heap to be read.
	static constexpr std::size_t kShortTemplate = 128;

	static constexpr bool IsAlign(char c) noexcept { return c == '<' || c == '>' || c == '^'; }
	// Whether every token between begin and end is closed and is %% or a
	// name of the vocabulary: the template read as CDateString and
	// CTimeString read it (dorvane_tokens::RunEnd), up to its NUL.
	static constexpr bool TokensKnown(const char* begin, const char* end,
	                                  Vocabulary vocabulary) noexcept
	{
		const std::size_t length = static_cast<std::size_t>(end - begin);
		for (std::size_t i = 0;;) {
			i = dorvane_tokens::RunEnd(begin, i, length);
			if (i == length || begin[i] == '\0')
				return true;
			const std::size_t name = i + 1;
			i = dorvane_tokens::RunEnd(begin, name, length);
			if (i == length || begin[i] == '\0')
				return false; // a token without its closing percent sign
			if (i != name && !Known(begin + name, begin + i, vocabulary))
				return false;
			++i;
		}
	}
	static constexpr bool Known(const char* name, const char* end, Vocabulary vocabulary) noexcept
	{
		for (std::size_t i = 0; i < vocabulary.count; ++i)
			if (dorvane_tokens::SameName(name, end, vocabulary.names[i]))
				return true;
		return false;
	}
	// The bytes of the UTF-8 character that begins with lead (1 for a byte
	// that begins none).
	static constexpr std::size_t Utf8Length(char lead) noexcept
	{
		const unsigned byte = static_cast<unsigned char>(lead);
		return (byte & 0xe0u) == 0xc0u   ? 2
		       : (byte & 0xf0u) == 0xe0u ? 3
		       : (byte & 0xf8u) == 0xf0u ? 4
		                                 : 1;
	}
	template <typename Out>
	Out WriteFill(Out out) const
	{
		for (std::size_t i = 0; i < fFillLength; ++i)
			*out++ = fFill[i];
		return out;
	}

	const char* fTemplate = nullptr;
	std::size_t fTemplateLength = 0;
	char fFill[4] = {' ', 0, 0, 0};
	std::size_t fFillLength = 1;
	char fAlign = '<';
	std::size_t fWidth = 0;
};

// The text of a value through the options' template, or the default one.
inline void Print(CDateString& text, const CDate& date, const Options& options)
{
	if (options.HasTemplate())
		text.Format(date, options.Template().c_str());
	else
		text.Format(date, nullptr);
}
inline void Print(CTimeString& text, const CTime& time, const Options& options)
{
	if (options.HasTemplate())
		text.Format(time, options.Template().c_str());
	else
		text.Format(time, nullptr);
}

template <typename Value>
struct TextOf;
template <>
struct TextOf<CDate> {
	using type = CDateString;
	static constexpr Vocabulary vocabulary{kDateTokens, sizeof kDateTokens / sizeof *kDateTokens};
};
template <>
struct TextOf<CTime> {
	using type = CTimeString;
	static constexpr Vocabulary vocabulary{kTimeTokens, sizeof kTimeTokens / sizeof *kTimeTokens};
};

// The address an iterator of a parse context stands on: fmt's are
// pointers, std::format's contiguous iterators.
constexpr const char* Address(const char* it) noexcept
{
	return it;
}
#if defined(__cpp_lib_to_address)
template <typename It>
constexpr const char* Address(It it) noexcept
{
	return std::to_address(it);
}
#endif

// The formatter both libraries get; Error is the exception they expect.
template <typename Value, typename Error>
class Formatter {
public:
	template <typename ParseContext>
	constexpr auto parse(ParseContext& context) -> decltype(context.begin())
	{
		const char* begin = Address(context.begin());
		const char* end = begin + (context.end() - context.begin());
		const char* error = nullptr;
		const char* stop = fOptions.Parse(begin, end, TextOf<Value>::vocabulary, error);
		if (error != nullptr)
			throw Error(error);
		return context.begin() + (stop - begin);
	}

	// The text goes into a buffer on the stack (FormatTo), and only a
	// longer one through the string's own storage.
	template <typename FormatContext>
	auto format(const Value& value, FormatContext& context) const -> decltype(context.out())
	{
		typename TextOf<Value>::type text;
		char buffer[kBuffer];
		const std::size_t length = fOptions.PrintTo(text, buffer, sizeof buffer, value);
		if (length < sizeof buffer)
			return fOptions.Write(buffer, length, context.out());
		Print(text, value, fOptions);
		return fOptions.Write(text.String(), static_cast<std::size_t>(text.Length()),
		                      context.out());
	}

private:
	static constexpr std::size_t kBuffer = 256;

	Options fOptions;
};

} // namespace dorvane_format_detail

#if defined(DORVANE_FORMAT_HAS_FMT)
template <>
struct fmt::formatter<CDate> : dorvane_format_detail::Formatter<CDate, fmt::format_error> {
};
template <>
struct fmt::formatter<CTime> : dorvane_format_detail::Formatter<CTime, fmt::format_error> {
};
#endif

#if defined(DORVANE_FORMAT_HAS_STD)
template <>
struct std::formatter<CDate, char> : dorvane_format_detail::Formatter<CDate, std::format_error> {
};
template <>
struct std::formatter<CTime, char> : dorvane_format_detail::Formatter<CTime, std::format_error> {
};
#endif

// The default texts on a stream, with the stream's width and fill.
inline std::ostream& operator<<(std::ostream& out, const CDate& date)
{
	CDateString text;
	text.Format(date, nullptr);
	return out << text.String();
}
inline std::ostream& operator<<(std::ostream& out, const CTime& time)
{
	CTimeString text;
	text.Format(time, nullptr);
	return out << text.String();
}

#endif // DORVANE_FORMAT_H
