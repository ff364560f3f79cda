// DorvaneZoneFormat.h - CInstant and CZonedTime in fmt, std::format and
// iostreams (libDorvaneZone).
//
// Include this header only where those are wanted; it is the zone
// library's part of DorvaneFormat.h, kept apart so that a program of the
// core alone that formats dates and times links no zone library. It gives,
// on the terms of DorvaneFormat.h (the same options, the same checks):
//
//   - fmt::formatter<CInstant> and fmt::formatter<CZonedTime>, when
//     <fmt/format.h> can be included;
//   - std::formatter<CInstant> and std::formatter<CZonedTime>, when the
//     standard library has std::format;
//   - operator<< for both on any std::ostream.
//
// A CZonedTime prints as CZonedString prints it, by default "%isodatetime%";
// a CInstant prints as its moment in UTC does, so by default with "Z". A
// template holds the tokens of CZonedString.h: the date and time tokens and
// the zone tokens. In a format string checked at compile time an unknown
// token is a compile-time error, as in DorvaneFormat.h.
//
//   CInstant i = CInstant::FromUnixSeconds(1731157509);
//   fmt::format("{}", i)                                   // "2024-11-09T13:05:09Z"
//   fmt::format("{}", berlin.At(i))                        // "2024-11-09T14:05:09+01:00"
//   fmt::format("{:%isotime% %zone%}", berlin.At(i))       // "14:05:09 CET"
//   fmt::format("{:%isotime%.%frac3%}", i)                 // "13:05:09.000"
//   fmt::format("[{:>22}]", i)                             // "[  2024-11-09T13:05:09Z]"
//   std::cout << berlin.At(i)                              // 2024-11-09T14:05:09+01:00
//   fmt::format("{:%Y}", i)                                // does not compile
#ifndef DORVANE_ZONE_FORMAT_H
#define DORVANE_ZONE_FORMAT_H

#include "CInstant.h"
#include "CTimeZone.h"
#include "CZonedString.h"
#include "CZonedTime.h"
#include "DorvaneFormat.h"
#include "DorvaneTokens.h"

#include <cstddef>
#include <ostream>
#include <string>

namespace dorvane_format_detail {

// The names CZonedString prints: those of the dates and the times
// (DorvaneTokens.h), then its own.
inline constexpr const char* kZonedTokens[] = {
    // the date tokens
    "day", "mm", "mon", "month", "year", "wd", "wkd", "weekday", "0day", "0mm", "isodate",
    "isoweek", "isoyear", "isowd", "yday", "altmonth", "altmon", "localdate",
    // the time tokens
    "days", "hour12", "hour24", "hours", "minute", "second", "ampm", "0hour24", "0hour12",
    "clock12", "isotime", "localtime", "localtime12",
    // the zone tokens
    "offset", "offsetz", "zone", "zonename", "frac3", "frac6", "frac9", "isodatetime"};

// Whether the list begins with the date and the time names, in their order.
constexpr bool ZonedTokensAgree() noexcept
{
	constexpr std::size_t dates = sizeof dorvane_tokens::kDateTokens / sizeof(const char*);
	constexpr std::size_t times = sizeof dorvane_tokens::kTimeTokens / sizeof(const char*);
	if (sizeof kZonedTokens / sizeof *kZonedTokens != dates + times + 8)
		return false;
	for (std::size_t i = 0; i < dates + times; ++i) {
		const char* known =
		    i < dates ? dorvane_tokens::kDateTokens[i] : dorvane_tokens::kTimeTokens[i - dates];
		const char* name = kZonedTokens[i];
		if (!dorvane_tokens::SameName(name, name + std::char_traits<char>::length(name), known))
			return false;
	}
	return true;
}
static_assert(ZonedTokensAgree(),
              "every date and time token, in order, and the eight of the zones");

inline void Print(CZonedString& text, const CZonedTime& zoned, const Options& options)
{
	if (options.HasTemplate())
		text.Format(zoned, options.Template().c_str());
	else
		text.Format(zoned, nullptr);
}
inline void Print(CZonedString& text, const CInstant& instant, const Options& options)
{
	Print(text, CTimeZone::Utc().At(instant), options);
}

// The text of an instant: that of its moment in UTC.
class InstantText : public CZonedString {
public:
	using CZonedString::FormatTo;
	std::size_t FormatTo(char* out, std::size_t size, const CInstant& instant,
	                     const char* pattern) noexcept
	{
		return FormatTo(out, size, CTimeZone::Utc().At(instant), pattern);
	}
};

template <>
struct TextOf<CZonedTime> {
	using type = CZonedString;
	static constexpr Vocabulary vocabulary{kZonedTokens,
	                                       sizeof kZonedTokens / sizeof *kZonedTokens};
};
template <>
struct TextOf<CInstant> {
	using type = InstantText;
	static constexpr Vocabulary vocabulary = TextOf<CZonedTime>::vocabulary;
};

} // namespace dorvane_format_detail

#if defined(DORVANE_FORMAT_HAS_FMT)
template <>
struct fmt::formatter<CZonedTime>
    : dorvane_format_detail::Formatter<CZonedTime, fmt::format_error> {
};
template <>
struct fmt::formatter<CInstant> : dorvane_format_detail::Formatter<CInstant, fmt::format_error> {
};
#endif

#if defined(DORVANE_FORMAT_HAS_STD)
template <>
struct std::formatter<CZonedTime, char>
    : dorvane_format_detail::Formatter<CZonedTime, std::format_error> {
};
template <>
struct std::formatter<CInstant, char>
    : dorvane_format_detail::Formatter<CInstant, std::format_error> {
};
#endif

// The default texts on a stream, with the stream's width and fill.
inline std::ostream& operator<<(std::ostream& out, const CZonedTime& zoned)
{
	CZonedString text;
	text.Format(zoned, nullptr);
	return out << text.String();
}
inline std::ostream& operator<<(std::ostream& out, const CInstant& instant)
{
	return out << CTimeZone::Utc().At(instant);
}

#endif // DORVANE_ZONE_FORMAT_H
