#include "CTimeString.h"

#include "CTime.h"

#include "LocaleNames.h"
#include "LocaleOrder.h"
#include "TemplateEngine.h"
#include "TemplateParse.h"
#include "TimeFields.h"
#include "TimeRows.h"
#include "TokenRows.h"

#include <cstring>
#include <typeinfo>

namespace {

// The rows and the locale's rows (TimeRows.h).
using namespace dorvane_time_rows;

constexpr char kDefaultText[] = "%hour24%:%minute%:%second%";
constexpr dorvane_detail::FixedTemplate kDefault(kDefaultText, kTokens);
constexpr char kIsoTimeText[] = "%isotime%";
constexpr dorvane_detail::FixedTemplate kIsoTime(kIsoTimeText, kTokens);

constexpr dorvane_detail::FixedTemplate kLocaleDefault(kDefaultText, kLocaleTokens);

// The time vocabulary has no name tables.
constexpr auto kNoNames = [](int32) -> const char* const* { return nullptr; };

// Puts the time together (TimeFields.h): a field no token names is 0 (as
// Fields holds it: see Unread).
DV_ALWAYS_INLINE inline bool Resolve(const Fields& fields, CTime* out)
{
	dorvane_detail::TimeOfDay t;
	if (!dorvane_detail::ResolveTimeInline(fields, &t))
		return false;
	// Every field in its range: the time is exactly these fields (where the
	// ranges are known to the compiler, no carry is made).
	*out = CTime(t.days, t.hour, t.minute, t.second);
	return true;
}

// Clears the fields no token named, which a derived class's ParseToken
// may have written without naming them; the library's own reading only
// writes the fields it names, so they are 0 already.
void Unread(Fields& fields)
{
	for (int32 f = 0; f < CTimeString::kFieldCount; ++f)
		if (!fields.Has(CTimeString::Field(f)))
			fields.value[f] = 0;
}

// What the engine's routes take of this vocabulary (TemplateEngine.h).
struct TimeVocabulary {
	using Self = CTimeString;
	using Value = CTime;
	using Fields = ::Fields;
	static constexpr const auto& kRows = kTokens;
	static constexpr const auto& kLocaleRows = kLocaleTokens;
	static constexpr const auto& kDefault = ::kDefault;
	static constexpr const auto& kDefaultText = ::kDefaultText;
	static constexpr const auto& kLocaleDefault = ::kLocaleDefault;
	static constexpr const auto& kFixed = kIsoTime;
	static constexpr const auto& kFixedText = kIsoTimeText;
	static constexpr auto kNames = kNoNames;
	// The default template has no names: it is read as in English with a
	// locale too, and so is its text given as a template.
	static constexpr bool kDefaultInLocale = false;
	static constexpr bool kDefaultTextIsDefault = true;
	DV_ALWAYS_INLINE static bool Resolve(const Fields& fields, CTime* out)
	{
		return ::Resolve(fields, out);
	}
	DV_ALWAYS_INLINE static bool ResolveFixed(const Fields& fields, CTime* out)
	{
		return ::Resolve(fields, out);
	}
	// A derived class's ParseToken may write fields it does not name.
	static bool ResolveDerived(Fields fields, CTime* out)
	{
		Unread(fields);
		return ::Resolve(fields, out);
	}
};

} // namespace

CTimeString::CTimeString() noexcept : time_ref(nullptr) {}

CTimeString::~CTimeString() = default;

CTimeString& CTimeString::Format(const CTime& source, const char* format) noexcept
{
	const auto byTokens = dorvane_detail::Engine::ByTokens<&CTimeString::time_ref>();
	// The locale's rows out of line, so that the English path keeps the
	// code it had alone (docs/PERFORMANCE.md, Goals, "Formatting through a
	// template a user writes").
	const auto localised = [byTokens](CTimeString& self, const CTime& value, const char* text,
	                                  const LocaleNames* names) DV_NOINLINE_LAMBDA -> CTimeString& {
		const Named named{value, names};
		return dorvane_detail::Engine::Format<kLocaleDefault, kLocaleTokens>(
		    self, NamedTime{&named}, text, byTokens);
	};
	if (const LocaleNames* names = dorvane_detail::Engine::NamesOf(*this); names != nullptr)
	    [[unlikely]]
		return localised(*this, source, format, names);
	return dorvane_detail::Engine::Format<kDefault, kTokens>(*this, source, format, byTokens);
}

size_t CTimeString::FormatTo(char* out, size_t size, const CTime& source,
                             const char* format) noexcept
{
	return dorvane_detail::Engine::FormatTo<TimeVocabulary>(*this, out, size, source, format);
}

void CTimeString::AddToken(const BString& token)
{
	const int32 row = dorvane_detail::FindRow(kTokens, token.String(), token.Length());
	if (row < 0) {
		CString::AddToken(token);
		return;
	}
	if (time_ref == nullptr)
		return;
	char text[dorvane_detail::MaxWrite(kLocaleTokens)];
	const LocaleNames* names = dorvane_detail::Engine::NamesOf(*this);
	const Named named{*time_ref, names};
	const char* end = names == nullptr ? kTokens[row].write(text, *time_ref)
	                                   : kLocaleTokens[row].write(text, NamedTime{&named});
	_DoAppend(text, int32(end - text));
}

int32 CTimeString::ParseToken(const BString& token, const char* text, int32 choice, Fields& fields)
{
	const int32 row = dorvane_detail::FindRow(kTokens, token.String(), token.Length());
	if (row < 0)
		return kNoWay;
	const LocaleNames* names = dorvane_detail::Engine::NamesOf(*this);
	if (names != nullptr && (kLocaleTokens[row].names >= 0 || kTokens[row].max_write_in > 0))
		return kLocaleTokens[row].read(text, choice, fields, names);
	return kTokens[row].read(text, choice, fields, nullptr);
}

bool CTimeString::SetLocale(const char* name) noexcept
{
	return dorvane_detail::Engine::SetLocale(*this, name);
}

bool CTimeString::Parse(const char* text, const char* format, CTime* out) noexcept
{
	return dorvane_detail::Engine::Parse<TimeVocabulary>(*this, text, format, out,
	                                                     &CTimeString::ParseToken);
}

std::span<const dorvane_detail::TokenRow<CTime, CTimeString::Fields>>
dorvane_detail::TimeTokenRows() noexcept
{
	return kTokens;
}
