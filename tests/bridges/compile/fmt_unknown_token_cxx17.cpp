// expect: error UnknownTokenInFormatSpec
// flags: -std=c++17
// C++17 checks a format string at compile time through FMT_STRING.
#include <DorvaneFormat.h>
#include <fmt/format.h>
std::string f()
{
	return fmt::format(FMT_STRING("{:%Y-%m-%d}"), CDate(9, 11, 2024));
}
