/*
 * Binds the date tokens to the shared template engine. Format, FormatTo and Parse pass the work to
 * the engine, together with the row tables and the fixed templates; AddToken and ParseToken handle
 * a single token by looking up its row. A row is then served in one of three ways: by a name
 * table, by the locale's date order, or by the plain reader or writer. The locale comes from the
 * engine, and null there means the built-in English names.
 */
#include "CDateString.h"

#include "CDate.h"

#include "DateFields.h"
#include "DateRows.h"
#include "EnglishNames.h"
#include "LocaleNames.h"
#include "LocaleOrder.h"
#include "TemplateEngine.h"
#include "TemplateParse.h"
#include "TokenRows.h"

#include <bit>
#include <cstring>
#include <iterator>
#include <typeinfo>

const char* ShortDateFormat = "%day%.%mm%.%year%";

namespace {

// The rows, the English names and the locale's rows (DateRows.h).
using namespace dorvane_date_rows;

// The same, out of line, for the readings that are not of a fixed template.
bool Resolve(const CDateString::Fields& fields, CDate* out)
{
	return ResolveInline(fields, out);
}

constexpr char kDefaultText[] = "%day%.%month%.%year%";
constexpr dorvane_detail::FixedTemplate kDefault(kDefaultText, kTokens);
constexpr char kIsoDateText[] = "%isodate%";
constexpr dorvane_detail::FixedTemplate kIsoDate(kIsoDateText, kTokens);

// The default text is prepared a second time because a prepared template belongs to one row table,
// and Format uses the locale's rows once the object has names.
constexpr dorvane_detail::FixedTemplate kLocaleDefault(kDefaultText, kLocaleTokens);

// What the engine's routes take of this vocabulary (TemplateEngine.h).
struct DateVocabulary {
	using Self = CDateString;
	using Value = CDate;
	using Fields = ::Fields;
	static constexpr const auto& kRows = kTokens;
	static constexpr const auto& kLocaleRows = kLocaleTokens;
	static constexpr const auto& kDefault = ::kDefault;
	static constexpr const auto& kDefaultText = ::kDefaultText;
	static constexpr const auto& kLocaleDefault = ::kLocaleDefault;
	static constexpr const auto& kFixed = kIsoDate;
	static constexpr const auto& kFixedText = kIsoDateText;
	static constexpr auto kNames = EnglishNames;
	// With a locale, the default template is read with the locale's month
	// names; "%isodate%" has no names and is read as in English.
	static constexpr bool kDefaultInLocale = true;
	// The default's text given as a template goes through the kept scan.
	static constexpr bool kDefaultTextIsDefault = false;
	static bool Resolve(const Fields& fields, CDate* out) { return ::Resolve(fields, out); }
	DV_ALWAYS_INLINE static bool ResolveFixed(const Fields& fields, CDate* out)
	{
		return ResolveInline(fields, out);
	}
	static bool ResolveDerived(const Fields& fields, CDate* out) { return ::Resolve(fields, out); }
};

} // namespace

CDateString::CDateString() noexcept : date_ref(nullptr) {}

CDateString::~CDateString() = default;

CDateString& CDateString::Format(const CDate& source, const char* format) noexcept
{
	// Tells the engine which member holds the date, the one AddToken reads.
	const auto byTokens = dorvane_detail::Engine::ByTokens<&CDateString::date_ref>();
	const LocaleNames* names = dorvane_detail::Engine::NamesOf(*this);
	if (names == nullptr) [[likely]]
		return dorvane_detail::Engine::Format<kDefault, kTokens>(*this, source, format, byTokens);
	// This pair of date and names lives on the stack and NamedDate only points to it, so it must
	// stay in scope until the engine returns.
	const Named named{source, names};
	return dorvane_detail::Engine::Format<kLocaleDefault, kLocaleTokens>(*this, NamedDate{&named},
	                                                                     format, byTokens);
}

size_t CDateString::FormatTo(char* out, size_t size, const CDate& source,
                             const char* format) noexcept
{
	return dorvane_detail::Engine::FormatTo<DateVocabulary>(*this, out, size, source, format);
}

void CDateString::AddToken(const BString& token)
{
	const int32 row = dorvane_detail::FindRow(kTokens, token.String(), token.Length());
	if (row < 0) {
		CString::AddToken(token);
		return;
	}
	// Tested after the lookup, so an unknown name still reaches CString::AddToken when there is no
	// date.
	if (date_ref == nullptr)
		return;
	const Row& entry = kTokens[row];
	if (entry.names >= 0) {
		// A name from the tables Names() gives, which a derived class may
		// replace.
		const int32 index = entry.name_of(*date_ref);
		const char* const* names = TableOf(entry.names);
		// A negative index, a missing table or a null entry appends nothing, which also lets an
		// overridden Names() leave gaps.
		if (index >= 0 && names != nullptr && names[index] != nullptr)
			*this += names[index];
		return;
	}
	if (entry.max_write_in > 0) {
		// The order of this object's locale.
		char text[dorvane_detail::LocaleOrder::kMaxWrite];
		const LocaleNames* locale = dorvane_detail::Engine::NamesOf(*this);
		// The writer returns the end of what it wrote, so the difference from the start is the
		// length.
		_DoAppend(text, int32(entry.write_in(text, *date_ref, locale) - text));
		return;
	}
	char text[dorvane_detail::MaxWrite(kTokens)];
	_DoAppend(text, int32(entry.write(text, *date_ref) - text));
}

// TableOf and ParseToken compare the returned pointer with the locale's table to tell whether the
// names are the locale's. An override that returned a copy of that table would count as having
// names of its own.
const char* const* CDateString::Names(NameTable table) const
{
	const LocaleNames* locale = dorvane_detail::Engine::NamesOf(*this);
	return locale != nullptr ? locale->Table(table) : EnglishNames(table);
}

// A form is a NameTable value or one of the two for months standing alone. Those two first ask
// Names() for the ordinary months, and switch to the locale's own forms only if its table came
// back. With ru_RU, %altmonth% thus gives "ноябрь", while a derived class's months are used as
// they are.
const char* const* CDateString::TableOf(int32 form) const
{
	const bool alone =
	    form == dorvane_detail::kAltMonthForm || form == dorvane_detail::kAltMonthForm3;
	const NameTable table = !alone                                  ? NameTable(form)
	                        : form == dorvane_detail::kAltMonthForm ? kMonthNames
	                                                                : kMonthNames3;
	const char* const* names = Names(table);
	const LocaleNames* locale = dorvane_detail::Engine::NamesOf(*this);
	if (alone && locale != nullptr && names == locale->Table(table))
		return locale->Table(form);
	return names;
}

bool CDateString::SetLocale(const char* name) noexcept
{
	return dorvane_detail::Engine::SetLocale(*this, name);
}

int32 CDateString::ParseToken(const BString& token, const char* text, int32 choice, Fields& fields)
{
	const int32 row = dorvane_detail::FindRow(kTokens, token.String(), token.Length());
	if (row < 0)
		return kNoWay;
	const Row& entry = kTokens[row];
	// Rows in the locale's order are handled first, as in AddToken they need the locale itself and
	// not a name table.
	if (entry.max_write_in > 0)
		return entry.read_in(text, choice, fields, dorvane_detail::Engine::NamesOf(*this));
	if (entry.names < 0)
		return entry.read(text, choice, fields, nullptr);
	// The locale's names are read in any case, names of a class's own as
	// ReadName reads them.
	const char* const* names = TableOf(entry.names);
	const LocaleNames* locale = dorvane_detail::Engine::NamesOf(*this);
	// The row number was found in kTokens but is used in kLocaleTokens, so both tables must list
	// the same tokens in the same order.
	if (locale != nullptr && names == locale->Table(entry.names))
		return kLocaleTokens[row].read(text, choice, fields, locale);
	return entry.read(text, choice, fields, names);
}

bool CDateString::Parse(const char* text, const char* format, CDate* out) noexcept
{
	// ParseToken is virtual, so a call through this member pointer reaches a derived class's
	// override.
	return dorvane_detail::Engine::Parse<DateVocabulary>(*this, text, format, out,
	                                                     &CDateString::ParseToken);
}

std::span<const dorvane_detail::TokenRow<CDate, CDateString::Fields>>
dorvane_detail::DateTokenRows() noexcept
{
	return kTokens;
}
