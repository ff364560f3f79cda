// TimeText.h - the time texts the Qt clocks take and the words they show.
//
// Shared by the clock widget and the QML clock, so that both take the same
// texts on paste and drop and name the half of the day alike.
#ifndef DORVANE_QT_TIME_TEXT_H
#define DORVANE_QT_TIME_TEXT_H

#include <QLocale>
#include <QString>
#include <QTime>

#include <optional>

// The time of day a text names, or nothing when it names none. Blanks
// around the text are allowed; it is taken whole or not at all:
// - "H:MM:SS" or "HH:MM:SS", and "H:MM" or "HH:MM": hour 0..23, minute
//   and second 00..59, ASCII digits ("9:05:07", "19:45", "07:45");
// - the English "h:mm am" and "h:mm pm" in any letter case, in every
//   locale, with one blank or none before the word: hour 1..12, 12 am being
//   midnight ("7:45 pm" is 19:45, "12:10 AM" is 0:10);
// - the locale's own short and long time formats as QLocale prints them
//   ("19.45" in Finnish, "오후 7:45" in Korean, "7:45:30 PM UTC" in US
//   English, "ŊDI ga 12:00" in Ewe), with the locale's digits or ASCII
//   ones, the half of the day in any letter case, any blanks where the
//   format has blanks (none included) and around the half of the day;
// - the long format with a zone word or without one ("7:45:30 PM" in US
//   English, "19.45.30" in Finnish), so the clock's own text
//   (ClockTimeFormat) in every locale; a zone word is "UTC", "GMT" or an
//   offset ("UTC+02:00", "+0530"), an IANA name ("Europe/Berlin") or a name
//   of the local zone, and the time is taken as written ("Uhr" is no zone);
// - TimeWithHalfOfDay's text in the locale ("7:45:30 PM").
// The text is read here, against the locale's format strings, digits and
// words, never by Qt's date-time reader. Texts of more than 64 characters
// are refused unread, and the work for any text is bounded by its length
// and the size of the formats. The seconds are 0 where the text has none.
std::optional<QTime> ParseTimeText(const QString& text, const QLocale& locale);

// The format of the clock's own text: the locale's long time format
// without its time zone ("h:mm:ss AP" in US English, "H.mm.ss" in Finnish).
QString ClockTimeFormat(const QLocale& locale);

// The words for the two halves of the day: the locale's own, else "am"
// and "pm" where it has none.
struct AmPmWords {
	QString am;
	QString pm;
};
AmPmWords AmPmWordsOf(const QLocale& locale);

// The time on a twelve-hour dial with its half of the day, for the times
// noon and midnight included: "7:45:30 PM", "12:30:00 AM" for 0:30 (in
// US English).
QString TimeWithHalfOfDay(const QTime& time, const QLocale& locale);

#endif // DORVANE_QT_TIME_TEXT_H
