// The time texts the Qt clocks take on paste and drop, and the words they
// show for the half of the day.
#include <TimeText.h>

#include <gtest/gtest.h>

#include <string>

namespace {

struct Taken {
	const char* locale;
	const char* text;
	QTime time; // invalid: refused
};

// Shown as "<locale> '<text>'" when a case fails.
void PrintTo(const Taken& c, std::ostream* os)
{
	*os << c.locale << " '" << c.text << "'";
}

class TimeTextCases : public ::testing::TestWithParam<Taken> {};

TEST_P(TimeTextCases, TakesExactlyTheTimeTexts)
{
	const Taken& c = GetParam();
	const std::optional<QTime> time =
	    ParseTimeText(QString::fromUtf8(c.text), QLocale(QString::fromLatin1(c.locale)));
	if (!c.time.isValid()) {
		EXPECT_FALSE(time.has_value()) << time->toString().toStdString();
		return;
	}
	ASSERT_TRUE(time.has_value());
	EXPECT_EQ(*time, c.time) << time->toString().toStdString();
}

const QTime kRefused;

INSTANTIATE_TEST_SUITE_P(
    Plain, TimeTextCases,
    ::testing::Values(
        // The clock's own text, in any locale, with and without seconds.
        Taken{"de_DE", "9:05:07", QTime(9, 5, 7)}, Taken{"de_DE", "23:59:59", QTime(23, 59, 59)},
        Taken{"fi_FI", "  10:15:00\n", QTime(10, 15, 0)}, Taken{"de_DE", "7:45", QTime(7, 45)},
        Taken{"en_US", "19:45", QTime(19, 45)}, Taken{"en_US", "07:45", QTime(7, 45)},
        Taken{"ja_JP", "0:00", QTime(0, 0)},
        // The English half of the day in every locale, any case.
        Taken{"de_DE", "7:45 pm", QTime(19, 45)}, Taken{"ru_RU", "7:45 PM", QTime(19, 45)},
        Taken{"fi_FI", "7:45 Am", QTime(7, 45)}, Taken{"zh_CN", "7:45pm", QTime(19, 45)},
        Taken{"de_DE", "12:10 am", QTime(0, 10)}, Taken{"de_DE", "12:10 pm", QTime(12, 10)},
        Taken{"de_DE", "11:59 pm", QTime(23, 59)},
        // Anything else is refused.
        Taken{"en_US", "", kRefused}, Taken{"en_US", "   ", kRefused},
        Taken{"en_US", "7", kRefused}, Taken{"en_US", "7:5", kRefused},
        Taken{"en_US", "24:00", kRefused}, Taken{"en_US", "7:60", kRefused},
        Taken{"en_US", "123:45", kRefused}, Taken{"en_US", "7:45:6", kRefused},
        Taken{"en_US", "7:45:61", kRefused}, Taken{"en_US", "7:45:30:00", kRefused},
        Taken{"de_DE", "0:30 am", kRefused}, Taken{"de_DE", "13:00 pm", kRefused},
        Taken{"de_DE", "7:45 xm", kRefused}, Taken{"de_DE", "7:45 p.m.", kRefused},
        Taken{"ru_RU", "7:45:30 xm", kRefused}, Taken{"de_DE", "7:45 Uhr", kRefused},
        Taken{"en_US", "7.45", kRefused}, Taken{"en_US", "-7:45", kRefused},
        Taken{"en_US", "seven", kRefused}, Taken{"en_US", "٧:٤٥", kRefused}));

INSTANTIATE_TEST_SUITE_P(
    LocaleFormats, TimeTextCases,
    ::testing::Values(
        // Short formats.
        Taken{"fi_FI", "19.45", QTime(19, 45)}, Taken{"da_DK", "07.45", QTime(7, 45)},
        Taken{"ko_KR", "오후 7:45", QTime(19, 45)}, Taken{"ar_EG", "٧:٤٥ م", QTime(19, 45)},
        Taken{"zh_CN", "19:45", QTime(19, 45)}, Taken{"en_US", "7:45 PM", QTime(19, 45)},
        // The clock's own text, which is the long format without its zone;
        // ee_GH's midnight once overran Qt's reader.
        Taken{"en_US", "7:45:00 PM", QTime(19, 45)}, Taken{"fi_FI", "19.45.30", QTime(19, 45, 30)},
        Taken{"ee_GH", "ŊDI ga 12:00", QTime(0, 0)}, Taken{"ee_GH", "ŊDI ga 12:00:00", QTime(0, 0)},
        Taken{"ee_GH", "ƔETRƆ ga 7:45:30", QTime(19, 45, 30)},
        Taken{"fa_IR", "۱۹:۴۵:۳۰ ()", QTime(19, 45, 30)},
        Taken{"sq_AL", "7:45:30 E PASDITES,", QTime(19, 45, 30)},
        // Long formats, zone and all, and without the zone's brackets.
        Taken{"en_US", "7:45:30 PM UTC", QTime(19, 45, 30)},
        Taken{"de_DE", "19:45:30 UTC", QTime(19, 45, 30)},
        Taken{"fi_FI", "19.45.30 UTC", QTime(19, 45, 30)},
        Taken{"zh_CN", "UTC 19:45:30", QTime(19, 45, 30)},
        Taken{"de_DE", "19:45:30 Europe/Berlin", QTime(19, 45, 30)},
        Taken{"de_DE", "19:45:30 utc+02:00", QTime(19, 45, 30)},
        Taken{"fa_IR", "۱۹:۴۵:۳۰ (GMT)", QTime(19, 45, 30)},
        Taken{"fa_IR", "19:45:30", QTime(19, 45, 30)},
        Taken{"sq_AL", "7:45:30 e pasdites", QTime(19, 45, 30)},
        // As a person types: any letter case, ASCII digits, other blanks.
        Taken{"en_US", "7:45 pm", QTime(19, 45)}, Taken{"en_US", "7:45:30PM", QTime(19, 45, 30)},
        Taken{"en_US", "7:45:30\u202fpm", QTime(19, 45, 30)},
        Taken{"ee_GH", "ɣetrɔ ga 7:45", QTime(19, 45)}, Taken{"fa_IR", "19:45", QTime(19, 45)},
        Taken{"ff_Adlm_GN", "𞥑𞥙:𞥔𞥕", QTime(19, 45)},
        Taken{"ff_Adlm_GN", "19:𞥔𞥕", QTime(19, 45)},
        Taken{"ms_MY", "7:45 ptg", QTime(19, 45)}, Taken{"ms_MY", "7:45 pg", QTime(7, 45)},
        Taken{"fi_FI", "19:45:30", QTime(19, 45, 30)},   // the plain text
        Taken{"de_DE", "7:45:30 pm", QTime(19, 45, 30)}, // TimeWithHalfOfDay's text
        Taken{"de_DE", "7:45  pm", QTime(19, 45)},
        // One locale's form is not another's, and no word is a zone.
        Taken{"de_DE", "19.45", kRefused}, Taken{"en_US", "오후 7:45", kRefused},
        Taken{"fi_FI", "19.45:30", kRefused}, Taken{"de_DE", "19:45:30 Uhr", kRefused},
        Taken{"de_DE", "19:45:30 Nowhere/Town", kRefused},
        Taken{"de_DE", "19:45:30 UTC+15", kRefused}, Taken{"en_US", "7:45:30 PM UTC UTC", kRefused},
        Taken{"en_US", "13:45:30 PM", kRefused}, Taken{"en_US", "0:45:30 AM", kRefused},
        Taken{"en_US", "7:45:3 PM", kRefused}, Taken{"en_US", "7:45:30 PMX", kRefused},
        Taken{"ee_GH", "ga 7:45", kRefused}, Taken{"ee_GH", "ŊDI 7:45:30", kRefused},
        Taken{"fa_IR", "۱۹:۴۵:۳۰ (Uhr)", kRefused}, Taken{"ar_EG", "٧:٤٥ x", kRefused}));

// Every locale Qt knows reads what it prints, at every minute of the day:
// its short format, its long format with the seconds running through the
// minute, and the clock's own text. A text that cannot be read back is
// refused; a text read back as another time is wrong.
TEST(TimeText, EveryLocaleReadsWhatItPrints)
{
	const QList<QLocale> locales =
	    QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
	ASSERT_GT(locales.size(), 1);
	int failures = 0;
	for (const QLocale& locale : locales) {
		const QString formats[] = {locale.timeFormat(QLocale::ShortFormat),
		                           locale.timeFormat(QLocale::LongFormat), ClockTimeFormat(locale)};
		for (int minute = 0; minute < 24 * 60; minute++) {
			const QTime time(minute / 60, minute % 60, (minute * 7) % 60);
			for (const QString& format : formats) {
				const QString text = locale.toString(time, format);
				const QTime expected =
				    format.contains(u's') ? time : QTime(time.hour(), time.minute());
				const std::optional<QTime> read = ParseTimeText(text, locale);
				if (read == expected)
					continue;
				// The first few are enough to see what goes wrong.
				if (++failures <= 20) {
					ADD_FAILURE() << locale.name().toStdString() << " '" << text.toStdString()
					              << "' read as "
					              << (read ? read->toString().toStdString()
					                       : std::string("nothing"));
				}
			}
		}
	}
	EXPECT_EQ(failures, 0);
}

TEST(TimeText, LongTextsAreRefusedUnread)
{
	EXPECT_FALSE(ParseTimeText(QString(61, u' ') + QStringLiteral("7:45"), QLocale::c()));
	EXPECT_TRUE(ParseTimeText(QString(60, u' ') + QStringLiteral("7:45"), QLocale::c()));
}

TEST(TimeText, HalfOfTheDayInTheLocalesWords)
{
	const QLocale us(QStringLiteral("en_US")), ko(QStringLiteral("ko_KR"));
	EXPECT_EQ(AmPmWordsOf(us).am, QStringLiteral("AM"));
	EXPECT_EQ(AmPmWordsOf(ko).pm, QStringLiteral("오후"));
	EXPECT_EQ(TimeWithHalfOfDay(QTime(19, 45, 30), us), QStringLiteral("7:45:30 PM"));
	EXPECT_EQ(TimeWithHalfOfDay(QTime(0, 30, 0), us), QStringLiteral("12:30:00 AM"));
	EXPECT_EQ(TimeWithHalfOfDay(QTime(12, 5, 9), us), QStringLiteral("12:05:09 PM"));
	EXPECT_EQ(TimeWithHalfOfDay(QTime(0, 30, 0), ko), QStringLiteral("12:30:00 오전"));
}

} // namespace
