// LocaleNames.h - the month, weekday and am/pm names of an installed
// locale, read once per process (not installed).
//
// FindLocaleNames reads a locale's names from the C library's locale data
// the first time it is asked for that locale and keeps them for the rest
// of the process; every object that prints or reads them shares the one
// copy, and nothing here asks the C library for a name again. The names
// are kept as UTF-8: a locale of another codeset has its names converted
// (iconv). Each name is kept at the start of a slot of kNameRoom bytes, so
// it is written by copying the whole slot, and beside it its folded form
// (CaseFold.h), so a text is read in any letter case by folding the text
// alone.
#ifndef DORVANE_LOCALE_NAMES_H
#define DORVANE_LOCALE_NAMES_H

#include "CaseFold.h"
#include "LocaleOrder.h"

#include <cstring>
#include <iconv.h>

namespace dorvane_detail {

// The name tables of the vocabularies, the one numbering of them: the first
// five are CDateString::NameTable (CDateString.cpp holds them to it).
enum NameForm : int32 {
	kMonthForm,     // %B, the month as it goes with a day ("ноября")
	kMonthForm3,    // %b
	kWeekdayForm,   // %A
	kWeekdayForm2,  // the first two code points of %a
	kWeekdayForm3,  // %a
	kAltMonthForm,  // %OB, the month standing alone ("ноябрь")
	kAltMonthForm3, // %Ob
	kAmPmForm,      // %p of the morning and of the afternoon
	kNameForms
};

// The bytes of a name's slot: a name has at most kNameRoom - 1 bytes.
constexpr int32 kNameRoom = 64;
static_assert(kNameRoom % 16 == 0, "a slot is written in blocks of 16 bytes");

// The most code points a folded name has.
constexpr int32 kMaxFolded = (kNameRoom - 1) * kMaxFoldWidth;

constexpr int32 NameCount(int32 form)
{
	return form == kWeekdayForm || form == kWeekdayForm2 || form == kWeekdayForm3 ? 7
	       : form == kAmPmForm                                                    ? 2
	                                                                              : 12;
}

class LocaleNames {
public:
	LocaleNames() = default;
	LocaleNames(const LocaleNames&) = delete;
	LocaleNames& operator=(const LocaleNames&) = delete;
	~LocaleNames();

	// The count names of a form (NameCount), each a NUL-terminated text.
	const char* const* Table(int32 form) const noexcept { return pointers[form]; }

	// Writes the index-th name of a form, touching at most kNameRoom bytes
	// at out (32 bytes, and the rest of the slot for the few longer names); nothing for an
	// index past the form's names. Returns the end of the name.
	char* Write(char* out, int32 form, uint32 index) const noexcept
	{
		if (index >= uint32(NameCount(form)))
			return out;
		const Slot& slot = slots[form][index];
		memcpy(out, slot.text, 32);
		if (slot.length > 32) [[unlikely]]
			memcpy(out + 32, slot.text + 32, kNameRoom - 32);
		return out + slot.length;
	}

	// Reads one of the names of a form at the start of text in any letter
	// case: the choice-th way (0 first), the longest name first and on
	// ties the first in the table. A month form reads both forms of the
	// month (kMonthForm and kAltMonthForm, kMonthForm3 and kAltMonthForm3).
	// The index goes to *index; returns the bytes read, or -1 when there is
	// no such way. An empty name matches nowhere, but for am and pm, which
	// read no bytes where the locale has none. (An internal entry point of the core, exported for
	// its sibling libraries (libDorvaneZone), not for programs.)
	DV_API int32 Read(const char* text, int32 form, int32 choice, int32* index) const noexcept;

	// The locale's order of a date (%x), a time (%X) or a time on a
	// 12-hour clock (%r); OrderForm numbers them.
	const LocaleOrder& Order(int32 form) const noexcept { return orders[form]; }

	// Whether the locale's am and pm differ, so that %ampm% tells the half
	// of the day.
	bool AmPmTellsHalf() const noexcept { return am_pm_differ; }

	// Fills the names from the locale; false when one cannot be kept (not
	// UTF-8 after the conversion, or longer than kNameRoom - 1 bytes).
	bool Load(locale_t locale) noexcept;

private:
	struct Slot {
		char text[kNameRoom];
		int32 length;
	};

	bool Keep(int32 form, int32 index, const char* utf8, size_t length) noexcept;
	void CompileOrders(locale_t locale, iconv_t convert) noexcept;
	void FoldNames() noexcept;

	Slot slots[kNameForms][12] = {};
	const char* pointers[kNameForms][12] = {};
	uint32* folded = nullptr;              // every folded name, one after another
	int32 fold_start[kNameForms][12] = {}; // a name's folded form in folded
	int32 fold_length[kNameForms][12] = {};
	int32 longest_fold[kNameForms] = {}; // the longest a read of the form compares
	bool am_pm_differ = false;
	CaseFold fold;
	LocaleOrder orders[kOrderForms];
};

// The names of the locale called name, as newlocale takes it; "" is the
// locale of the environment for LC_TIME (LC_ALL, else LC_TIME, else LANG).
// Stores null in *names for the built-in English ones (null, "C",
// "POSIX"). False, *names untouched, when the locale is not installed or
// its names cannot be kept. Safe to call from any thread.
//
// A name is taken exactly when newlocale takes it, whatever was asked
// before. Every name of one locale ("de_DE.UTF-8", "de_DE.utf8",
// "de_DE.UTF-8@x") gives the same copy, read once. A name asked before
// is found again without a lock or an allocation, in the same few steps
// however many names were asked; the first 1024 names are remembered so,
// and a later new name is resolved through newlocale at each call (the
// copy it finds is still the one of its locale, so a stream of new names
// costs no memory beyond what newlocale keeps for each).
bool FindLocaleNames(const char* name, const LocaleNames** names) noexcept;

} // namespace dorvane_detail

#endif // DORVANE_LOCALE_NAMES_H
