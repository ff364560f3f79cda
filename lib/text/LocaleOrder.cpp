/*
 * Turns a strftime format into a short list of steps and runs that list both ways, to print values
 * and to read them back. Compile resets the order and has Add append the steps, with all literal
 * bytes gathered in one shared buffer. Write walks the steps once, front to back. Read hands them
 * to ReadFrom, which calls itself for the following step and goes back to another way when the
 * rest of the text does not fit. A Compile that returns false can leave the steps half filled.
 * With null names, both directions use CDate's English tables.
 */
#include "LocaleOrder.h"

#include "CDate.h"
#include "LocaleNames.h"

#include <cstring>

namespace dorvane_detail {

namespace {

// The C locale's formats, as POSIX gives them.
constexpr const char* kEnglishFormats[kOrderForms] = {"%m/%d/%y", "%H:%M:%S", "%I:%M:%S %p"};
// Indexed by hour >= 12, so the morning's word has to stay first.
constexpr const char* kEnglishAmPm[2] = {"AM", "PM"};

// Writes value in decimal without a NUL and returns the end. The digits come out lowest first, so
// 305 is gathered as 5, 0, 3 and copied backwards.
char* WriteDecimal(char* out, int32 value)
{
	char digits[12];
	int32 n = 0;
	// Negating as unsigned keeps the lowest int32 defined: -2147483648 becomes 2147483648, which
	// int32 cannot hold.
	uint32 v = value < 0 ? 0u - uint32(value) : uint32(value);
	do {
		digits[n++] = char('0' + v % 10);
		v /= 10;
	} while (v != 0);
	if (value < 0)
		*out++ = '-';
	while (n > 0)
		*out++ = digits[--n];
	return out;
}

// The digits at text, exactly count of them; -1 where there are fewer.
int32 DigitsAt(const char* text, int32 count)
{
	int32 value = 0;
	for (int32 i = 0; i < count; ++i) {
		// A NUL is no digit, so a text that ends early stops here and nothing past its end is
		// read.
		if (text[i] < '0' || text[i] > '9')
			return -1;
		value = value * 10 + (text[i] - '0');
	}
	return value;
}

// Whether text starts with name in any case of its ASCII letters.
bool StartsWithFolded(const char* text, const char* name, int32 length)
{
	for (int32 i = 0; i < length; ++i) {
		// The NUL of a text shorter than name differs from name's byte, which ends the compare
		// inside the text.
		char a = text[i], b = name[i];
		a = a >= 'A' && a <= 'Z' ? char(a - 'A' + 'a') : a;
		b = b >= 'A' && b <= 'Z' ? char(b - 'A' + 'a') : b;
		if (a != b)
			return false;
	}
	return true;
}

} // namespace

// Appends literal text, joining it to a literal step just before it: "100%%" becomes one step of
// the four bytes "100%". Returns false, with nothing changed, when the step table or the literal
// buffer is full.
bool LocaleOrder::AddLiteral(const char* text, int32 length) noexcept
{
	if (length == 0)
		return true;
	if (count > 0 && steps[count - 1].kind == kLiteral &&
	    steps[count - 1].at + steps[count - 1].length == literal_used) {
		if (literal_used + length > kLiteralRoom)
			return false;
		memcpy(literal + literal_used, text, size_t(length));
		literal_used += length;
		steps[count - 1].length = uint16(steps[count - 1].length + length);
		return true;
	}
	if (count == kMaxSteps || literal_used + length > kLiteralRoom)
		return false;
	memcpy(literal + literal_used, text, size_t(length));
	steps[count++] = {kLiteral, kZero, uint16(literal_used), uint16(length)};
	literal_used += length;
	return true;
}

bool LocaleOrder::AddField(Kind kind, Pad pad) noexcept
{
	if (count == kMaxSteps)
		return false;
	steps[count++] = {kind, pad, 0, 0};
	return true;
}

// Appends the steps of format to those already there. A composite such as %T calls Add again with
// its expansion, so its steps land in place; depth ends that nesting at two levels.
bool LocaleOrder::Add(const char* format, const char* ampm, int32 depth) noexcept
{
	for (const char* p = format; *p != '\0';) {
		if (*p != '%') {
			const char* start = p;
			while (*p != '\0' && *p != '%')
				++p;
			if (!AddLiteral(start, int32(p - start)))
				return false;
			continue;
		}
		++p;
		Pad pad = kZero;
		bool padGiven = false;
		// Of several flags the last one counts.
		for (; *p == '-' || *p == '_' || *p == '0'; ++p) {
			pad = *p == '-' ? kNone : *p == '_' ? kSpace : kZero;
			padGiven = true;
		}
		// An era prints the year in full; the locale's own digits print
		// ASCII ones.
		const bool era = *p == 'E';
		if (*p == 'E' || *p == 'O')
			++p;
		// A flag in the format wins over the conversion's usual padding: "%d" pads with a zero,
		// "%-d" not at all.
		const auto number = [&](Kind kind, Pad usual) {
			return AddField(kind, padGiven ? pad : usual);
		};
		bool added = true;
		switch (*p) {
		case 'd':
			added = number(kDay, kZero);
			break;
		case 'e':
			added = number(kDay, kSpace);
			break;
		case 'm':
			added = number(kMonth, kZero);
			break;
		case 'Y':
			added = AddField(kYear, kNone);
			break;
		case 'y':
			added = era ? AddField(kYear, kNone) : number(kYear2, kZero);
			break;
		case 'C':
			if (era)
				break; // the era's name: the year in full stands for it
			has_century = true;
			added = number(kCentury, kZero);
			break;
		case 'H':
			added = number(kHour24, kZero);
			break;
		case 'k':
			added = number(kHour24, kSpace);
			break;
		case 'I':
			added = number(kHour12, kZero);
			break;
		case 'l':
			added = number(kHour12, kSpace);
			break;
		case 'M':
			added = number(kMinute, kZero);
			break;
		case 'S':
			added = number(kSecond, kZero);
			break;
		case 'b':
		case 'h':
			added = AddField(kMonthName3, kNone);
			break;
		case 'B':
			added = AddField(kMonthName, kNone);
			break;
		case 'a':
			added = AddField(kWeekdayName3, kNone);
			break;
		case 'A':
			added = AddField(kWeekdayName, kNone);
			break;
		case 'p':
			added = AddField(kAmPm, kNone);
			break;
		case 'P':
			added = AddField(kAmPmLower, kNone);
			break;
		case 'T':
			added = depth < 2 && Add("%H:%M:%S", ampm, depth + 1);
			break;
		case 'R':
			added = depth < 2 && Add("%H:%M", ampm, depth + 1);
			break;
		case 'D':
			added = depth < 2 && Add("%m/%d/%y", ampm, depth + 1);
			break;
		case 'F':
			added = depth < 2 && Add("%Y-%m-%d", ampm, depth + 1);
			break;
		case 'r':
			// The nested call gets a null ampm, so a %r inside the locale's own 12-hour format
			// expands to the fixed one instead of to itself again.
			added = depth < 2 && Add(ampm != nullptr && ampm[0] != '\0' ? ampm : "%I:%M:%S %p",
			                         nullptr, depth + 1);
			break;
		case 'n':
			added = AddLiteral("\n", 1);
			break;
		case 't':
			added = AddLiteral("\t", 1);
			break;
		case '%':
			added = AddLiteral("%", 1);
			break;
		case 'Z':
		case 'z':
			// No zone, and no spaces before it.
			if (count > 0 && steps[count - 1].kind == kLiteral) {
				// Gives the trimmed spaces back to the buffer too, so that the next literal starts
				// where this one now ends. In "%H:%M:%S %Z" the step holding the one space shrinks
				// to nothing and is dropped, and literal_used goes from 3 back to 2.
				Step& last = steps[count - 1];
				while (last.length > 0 && literal[last.at + last.length - 1] == ' ')
					--last.length;
				if (last.length == 0)
					--count;
				literal_used = last.at + last.length;
			}
			break;
		default:
			// A lone % at the end of the format also arrives here, with p on the NUL, before p
			// could be moved past it.
			return false; // a conversion an order of a date or a time does not hold
		}
		if (!added)
			return false;
		++p;
	}
	return true;
}

bool LocaleOrder::Compile(const char* format, const char* ampm) noexcept
{
	count = 0;
	literal_used = 0;
	has_century = false;
	if (!Add(format, ampm, 0))
		return false;
	// Adds up the most bytes Write can touch: a whole slot for a name, and 11 for a number, the
	// length of "-2147483648". "%m/%d/%y" comes to 2 + 11 + 11 + 2 = 26. The test relies on the
	// name kinds standing last in Kind.
	int32 most = literal_used;
	for (int32 i = 0; i < count; ++i)
		most += steps[i].kind >= kMonthName3 ? kNameRoom : steps[i].kind == kYear2 ? 2 : 11;
	return most <= kMaxWrite;
}

// Needs kMaxWrite bytes at out, because a locale's name is stored as a block wider than its text;
// the next step writes over the surplus. Adds no NUL.
char* LocaleOrder::Write(char* out, const OrderValues& v, const LocaleNames* names) const noexcept
{
	for (int32 i = 0; i < count; ++i) {
		const Step& step = steps[i];
		int32 value = 0;
		int32 form = -1;
		int32 index = 0;
		switch (step.kind) {
		case kLiteral:
			memcpy(out, literal + step.at, step.length);
			out += step.length;
			continue;
		case kYear:
			out = WriteDecimal(out, v.year);
			continue;
		case kDay:
			value = v.day;
			break;
		case kMonth:
			value = v.month;
			break;
		case kYear2:
			// Stays in 0..99 for negative years: -5 gives 95.
			value = (v.year % 100 + 100) % 100;
			break;
		case kCentury:
			// Rounds down, so that century * 100 + year2 is the year again: -5 gives century -1
			// and year2 95.
			value = v.year / 100 - int32(v.year % 100 < 0);
			break;
		case kHour24:
			value = v.hour;
			break;
		case kHour12:
			// Hours 0 and 12 both print as 12, and 13 prints as 1.
			value = v.hour % 12 == 0 ? 12 : v.hour % 12;
			break;
		case kMinute:
			value = v.minute;
			break;
		case kSecond:
			value = v.second;
			break;
		case kMonthName3:
			form = kMonthForm3, index = v.month - 1;
			break;
		case kMonthName:
			form = kMonthForm, index = v.month - 1;
			break;
		case kWeekdayName3:
			form = kWeekdayForm3, index = v.weekday;
			break;
		case kWeekdayName:
			form = kWeekdayForm, index = v.weekday;
			break;
		case kAmPm:
		case kAmPmLower:
			form = kAmPmForm, index = v.hour >= 12;
			break;
		}
		if (form < 0) {
			// Only 0..9 is padded, to two places; a negative value goes out as it is.
			if (value >= 0 && value < 10 && step.pad != kNone)
				*out++ = step.pad == kZero ? '0' : ' ';
			out = WriteDecimal(out, value);
			continue;
		}
		char* start = out;
		if (names != nullptr) {
			// A month of 0 makes index -1, a huge number once unsigned, and Write then adds
			// nothing. The English branch makes the same test.
			out = names->Write(out, form, uint32(index));
		} else if (uint32(index) < uint32(NameCount(form))) {
			const char* name = form == kMonthForm3     ? CDate::months3[index]
			                   : form == kMonthForm    ? CDate::months[index]
			                   : form == kWeekdayForm3 ? CDate::weekdays3[index]
			                   : form == kWeekdayForm  ? CDate::weekdays[index]
			                                           : kEnglishAmPm[index];
			const size_t length = strlen(name);
			memcpy(out, name, length);
			out += length;
		}
		// Lowers ASCII letters only, so the bytes of multibyte UTF-8 letters stay as they are.
		if (step.kind == kAmPmLower)
			for (char* c = start; c < out; ++c)
				*c = *c >= 'A' && *c <= 'Z' ? char(*c - 'A' + 'a') : *c;
	}
	return out;
}

int32 LocaleOrder::ReadFrom(int32 at, const char* text, const LocaleNames* names,
                            OrderReading* reading) const noexcept
{
	// All steps have matched. Text left over is no failure; the caller sees it from the count of
	// bytes read.
	if (at == count)
		return 0;
	const Step& step = steps[at];
	// Takes one way of this step: its bytes and what it stores, then the
	// steps after it.
	const auto next = [&](int32 bytes, auto store) -> int32 {
		// Works on a copy, so a way that fails further on leaves nothing behind in *reading when
		// another way is tried.
		OrderReading trial = *reading;
		if (!store(trial))
			return -1;
		const int32 rest = ReadFrom(at + 1, text + bytes, names, &trial);
		if (rest < 0)
			return -1;
		*reading = trial;
		return bytes + rest;
	};
	// A value named twice has to agree with its first reading, or this way fails.
	const auto keep = [](bool& has, int32& field, int32 value) {
		if (has && field != value)
			return false;
		has = true;
		field = value;
		return true;
	};
	if (step.kind == kLiteral) {
		// Byte by byte: the text may end (at its NUL) inside the literal.
		for (int32 k = 0; k < step.length; ++k)
			if (text[k] != literal[step.at + k])
				return -1;
		return next(step.length, [](OrderReading&) { return true; });
	}
	if (step.kind < kMonthName3) {
		// The widths to try, longest first: (spaces before, digits).
		struct Width {
			int32 spaces, digits;
		};
		Width widths[5];
		int32 ways = 0;
		if (step.kind == kYear) {
			// For "%Y%m%d" and "20240115", five digits give 20240 and month 11, but leave one
			// digit for a two-digit day. Four digits then give 2024, 01, 15.
			for (int32 d = 5; d >= 1; --d)
				widths[ways++] = {0, d};
		} else if (step.pad == kZero) {
			widths[ways++] = {0, 2};
		} else if (step.pad == kSpace) {
			// A space stands in for the first digit: " 5" and "15" fit, "5" alone does not.
			widths[ways++] = {text[0] == ' ' ? 1 : 0, text[0] == ' ' ? 1 : 2};
		} else {
			widths[ways++] = {0, 2};
			widths[ways++] = {0, 1};
		}
		for (int32 w = 0; w < ways; ++w) {
			const int32 value = DigitsAt(text + widths[w].spaces, widths[w].digits);
			if (value < 0)
				continue;
			const int32 read = next(widths[w].spaces + widths[w].digits, [&](OrderReading& r) {
				OrderValues& v = r.values;
				switch (step.kind) {
				case kDay:
					return value >= 1 && value <= 31 && keep(r.has_day, v.day, value);
				case kMonth:
					return value >= 1 && value <= 12 && keep(r.has_month, v.month, value);
				case kYear:
					return keep(r.has_year, v.year, value);
				case kYear2:
					return keep(r.has_year2, r.year2, value);
				case kCentury:
					return keep(r.has_century, r.century, value);
				case kHour24:
					return value <= 23 && keep(r.has_hour, v.hour, value);
				case kHour12:
					// Stored modulo 12, so 12 becomes 0; the half of the day is kept apart in pm.
					return value >= 1 && value <= 12 && keep(r.has_hour12, r.hour12, value % 12);
				case kMinute:
					return value <= 59 && keep(r.has_minute, v.minute, value);
				default:
					return value <= 59 && keep(r.has_second, v.second, value);
				}
			});
			if (read >= 0)
				return read;
		}
		return -1;
	}
	const int32 form = step.kind == kMonthName3     ? kMonthForm3
	                   : step.kind == kMonthName    ? kMonthForm
	                   : step.kind == kWeekdayName3 ? kWeekdayForm3
	                   : step.kind == kWeekdayName  ? kWeekdayForm
	                                                : kAmPmForm;
	const auto store = [&](int32 index) {
		// index is captured by value because it is a parameter of store, gone by the time next
		// calls this.
		return [&, index](OrderReading& r) {
			OrderValues& v = r.values;
			if (form == kAmPmForm) {
				// Both words are the same here, so the text is accepted and pm stays -1.
				if (names != nullptr && !names->AmPmTellsHalf())
					return true; // the words do not tell the half of the day
				if (r.pm >= 0 && r.pm != index)
					return false;
				r.pm = index;
				return true;
			}
			if (form == kMonthForm3 || form == kMonthForm)
				return keep(r.has_month, v.month, index + 1);
			return keep(r.has_weekday, v.weekday, index);
		};
	};
	if (names != nullptr) {
		// Each choice is the next way to read a name here; the loop ends when Read has none left.
		for (int32 choice = 0;; ++choice) {
			int32 index;
			const int32 bytes = names->Read(text, form, choice, &index);
			if (bytes < 0)
				return -1;
			const int32 read = next(bytes, store(index));
			if (read >= 0)
				return read;
		}
	}
	// The C locale's names, longest first.
	int32 tried[12];
	int32 triedCount = 0;
	for (;;) {
		// Picks the longest matching name not yet tried, the first in the table on a tie. Every
		// round marks one name, so the loop ends.
		int32 best = -1, bestLength = -1;
		for (int32 i = 0; i < NameCount(form); ++i) {
			bool seen = false;
			for (int32 k = 0; k < triedCount; ++k)
				seen = seen || tried[k] == i;
			const char* name = form == kMonthForm3     ? CDate::months3[i]
			                   : form == kMonthForm    ? CDate::months[i]
			                   : form == kWeekdayForm3 ? CDate::weekdays3[i]
			                   : form == kWeekdayForm  ? CDate::weekdays[i]
			                                           : kEnglishAmPm[i];
			const int32 length = int32(strlen(name));
			if (!seen && length > bestLength && StartsWithFolded(text, name, length)) {
				best = i;
				bestLength = length;
			}
		}
		if (best < 0)
			return -1;
		tried[triedCount++] = best;
		const int32 read = next(bestLength, store(best));
		if (read >= 0)
			return read;
	}
}

// On failure *reading is left as a fresh OrderReading, since ReadFrom stores into it only when
// every step fits.
int32 LocaleOrder::Read(const char* text, const LocaleNames* names,
                        OrderReading* reading) const noexcept
{
	*reading = OrderReading();
	const int32 read = ReadFrom(0, text, names, reading);
	if (read < 0)
		return -1;
	// Done after all steps, since %C may come after %y. Century 20 with 24 gives 2024; without a
	// century, 68 gives 2068 and 69 gives 1969.
	if (!reading->has_year && reading->has_year2) {
		reading->values.year = reading->has_century  ? reading->century * 100 + reading->year2
		                       : reading->year2 < 69 ? 2000 + reading->year2
		                                             : 1900 + reading->year2;
		reading->has_year = true;
	}
	return read;
}

// Compiles all three orders at the first call and returns a reference that stays valid. form
// indexes the array unchecked, so it must be below kOrderForms.
const LocaleOrder& EnglishOrder(int32 form) noexcept
{
	static const struct Orders {
		LocaleOrder order[kOrderForms];
		Orders()
		{
			for (int32 f = 0; f < kOrderForms; ++f)
				order[f].Compile(kEnglishFormats[f], kEnglishFormats[kTime12Order]);
		}
	} orders;
	return orders.order[form];
}

} // namespace dorvane_detail
