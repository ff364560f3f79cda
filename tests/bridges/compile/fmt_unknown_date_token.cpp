// expect: error UnknownTokenInFormatSpec
// flags: -std=c++20
// A token the date vocabulary does not know, in a constant format string.
#include <DorvaneFormat.h>
#include <fmt/format.h>
std::string f()
{
	return fmt::format("{:%Y-%m-%d}", CDate(9, 11, 2024));
}
