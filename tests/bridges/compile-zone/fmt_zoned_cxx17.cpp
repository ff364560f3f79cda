// expect: error UnknownTokenInFormatSpec
// flags: -std=c++17
// The same check through FMT_STRING in C++17.
#include <DorvaneZoneFormat.h>
#include <fmt/format.h>
std::string f(const CInstant& i)
{
	return fmt::format(FMT_STRING("{:%offset%} {:%offsett%}"), i, i);
}
