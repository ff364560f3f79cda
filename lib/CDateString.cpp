#include "CDateString.h"

#include "CDate.h"

#include "TokenWord.h"

#include <typeinfo>

const char* const CDate::months[12] = {"January",   "February", "March",    "April",
                                       "May",       "June",     "July",     "August",
                                       "September", "October",  "November", "December"};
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
	if (format == nullptr && typeid(*this) == typeid(CDateString)) {
		// The default template with this class's own vocabulary, written
		// out: the same text as expanding kDefaultFormat token by token.
		char text[48];
		int32 length = WriteDecimal(text, source.Day(), 0);
		text[length++] = '.';
		if (source.Month() >= 1 && source.Month() <= 12) {
			for (const char* name = CDate::months[source.Month() - 1]; *name != '\0'; ++name)
				text[length++] = *name;
		}
		text[length++] = '.';
		length += WriteDecimal(text + length, source.Year(), 0);
		MakeEmpty();
		token.MakeEmpty();
		_DoAppend(text, length);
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
