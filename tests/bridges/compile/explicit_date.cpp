// expect: error could not convert|no known conversion
// flags: -std=c++17 -DDORVANE_EXPLICIT_CONVERSIONS
#include <CDate.h>
int32 show(CDate date)
{
	return date.Year();
}
int32 f()
{
	return show(2024);
}
