#include "TimeText.h"

#include <QDateTime>
#include <QSet>
#include <QTimeZone>

#include <array>
#include <vector>

namespace {

constexpr qsizetype kMaxText = 64;

// ---- The plain texts, in every locale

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

// ---- The locale's formats
//
// A time format is scanned once into pieces, as QLocale::toString prints
// them: "h" and "H" the hour (1..12 where the format has a half of the
// day, else 0..23; "H" always 0..23), "m" the minute, "s" the second, each
// doubled for two digits; "a", "A", "ap" or "AP" the half of the day; a run
// of "t" the time zone; text in single quotes, "''" for a quote, and every
// other character printed as it is. A text is read against the pieces with
// the locale's digits or ASCII ones, and:
// - the hour in one or two digits, the minute and second in two where the
//   format doubles them, else in one or two;
// - the half of the day in any letter case;
// - a run of blanks in the format as any run of blanks (none included),
//   and blanks allowed around the half of the day and the zone;
// - a zone word that names a zone (KnownZone), or none: then the text
//   around it may keep the zone's brackets and comma, as the clock's own
//   text does ("19:45:30 ()" in Persian), or leave them out.

enum class Kind { Text, Hour24, Hour12, Minute, Second, Half, Zone };

struct Piece {
	Kind kind;
	bool twoDigits = false; // a number written with two digits
	QString text;           // the literal text of a Text piece
};

using Pattern = std::vector<Piece>;

bool IsFormatLetter(QChar c)
{
	return c == u'h' || c == u'H' || c == u'm' || c == u's' || c == u'a' || c == u'A' ||
	       c == u't' || c == u'\'';
}

void AddText(Pattern& pattern, const QString& text)
{
	if (text.isEmpty())
		return;
	if (!pattern.empty() && pattern.back().kind == Kind::Text)
		pattern.back().text += text;
	else
		pattern.push_back({Kind::Text, false, text});
}

Pattern Scan(const QString& format)
{
	Pattern pattern;
	bool half = false;
	for (qsizetype i = 0; i < format.size(); i++) {
		if (format[i] == u'\'') {
			if (i + 1 < format.size() && format[i + 1] == u'\'') {
				i++;
			} else {
				while (++i < format.size() && format[i] != u'\'') {
				}
			}
		} else if (format[i] == u'a' || format[i] == u'A') {
			half = true;
		}
	}
	for (qsizetype i = 0; i < format.size();) {
		const QChar c = format[i];
		qsizetype run = 1;
		while (i + run < format.size() && format[i + run] == c)
			run++;
		switch (c.unicode()) {
		case u'\'': {
			if (run >= 2) {
				AddText(pattern, QStringLiteral("'"));
				i += 2;
				break;
			}
			QString quoted;
			for (i++; i < format.size(); i++) {
				if (format[i] == u'\'') {
					if (i + 1 < format.size() && format[i + 1] == u'\'') {
						quoted += u'\'';
						i++;
						continue;
					}
					i++;
					break;
				}
				quoted += format[i];
			}
			AddText(pattern, quoted);
			break;
		}
		case u'h':
		case u'H':
		case u'm':
		case u's': {
			const qsizetype used = run >= 2 ? 2 : 1;
			Kind kind = Kind::Second;
			if (c == u'H' || (c == u'h' && !half))
				kind = Kind::Hour24;
			else if (c == u'h')
				kind = Kind::Hour12;
			else if (c == u'm')
				kind = Kind::Minute;
			pattern.push_back({kind, used == 2, {}});
			i += used;
			break;
		}
		case u'a':
		case u'A':
			i++;
			if (i < format.size() && (format[i] == u'p' || format[i] == u'P'))
				i++;
			pattern.push_back({Kind::Half, false, {}});
			break;
		case u't':
			pattern.push_back({Kind::Zone, false, {}});
			i += run;
			break;
		default: {
			qsizetype end = i;
			while (end < format.size() && !IsFormatLetter(format[end]))
				end++;
			AddText(pattern, format.mid(i, end - i));
			i = end;
		}
		}
	}
	return pattern;
}

// The pattern without its zone. With `bare`, the blanks and punctuation beside
// the zone go with it (" (t)" and ", t" leave nothing); else they stay, as
// the clock's own text keeps them. Blanks at either end are dropped.
Pattern WithoutZone(const Pattern& pattern, bool bare)
{
	Pattern out;
	for (size_t i = 0; i < pattern.size(); i++) {
		if (pattern[i].kind == Kind::Zone)
			continue;
		QString text = pattern[i].text;
		if (bare && pattern[i].kind == Kind::Text) {
			const auto sign = [](QChar c) { return c.isSpace() || c.isPunct(); };
			if (i + 1 < pattern.size() && pattern[i + 1].kind == Kind::Zone) {
				while (!text.isEmpty() && sign(text.back()))
					text.chop(1);
			}
			if (i > 0 && pattern[i - 1].kind == Kind::Zone) {
				while (!text.isEmpty() && sign(text.front()))
					text.remove(0, 1);
			}
		}
		if (pattern[i].kind == Kind::Text)
			AddText(out, text);
		else
			out.push_back(pattern[i]);
	}
	if (!out.empty() && out.front().kind == Kind::Text) {
		const QString text = out.front().text;
		qsizetype blanks = 0;
		while (blanks < text.size() && text[blanks].isSpace())
			blanks++;
		out.front().text = text.mid(blanks);
	}
	if (!out.empty() && out.back().kind == Kind::Text) {
		QString& text = out.back().text;
		while (!text.isEmpty() && text.back().isSpace())
			text.chop(1);
	}
	std::erase_if(out, [](const Piece& p) { return p.kind == Kind::Text && p.text.isEmpty(); });
	return out;
}

bool HasZone(const Pattern& pattern)
{
	for (const Piece& piece : pattern) {
		if (piece.kind == Kind::Zone)
			return true;
	}
	return false;
}

// Every IANA zone name, folded, read once.
const QSet<QString>& ZoneIds()
{
	static const QSet<QString> ids = [] {
		QSet<QString> set;
		for (const QByteArray& id : QTimeZone::availableTimeZoneIds())
			set.insert(QString::fromUtf8(id).toCaseFolded());
		return set;
	}();
	return ids;
}

// "+2", "-0530", "+05:30": an offset of at most 14 hours.
bool IsOffset(QStringView word)
{
	if (word.isEmpty() || (word[0] != u'+' && word[0] != u'-' && word[0] != u'\u2212'))
		return false;
	word = word.mid(1);
	const auto digits = [](QStringView v) {
		for (QChar c : v) {
			if (c < u'0' || c > u'9')
				return false;
		}
		return !v.isEmpty();
	};
	QStringView hours = word, minutes;
	if (const qsizetype colon = word.indexOf(u':'); colon >= 0) {
		hours = word.left(colon);
		minutes = word.mid(colon + 1);
		if (minutes.size() != 2)
			return false;
	} else if (word.size() == 4) {
		hours = word.left(2);
		minutes = word.mid(2);
	}
	if (hours.size() > 2 || !digits(hours) || (!minutes.isEmpty() && !digits(minutes)))
		return false;
	return hours.toInt() <= 14 && (minutes.isEmpty() || minutes.toInt() <= 59);
}

// The words the local zone goes by, read again only when the system's zone
// or the locale changes.
QStringList LocalZoneNames(const QLocale& locale)
{
	thread_local QByteArray cachedId;
	thread_local QLocale cachedLocale = QLocale::c();
	thread_local QStringList cached;
	const QByteArray id = QTimeZone::systemTimeZoneId();
	if (!cached.isEmpty() && id == cachedId && locale == cachedLocale)
		return cached;
	QStringList names;
	const QTimeZone local = QTimeZone::systemTimeZone();
	const int year = QDate::currentDate().year();
	for (const int month : {1, 7}) {
		const QDateTime at(QDate(year, month, 1), QTime(12, 0), local);
		names << local.abbreviation(at) << locale.toString(at, u"t");
	}
	names.removeDuplicates();
	names.removeAll(QString());
	cachedId = id;
	cachedLocale = locale;
	cached = names;
	return names;
}

// The local zone's words, looked up the first time a text has a word
// where its format has a zone.
class LocalZone {
public:
	explicit LocalZone(const QLocale& locale) : fLocale(locale) {}

	const QStringList& Names()
	{
		if (!fNames)
			fNames = LocalZoneNames(fLocale);
		return *fNames;
	}

private:
	const QLocale& fLocale;
	std::optional<QStringList> fNames;
};

// Whether a word of a text names a zone: "UTC", "GMT" or "Z", with or
// without an offset, an offset alone, an IANA name, or one of the words
// the local zone goes by (its abbreviations in winter and summer, and what
// the locale prints for it). Any other word, "Uhr" too, names no zone.
bool KnownZone(QStringView word, LocalZone& local)
{
	if (word.isEmpty())
		return false;
	for (QStringView prefix : {u"UTC", u"GMT", u"Z"}) {
		if (word.startsWith(prefix, Qt::CaseInsensitive)) {
			const QStringView rest = word.mid(prefix.size());
			if (rest.isEmpty() || IsOffset(rest))
				return true;
		}
	}
	if (IsOffset(word) || ZoneIds().contains(word.toString().toCaseFolded()))
		return true;
	for (const QString& name : local.Names()) {
		if (word.compare(name, Qt::CaseInsensitive) == 0)
			return true;
	}
	return false;
}

// The locale's ways of writing a time, scanned once for the last locale
// read on this thread.
struct LocaleReading {
	QLocale locale;
	std::array<QString, 10> digits;
	QStringList am, pm; // each word as the locale has it and in either case
	std::vector<Pattern> patterns;
};

QStringList HalfWords(const QString& word)
{
	QStringList words{word, word.toUpper(), word.toLower()};
	words.removeDuplicates();
	words.removeAll(QString());
	return words;
}

const LocaleReading& ReadingOf(const QLocale& locale)
{
	thread_local LocaleReading cached{QLocale::c(), {}, {}, {}, {}};
	thread_local bool filled = false;
	if (filled && cached.locale == locale)
		return cached;
	LocaleReading r{locale, {}, {}, {}, {}};
	for (int d = 0; d < 10; d++)
		r.digits[size_t(d)] = locale.toString(d);
	r.am = HalfWords(locale.amText());
	r.pm = HalfWords(locale.pmText());
	const AmPmWords words = AmPmWordsOf(locale);
	if (r.am.isEmpty() || r.pm.isEmpty()) {
		r.am = HalfWords(words.am);
		r.pm = HalfWords(words.pm);
	}
	const auto add = [&r](Pattern p) {
		if (p.empty())
			return;
		for (const Pattern& known : r.patterns) {
			if (known.size() == p.size() && std::equal(known.begin(), known.end(), p.begin(),
			                                           [](const Piece& a, const Piece& b) {
				                                           return a.kind == b.kind &&
				                                                  a.twoDigits == b.twoDigits &&
				                                                  a.text == b.text;
			                                           }))
				return;
		}
		r.patterns.push_back(std::move(p));
	};
	for (const auto type : {QLocale::ShortFormat, QLocale::LongFormat}) {
		const Pattern full = Scan(locale.timeFormat(type));
		add(full);
		if (HasZone(full)) {
			add(WithoutZone(full, false));
			add(WithoutZone(full, true));
		}
	}
	// What the widget's tooltip shows (TimeWithHalfOfDay).
	add(Scan(QStringLiteral("h:mm:ss AP")));
	add(Scan(QStringLiteral("h:mm AP")));
	cached = std::move(r);
	filled = true;
	return cached;
}

// One reading of a text against one pattern. Every way the pieces can
// take the text is tried, each (piece, place) at most once: a place that
// failed for a piece is remembered, so the work is bounded by the number
// of pieces times the length of the text, times the few ways a piece can
// start at a place.
class Reader {
public:
	Reader(const LocaleReading& locale, const Pattern& pattern, QStringView text, LocalZone& zone)
	    : fLocale(locale), fPattern(pattern), fText(text), fZone(zone),
	      fFailed((pattern.size() + 1) * size_t(text.size() + 1), 0)
	{
	}

	std::optional<QTime> Read()
	{
		if (!Match(0, 0))
			return std::nullopt;
		int hour = fHour;
		if (fHour12 > 0) {
			if (fPm < 0)
				return std::nullopt;
			hour = fHour12 % 12 + (fPm ? 12 : 0);
		}
		if (hour < 0 || fMinute < 0)
			return std::nullopt;
		return QTime(hour, fMinute, fSecond < 0 ? 0 : fSecond);
	}

private:
	bool Match(size_t piece, qsizetype at)
	{
		if (piece == fPattern.size())
			return at == fText.size();
		char& failed = fFailed[piece * size_t(fText.size() + 1) + size_t(at)];
		if (failed)
			return false;
		if (MatchPiece(piece, at))
			return true;
		failed = 1;
		return false;
	}

	bool MatchPiece(size_t piece, qsizetype at)
	{
		const Piece& p = fPattern[piece];
		switch (p.kind) {
		case Kind::Text:
			return MatchText(piece, p.text, at);
		case Kind::Hour24:
			return MatchNumber(piece, at, true, 0, 23, fHour);
		case Kind::Hour12:
			return MatchNumber(piece, at, true, 1, 12, fHour12);
		case Kind::Minute:
			return MatchNumber(piece, at, !p.twoDigits, 0, 59, fMinute);
		case Kind::Second:
			return MatchNumber(piece, at, !p.twoDigits, 0, 59, fSecond);
		case Kind::Half: {
			at = SkipBlanks(at);
			for (const int pm : {0, 1}) {
				for (const QString& word : pm ? fLocale.pm : fLocale.am) {
					if (fText.mid(at).startsWith(word, Qt::CaseInsensitive)) {
						fPm = pm;
						if (Match(piece + 1, SkipBlanks(at + word.size())))
							return true;
					}
				}
			}
			return false;
		}
		case Kind::Zone: {
			at = SkipBlanks(at);
			qsizetype end = at;
			while (end < fText.size() && !fText[end].isSpace())
				end++;
			for (; end > at; end--) {
				if (KnownZone(fText.mid(at, end - at), fZone) && Match(piece + 1, SkipBlanks(end)))
					return true;
			}
			return false;
		}
		}
		return false;
	}

	// A run of blanks in the format takes any run of blanks, none
	// included; any other character is taken in either letter case.
	bool MatchText(size_t piece, const QString& text, qsizetype at)
	{
		for (qsizetype i = 0; i < text.size();) {
			if (text[i].isSpace()) {
				while (i < text.size() && text[i].isSpace())
					i++;
				at = SkipBlanks(at);
				continue;
			}
			qsizetype end = i;
			while (end < text.size() && !text[end].isSpace())
				end++;
			const QStringView word = QStringView(text).mid(i, end - i);
			if (!fText.mid(at).startsWith(word, Qt::CaseInsensitive))
				return false;
			at += word.size();
			i = end;
		}
		return Match(piece + 1, at);
	}

	// One digit at `at`, ASCII or the locale's: its value and length.
	bool Digit(qsizetype at, int& value, qsizetype& length) const
	{
		if (at >= fText.size())
			return false;
		const char16_t c = fText[at].unicode();
		if (c >= u'0' && c <= u'9') {
			value = c - u'0';
			length = 1;
			return true;
		}
		for (int d = 0; d < 10; d++) {
			const QString& digit = fLocale.digits[size_t(d)];
			if (!digit.isEmpty() && fText.mid(at).startsWith(digit)) {
				value = d;
				length = digit.size();
				return true;
			}
		}
		return false;
	}

	bool MatchNumber(size_t piece, qsizetype at, bool oneDigit, int low, int high, int& field)
	{
		int first = 0, second = 0;
		qsizetype firstLength = 0, secondLength = 0;
		if (!Digit(at, first, firstLength))
			return false;
		if (Digit(at + firstLength, second, secondLength)) {
			const int value = first * 10 + second;
			if (value >= low && value <= high) {
				field = value;
				if (Match(piece + 1, at + firstLength + secondLength))
					return true;
			}
		}
		if (!oneDigit || first < low || first > high)
			return false;
		field = first;
		return Match(piece + 1, at + firstLength);
	}

	qsizetype SkipBlanks(qsizetype at) const
	{
		while (at < fText.size() && fText[at].isSpace())
			at++;
		return at;
	}

	const LocaleReading& fLocale;
	const Pattern& fPattern;
	QStringView fText;
	LocalZone& fZone;
	std::vector<char> fFailed; // per piece and place: failed there before
	int fHour = -1, fHour12 = -1, fMinute = -1, fSecond = -1, fPm = -1;
};

std::optional<QTime> ReadLocale(const QString& text, const QLocale& locale)
{
	const LocaleReading& reading = ReadingOf(locale);
	LocalZone zone(locale);
	for (const Pattern& pattern : reading.patterns) {
		if (auto time = Reader(reading, pattern, text, zone).Read())
			return time;
	}
	return std::nullopt;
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
	return ReadLocale(trimmed, locale);
}

QString ClockTimeFormat(const QLocale& locale)
{
	const QString format = locale.timeFormat(QLocale::LongFormat);
	QString out;
	bool quoted = false;
	for (QChar c : format) {
		if (c == u'\'')
			quoted = !quoted;
		if (!quoted && c == u't')
			continue;
		out += c;
	}
	return out.trimmed();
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
