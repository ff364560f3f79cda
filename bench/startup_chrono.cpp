// startup_chrono.cpp - the peers of examples/dates.cpp for bench_startup:
// the same result, "29.February.2024 14:05:09 29", computed with
// std::chrono's calendar. Built three ways: with STARTUP_STRING, the texts
// made in std::string objects that live across the printf, as people
// write it; with STARTUP_IOSTREAM, printed with std::cout; and plain,
// printed with printf from no object at all, which leaves the program on
// the C library alone (the chrono calendar is all inline code), what a
// program that loads no C++ runtime costs.
#include <chrono>
#include <cstdio>
#ifdef STARTUP_IOSTREAM
#include <iomanip>
#include <iostream>
#endif
#ifdef STARTUP_STRING
#include <string>
#endif

int main()
{
	using namespace std::chrono;
	static const char* const kMonths[] = {"January",   "February", "March",    "April",
	                                      "May",       "June",     "July",     "August",
	                                      "September", "October",  "November", "December"};

	year_month_day day = 2024y / January / 31;
	day += months(1);
	if (!day.ok()) // as CDate::AddMonths(1, 0): back to the last day of the month
		day = day.year() / day.month() / last;
	const hh_mm_ss<seconds> time(hours(14) + minutes(5) + seconds(9));
	const unsigned length = unsigned((2024y / February / last).day());
#if defined(STARTUP_IOSTREAM)
	std::cout << unsigned(day.day()) << '.' << kMonths[unsigned(day.month()) - 1] << '.'
	          << int(day.year()) << ' ' << std::setfill('0') << std::setw(2) << time.hours().count()
	          << ':' << std::setw(2) << time.minutes().count() << ':' << std::setw(2)
	          << time.seconds().count() << ' ' << length << '\n';
#elif defined(STARTUP_STRING)
	const std::string date = std::to_string(unsigned(day.day())) + '.' +
	                         kMonths[unsigned(day.month()) - 1] + '.' +
	                         std::to_string(int(day.year()));
	char clock[16];
	std::snprintf(clock, sizeof clock, "%ld:%02ld:%02ld", long(time.hours().count()),
	              long(time.minutes().count()), long(time.seconds().count()));
	const std::string text = clock;
	std::printf("%s %s %u\n", date.c_str(), text.c_str(), length);
#else
	std::printf("%u.%s.%d %02ld:%02ld:%02ld %u\n", unsigned(day.day()),
	            kMonths[unsigned(day.month()) - 1], int(day.year()), long(time.hours().count()),
	            long(time.minutes().count()), long(time.seconds().count()), length);
#endif
	return 0;
}
