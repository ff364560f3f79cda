// The vector face repaints all it must: after each kind of change the
// window's pixels, as the screen shows them, are those of a full paint of
// the same state, at sizes above the bitmap face's 83 units and at the
// ratio the environment sets (1, 2 and 3 run this program).
#include <DorvaneClockWidget.h>

#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWindow>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace {

constexpr double kDegree = 3.14159265358979323846 / 180;

// A vector clock of `side` units in a plain QVBoxLayout, at 10:20:30.
class Repaint : public ::testing::TestWithParam<int> {
protected:
	void SetUp() override
	{
		form = std::make_unique<QWidget>();
		auto* layout = new QVBoxLayout(form.get());
		clock = new DorvaneClockWidget;
		clock->setFaceStyle(DorvaneClockWidget::Vector);
		clock->setLocale(QLocale(QStringLiteral("en_US")));
		clock->setFixedSize(GetParam(), GetParam());
		layout->addWidget(clock);
		clock->setTime(QTime(10, 20, 30));
		form->show();
		ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
		clock->setFocus(Qt::TabFocusReason);
		Settle();
	}

	static void Settle()
	{
		for (int i = 0; i < 5; i++) {
			QCoreApplication::sendPostedEvents();
			QCoreApplication::processEvents();
		}
	}

	// What the screen shows of the window: its backing store.
	QImage Screen() const { return form->screen()->grabWindow(form->winId()).toImage(); }

	// The screen after `change` must be the screen after a full repaint.
	void ExpectWhole(const char* name, const std::function<void()>& change)
	{
		SCOPED_TRACE(name);
		change();
		Settle();
		const QImage shown = Screen();
		clock->repaint();
		Settle();
		const QImage whole = Screen();
		ASSERT_EQ(shown.size(), whole.size());
		int differ = 0;
		for (int y = 0; y < shown.height(); y++)
			for (int x = 0; x < shown.width(); x++)
				differ += shown.pixel(x, y) != whole.pixel(x, y) ? 1 : 0;
		EXPECT_EQ(differ, 0) << "pixels left over from before the change";
	}

	QPoint Face(double angle, double part) const
	{
		const QPointF c = QRectF(clock->rect()).center();
		const double r = GetParam() / 2.0 * 0.92 * part;
		return QPoint(int(std::lround(c.x() + r * std::sin(angle * kDegree))),
		              int(std::lround(c.y() - r * std::cos(angle * kDegree))));
	}

	std::unique_ptr<QWidget> form;
	DorvaneClockWidget* clock = nullptr;
};

TEST_P(Repaint, EveryChangeRedrawsTheWholeFace)
{
	ExpectWhole("keys: 5 x Up, then Shift+Up", [&] {
		for (int i = 0; i < 5; i++)
			QTest::keyClick(clock, Qt::Key_Up);
		QTest::keyClick(clock, Qt::Key_Up, Qt::ShiftModifier);
	});
	ExpectWhole("the wheel", [&] {
		const QPointF at = clock->rect().center();
		QWheelEvent e(at, clock->mapToGlobal(at), QPoint(), QPoint(0, 3 * 120), Qt::NoButton, {},
		              Qt::NoScrollPhase, false);
		QCoreApplication::sendEvent(clock, &e);
	});
	ExpectWhole("a paste", [&] {
		QGuiApplication::clipboard()->setText(QStringLiteral("4:50:10"));
		QTest::keySequence(clock, QKeySequence::Paste);
	});
	ExpectWhole("a finger held", [&] {
		// The minute finger at 4:50 points to 300 degrees.
		QTest::mousePress(clock, Qt::LeftButton, {}, Face(297, 0.7));
		QTest::mouseMove(clock, Face(87, 0.7));
	});
	ExpectWhole("the finger released",
	            [&] { QTest::mouseRelease(clock, Qt::LeftButton, {}, Face(87, 0.7)); });
	QMimeData mime;
	mime.setText(QStringLiteral("1:35:45"));
	const QPoint at = clock->rect().center();
	ExpectWhole("a drop previewed", [&] {
		QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
		QCoreApplication::sendEvent(clock, &enter);
		QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
		QCoreApplication::sendEvent(clock, &move);
	});
	ExpectWhole("the drop", [&] {
		QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
		QCoreApplication::sendEvent(clock, &drop);
	});
	EXPECT_EQ(clock->time(), QTime(1, 35, 45));
}

INSTANTIATE_TEST_SUITE_P(Sizes, Repaint, ::testing::Values(84, 150, 301),
                         [](const auto& info) { return "side" + std::to_string(info.param); });

} // namespace
