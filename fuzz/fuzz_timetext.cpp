// Fuzzed texts read by ParseTimeText in every locale Qt knows, as a paste
// or a drop hands them to the clock. Whatever they are given:
//
//   a text of more than 64 characters is refused;
//   an accepted time is a valid time of day, to the second;
//   an accepted time printed as the clock prints it in that locale reads
//   back to the same time (to the minute where the format has no seconds).
//
// The first two bytes of the input pick the locale; the rest is the text,
// as UTF-8.
#include <TimeText.h>

#include <QList>

#include <cstdint>
#include <cstdlib>

namespace {

const QList<QLocale>& Locales()
{
	static const QList<QLocale> locales =
	    QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
	return locales;
}

void Check(bool condition)
{
	if (!condition)
		std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	if (size < 2)
		return 0;
	const QList<QLocale>& locales = Locales();
	const QLocale& locale = locales[(data[0] << 8 | data[1]) % locales.size()];
	const QString text =
	    QString::fromUtf8(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));

	const std::optional<QTime> time = ParseTimeText(text, locale);
	if (!time)
		return 0;
	Check(text.size() <= 64);
	Check(time->isValid() && time->msec() == 0);

	const QString format = ClockTimeFormat(locale);
	const std::optional<QTime> again = ParseTimeText(locale.toString(*time, format), locale);
	const QTime shown = format.contains(u's') ? *time : QTime(time->hour(), time->minute());
	Check(again == shown);
	return 0;
}
