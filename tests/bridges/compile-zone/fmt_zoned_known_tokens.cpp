// expect: ok
// flags: -std=c++20
// Every kind of token of the moments' vocabulary, in constant format strings.
#include <DorvaneZoneFormat.h>
#include <fmt/format.h>
std::string f(const CZonedTime& t, const CInstant& i)
{
	return fmt::format("{:%isodate%T%isotime%.%frac9%%offsetz% %zone% %zonename%} {} {:>30}", t, i,
	                   i);
}
