// startup_chrono.cpp - the peers of examples/dates.cpp for bench_startup:
// the same result, "29.February.2024 14:05:09 29", computed with
// std::chrono's calendar. Built twice: printing with printf, which leaves
// the program on the C library alone (the chrono calendar is all inline
// code), and, with STARTUP_IOSTREAM, printing with std::cout, which loads
// the C++ runtime as nearly every C++ program does.
#include <chrono>
#include <cstdio>
#ifdef STARTUP_IOSTREAM
#include <iomanip>
#include <iostream>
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
#ifdef STARTUP_IOSTREAM
	std::cout << unsigned(day.day()) << '.' << kMonths[unsigned(day.month()) - 1] << '.'
	          << int(day.year()) << ' ' << std::setfill('0') << std::setw(2) << time.hours().count()
	          << ':' << std::setw(2) << time.minutes().count() << ':' << std::setw(2)
	          << time.seconds().count() << ' ' << length << '\n';
#else
	std::printf("%u.%s.%d %02ld:%02ld:%02ld %u\n", unsigned(day.day()),
	            kMonths[unsigned(day.month()) - 1], int(day.year()), long(time.hours().count()),
	            long(time.minutes().count()), long(time.seconds().count()), length);
#endif
	return 0;
}
