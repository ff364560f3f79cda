// Fuzzed texts read through fuzzed templates by CDateString::Parse and
// CTimeString::Parse. Whatever they are given:
//
//   a refused text leaves the output as it was;
//   an accepted date is valid, and an accepted time is normalised;
//   an accepted date or time printed through the same template reads
//   back to the same value, where no two tokens of the template touch and
//   its literal text holds no digit (elsewhere a text can have more than
//   one reading, and Parse takes the first that gives a valid value); in
//   a locale, whose names may hold digits or repeat one another, it reads
//   back to a value that prints the same text;
//   the default time template reads the same whether CTimeString reads it
//   directly or token by token, as a derived class does;
//   CZonedString reads a moment inside CInstant's range, or leaves the
//   output as it was, and a moment it reads prints through the same
//   template (or the default one) and reads back to the same instant.
//
// The input is split at its first two NUL bytes into the text, the
// template and a second text; past a third NUL, a byte chooses the locale
// the readers and printers take (FuzzLocales.h), English without one.
#include <CDate.h>
#include <CDateString.h>
#include <CTime.h>
#include <CTimeString.h>
#include <CTimeZone.h>
#include <CZonedString.h>
#include <CZonedTime.h>

#include "FuzzLocales.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct TokenByToken : CTimeString {};

// The locale of this input; null for English.
const char* gLocale = nullptr;

// True when every two tokens of format have literal text between them and
// the literal text holds no digit.
bool Separated(const char* format)
{
	bool afterToken = false;
	for (const char* p = format; *p != '\0';) {
		if (*p != '%') {
			if (*p >= '0' && *p <= '9')
				return false;
			afterToken = false;
			++p;
			continue;
		}
		const char* close = p + 1;
		while (*close != '%' && *close != '\0')
			++close;
		if (*close == '\0')
			break; // the template ends at an unterminated token
		if (close == p + 1) {
			afterToken = false; // %% is literal text
		} else {
			if (afterToken)
				return false;
			afterToken = true;
		}
		p = close + 1;
	}
	return true;
}

// Whether a reading back is checked by the text it prints rather than by
// its value: in a locale, and for %localdate%, whose year may have two
// digits.
bool SameText(const char* format)
{
	return gLocale != nullptr || (format != nullptr && strstr(format, "%localdate%") != nullptr);
}

bool Same(const CDate& a, const CDate& b)
{
	return a.Day() == b.Day() && a.Month() == b.Month() && a.Year() == b.Year();
}

void Check(bool ok)
{
	if (!ok)
		abort();
}

void ReadDate(const char* text, const char* format)
{
	CDateString reader;
	Check(reader.SetLocale(gLocale));
	const CDate untouched(77, 77, 77);
	CDate date = untouched;
	if (!reader.Parse(text, format, &date)) {
		Check(Same(date, untouched));
		return;
	}
	Check(date.IsValid());
	CDateString printed;
	Check(printed.SetLocale(gLocale));
	const BString first(printed.Format(date, format));
	CDate again = untouched;
	if (Separated(format != nullptr ? format : "%day%.%month%.%year%")) {
		Check(reader.Parse(first.String(), format, &again));
		Check(SameText(format) ? printed.Format(again, format) == first : Same(again, date));
	}
}

void ReadTime(const char* text, const char* format)
{
	CTimeString reader;
	Check(reader.SetLocale(gLocale));
	const CTime untouched(7, 7, 7, 7);
	CTime time = untouched;
	if (!reader.Parse(text, format, &time)) {
		Check(time == untouched);
		return;
	}
	Check(time.Hour() >= 0 && time.Hour() < 24 && time.Minute() >= 0 && time.Minute() < 60 &&
	      time.Second() >= 0 && time.Second() < 60);
	CTimeString printed;
	Check(printed.SetLocale(gLocale));
	const BString first(printed.Format(time, format));
	CTime again = untouched;
	if (Separated(format != nullptr ? format : "%hour24%:%minute%:%second%")) {
		Check(reader.Parse(first.String(), format, &again));
		Check(SameText(format) ? printed.Format(again, format) == first : again == time);
	}
}

// A moment through CZonedString: with an offset in the text, else in UTC.
void ReadMoment(const char* text, const char* format)
{
	CZonedString reader;
	const CZonedTime untouched = CTimeZone::Fixed(-7 * 3600).At(CInstant::FromUnixSeconds(77));
	CZonedTime moment = untouched;
	if (!reader.Parse(text, format, CTimeZone::Utc(), CTimeZone::Choice::Compatible, &moment)) {
		Check(moment == untouched);
		return;
	}
	Check(moment.Instant() >= CInstant::Min() && moment.Instant() <= CInstant::Max());
	CZonedString printed;
	printed.Format(moment, format);
	CZonedTime again = untouched;
	if (format == nullptr || Separated(format))
		Check(reader.Parse(printed.String(), format, CTimeZone::Utc(),
		                   CTimeZone::Choice::Compatible, &again) &&
		      again.Instant().UnixSeconds() == moment.Instant().UnixSeconds() &&
		      again.Offset() == moment.Offset());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	const std::string input(reinterpret_cast<const char*>(data), size);
	const size_t cut = input.find('\0');
	const std::string text = input.substr(0, cut);
	std::string format, other;
	if (cut != std::string::npos) {
		const std::string rest = input.substr(cut + 1);
		const size_t second = rest.find('\0');
		format = rest.substr(0, second);
		if (second != std::string::npos)
			other = rest.substr(second + 1);
	}
	gLocale = nullptr;
	if (const size_t third = other.find('\0'); third != std::string::npos) {
		if (third + 1 < other.size())
			gLocale = fuzz_locales::Choose(static_cast<unsigned char>(other[third + 1]));
		other.resize(third);
	}

	ReadDate(text.c_str(), format.c_str());
	ReadDate(text.c_str(), nullptr);
	ReadTime(text.c_str(), format.c_str());
	ReadTime(other.c_str(), nullptr);

	CTimeString direct;
	TokenByToken tokens;
	Check(direct.SetLocale(gLocale) && tokens.SetLocale(gLocale));
	CTime a(7, 7, 7, 7), b(7, 7, 7, 7);
	Check(direct.Parse(text.c_str(), nullptr, &a) == tokens.Parse(text.c_str(), nullptr, &b));
	Check(a == b);

	// Moments in time zones.
	ReadMoment(text.c_str(), format.c_str());
	ReadMoment(text.c_str(), nullptr);
	return 0;
}
