// expect: ok
// flags: -std=c++17
// Without DORVANE_EXPLICIT_CONVERSIONS an int32 converts to a date and a time.
#include <CDate.h>
#include <CTime.h>
int32 show(CDate date)
{
	return date.Year();
}
int32 span(CTime time)
{
	return time.AsSeconds();
}
int32 f()
{
	return show(2024) + span(90);
}
