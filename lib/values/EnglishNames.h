// EnglishNames.h - the built-in English month and weekday names, the one
// place they are written (not installed). CDate's name tables (CDate.cpp)
// point into them, and CDateString prints them from their slots.
#ifndef DORVANE_ENGLISH_NAMES_H
#define DORVANE_ENGLISH_NAMES_H

#include "SupportDefs.h"

#include <cstddef>

namespace dorvane_detail {

// A name at the start of a slot of Size bytes, so that it is written by
// copying the whole slot and counting on by its length (docs/PERFORMANCE.md,
// Goals, "Formatting through a template a user writes").
template <size_t Size>
struct NameSlot {
	char text[Size];
	int32 length;

	constexpr NameSlot(const char* name) : text(), length(0)
	{
		while (name[length] != '\0') {
			text[length] = name[length];
			++length;
		}
	}
};

inline constexpr NameSlot<16> kMonths[12] = {"January",   "February", "March",    "April",
                                      "May",       "June",     "July",     "August",
                                      "September", "October",  "November", "December"};
inline constexpr NameSlot<4> kMonths3[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
inline constexpr NameSlot<16> kWeekdays[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                       "Thursday", "Friday", "Saturday"};
inline constexpr NameSlot<4> kWeekdays2[7] = {"Su", "Mo", "Tu", "We", "Th", "Fr", "Sa"};
inline constexpr NameSlot<4> kWeekdays3[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

} // namespace dorvane_detail

#endif // DORVANE_ENGLISH_NAMES_H
