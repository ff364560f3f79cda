#include "CDateString.h"

#include "CDate.h"

#include "TokenWord.h"

#include <cstring>
#include <typeinfo>

namespace {

// The month names, each at the start of a slot of 16 bytes, so that the
// written-out default template may copy a whole slot and then count on
// by the name's length. CDate::months points into the slots.
struct NameSlot {
	char text[16];
	int32 length;

	constexpr NameSlot(const char* name) : text(), length(0)
	{
		while (name[length] != '\0') {
			text[length] = name[length];
			++length;
		}
	}
};

constexpr NameSlot kMonthSlots[12] = {"January",   "February", "March",    "April",
                                      "May",       "June",     "July",     "August",
                                      "September", "October",  "November", "December"};

} // namespace

const char* const CDate::months[12] = {
    kMonthSlots[0].text, kMonthSlots[1].text, kMonthSlots[2].text,  kMonthSlots[3].text,
    kMonthSlots[4].text, kMonthSlots[5].text, kMonthSlots[6].text,  kMonthSlots[7].text,
    kMonthSlots[8].text, kMonthSlots[9].text, kMonthSlots[10].text, kMonthSlots[11].text};
const char* const CDate::months3[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const CDate::weekdays[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                        "Thursday", "Friday", "Saturday"};
const char* const CDate::weekdays2[7] = {"Su", "Mo", "Tu", "We", "Th", "Fr", "Sa"};
const char* const CDate::weekdays3[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

const char* ShortDateFormat = "%day%.%mm%.%year%";

namespace {

const char kDefaultFormat[] = "%day%.%month%.%year%";

enum class Field { kDay, kMonth, kYear, kWeekday };

// The vocabulary: each name, the field it reads and, for a name token, the
// table that names the field's values first..first + count - 1.
struct DateToken {
	dorvane_detail::TokenKey key;
	Field field;
	const char* const* names; // null for a number token
	int32 first;
	int32 count;
};

constexpr DateToken kTokens[] = {
    {"day", Field::kDay, nullptr, 0, 0},
    {"mm", Field::kMonth, nullptr, 0, 0},
    {"mon", Field::kMonth, CDate::months3, 1, 12},
    {"month", Field::kMonth, CDate::months, 1, 12},
    {"year", Field::kYear, nullptr, 0, 0},
    {"wd", Field::kWeekday, CDate::weekdays2, 0, 7},
    {"wkd", Field::kWeekday, CDate::weekdays3, 0, 7},
    {"weekday", Field::kWeekday, CDate::weekdays, 0, 7},
};

int32 ValueOf(const CDate& date, Field field)
{
	switch (field) {
	case Field::kDay:
		return date.Day();
	case Field::kMonth:
		return date.Month();
	case Field::kYear:
		return date.Year();
	case Field::kWeekday:
		break;
	}
	return date.Weekday();
}

} // namespace

CDateString::CDateString() : date_ref(nullptr) {}

CDateString::~CDateString() = default;

CDateString& CDateString::Format(const CDate& source, const char* format)
{
	if (format == nullptr && &typeid(*this) == &typeid(CDateString)) {
		// The default template with this class's own vocabulary, written
		// out: the same text as expanding kDefaultFormat token by token.
		// Only this exact class takes it (see CTimeString::Format).
		const int32 day = source.Day(), month = source.Month(), year = source.Year();
		if (uint32(day) < 100 && uint32(year) - 1000 < 9000) {
			// A day of one or two digits and a four-digit year: at most 17
			// bytes, written in place. The month's whole slot is copied.
			char* const out = _ShortBuffer();
			char* p = out;
			if (day >= 10)
				*p++ = char('0' + day / 10);
			*p++ = char('0' + day % 10);
			*p++ = '.';
			if (uint32(month) - 1 < 12) {
				const NameSlot& name = kMonthSlots[month - 1];
				memcpy(p, name.text, sizeof name.text);
				p += name.length;
			}
			*p++ = '.';
			p[0] = char('0' + year / 1000);
			p[1] = char('0' + year / 100 % 10);
			p[2] = char('0' + year / 10 % 10);
			p[3] = char('0' + year % 10);
			_SetShortLength(int32(p + 4 - out));
		} else {
			char text[48];
			int32 length = WriteDecimal(text, day, 0);
			text[length++] = '.';
			if (uint32(month) - 1 < 12) {
				for (const char* name = CDate::months[month - 1]; *name != '\0'; ++name)
					text[length++] = *name;
			}
			text[length++] = '.';
			length += WriteDecimal(text + length, year, 0);
			MakeEmpty();
			_DoAppend(text, length);
		}
		// The cursor and the template as the engine leaves them after
		// expanding the same template, so the scan steps find its end.
		this->format = kDefaultFormat;
		pos = int32(sizeof kDefaultFormat - 1);
		return *this;
	}
	date_ref = &source;
	CString::Format(format != nullptr ? format : kDefaultFormat);
	date_ref = nullptr;
	return *this;
}

void CDateString::AddToken(const BString& token)
{
	const dorvane_detail::TokenKey key = dorvane_detail::TokenKey::Of(token);
	for (const DateToken& entry : kTokens) {
		if (!(entry.key == key))
			continue;
		if (date_ref == nullptr)
			return;
		const int32 value = ValueOf(*date_ref, entry.field);
		if (entry.names == nullptr)
			AppendNumber(value, "%ld");
		else if (value >= entry.first && value - entry.first < entry.count)
			*this += entry.names[value - entry.first];
		return;
	}
	CString::AddToken(token);
}
