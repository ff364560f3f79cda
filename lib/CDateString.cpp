/*
 * Expands templates of date tokens into the text of a CDateString. The name tables serve twice:
 * CDate publishes pointers into them, and the rows of kTokens copy from them. Format takes one of
 * the Engine's expansions driven by kTokens, or else falls back to CString::Format, which calls
 * the virtual AddToken for each complete token. On that path date_ref carries the date from Format
 * to AddToken, so it has to be set before the scan starts.
 */
#include "CDateString.h"

#include "CDate.h"

#include "TokenTable.h"

#include <cstring>
#include <typeinfo>

namespace {

using dorvane_detail::TokenRow;
using dorvane_detail::WriteLong;

// A name at the start of a slot of Size bytes, so that it is written by
// copying the whole slot and counting on by its length.
template <size_t Size>
struct NameSlot {
	char text[Size];
	int32 length;

	// text() zero-fills the slot, so a name shorter than Size keeps a terminator and text can also
	// be read as a C string, as the CDate tables need.
	constexpr NameSlot(const char* name) : text(), length(0)
	{
		while (name[length] != '\0') {
			text[length] = name[length];
			++length;
		}
	}
};

constexpr NameSlot<16> kMonths[12] = {"January", "February", "March",     "April",
                                      "May",     "June",     "July",      "August",
                                      "September", "October", "November", "December"};
constexpr NameSlot<4> kMonths3[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr NameSlot<16> kWeekdays[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                       "Thursday", "Friday", "Saturday"};
constexpr NameSlot<4> kWeekdays2[7] = {"Su", "Mo", "Tu", "We", "Th", "Fr", "Sa"};
constexpr NameSlot<4> kWeekdays3[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

} // namespace

// The pointers refer to the static slots above, so they stay valid for the whole run.
const char* const CDate::months[12] = {
    kMonths[0].text, kMonths[1].text, kMonths[2].text,  kMonths[3].text,
    kMonths[4].text, kMonths[5].text, kMonths[6].text,  kMonths[7].text,
    kMonths[8].text, kMonths[9].text, kMonths[10].text, kMonths[11].text};
const char* const CDate::months3[12] = {
    kMonths3[0].text, kMonths3[1].text, kMonths3[2].text,  kMonths3[3].text,
    kMonths3[4].text, kMonths3[5].text, kMonths3[6].text,  kMonths3[7].text,
    kMonths3[8].text, kMonths3[9].text, kMonths3[10].text, kMonths3[11].text};
const char* const CDate::weekdays[7] = {kWeekdays[0].text, kWeekdays[1].text, kWeekdays[2].text,
                                        kWeekdays[3].text, kWeekdays[4].text, kWeekdays[5].text,
                                        kWeekdays[6].text};
const char* const CDate::weekdays2[7] = {kWeekdays2[0].text, kWeekdays2[1].text,
                                         kWeekdays2[2].text, kWeekdays2[3].text,
                                         kWeekdays2[4].text, kWeekdays2[5].text,
                                         kWeekdays2[6].text};
const char* const CDate::weekdays3[7] = {kWeekdays3[0].text, kWeekdays3[1].text,
                                         kWeekdays3[2].text, kWeekdays3[3].text,
                                         kWeekdays3[4].text, kWeekdays3[5].text,
                                         kWeekdays3[6].text};

// Repointing this does not change what a null format prints; that comes from kDefault, which
// spells the month out.
const char* ShortDateFormat = "%day%.%mm%.%year%";

namespace {

// The name of table[index], or nothing where the table has none.
template <size_t Size, size_t N>
char* WriteName(char* out, const NameSlot<Size> (&table)[N], uint32 index)
{
	// Callers pass Month() - 1 as unsigned, so month 0 wraps to 4294967295 and fails this test
	// just as month 13 does with 12.
	if (index >= N)
		return out;
	// The copy has a fixed size, so out needs room for Size bytes even for a short name: "May"
	// writes 16 bytes but advances by 3, and the next write covers the padding.
	memcpy(out, table[index].text, Size);
	return out + table[index].length;
}

// "%ld" of a year, four digits at once for the years 1000..9999.
char* WriteYear(char* out, int32 year)
{
	// One unsigned comparison checks both ends: 2024 gives 1024 and passes, 10000 gives 9000 and
	// fails, and 999 or a negative year wraps to a huge value.
	if (uint32(year) - 1000 < 9000) {
		dorvane_detail::WriteTwoDigits(out, uint32(year) / 100);
		dorvane_detail::WriteTwoDigits(out + 2, uint32(year) % 100);
		return out + 4;
	}
	return WriteLong(out, year);
}

// The most bytes WriteName writes from a table: a whole slot.
template <size_t Size, size_t N>
constexpr int32 SlotSize(const NameSlot<Size> (&)[N])
{
	return int32(Size);
}

// The vocabulary: each name, how it writes its text for a date, and the
// most bytes it writes. The numbers print as "%ld" does.
constexpr TokenRow<CDate> kTokens[] = {
    {"day", [](char* out, const CDate& d) { return WriteLong(out, d.Day()); }, 11},
    {"mm", [](char* out, const CDate& d) { return WriteLong(out, d.Month()); }, 11},
    {"mon",
     [](char* out, const CDate& d) { return WriteName(out, kMonths3, uint32(d.Month()) - 1); },
     SlotSize(kMonths3)},
    {"month",
     [](char* out, const CDate& d) { return WriteName(out, kMonths, uint32(d.Month()) - 1); },
     SlotSize(kMonths)},
    {"year", [](char* out, const CDate& d) { return WriteYear(out, d.Year()); }, 11},
    {"wd",
     [](char* out, const CDate& d) { return WriteName(out, kWeekdays2, uint32(d.Weekday())); },
     SlotSize(kWeekdays2)},
    {"wkd",
     [](char* out, const CDate& d) { return WriteName(out, kWeekdays3, uint32(d.Weekday())); },
     SlotSize(kWeekdays3)},
    {"weekday",
     [](char* out, const CDate& d) { return WriteName(out, kWeekdays, uint32(d.Weekday())); },
     SlotSize(kWeekdays)},
};

constexpr char kDefaultText[] = "%day%.%month%.%year%";
// Passed to ExpandFixed as a template argument, so it must remain a compile-time constant.
constexpr dorvane_detail::FixedTemplate kDefault(kDefaultText, kTokens);

} // namespace

CDateString::CDateString() : date_ref(nullptr) {}

CDateString::~CDateString() = default;

CDateString& CDateString::Format(const CDate& source, const char* format)
{
	using dorvane_detail::Engine;
	// Every other way, kept out of line so that the default template's
	// way needs no stack frame.
	constexpr auto other = [](CDateString& self, const CDate& value,
	                          const char* text) __attribute__((noinline)) -> CDateString& {
		// When this fails, the virtual path below runs, so an AddToken overridden in a derived
		// class is still called.
		if (Engine::OwnTokens(self, typeid(CDateString))) {
			if (text == nullptr) {
				Engine::ExpandFixed<kDefault, kTokens>(self, value);
				return self;
			}
			if (Engine::ExpandScanned<kTokens>(self, value, text))
				return self;
		}
		// A false return from ExpandScanned also lands here; CString::Format empties the text
		// first, so nothing is left over from the attempt.
		self.date_ref = &value;
		// CString::Format would take null as the empty template, so the default is substituted
		// here.
		self.CString::Format(text != nullptr ? text : kDefault.text);
		// Cleared because the caller's date may be gone by the time AddToken is next called
		// directly.
		self.date_ref = nullptr;
		return self;
	};
	if (format == nullptr && Engine::KnownOwnTokens(*this)) [[likely]] {
		Engine::ExpandFixed<kDefault, kTokens>(*this, source);
		return *this;
	}
	return other(*this, source, format);
}

void CDateString::AddToken(const BString& token)
{
	const int32 row = dorvane_detail::FindRow(kTokens, token.String(), token.Length());
	// Tested before date_ref, so names outside the table get the base class's answer even when
	// there is no date.
	if (row < 0) {
		CString::AddToken(token);
		return;
	}
	if (date_ref == nullptr)
		return;
	// The 16 matches the largest bound in kTokens, a full NameSlot<16>; a row with a larger bound
	// needs a larger buffer.
	char text[dorvane_detail::kSlack + 16];
	// The length comes from the returned end pointer, so slot padding is not appended.
	_DoAppend(text, int32(kTokens[row].format(text, *date_ref) - text));
}
