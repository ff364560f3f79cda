// dates.cpp - a program that only computes with dates and times, built
// against Dorvane's core library alone: it loads no GUI library.
//
//   c++ -std=c++17 dates.cpp $(pkg-config --cflags --libs dorvane-core)
//
// It prints "29.February.2024 14:05:09 29": the end of January moved on
// by one month (repaired back to the end of February), a time of day, and
// the length of February 2024.
#include <Dorvane/CDate.h>
#include <Dorvane/CDateString.h>
#include <Dorvane/CTime.h>
#include <Dorvane/CTimeString.h>

#include <cstdio>

int main()
{
	CDate day(31, 1, 2024);
	day.AddMonths(1, 0);
	CDateString date;
	CTimeString time;
	date.Format(day, nullptr);
	time.Format(CTime(0, 14, 5, 9), nullptr);
	std::printf("%s %s %ld\n", date.String(), time.String(), long(DaysInMonth(2024, 2)));
	return 0;
}
