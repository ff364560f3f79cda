// expect: ok
// flags: -std=c++20 -DDORVANE_EXPLICIT_CONVERSIONS
// Every core and bridge header builds with the explicit constructors, and
// the explicit forms still work.
#include <CDate.h>
#include <CDateString.h>
#include <CString.h>
#include <CTime.h>
#include <CTimeString.h>
#include <DorvaneChrono.h>
#include <DorvaneFormat.h>
#include <fmt/format.h>
static_assert(!std::is_convertible_v<int32, CDate> && !std::is_convertible_v<int32, CTime>);
std::string f()
{
	const CDate date = CDate(146097) + 1;
	const CTime time = CTime(90) + CTime(0, 1, 0, 0);
	return fmt::format("{} {}", date, time) + std::to_string(ToChrono(time).count()) +
	       std::to_string(ToCDate(ToChrono(date)).Year());
}
