// clockdemo-quick's text field: a time typed into it key by key sets the
// clock as the clock reads it, its own text included.
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Types `text` into the window's focus item, one character (or surrogate
// pair) a key.
void Type(QQuickWindow* window, const QString& text)
{
	// The step at the end of the body and the loop's own i++ together pass over both halves of a
	// surrogate pair. A high surrogate that ends the text is sent alone.
	for (qsizetype i = 0; i < text.size(); i++) {
		const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
		const QString key = text.mid(i, n);
		i += n - 1;
		// The character travels in the event's text, so no key code is needed for letters such as
		// ŋ.
		QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, key);
		QCoreApplication::sendEvent(window, &press);
		QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, key);
		QCoreApplication::sendEvent(window, &release);
	}
}

TEST(ClockDemoField, ATypedTimeSetsTheClock)
{
	const struct {
		const char* locale;
		const char* typed;
		QTime want;
	} rows[] = {
	    {"en_US", "7:45:00 PM", QTime(19, 45, 0)}, // once 7:45 AM
	    {"en_US", "7:45:30 pm", QTime(19, 45, 30)},
	    {"fi_FI", "19.45.30", QTime(19, 45, 30)},
	    {"ee_GH", "ŋdi ga 12:00:00", QTime(0, 0, 0)},
	};
	for (const auto& row : rows) {
		SCOPED_TRACE(row.locale);
		// Set before the engine loads, so that the scene is created under the row's locale.
		QLocale::setDefault(QLocale(QString::fromLatin1(row.locale)));
		QQmlApplicationEngine engine;
		engine.load(QUrl::fromLocalFile(QStringLiteral(DORVANE_CLOCKDEMO_QUICK_QML)));
		ASSERT_EQ(engine.rootObjects().size(), 1);
		auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().front());
		ASSERT_NE(window, nullptr);
		QQuickItem* clock = window->findChild<QQuickItem*>(QStringLiteral("clock"));
		QQuickItem* field = window->findChild<QQuickItem*>(QStringLiteral("field"));
		ASSERT_NE(clock, nullptr);
		ASSERT_NE(field, nullptr);
		ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
		// 1:02:03 is no row's wanted time, so a clock that ignores the typing fails, even where
		// midnight is wanted.
		clock->setProperty("hours", 1);
		clock->setProperty("minutes", 2);
		clock->setProperty("seconds", 3);

		window->requestActivate();
		ASSERT_TRUE(QTest::qWaitForWindowActive(window));
		// Type sends its keys to the window, which passes them to the item with active focus.
		field->forceActiveFocus();
		ASSERT_TRUE(field->hasActiveFocus());
		field->setProperty("text", QString());
		Type(window, QString::fromUtf8(row.typed));
		EXPECT_EQ(field->property("text").toString(), QString::fromUtf8(row.typed));
		// Read after the last key: "7:45:00" alone can mean morning, but with " PM" it must give
		// 19:45:00.
		const QTime set(clock->property("hours").toInt(), clock->property("minutes").toInt(),
		                clock->property("seconds").toInt());
		EXPECT_EQ(set.toString().toStdString(), row.want.toString().toStdString());
	}
	// The default locale is process-wide, so later tests would otherwise run under ee_GH.
	QLocale::setDefault(QLocale::c());
}

} // namespace
