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
        Taken{"de_DE", "7:45 xm", kRefused}, Taken{"de_DE", "7:45  pm", kRefused},
        Taken{"de_DE", "7:45 p.m.", kRefused}, Taken{"de_DE", "7:45:30 pm", kRefused},
        Taken{"de_DE", "7:45 Uhr", kRefused}, Taken{"en_US", "7.45", kRefused},
        Taken{"en_US", "-7:45", kRefused}, Taken{"en_US", "seven", kRefused},
        Taken{"en_US", "٧:٤٥", kRefused}));

INSTANTIATE_TEST_SUITE_P(
    LocaleFormats, TimeTextCases,
    ::testing::Values(
        // Short formats.
        Taken{"fi_FI", "19.45", QTime(19, 45)}, Taken{"da_DK", "07.45", QTime(7, 45)},
        Taken{"ko_KR", "오후 7:45", QTime(19, 45)}, Taken{"ar_EG", "٧:٤٥ م", QTime(19, 45)},
        Taken{"zh_CN", "19:45", QTime(19, 45)}, Taken{"en_US", "7:45 PM", QTime(19, 45)},
        // Long formats, zone and all.
        Taken{"en_US", "7:45:30 PM UTC", QTime(19, 45, 30)},
        Taken{"de_DE", "19:45:30 UTC", QTime(19, 45, 30)},
        Taken{"fi_FI", "19.45.30 UTC", QTime(19, 45, 30)},
        Taken{"zh_CN", "UTC 19:45:30", QTime(19, 45, 30)},
        Taken{"de_DE", "19:45:30 Europe/Berlin", QTime(19, 45, 30)},
        // One locale's form is not another's.
        Taken{"de_DE", "19.45", kRefused}, Taken{"en_US", "오후 7:45", kRefused},
        Taken{"en_US", "7:45:30 PM", kRefused}, Taken{"de_DE", "19:45:30 Uhr", kRefused},
        Taken{"de_DE", "19:45:30 Nowhere/Town", kRefused}));

// A locale's own short and long texts come back, in scripts and digits of
// every kind. (Not in every locale Qt knows: Qt's own reader cannot read
// back what some of them print, such as upper-case day halves in sq_AL or
// digits beyond the first plane in ff_GN.)
TEST(TimeText, LocalesReadWhatTheyPrint)
{
	const QTime time(19, 45, 30);
	for (const char* name :
	     {"C",     "en_US", "en_GB", "de_DE", "fr_FR", "es_ES", "it_IT", "pt_BR", "pl_PL", "ru_RU",
	      "uk_UA", "el_GR", "tr_TR", "fi_FI", "da_DK", "sv_SE", "nb_NO", "he_IL", "ar_EG", "fa_IR",
	      "hi_IN", "bn_BD", "th_TH", "vi_VN", "zh_CN", "zh_TW", "ja_JP", "ko_KR"}) {
		const QLocale locale{QString::fromLatin1(name)};
		for (const auto type : {QLocale::ShortFormat, QLocale::LongFormat}) {
			const QString text = locale.toString(time, type);
			const std::optional<QTime> read = ParseTimeText(text, locale);
			const QTime expected = locale.timeFormat(type).contains(u's') ? time : QTime(19, 45);
			EXPECT_EQ(read, std::optional(expected)) << name << " '" << text.toStdString() << "'";
		}
	}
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
