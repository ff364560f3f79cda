// The library converts dates and day numbers with faster forms of the
// calendar formulas inside fixed ranges (years 1..32767 with months 1..12
// and days 1..31; the day numbers of 1 March of the year 0 to 31 December
// 32767). These tests walk every input of those ranges, and a margin around
// them where the formulas themselves take over, and compare with the
// formulas done step by step. The walk is cut into slices of years that
// run in parallel.
#include "LiteralCalendar.h"

#include <CDate.h>

#include <gtest/gtest.h>

namespace {

constexpr int kSlices = 8;
constexpr int32 kFirstYear = 0, kLastYear = 32768; // one year beyond each end

struct Slice {
	int32 firstYear, lastYear;
};

Slice YearsOf(int slice)
{
	const int32 years = kLastYear - kFirstYear + 1;
	return {kFirstYear + years * slice / kSlices, kFirstYear + years * (slice + 1) / kSlices - 1};
}

class FastFormsTest : public testing::TestWithParam<int> {};

// Every year of the slice, months 0..13 and days 0..32: a date-to-number
// conversion and the weekday equal the formulas.
TEST_P(FastFormsTest, DateToDayNumberAndWeekday)
{
	const Slice s = YearsOf(GetParam());
	for (int32 y = s.firstYear; y <= s.lastYear; ++y) {
		for (int32 m = 0; m <= 13; ++m) {
			for (int32 d = 0; d <= 32; ++d) {
				const int32 julian = literal::JulianDate(y, m, d);
				const int32 weekday = literal::WeekDayInYear(y, literal::DaynumberOfYear(y, m, d));
				const CDate date(d, m, y);
				if (JulianDate(y, m, d) != julian || date.Julian() != julian ||
				    date.Weekday() != weekday) {
					ADD_FAILURE() << y << "-" << m << "-" << d << ": JulianDate "
					              << JulianDate(y, m, d) << ", Julian() " << date.Julian()
					              << ", want " << julian << "; Weekday() " << date.Weekday()
					              << ", want " << weekday;
					return;
				}
			}
		}
	}
}

// Every day number from 1 March of the slice's first year (1 March of the
// year 0 less a few days for the first slice) to the end of its last year.
TEST_P(FastFormsTest, DayNumberToDate)
{
	const Slice s = YearsOf(GetParam());
	const int32 first = GetParam() == 0 ? 1721120 - 3 : literal::JulianDate(s.firstYear, 1, 1);
	const int32 last = literal::JulianDate(s.lastYear, 12, 31);
	for (int32 jd = first; jd <= last; ++jd) {
		int32 wy, wm, wd, y, m, d;
		literal::GregorianDate(jd, &wy, &wm, &wd);
		GregorianDate(jd, &y, &m, &d);
		const CDate date(jd - CDate::julian_1600);
		if (y != wy || m != wm || d != wd || date.Year() != wy || date.Month() != wm ||
		    date.Day() != wd) {
			ADD_FAILURE() << "day " << jd << ": GregorianDate " << y << "-" << m << "-" << d
			              << ", CDate " << date.Year() << "-" << date.Month() << "-" << date.Day()
			              << ", want " << wy << "-" << wm << "-" << wd;
			return;
		}
	}
}

INSTANTIATE_TEST_SUITE_P(YearSlices, FastFormsTest, testing::Range(0, kSlices));

} // namespace
