// dates.cpp - a program that only computes with dates and times, built
// against Dorvane's core library alone: it loads no GUI library, nor even
// the C++ runtime.
//
//   c++ -std=c++17 dates.cpp $(pkg-config --cflags --libs dorvane-core)
//
// It prints "29.February.2024 14:05:09 29": the end of January moved on
// by one month (repaired back to the end of February), a time of day, and
// the length of February 2024.
//
// The strings are gone before the line is printed. A string alive across
// printf, which unwinds the thread when the thread is cancelled there,
// would make the compiler prepare that unwinding, which takes the C++
// runtime; Dorvane's own calls never throw.
#include <Dorvane/CDate.h>
#include <Dorvane/CDateString.h>
#include <Dorvane/CTime.h>
#include <Dorvane/CTimeString.h>

#include <cstdio>

namespace {

void WriteLine(char* line, size_t size)
{
	CDate day(31, 1, 2024);
	day.AddMonths(1, 0);
	CDateString date;
	CTimeString time;
	std::snprintf(line, size, "%s %s %ld", date.Format(day, nullptr).String(),
	              time.Format(CTime(0, 14, 5, 9), nullptr).String(), long(DaysInMonth(2024, 2)));
}

} // namespace

int main()
{
	char line[64];
	WriteLine(line, sizeof line);
	std::puts(line);
	return 0;
}
