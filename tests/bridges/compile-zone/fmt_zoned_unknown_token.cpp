// expect: error UnknownTokenInFormatSpec
// flags: -std=c++20
// strftime's tokens are not the moments' vocabulary.
#include <DorvaneZoneFormat.h>
#include <fmt/format.h>
std::string f(const CZonedTime& t)
{
	return fmt::format("{:%FT%T%z}", t);
}
