// DorvaneClockWidget as a Qt user tries it: the texts it takes on paste
// and drop, the wheel, Esc and the seconds key, the disabled state, the
// half of the day in the tooltip, and the vector face.
#include "DragRecorder.h"

#include <DorvaneClockWidget.h>

#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QImage>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>
#include <ostream>

// Shown readably when a case fails.
inline void PrintTo(const QTime& t, std::ostream* os)
{
	*os << t.toString("HH:mm:ss").toStdString();
}

namespace {

constexpr double kDegree = 3.14159265358979323846 / 180;

// The point at `angle` degrees clockwise from 12 o'clock, `radius` from
// `centre`.
QPoint At(QPointF centre, double angle, double radius)
{
	return QPoint(int(std::lround(centre.x() + radius * std::sin(angle * kDegree))),
	              int(std::lround(centre.y() - radius * std::cos(angle * kDegree))));
}

// The bitmap face's point at dial position p, in the middle of its step.
QPoint Dial(int p, double radius = 20)
{
	return At(QPointF(41, 41), p * 6 - 3, radius);
}

QColor Colour(const QImage& image, QPoint p)
{
	const double r = image.devicePixelRatio();
	return QColor(image.pixel(int(p.x() * r), int(p.y() * r)));
}

// One clock in a shown form, at 10:20:30, in US English.
class ClockInput : public ::testing::Test {
protected:
	void SetUp() override
	{
		form = std::make_unique<QWidget>();
		layout = new QHBoxLayout(form.get());
		clock = new DorvaneClockWidget;
		clock->setLocale(QLocale(QStringLiteral("en_US")));
		layout->addWidget(clock);
		clock->setTime(QTime(10, 20, 30));
		form->show();
		ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
		clock->setFocus(Qt::TabFocusReason);
	}

	// Offers text as another program drags it and drops it on the clock;
	// whether the drop was taken.
	bool DropText(const QString& text)
	{
		QMimeData mime;
		mime.setText(text);
		const QPoint at = clock->rect().center();
		QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
		QCoreApplication::sendEvent(clock, &enter);
		QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
		QCoreApplication::sendEvent(clock, &move);
		QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
		QCoreApplication::sendEvent(clock, &drop);
		return drop.isAccepted();
	}

	void Wheel(int delta)
	{
		const QPointF at = clock->rect().center();
		QWheelEvent e(at, clock->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, {},
		              Qt::NoScrollPhase, false);
		QCoreApplication::sendEvent(clock, &e);
	}

	std::unique_ptr<QWidget> form;
	QHBoxLayout* layout = nullptr;
	DorvaneClockWidget* clock = nullptr;
};

TEST_F(ClockInput, PasteAndDropTakeTheTimeTextsOfTheLocale)
{
	struct Row {
		const char* text;
		QTime taken; // invalid: refused
	} rows[] = {
	    {"7:45", QTime(7, 45)},      {"19:45", QTime(19, 45)},
	    {"7:45 pm", QTime(19, 45)},  {"7:45 PM", QTime(19, 45)},
	    {"9:05:07", QTime(9, 5, 7)}, {"7:45:30 PM UTC", QTime(19, 45, 30)},
	    {"tea time", QTime()},       {"24:00", QTime()},
	    {"7.45", QTime()},
	};
	QSignalSpy edited(clock, &DorvaneClockWidget::timeEdited);
	int told = 0;
	for (const Row& row : rows) {
		SCOPED_TRACE(row.text);
		for (const bool paste : {true, false}) {
			SCOPED_TRACE(paste ? "paste" : "drop");
			clock->setTime(QTime(10, 20, 30));
			bool taken;
			if (paste) {
				QGuiApplication::clipboard()->setText(QString::fromUtf8(row.text));
				QTest::keySequence(clock, QKeySequence::Paste); // a refusal beeps
				taken = clock->time() != QTime(10, 20, 30);
			} else {
				taken = DropText(QString::fromUtf8(row.text));
			}
			EXPECT_EQ(taken, row.taken.isValid());
			EXPECT_EQ(clock->time(), row.taken.isValid() ? row.taken : QTime(10, 20, 30));
			told += row.taken.isValid() ? 1 : 0;
			EXPECT_EQ(edited.count(), told);
		}
	}
}

TEST_F(ClockInput, TheWheelMovesTheMinute)
{
	QSignalSpy edited(clock, &DorvaneClockWidget::timeEdited);
	Wheel(120);
	EXPECT_EQ(clock->time(), QTime(10, 21, 30));
	Wheel(-240);
	EXPECT_EQ(clock->time(), QTime(10, 19, 30));
	Wheel(60); // half a step, as a touchpad gives
	EXPECT_EQ(clock->time(), QTime(10, 19, 30));
	Wheel(60);
	EXPECT_EQ(clock->time(), QTime(10, 20, 30));
	EXPECT_EQ(edited.count(), 3);

	// Any delta sums without overflow: 17895697 notches and 7 eighths
	// twice (the rest 14), then the other way, which drops the rest.
	Wheel(INT_MAX);
	Wheel(INT_MAX);
	Wheel(-INT_MAX);
	const int minutes = (10 * 60 + 20 + 17895697) % 1440;
	EXPECT_EQ(clock->time(), QTime(minutes / 60, minutes % 60, 30));
}

TEST_F(ClockInput, EscGivesTheFingerBackAndControlArrowsStepTheSeconds)
{
	QSignalSpy edited(clock, &DorvaneClockWidget::timeEdited);
	QTest::mousePress(clock, Qt::LeftButton, {}, Dial(20));
	QTest::mouseMove(clock, Dial(45));
	EXPECT_EQ(clock->time(), QTime(10, 45, 30)) << "shown, not yet edited";
	EXPECT_EQ(edited.count(), 0);
	QTest::keyClick(clock, Qt::Key_Escape);
	QTest::mouseMove(clock, Dial(50));
	QTest::mouseRelease(clock, Qt::LeftButton, {}, Dial(50));
	EXPECT_EQ(clock->time(), QTime(10, 20, 30));
	EXPECT_EQ(edited.count(), 0);

	QTest::keyClick(clock, Qt::Key_Up, Qt::ControlModifier);
	EXPECT_EQ(clock->time(), QTime(10, 20, 31));
	QTest::keyClick(clock, Qt::Key_Left, Qt::ControlModifier);
	QTest::keyClick(clock, Qt::Key_Left, Qt::ControlModifier);
	EXPECT_EQ(clock->time(), QTime(10, 20, 29));
	EXPECT_EQ(edited.count(), 3);
}

TEST_F(ClockInput, ADisabledClockTakesNothingAndLooksIt)
{
	const QImage enabled = clock->grab().toImage();
	EXPECT_EQ(Colour(enabled, At(QPointF(41, 41), 120, 20)), QColor(0, 0, 0)) << "minute finger";
	clock->setEnabled(false);
	const QImage disabled = clock->grab().toImage();
	EXPECT_EQ(Colour(disabled, At(QPointF(41, 41), 120, 20)), QColor(0x80, 0x80, 0x80));

	QSignalSpy changed(clock, &DorvaneClockWidget::timeChanged);
	QTest::mousePress(clock, Qt::LeftButton, {}, Dial(20));
	QTest::mouseMove(clock, Dial(45));
	QTest::mouseRelease(clock, Qt::LeftButton, {}, Dial(45));
	QTest::keyClick(clock, Qt::Key_Up);
	Wheel(120);
	QGuiApplication::clipboard()->setText("7:45");
	QTest::keySequence(clock, QKeySequence::Paste);
	EXPECT_FALSE(DropText("7:45"));
	EXPECT_EQ(clock->time(), QTime(10, 20, 30));
	EXPECT_EQ(changed.count(), 0);

	// A finger held when the clock is disabled goes back.
	clock->setEnabled(true);
	QTest::mousePress(clock, Qt::LeftButton, {}, Dial(20));
	QTest::mouseMove(clock, Dial(45));
	clock->setEnabled(false);
	QTest::mouseRelease(clock, Qt::LeftButton, {}, Dial(45));
	clock->setEnabled(true);
	EXPECT_EQ(clock->time(), QTime(10, 20, 30));
	clock->setFocus(Qt::TabFocusReason); // lost with the enabled state
	QTest::keyClick(clock, Qt::Key_Up);
	EXPECT_EQ(clock->time(), QTime(10, 21, 30)) << "and takes keys again";
}

TEST_F(ClockInput, AClockMadeInADisabledFormLooksDisabled)
{
	QWidget disabledForm;
	disabledForm.setEnabled(false);
	auto* made = new DorvaneClockWidget(&disabledForm);
	made->setTime(QTime(10, 20, 30));
	made->resize(made->sizeHint());
	disabledForm.show();
	ASSERT_TRUE(QTest::qWaitForWindowExposed(&disabledForm));
	EXPECT_EQ(Colour(made->grab().toImage(), At(QPointF(41, 41), 120, 20)),
	          QColor(0x80, 0x80, 0x80));
	disabledForm.setEnabled(true);
	EXPECT_EQ(Colour(made->grab().toImage(), At(QPointF(41, 41), 120, 20)), QColor(0, 0, 0));
}

TEST_F(ClockInput, TheTooltipGivesTheHalfOfTheDay)
{
	struct Row {
		QTime time;
		const char* tip;
	} rows[] = {{QTime(0, 30, 0), "12:30:00 AM"},
	            {QTime(12, 30, 0), "12:30:00 PM"},
	            {QTime(19, 45, 30), "7:45:30 PM"}};
	for (const Row& row : rows) {
		clock->setTime(row.time);
		QHelpEvent help(QEvent::ToolTip, QPoint(41, 41), clock->mapToGlobal(QPoint(41, 41)));
		QCoreApplication::sendEvent(clock, &help);
		EXPECT_EQ(QToolTip::text(), QString::fromLatin1(row.tip));
	}
	clock->setToolTip("the program's own");
	QHelpEvent help(QEvent::ToolTip, QPoint(41, 41), clock->mapToGlobal(QPoint(41, 41)));
	QCoreApplication::sendEvent(clock, &help);
	EXPECT_EQ(QToolTip::text(), QString("the program's own"));
	QToolTip::hideText();
}

// The vector face, at 200 x 200 in the form.
class VectorClock : public ClockInput {
protected:
	void SetUp() override
	{
		ClockInput::SetUp();
		clock->setFaceStyle(DorvaneClockWidget::Vector);
		clock->setMinimumSize(200, 200);
		QApplication::processEvents();
	}
	// The face's centre and radius (the dial fills 0.92 of half the square).
	QPointF Centre() const { return QRectF(clock->rect()).center(); }
	double Radius() const { return std::min(clock->width(), clock->height()) / 2.0 * 0.92; }
	QPoint Face(double angle, double part) const { return At(Centre(), angle, part * Radius()); }
};

TEST_F(VectorClock, ScalesWithTheLayoutOnATransparentBackground)
{
	EXPECT_EQ(clock->faceStyle(), DorvaneClockWidget::Vector);
	EXPECT_EQ(clock->property("faceStyle").toInt(), int(DorvaneClockWidget::Vector));
	EXPECT_EQ(clock->sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
	EXPECT_GE(clock->width(), 200);
	EXPECT_FALSE(clock->testAttribute(Qt::WA_OpaquePaintEvent));
	QImage image(clock->size(), QImage::Format_ARGB32_Premultiplied);
	image.fill(Qt::transparent);
	clock->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
	EXPECT_EQ(image.pixelColor(1, 1).alpha(), 0) << "the corner shows what lies behind";
	const QColor text = clock->palette().color(QPalette::WindowText);
	EXPECT_EQ(image.pixelColor(Face(120, 0.6)).rgb(), text.rgb()) << "the minute finger";
}

TEST_F(VectorClock, FingersAreTakenWhereTheyAreDrawn)
{
	struct Row {
		const char* name;
		QTime time;
		double angle, part; // of the press
		double toAngle;
		QTime after;
	} rows[] = {
	    {"the minute finger", QTime(10, 20, 30), 120, 0.7, 270, QTime(10, 45, 30)},
	    {"12:00, the hour near the centre", QTime(12, 0, 0), 0, 0.3, 90, QTime(15, 0, 0)},
	    {"12:00, the minute", QTime(12, 0, 0), 0, 0.75, 90, QTime(12, 15, 0)},
	    {"12:00, the second", QTime(12, 0, 0), 0, 0.9, 90, QTime(12, 0, 15)},
	    {"10:10:10, the second", QTime(10, 10, 10), 60, 0.9, 180, QTime(10, 10, 30)},
	};
	QSignalSpy edited(clock, &DorvaneClockWidget::timeEdited);
	for (const Row& row : rows) {
		SCOPED_TRACE(row.name);
		clock->setTime(row.time);
		// In the middle of the minute mark's step, as the control reads a
		// direction.
		QTest::mousePress(clock, Qt::LeftButton, {}, Face(row.angle - 3, row.part));
		QTest::mouseMove(clock, Face(row.toAngle - 3, 0.5));
		QTest::mouseRelease(clock, Qt::LeftButton, {}, Face(row.toAngle - 3, 0.5));
		EXPECT_EQ(clock->time(), row.after);
	}
	EXPECT_EQ(edited.count(), 5);
}

TEST_F(VectorClock, TheMarkShowsAndSwitchesTheHalfOfTheDay)
{
	QSignalSpy edited(clock, &DorvaneClockWidget::timeEdited);
	const QPoint mark = Face(180, 0.42);
	QTest::mouseClick(clock, Qt::LeftButton, {}, mark);
	EXPECT_EQ(clock->time(), QTime(22, 20, 30));
	QTest::mouseClick(clock, Qt::LeftButton, {}, mark);
	EXPECT_EQ(clock->time(), QTime(10, 20, 30));
	EXPECT_EQ(edited.count(), 2);

	// A double-click, as Qt gives it to a widget: its second press comes
	// as the double-click. It switches twice.
	const auto send = [&](QEvent::Type type) {
		QMouseEvent e(type, mark, clock->mapToGlobal(mark), Qt::LeftButton,
		              type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
		              Qt::NoModifier);
		QApplication::sendEvent(clock, &e);
	};
	send(QEvent::MouseButtonPress);
	send(QEvent::MouseButtonRelease);
	EXPECT_EQ(clock->time(), QTime(22, 20, 30));
	send(QEvent::MouseButtonDblClick);
	send(QEvent::MouseButtonRelease);
	EXPECT_EQ(clock->time(), QTime(10, 20, 30));
	EXPECT_EQ(edited.count(), 4);

	// The mark wins over a finger lying over it: at 5:30 the minute
	// finger, at 5:55 the hour finger.
	for (const QTime& t : {QTime(5, 30, 0), QTime(17, 55, 10)}) {
		clock->setTime(t);
		QTest::mouseClick(clock, Qt::LeftButton, {}, mark);
		EXPECT_EQ(clock->time(), t.addSecs(t.hour() < 12 ? 12 * 3600 : -12 * 3600));
	}

	clock->setEnabled(false);
	clock->setTime(QTime(10, 20, 30));
	QTest::mouseClick(clock, Qt::LeftButton, {}, mark);
	EXPECT_EQ(clock->time(), QTime(10, 20, 30));
}

TEST_F(VectorClock, TheDragOutLeavesInEveryDirection)
{
	// A press where no finger lies, then 12 units in one direction: the
	// drag starts.
	const struct {
		const char* name;
		QPoint step;
	} rows[] = {{"right", {12, 0}}, {"down", {0, 12}}, {"left", {-12, 0}}, {"up", {0, -12}}};
	// Presses up right and down left, where no finger lies at 10:20:30,
	// nor the mark: the control sees them at opposite edges of its frame.
	for (const double angle : {60.0, 240.0}) {
		for (const auto& row : rows) {
			SCOPED_TRACE(row.name);
			SCOPED_TRACE(angle);
			const int before = dvtest::LastDrag().count;
			const QPoint from = Face(angle, 0.5);
			QTest::mousePress(clock, Qt::LeftButton, {}, from);
			QTest::mouseMove(clock, from + row.step / 2);
			QTest::mouseMove(clock, from + row.step);
			QTest::mouseRelease(clock, Qt::LeftButton, {}, from + row.step);
			EXPECT_EQ(dvtest::LastDrag().count, before + 1);
		}
	}
}

} // namespace
