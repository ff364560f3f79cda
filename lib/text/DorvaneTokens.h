// DorvaneTokens.h - the token names of the library's two vocabularies and
// the one step by which every reader of a template finds its parts
// (installed as a detail of DorvaneFormat.h; nothing here is for programs
// to call).
//
// A template is literal runs and tokens: a token is the name between two
// percent signs, the empty name (%%) standing for a percent sign, and a
// template ends at its NUL or at its end, whichever comes first; a token
// whose closing percent sign does not come before that end is dropped.
// Every reader of a template takes its parts through RunEnd: the scan of
// the engine (TemplateScan.h's ScanStep, which the kept scan, the fixed
// templates and Parse's search all use), CString's CopyUntilToken and
// GetToken, and the compile-time check of a format string in
// DorvaneFormat.h.
#ifndef DORVANE_TOKENS_H
#define DORVANE_TOKENS_H

#include "DorvanePortability.h" // a build older than C++17 stops here
#include <cstddef>

namespace dorvane_tokens {

// The names CDateString prints and reads, in the order of its rows.
inline constexpr const char* kDateTokens[] = {
    "day", "mm",      "mon",     "month",   "year",  "wd",   "wkd",      "weekday", "0day",
    "0mm", "isodate", "isoweek", "isoyear", "isowd", "yday", "altmonth", "altmon",  "localdate"};
// The names CTimeString prints and reads, in the order of its rows.
inline constexpr const char* kTimeTokens[] = {
    "days",    "hour12",  "hour24",  "hours",   "minute",    "second",     "ampm",
    "0hour24", "0hour12", "clock12", "isotime", "localtime", "localtime12"};
// The names CZonedString (libDorvaneZone) prints and reads besides every
// date and time name, in the order of its own rows.
inline constexpr const char* kZonedTokens[] = {"offset", "offsetz", "zone",  "zonename",
                                               "frac3",  "frac6",   "frac9", "isodatetime"};

// The end of the part of text that starts at i: the index of the next
// percent sign, of the NUL, or end, whichever comes first. A literal run
// and a token's name each end there.
constexpr std::size_t RunEnd(const char* text, std::size_t i, std::size_t end) noexcept
{
	while (i < end && text[i] != '%' && text[i] != '\0')
		++i;
	return i;
}

// Whether the bytes of name up to end are the NUL-terminated known.
constexpr bool SameName(const char* name, const char* end, const char* known) noexcept
{
	while (name != end && *known != '\0' && *name == *known) {
		++name;
		++known;
	}
	return name == end && *known == '\0';
}

} // namespace dorvane_tokens

#endif // DORVANE_TOKENS_H
