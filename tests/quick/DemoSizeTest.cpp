// clockdemo-quick's window at its minimum size: the clock whole and large
// enough to show its am/pm mark, the field whole and wide enough for the
// longest time text.
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(DemoSize, AtItsMinimumSizeTheClockAndTheFieldStayWhole)
{
	QQmlEngine engine;
	QQmlComponent component(&engine,
	                        QUrl::fromLocalFile(QStringLiteral(DORVANE_CLOCKDEMO_QUICK_QML)));
	std::unique_ptr<QObject> root(component.create());
	ASSERT_NE(root, nullptr) << component.errorString().toStdString();
	auto* window = qobject_cast<QQuickWindow*>(root.get());
	ASSERT_NE(window, nullptr);
	const QSize minimum = window->minimumSize();
	EXPECT_GE(minimum.width(), 100);
	EXPECT_GE(minimum.height(), 100);
	window->resize(minimum);
	ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
	QTRY_COMPARE(window->size(), minimum);

	const QRectF inside(QPointF(0, 0), window->size());
	auto* clock = window->findChild<QQuickItem*>(QStringLiteral("clock"));
	auto* field = window->findChild<QQuickItem*>(QStringLiteral("field"));
	ASSERT_NE(clock, nullptr);
	ASSERT_NE(field, nullptr);
	const auto rect = [](const QQuickItem* item) {
		return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
	};
	const QRectF clockRect = rect(clock);
	const QRectF fieldRect = rect(field);
	EXPECT_TRUE(inside.contains(clockRect));
	EXPECT_TRUE(inside.contains(fieldRect));
	EXPECT_FALSE(clockRect.intersects(fieldRect));
	// The mark's text is 0.13 of the dial's radius (0.92 of half the
	// side); the face shows it from 6 units, and at the demo's least size
	// it is 9 at least, to be read with ease.
	EXPECT_GE(std::min(clockRect.width(), clockRect.height()) / 2 * 0.92 * 0.13, 9.0);
	// The longest text a time gives in the test's locale.
	field->setProperty("text", QStringLiteral("12:59:59 PM"));
	EXPECT_LE(field->property("contentWidth").toDouble(), fieldRect.width());
	EXPECT_LE(field->property("contentHeight").toDouble(), fieldRect.height());
}

} // namespace
