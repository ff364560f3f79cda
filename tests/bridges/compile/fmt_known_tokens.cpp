// expect: ok
// flags: -std=c++20
// Every token of both vocabularies, %% and literal text in a constant
// format string; a runtime one may hold anything.
#include <DorvaneFormat.h>
#include <fmt/format.h>
std::string f()
{
	return fmt::format("{:%day%%mm%%mon%%month%%year%%wd%%wkd%%weekday%%0day%%0mm%%isodate%"
	                   "%isoweek%%isoyear%%isowd%%yday% 100%%} {:%days%%hour12%%hour24%%hours%"
	                   "%minute%%second%%ampm%%0hour24%%0hour12%%clock12%%isotime%} {:>9} {}",
	                   CDate(9, 11, 2024), CTime(0, 9, 5, 7), CTime(), CDate()) +
	       fmt::format(fmt::runtime("{:%Y-%m-%d}"), CDate(9, 11, 2024));
}
