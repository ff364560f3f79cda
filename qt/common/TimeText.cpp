#include "TimeText.h"

#include <QDateTime>
#include <QTimeZone>

namespace {

constexpr qsizetype kMaxText = 64;

// The number of one or two ASCII digits at `at`, moving `at` past them;
// -1 when there is no digit there.
int ReadHour(const QString& text, qsizetype& at)
{
	int value = -1;
	for (int digits = 0; digits < 2 && at < text.size(); digits++, at++) {
		const char16_t c = text[at].unicode();
		if (c < u'0' || c > u'9')
			break;
		value = (value < 0 ? 0 : value * 10) + (c - u'0');
	}
	return value;
}

// ":NN" at `at` with NN 00..59, moving `at` past it; -1 when not there.
int ReadSixty(const QString& text, qsizetype& at)
{
	if (at + 3 > text.size() || text[at] != u':')
		return -1;
	const char16_t tens = text[at + 1].unicode(), ones = text[at + 2].unicode();
	if (tens < u'0' || tens > u'5' || ones < u'0' || ones > u'9')
		return -1;
	at += 3;
	return (tens - u'0') * 10 + (ones - u'0');
}

// "H:MM:SS", "H:MM" and the English "h:mm am" and "h:mm pm".
std::optional<QTime> ReadPlain(const QString& text)
{
	qsizetype at = 0;
	const int hour = ReadHour(text, at);
	const int minute = ReadSixty(text, at);
	if (hour < 0 || minute < 0)
		return std::nullopt;
	if (at == text.size())
		return hour <= 23 ? std::optional(QTime(hour, minute)) : std::nullopt;
	const int second = ReadSixty(text, at);
	if (second >= 0)
		return at == text.size() && hour <= 23 ? std::optional(QTime(hour, minute, second))
		                                       : std::nullopt;
	if (text[at] == u' ')
		at++;
	const QStringView word = QStringView(text).mid(at);
	const bool am = word.compare(u"am", Qt::CaseInsensitive) == 0;
	const bool pm = word.compare(u"pm", Qt::CaseInsensitive) == 0;
	if ((!am && !pm) || hour < 1 || hour > 12)
		return std::nullopt;
	return QTime(hour % 12 + (pm ? 12 : 0), minute);
}

// Whether a zone name read from a text names a zone: an IANA name, or the
// short name of the local zone in winter or summer. (Qt's reader takes
// any word, "Uhr" too, for a zone of offset 0.)
bool KnownZone(const QByteArray& id)
{
	if (QTimeZone::isTimeZoneIdAvailable(id))
		return true;
	const QTimeZone local = QTimeZone::systemTimeZone();
	const QString name = QString::fromUtf8(id);
	const int year = QDate::currentDate().year();
	for (const int month : {1, 7}) {
		if (name == local.abbreviation(QDateTime(QDate(year, month, 1), QTime(12, 0), local)))
			return true;
	}
	return false;
}

// The locale's format, read as QLocale reads it; a format with a zone
// goes through the date-time reader, the only one that knows zones.
std::optional<QTime> ReadLocale(const QString& text, const QLocale& locale,
                                QLocale::FormatType type)
{
	const QString format = locale.timeFormat(type);
	QTime time = locale.toTime(text, format);
	if (!time.isValid() && format.contains(u't')) {
		const QDateTime read = locale.toDateTime(text, format);
		if (read.timeSpec() != Qt::TimeZone || KnownZone(read.timeZone().id()))
			time = read.time();
	}
	if (!time.isValid())
		return std::nullopt;
	return QTime(time.hour(), time.minute(), time.second());
}

} // namespace

std::optional<QTime> ParseTimeText(const QString& text, const QLocale& locale)
{
	if (text.size() > kMaxText)
		return std::nullopt;
	const QString trimmed = text.trimmed();
	if (trimmed.isEmpty())
		return std::nullopt;
	if (auto time = ReadPlain(trimmed))
		return time;
	if (auto time = ReadLocale(trimmed, locale, QLocale::ShortFormat))
		return time;
	return ReadLocale(trimmed, locale, QLocale::LongFormat);
}

AmPmWords AmPmWordsOf(const QLocale& locale)
{
	AmPmWords words{locale.amText(), locale.pmText()};
	if (words.am.isEmpty() || words.pm.isEmpty())
		words = {QStringLiteral("am"), QStringLiteral("pm")};
	return words;
}

QString TimeWithHalfOfDay(const QTime& time, const QLocale& locale)
{
	const AmPmWords words = AmPmWordsOf(locale);
	const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
	return QStringLiteral("%1:%2:%3 %4")
	    .arg(hour)
	    .arg(time.minute(), 2, 10, QLatin1Char('0'))
	    .arg(time.second(), 2, 10, QLatin1Char('0'))
	    .arg(time.hour() < 12 ? words.am : words.pm);
}
