// expect: error UnknownTokenInFormatSpec
// flags: -std=c++20
// A token without its closing percent sign, which Format would drop.
#include <DorvaneFormat.h>
#include <fmt/format.h>
std::string f()
{
	return fmt::format("{:%hour24%:%minute}", CTime(0, 9, 5, 7));
}
