// expect: error UnknownTokenInFormatSpec
// flags: -std=c++20
// A date token is no time token.
#include <DorvaneFormat.h>
#include <fmt/format.h>
std::string f()
{
	return fmt::format("{:%hour24%:%year%}", CTime(0, 9, 5, 7));
}
