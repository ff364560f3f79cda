// LocaleOrder.h - a locale's own order of a date or a time, as its
// D_FMT, T_FMT and T_FMT_AMPM give it for strftime's %x, %X and %r (not
// installed).
//
// An order is read once, with the locale's names (LocaleNames.h), into
// steps: literal text, a number of a given width, or a name. It writes
// what strftime_l writes for those conversions, and reads that text back.
// What the vocabularies cannot print is replaced, the same for every
// locale:
//   - an era (%Ey, %EY, %EC) prints the year in full, as %Y does;
//   - the locale's own digits (%Od, %OH, ...) print ASCII digits, as the
//     conversion without O does;
//   - a time zone (%Z, %z) prints nothing, and the spaces before it go
//     with it: a CTime has no zone.
// A two-digit year (%y) reads back as POSIX strptime reads it: 69..99 as
// 1969..1999, 00..68 as 2000..2068 (after a century, %C%y, as that
// century's year).
#ifndef DORVANE_LOCALE_ORDER_H
#define DORVANE_LOCALE_ORDER_H

#include "SupportDefs.h"

namespace dorvane_detail {

class LocaleNames;

// The values an order prints, and reads into.
struct OrderValues {
	int32 day = 0;     // 1..31
	int32 month = 0;   // 1..12
	int32 year = 0;    //
	int32 weekday = 0; // 0 = Sunday .. 6
	int32 hour = 0;    // 0..23
	int32 minute = 0;  // 0..59
	int32 second = 0;  // 0..59
};

// What a reading found: one bit per value of OrderValues, in its order,
// and for a 12-hour clock the half of the day where the text tells it.
struct OrderReading {
	OrderValues values;
	bool has_day = false, has_month = false, has_year = false, has_weekday = false;
	bool has_hour = false, has_hour12 = false, has_minute = false, has_second = false;
	int32 hour12 = 0; // 0..11, the hour modulo 12
	int32 pm = -1;    // -1: not told
	bool has_year2 = false, has_century = false;
	int32 year2 = 0, century = 0; // %y and %C, made the year at the end
};

class LocaleOrder {
public:
	// The most bytes Write touches.
	static constexpr int32 kMaxWrite = 640;

	// Reads a format of strftime (UTF-8); ampm is the locale's T_FMT_AMPM,
	// for a %r inside the format. False where the format does not fit the
	// steps (then the order is the C locale's).
	bool Compile(const char* format, const char* ampm) noexcept;

	// Writes the order of values with names (null: the C locale's names
	// and its AM and PM). Returns the end of the text. Write, Read and
	// EnglishOrder are internal entry points of the core, exported for its
	// sibling libraries (libDorvaneZone), not for programs.
	DV_API char* Write(char* out, const OrderValues& values,
	                   const LocaleNames* names) const noexcept;

	// Reads the order at the start of text; returns the bytes read, or -1.
	// The first reading that fits is taken: numbers of a free width and
	// names try their longest way first.
	DV_API int32 Read(const char* text, const LocaleNames* names,
	                  OrderReading* reading) const noexcept;

private:
	enum Kind : uint8 {
		kLiteral,
		kDay,
		kMonth,
		kYear,  // in full
		kYear2, // the last two digits
		kCentury,
		kHour24,
		kHour12, // 1..12
		kMinute,
		kSecond,
		kMonthName3,
		kMonthName,
		kWeekdayName3,
		kWeekdayName,
		kAmPm,
		kAmPmLower,
	};
	enum Pad : uint8 { kZero, kSpace, kNone };
	struct Step {
		Kind kind;
		Pad pad;
		uint16 at;     // literal: where its text starts in literal
		uint16 length; // literal: its bytes
	};
	bool Add(const char* format, const char* ampm, int32 depth) noexcept;
	bool AddLiteral(const char* text, int32 length) noexcept;
	bool AddField(Kind kind, Pad pad) noexcept;
	int32 ReadFrom(int32 step, const char* text, const LocaleNames* names,
	               OrderReading* reading) const noexcept;

	static constexpr int32 kMaxSteps = 40;
	static constexpr int32 kLiteralRoom = 160;
	Step steps[kMaxSteps] = {};
	int32 count = 0;
	char literal[kLiteralRoom] = {};
	int32 literal_used = 0;
	bool has_century = false;
};

// The C locale's orders, for the built-in English names.
enum OrderForm : int32 { kDateOrder, kTimeOrder, kTime12Order, kOrderForms };
DV_API const LocaleOrder& EnglishOrder(int32 form) noexcept;

} // namespace dorvane_detail

#endif // DORVANE_LOCALE_ORDER_H
