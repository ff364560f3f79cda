// german_dates.cpp - prints a date with German names and reads it back.
//
//   german_dates   prints "Samstag, 9. November 2024" and the date it
//                  reads back from that text, "9.11.2024"
#include "GermanDateString.h"

#include <CDate.h>

#include <cstdio>

int main()
{
	const char* const format = "%weekday%, %day%. %month% %year%";
	GermanDateString text;
	std::printf("%s\n", text.Format(CDate(9, 11, 2024), format).String());

	CDate date(1, 1, 2000);
	if (!text.Parse("Samstag, 9. November 2024", format, &date)) {
		std::printf("not a date\n");
		return 1;
	}
	std::printf("%ld.%ld.%ld\n", long(date.Day()), long(date.Month()), long(date.Year()));
	return 0;
}
