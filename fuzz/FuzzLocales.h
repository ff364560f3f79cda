// FuzzLocales.h - the installed locales the text fuzzers choose from, and
// the names strftime_l prints in them, in UTF-8.
//
// The choice comes from one byte of the input: most values are one of the
// locales below, the rest the built-in English names. Half the locales are
// of codesets other than UTF-8, whose names the library converts.
#ifndef DORVANE_FUZZ_LOCALES_H
#define DORVANE_FUZZ_LOCALES_H

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <time.h>

#include <cstring>
#include <string>

namespace fuzz_locales {

inline constexpr const char* kLocales[] = {
    "de_DE.UTF-8", "ru_RU.UTF-8",   "el_GR.UTF-8", "ja_JP.UTF-8", "tr_TR.UTF-8",
    "vi_VN",       "nan_TW@latin",  "de_DE",       "el_GR",       "ru_RU.koi8r",
    "ja_JP.eucjp", "zh_CN.gb18030", "ko_KR.euckr", "th_TH",
};
inline constexpr int kLocaleCount = int(sizeof kLocales / sizeof kLocales[0]);

// The locale a byte chooses; null for English.
inline const char* Choose(unsigned char byte)
{
	const int index = byte % (kLocaleCount + 4);
	return index < kLocaleCount ? kLocales[index] : nullptr;
}

// What strftime_l prints for one conversion, converted to UTF-8.
class Printer {
public:
	explicit Printer(const char* name)
	    : locale(newlocale(LC_CTYPE_MASK | LC_TIME_MASK, name, locale_t(nullptr)))
	{
		if (locale != locale_t(nullptr))
			convert = iconv_open("UTF-8", nl_langinfo_l(CODESET, locale));
	}
	Printer(const Printer&) = delete;
	Printer& operator=(const Printer&) = delete;
	~Printer()
	{
		if (convert != iconv_t(-1))
			iconv_close(convert);
		if (locale != locale_t(nullptr))
			freelocale(locale);
	}
	bool Usable() const { return locale != locale_t(nullptr) && convert != iconv_t(-1); }

	// month 0..11, weekday 0..6 (Sunday first), hour 0..23.
	std::string Print(const char* conversion, int month, int weekday, int hour) const
	{
		struct tm t = {};
		t.tm_mday = 1;
		t.tm_mon = month;
		t.tm_wday = weekday;
		t.tm_hour = hour;
		t.tm_year = 2024 - 1900;
		return Print(conversion, t);
	}
	std::string Print(const char* conversion, const struct tm& t) const
	{
		char raw[256];
		const size_t length = strftime_l(raw, sizeof raw, conversion, &t, locale);
		char out[512];
		char* in = raw;
		size_t inLeft = length;
		char* at = out;
		size_t outLeft = sizeof out;
		iconv(convert, nullptr, nullptr, nullptr, nullptr);
		if (iconv(convert, &in, &inLeft, &at, &outLeft) == size_t(-1))
			return "<not converted>";
		return std::string(out, size_t(at - out));
	}
	// Whether the locale's %x, %X and %r print as the vocabularies'
	// %localdate%, %localtime% and %localtime12% do: they use no era, no
	// digits of the locale's own and no time zone, which those replace.
	bool OrdersAsStrftime() const
	{
		for (const nl_item item : {D_FMT, T_FMT, T_FMT_AMPM}) {
			const char* format = nl_langinfo_l(item, locale);
			if (std::strstr(format, "%E") != nullptr || std::strstr(format, "%O") != nullptr ||
			    std::strstr(format, "%Z") != nullptr || std::strstr(format, "%z") != nullptr)
				return false;
		}
		return true;
	}

private:
	locale_t locale;
	iconv_t convert = iconv_t(-1);
};

// The first n code points of a UTF-8 text.
inline std::string FirstCodePoints(const std::string& text, int n)
{
	size_t end = 0;
	for (int k = 0; k < n && end < text.size(); ++k) {
		++end;
		while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xc0) == 0x80)
			++end;
	}
	return text.substr(0, end);
}

} // namespace fuzz_locales

#endif // DORVANE_FUZZ_LOCALES_H
