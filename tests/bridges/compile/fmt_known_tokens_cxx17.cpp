// expect: ok
// flags: -std=c++17
#include <DorvaneFormat.h>
#include <fmt/format.h>
std::string f()
{
	return fmt::format(FMT_STRING("{:%isodate%} {:%isotime%}"), CDate(), CTime());
}
