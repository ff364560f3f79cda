// Templates through CTimeString, CDateString and a plain CString, with
// fuzzed times, dates and templates, compared with a reference model of
// the template rules written here independently of the engine:
//
//   literal text is copied;
//   %name% hands the name to the vocabulary;
//   %% gives one percent sign;
//   a name no vocabulary knows gives Unknown Token: "name";
//   a token without its closing percent sign is dropped with it.
//
// The template is the front of the input up to its first NUL byte; the
// time, the date and a few choices come from its end: the locale whose
// names the vocabularies print (FuzzLocales.h; the model asks strftime_l
// for them), whether the template is the object's own text, and whether
// the object is of a derived class that copies itself while Format runs.
#include <CDate.h>
#include <CDateString.h>
#include <CString.h>
#include <CTime.h>
#include <CTimeString.h>

#include "FuzzLocales.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace {

// What a vocabulary makes of a token name: its expansion, nothing when it
// does not know the name, or "any" when the library may print what it
// likes (a name table read with an index the table lacks).
struct Expansion {
	enum { kText, kUnknown, kAny } kind = kUnknown;
	std::string text;
};
Expansion Text(std::string s)
{
	return Expansion{Expansion::kText, std::move(s)};
}

// The model of the engine. Returns nothing when a token's expansion is the
// library's own choice, so the text cannot be predicted.
template <typename Vocabulary>
std::optional<std::string> Expand(std::string_view tmpl, Vocabulary vocabulary)
{
	std::string out;
	size_t i = 0;
	for (;;) {
		while (i < tmpl.size() && tmpl[i] != '%')
			out += tmpl[i++];
		if (i == tmpl.size())
			return out;
		size_t start = ++i;
		while (i < tmpl.size() && tmpl[i] != '%')
			++i;
		if (i == tmpl.size())
			return out; // unterminated: dropped with its percent sign
		std::string name(tmpl.substr(start, i - start));
		++i;
		Expansion e = vocabulary(name);
		if (e.kind == Expansion::kAny)
			return std::nullopt;
		if (e.kind == Expansion::kText)
			out += e.text;
		else if (name.empty())
			out += '%';
		else
			out += "Unknown Token: \"" + name + "\"";
	}
}

std::string Num(int64_t v)
{
	return std::to_string(v);
}
std::string Two(int64_t v)
{
	char buf[32];
	std::snprintf(buf, sizeof buf, "%02lld", (long long)v);
	return buf;
}

using fuzz_locales::Printer;

// The C locale's orders, which the built-in English names print.
const Printer* CPrinter()
{
	static const Printer c("C");
	return &c;
}

Expansion TimeToken(const CTime& t, const std::string& name, const Printer* locale)
{
	if (name == "days")
		return Text(Num(t.Day()));
	if (name == "hour12")
		return Text(Num(t.Hour() % 12));
	if (name == "hour24")
		return Text(Num(t.Hour() % 24));
	if (name == "hours")
		return Text(Num(int64_t(t.Day()) * 24 + t.Hour()));
	if (name == "minute")
		return Text(Two(t.Minute()));
	if (name == "second")
		return Text(Two(t.Second()));
	if (name == "ampm" && locale != nullptr)
		return Text(locale->Print("%p", 0, 0, t.Hour() % 24));
	if (name == "ampm")
		return Text(t.Hour() % 24 < 12 ? "am" : "pm");
	if (name == "0hour24")
		return Text(Two(t.Hour() % 24));
	if (name == "0hour12")
		return Text(Two(t.Hour() % 12));
	if (name == "clock12")
		return Text(Num(t.Hour() % 12 == 0 ? 12 : t.Hour() % 12));
	if (name == "isotime")
		return Text(Two(t.Hour() % 24) + ":" + Two(t.Minute()) + ":" + Two(t.Second()));
	if (name == "localtime" || name == "localtime12") {
		const Printer* printer = locale != nullptr ? locale : CPrinter();
		if (!printer->OrdersAsStrftime())
			return Expansion{Expansion::kAny, {}};
		struct tm parts = {};
		parts.tm_hour = int(t.Hour() % 24);
		parts.tm_min = int(t.Minute());
		parts.tm_sec = int(t.Second());
		parts.tm_mday = 1;
		return Text(printer->Print(name == "localtime" ? "%X" : "%r", parts));
	}
	return {};
}

const char* const kMonths[] = {"January",   "February", "March",    "April",
                               "May",       "June",     "July",     "August",
                               "September", "October",  "November", "December"};
const char* const kDays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                             "Thursday", "Friday", "Saturday"};

Expansion DateToken(const CDate& d, const std::string& name, const Printer* locale)
{
	if (name == "day")
		return Text(Num(d.Day()));
	if (name == "mm")
		return Text(Num(d.Month()));
	if (name == "year")
		return Text(Num(d.Year()));
	if (name == "mon" || name == "month" || name == "altmon" || name == "altmonth") {
		int32_t m = d.Month();
		if (m < 1 || m > 12)
			return Expansion{Expansion::kAny, {}};
		const bool full = name == "month" || name == "altmonth";
		if (locale != nullptr) {
			const bool alone = name[0] == 'a';
			return Text(
			    locale->Print(alone ? (full ? "%OB" : "%Ob") : (full ? "%B" : "%b"), m - 1, 0, 0));
		}
		return Text(full ? kMonths[m - 1] : std::string(kMonths[m - 1]).substr(0, 3));
	}
	if (name == "wd" || name == "wkd" || name == "weekday") {
		int32_t w = d.Weekday();
		if (w < 0 || w > 6)
			return Expansion{Expansion::kAny, {}};
		if (locale != nullptr) {
			if (name == "weekday")
				return Text(locale->Print("%A", 0, w, 0));
			const std::string three = locale->Print("%a", 0, w, 0);
			return Text(name == "wkd" ? three : fuzz_locales::FirstCodePoints(three, 2));
		}
		std::string full = kDays[w];
		return Text(name == "weekday" ? full : full.substr(0, name == "wd" ? 2 : 3));
	}
	if (name == "0day")
		return Text(Two(d.Day()));
	if (name == "0mm")
		return Text(Two(d.Month()));
	if (name == "yday")
		return Text(Num(d.DayNumber()));
	if (name == "isodate") {
		// The year with at least four digits, a sign before a negative one.
		const int64_t year = d.Year();
		char buf[32];
		std::snprintf(buf, sizeof buf, "%s%04lld", year < 0 ? "-" : "",
		              (long long)(year < 0 ? -year : year));
		return Text(std::string(buf) + "-" + Two(d.Month()) + "-" + Two(d.Day()));
	}
	if (name == "localdate") {
		const Printer* printer = locale != nullptr ? locale : CPrinter();
		// struct tm holds the year less 1900 in an int.
		if (!printer->OrdersAsStrftime() || d.Month() < 1 || d.Month() > 12 || d.Weekday() < 0 ||
		    d.Weekday() > 6 || d.Year() < INT32_MIN + 1900)
			return Expansion{Expansion::kAny, {}};
		struct tm parts = {};
		parts.tm_mday = int(d.Day());
		parts.tm_mon = int(d.Month()) - 1;
		parts.tm_year = int(d.Year()) - 1900;
		parts.tm_wday = int(d.Weekday());
		return Text(printer->Print("%x", parts));
	}
	if (name == "isoweek" || name == "isoyear" || name == "isowd")
		return Expansion{Expansion::kAny, {}}; // tested against std::chrono elsewhere
	return {};
}

[[noreturn]] void Fail(const char* what, std::string_view tmpl, const BString& got,
                       const std::string& want)
{
	std::fprintf(stderr, "%s: template \"%.*s\"\n  got  \"%s\"\n  want \"%s\"\n", what,
	             int(tmpl.size()), tmpl.data(), got.String(), want.c_str());
	std::abort();
}

void Compare(const char* what, std::string_view tmpl, const BString& got,
             const std::optional<std::string>& want)
{
	if (std::strlen(got.String()) != size_t(got.Length()))
		Fail("length and text disagree", tmpl, got, want.value_or("?"));
	if (want && std::string_view(got.String(), got.Length()) != *want)
		Fail(what, tmpl, got, *want);
}

// A vocabulary of a derived class that copies itself while Format runs,
// by construction and by assignment, at each token it is given: a copy
// holds no borrowed template, so once Format has returned each reports the
// end of the template at once and reads nothing.
template <typename Base>
struct Copying : Base {
	void AddToken(const BString& token) override
	{
		if (copied == nullptr)
			copied = std::make_unique<Base>(*this);
		else
			*copied = *this;
		Base::AddToken(token);
	}
	void CheckCopy()
	{
		if (copied == nullptr)
			return;
		const BString before(*copied);
		if (!copied->CopyUntilToken() || !copied->GetToken() || !(BString(*copied) == before))
			Fail("a copy made in Format kept the template", "", *copied, "the end at once");
		copied.reset();
	}
	std::unique_ptr<Base> copied;
};

// Each is formatted again and again across inputs: formatting replaces
// whatever text the object held.
CTimeString gTimeString;
CDateString gDateString;
Copying<CTimeString> gCopyingTime;
Copying<CDateString> gCopyingDate;

// The names strftime_l prints in a locale, for the model; null for English
// and for a locale the library refused.
const Printer* PrinterFor(const char* name)
{
	static std::unique_ptr<Printer> printers[fuzz_locales::kLocaleCount];
	for (int i = 0; i < fuzz_locales::kLocaleCount; ++i) {
		if (name != fuzz_locales::kLocales[i])
			continue;
		if (printers[i] == nullptr)
			printers[i] = std::make_unique<Printer>(name);
		if (!printers[i]->Usable())
			Fail("strftime_l cannot print the names of", name, BString(), "a locale installed");
		return printers[i].get();
	}
	return nullptr;
}

// The locale given to object, or English where there is none or the
// library refuses it; returns the model's names for it.
template <typename String>
const Printer* TakeLocale(String& object, const char* name)
{
	if (name != nullptr && object.SetLocale(name))
		return PrinterFor(name);
	object.SetLocale(nullptr);
	return nullptr;
}

// Formats value through object with the template given (null: the
// default), or with the object's own text holding it, and compares with
// the model.
template <typename String, typename Value, typename Vocab>
void FormatAndCompare(const char* what, String& object, const Value& value, const char* given,
                      std::string_view effective, bool ownText, Vocab vocab)
{
	if (ownText && given != nullptr) {
		static_cast<BString&>(object) = given;
		given = object.String();
	}
	Compare(what, effective, object.Format(value, given), Expand(effective, vocab));
}

void NumberConstructors(FuzzedDataProvider& in)
{
	int32_t v = in.ConsumeIntegral<int32_t>();
	Compare("CString(int32, %ld)", "%ld", CString(v, "%ld"), Num(v));
	Compare("CString(int32, %02ld)", "%02ld", CString(v, "%02ld"), Two(v));
	int16_t s = static_cast<int16_t>(v);
	Compare("CString(int16, %d)", "%d", CString(s, "%d"), Num(s));
	int64_t l = in.ConsumeIntegral<int64_t>();
	Compare("CString(int64, %lld)", "%lld", CString(l, "%lld"), Num(l));
	// A format whose output exceeds the 100-byte buffer is cut, never
	// written past its end.
	CString wide(v, "%150ld");
	if (wide.Length() > 99)
		Fail("wide number", "%150ld", wide, "at most 99 characters");

	// Any format at all: the constructors print a format with one fitting
	// conversion and give the empty text for every other, never handing
	// printf a conversion without its argument.
	// Widths and precisions are kept to three digits: printf takes time in
	// proportion to them however small the buffer, and a width of a billion
	// is a slow format, not a fault.
	std::string format;
	int digits = 0;
	for (char c : in.ConsumeRandomLengthString(24)) {
		digits = (c >= '0' && c <= '9') ? digits + 1 : 0;
		if (digits <= 3)
			format += c;
	}
	const float f = in.ConsumeFloatingPoint<float>();
	const CString any[] = {CString(v, format.c_str()), CString(s, format.c_str()),
	                       CString(l, format.c_str()), CString(f, format.c_str())};
	for (const CString& text : any) {
		Compare("CString(number, any format)", format, text, std::nullopt);
		if (text.Length() > 99)
			Fail("number with any format", format, text, "at most 99 characters");
	}
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	FuzzedDataProvider in(data, size);
	const int32_t td = in.ConsumeIntegral<int32_t>(), th = in.ConsumeIntegral<int32_t>(),
	              tm = in.ConsumeIntegral<int32_t>(), ts = in.ConsumeIntegral<int32_t>();
	const int32_t dd = in.ConsumeIntegral<int32_t>(), dm = in.ConsumeIntegral<int32_t>(),
	              dy = in.ConsumeIntegral<int32_t>();
	const uint8_t choice = in.ConsumeIntegral<uint8_t>();
	const uint8_t how = in.ConsumeIntegral<uint8_t>();
	if (choice & 0x80)
		NumberConstructors(in);
	std::string bytes = in.ConsumeRemainingBytesAsString();
	const char* tmpl = bytes.c_str(); // NUL-terminated; ends at the first NUL
	std::string_view view(tmpl);

	const CTime time(td, th, tm, ts);
	// A date with its fields as given, or (every other input) a real one.
	CDate date(dd, dm, dy);
	if (choice & 1) {
		date = CDate(dd % 4000000);
	}

	// The locale: the library's objects take it, and the model asks
	// strftime_l for its names where the library took it.
	const char* localeName = fuzz_locales::Choose(how & 0x3f);
	const bool ownText = how & 0x40;
	const bool copying = how & 0x80;
	const bool useDefault = choice & 8;
	const char* given = useDefault ? nullptr : tmpl;

	auto noVocab = [](const std::string&) { return Expansion{}; };

	switch ((choice >> 1) % 3) {
	case 0: {
		CTimeString& object = copying ? gCopyingTime : gTimeString;
		const Printer* locale = TakeLocale(object, localeName);
		auto timeVocab = [&](const std::string& n) { return TimeToken(time, n, locale); };
		std::string_view effective = useDefault ? "%hour24%:%minute%:%second%" : view;
		FormatAndCompare("CTimeString", object, time, given, effective, ownText, timeVocab);
		gCopyingTime.CheckCopy();
		break;
	}
	case 1: {
		CDateString& object = copying ? gCopyingDate : gDateString;
		const Printer* locale = TakeLocale(object, localeName);
		auto dateVocab = [&](const std::string& n) { return DateToken(date, n, locale); };
		std::string_view effective = useDefault ? "%day%.%month%.%year%" : view;
		FormatAndCompare("CDateString", object, date, given, effective, ownText, dateVocab);
		gCopyingDate.CheckCopy();
		break;
	}
	default: {
		CString plain("left over");
		if (ownText) {
			plain = tmpl;
			Compare("CString, its own text", view, plain.Format(plain.String()),
			        Expand(view, noVocab));
		}
		Compare("CString", view, plain.Format(tmpl), Expand(view, noVocab));
		Compare("CString formatted twice", view, plain.Format(tmpl), Expand(view, noVocab));
		break;
	}
	}
	return 0;
}
