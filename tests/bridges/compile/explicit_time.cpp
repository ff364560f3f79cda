// expect: error could not convert|no known conversion
// flags: -std=c++17 -DDORVANE_EXPLICIT_CONVERSIONS
#include <CTime.h>
int32 span(CTime time)
{
	return time.AsSeconds();
}
int32 f()
{
	return span(90);
}
