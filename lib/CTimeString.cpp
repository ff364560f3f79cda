#include "CTimeString.h"

#include "CTime.h"

#include "TokenTable.h"

#include <cstring>
#include <typeinfo>

namespace {

using dorvane_detail::TokenRow;
using dorvane_detail::WriteLong;
using dorvane_detail::WriteLong2;

// Hour() modulo 24 (and 12), for an hour that is 0..23 without a division.
int32 Hour24(const CTime& t)
{
	if (uint32(t.Hour()) < 24) [[likely]]
		return t.Hour();
	return t.Hour() % 24;
}
int32 Hour12(const CTime& t)
{
	const int32 hour = t.Hour();
	if (uint32(hour) < 24) [[likely]]
		return hour - 12 * (hour >= 12); // without a branch on the half of the day
	return hour % 12;
}

// The vocabulary: each name, how it writes its text for a time, and the
// most bytes it writes. The hours print as "%ld" does, minute and second
// as "%02ld".
constexpr TokenRow<CTime> kTokens[] = {
    {"days", [](char* out, const CTime& t) { return WriteLong(out, t.Day()); }, 11},
    {"hour12", [](char* out, const CTime& t) { return WriteLong(out, Hour12(t)); }, 3},
    {"hour24", [](char* out, const CTime& t) { return WriteLong(out, Hour24(t)); }, 3},
    {"hours",
     [](char* out, const CTime& t) {
	     // Day() * 24 + Hour(), in the two's complement of int32.
	     return WriteLong(out, int32(uint32(t.Day()) * 24u + uint32(t.Hour())));
     },
     11},
    {"minute", [](char* out, const CTime& t) { return WriteLong2(out, t.Minute()); }, 11},
    {"second", [](char* out, const CTime& t) { return WriteLong2(out, t.Second()); }, 11},
    {"ampm",
     [](char* out, const CTime& t) {
	     // "am" or "pm" without a branch on the half of the day.
	     out[0] = char('a' + ('p' - 'a') * (Hour24(t) >= 12));
	     out[1] = 'm';
	     return out + 2;
     },
     2},
};

constexpr char kDefaultText[] = "%hour24%:%minute%:%second%";
constexpr dorvane_detail::FixedTemplate kDefault(kDefaultText, kTokens);

} // namespace

CTimeString::CTimeString() : time_ref(nullptr) {}

CTimeString::~CTimeString() = default;

CTimeString& CTimeString::Format(const CTime& source, const char* format)
{
	using dorvane_detail::Engine;
	// Every other way, kept out of line so that the default template's
	// way needs no stack frame.
	constexpr auto other = [](CTimeString& self, const CTime& value,
	                          const char* text) __attribute__((noinline)) -> CTimeString& {
		if (Engine::OwnTokens(self, typeid(CTimeString))) {
			if (text == nullptr) {
				Engine::ExpandFixed<kDefault, kTokens>(self, value);
				return self;
			}
			if (Engine::ExpandScanned<kTokens>(self, value, text))
				return self;
		}
		self.time_ref = &value;
		self.CString::Format(text != nullptr ? text : kDefault.text);
		self.time_ref = nullptr;
		return self;
	};
	if (format == nullptr && Engine::KnownOwnTokens(*this)) [[likely]] {
		Engine::ExpandFixed<kDefault, kTokens>(*this, source);
		return *this;
	}
	return other(*this, source, format);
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
	char text[dorvane_detail::kSlack + 16];
	_DoAppend(text, int32(kTokens[row].format(text, *time_ref) - text));
}
