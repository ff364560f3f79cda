// DorvaneClockWidget in a Qt form, driven by Qt's own events: finger
// drags, the am/pm menu and drops, each widget with its own time.
#include <DorvaneClockWidget.h>

#include <Message.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr double kDegree = 3.14159265358979323846 / 180;

// The widget point at dial position p, `radius` from the face centre: the
// middle of the step that maps to p, as the control reads the pointer.
QPoint Dial(int p, double radius = 30)
{
	// Each of the 60 dial positions spans 6 degrees, and taking 3 off lands half a step before the
	// mark. Dial(20, 20) is at 117 degrees, so x is 41 + 18 = 59 and y is 41 + 9 = 50. The cosine
	// is negated because widget y grows downwards.
	const double a = (p * 6 - 3) * kDegree;
	return QPoint(41 + int(std::lround(radius * std::sin(a))),
	              41 + int(std::lround(-radius * std::cos(a))));
}

// A pixel on the line of a finger at dial position p.
QPoint OnFinger(int p, double radius = 20)
{
	// No half step is taken off here, since a finger is drawn on the mark itself. OnFinger(40) at
	// radius 20 is at 240 degrees, which gives the pixel (24, 51).
	const double a = p * 6 * kDegree;
	return QPoint(41 + int(std::lround(radius * std::sin(a))),
	              41 + int(std::lround(-radius * std::cos(a))));
}

// The colour at the widget's pixel `p` in a grab of it: at a pixel ratio
// r, of the top-left one of the r x r device pixels it covers.
QColor Colour(const QImage& image, QPoint p)
{
	const double r = image.devicePixelRatio();
	// QImage::pixel counts device pixels, so the widget point is scaled first: at a ratio of 2,
	// (53, 41) reads the pixel (106, 82).
	return QColor(image.pixel(int(p.x() * r), int(p.y() * r)));
}

// A widget shown on its own is drawn at the size its layout gives it.
TEST(ClockWidgetAlone, DrawnOnceShown)
{
	DorvaneClockWidget clock;
	// At 3:00:40 the fingers lie at positions 15, 0 and 40, so the pixel read at position 15 can
	// belong to the hour finger alone.
	clock.setTime(QTime(3, 0, 40));
	clock.show();
	ASSERT_TRUE(QTest::qWaitForWindowExposed(&clock));
	EXPECT_EQ(Colour(clock.grab().toImage(), OnFinger(15, 12)), QColor(0, 0, 0))
	    << "hour finger at 3";
}

// A form with two clocks and a line edit between them, shown.
class ClockForm : public ::testing::Test {
protected:
	// googletest makes a new fixture for each test, so times, signals and focus don't carry over.
	// The times are set before a test attaches its spies and so are not in their counts.
	void SetUp() override
	{
		form = std::make_unique<QWidget>();
		auto* layout = new QHBoxLayout(form.get());
		first = new DorvaneClockWidget;
		edit = new QLineEdit;
		second = new DorvaneClockWidget;
		// Adding a widget to the layout makes it a child of the form. The order first, edit,
		// second is also the Tab order that the focus test walks through.
		layout->addWidget(first);
		layout->addWidget(edit);
		layout->addWidget(second);
		first->setTime(QTime(10, 20, 30));
		second->setTime(QTime(4, 5, 6));
		form->show();
		ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
	}

	// Presses on dial position `from`, moves to `to` and releases there:
	// time() follows the finger, the edit is told on the release.
	static void DragFinger(DorvaneClockWidget* clock, int from, int to)
	{
		// The caller must pass a `from` where a finger lies, usually the clock's present minute,
		// and a different `to`, or the check that time() moved fails. The spy is local, so it
		// counts this drag and none before it.
		QSignalSpy edited(clock, &DorvaneClockWidget::timeEdited);
		QTest::mousePress(clock, Qt::LeftButton, {}, Dial(from, 20));
		// Read after the press, so the comparison below shows the effect of the move alone.
		const QTime before = clock->time();
		QTest::mouseMove(clock, Dial(to, 20));
		EXPECT_EQ(edited.count(), 0) << "edited while the finger is held";
		EXPECT_NE(clock->time(), before) << "time() shows where the finger points";
		QTest::mouseRelease(clock, Qt::LeftButton, {}, Dial(to, 20));
	}

	// Owns the three widgets through Qt's parent links. The raw pointers below are valid as long
	// as the form lives and must not be deleted separately.
	std::unique_ptr<QWidget> form;
	DorvaneClockWidget* first = nullptr;
	DorvaneClockWidget* second = nullptr;
	QLineEdit* edit = nullptr;
};

TEST_F(ClockForm, TakesTheFaceSizeAndFocus)
{
	// With 83 pixels numbered 0 to 82 the middle one is 41, which is the centre that the point
	// helpers use.
	EXPECT_EQ(first->sizeHint(), QSize(83, 83));
	EXPECT_EQ(first->size(), QSize(83, 83));
	EXPECT_EQ(first->focusPolicy(), Qt::StrongFocus);
	EXPECT_EQ(first->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
}

TEST_F(ClockForm, ShowsTheControlsDrawing)
{
	first->setTime(QTime(3, 0, 40));
	const QImage image = first->grab().toImage();
	const auto colour = [&](QPoint p) { return Colour(image, p); };
	EXPECT_EQ(colour(OnFinger(15, 12)), QColor(0, 0, 0)) << "hour finger at 3";
	EXPECT_EQ(colour(OnFinger(0)), QColor(0, 0, 0)) << "minute finger at 0";
	EXPECT_EQ(colour(OnFinger(40)), QColor(0xcc, 0, 0)) << "second finger at 40";
	// No finger points to 30 at 3:00:40, so this pixel shows that the fingers are drawn over a
	// white face and don't fill it.
	EXPECT_EQ(colour(OnFinger(30)), QColor(255, 255, 255)) << "the face";
}

TEST_F(ClockForm, SetTimeTellsOfAChangeButNotAsTheUsers)
{
	QSignalSpy changed(first, &DorvaneClockWidget::timeChanged);
	QSignalSpy edited(first, &DorvaneClockWidget::timeEdited);
	first->setTime(QTime(23, 59, 58, 999));
	EXPECT_EQ(first->time(), QTime(23, 59, 58)) << "milliseconds dropped";
	// With the milliseconds dropped this is 23:59:58 again, so it must not add to the count of
	// changes.
	first->setTime(QTime(23, 59, 58, 5));
	first->setTime(QTime());
	EXPECT_EQ(first->time(), QTime(23, 59, 58)) << "an invalid time changes nothing";
	EXPECT_EQ(first->property("time").toTime(), QTime(23, 59, 58));
	first->setProperty("time", QTime(1, 2, 3));
	EXPECT_EQ(first->time(), QTime(1, 2, 3));
	// Fatal on a mismatch, because the lines below index the recorded signals. The two are
	// 23:59:58 and the 1:02:03 set through the property.
	ASSERT_EQ(changed.count(), 2) << "once for each new time, not for the same one";
	EXPECT_EQ(changed.at(0).at(0).toTime(), QTime(23, 59, 58));
	EXPECT_EQ(changed.at(1).at(0).toTime(), QTime(1, 2, 3));
	EXPECT_EQ(edited.count(), 0);
}

TEST_F(ClockForm, FingerDragTellsOnceOnRelease)
{
	QSignalSpy spy(first, &DorvaneClockWidget::timeChanged);
	QSignalSpy edited(first, &DorvaneClockWidget::timeEdited);
	// The minute finger stands at 20 in 10:20:30. Moving it to 45 must leave the hour and the
	// second as they were.
	DragFinger(first, 20, 45);
	// The single move makes the one change. The release at the same point reports the edit and
	// must not report the change again.
	ASSERT_EQ(spy.count(), 1);
	ASSERT_EQ(edited.count(), 1) << "the user's change";
	EXPECT_EQ(edited.at(0).at(0).toTime(), QTime(10, 45, 30));
	EXPECT_EQ(spy.at(0).at(0).toTime(), QTime(10, 45, 30));
	EXPECT_EQ(first->time(), QTime(10, 45, 30));
}

TEST_F(ClockForm, WidgetsKeepTheirOwnTimes)
{
	QSignalSpy firstSpy(first, &DorvaneClockWidget::timeChanged);
	QSignalSpy secondSpy(second, &DorvaneClockWidget::timeChanged);
	// At 4:05:06 the minute finger is at 5, so the drag takes hold of it and ends at 4:35:06.
	DragFinger(second, 5, 35);
	EXPECT_EQ(second->time(), QTime(4, 35, 6));
	EXPECT_EQ(first->time(), QTime(10, 20, 30));
	EXPECT_EQ(firstSpy.count(), 0);
	EXPECT_EQ(secondSpy.count(), 1);
	// The line edit beside them goes on working.
	QTest::keyClicks(edit, "10:15");
	EXPECT_EQ(edit->text(), QString("10:15"));
}

TEST_F(ClockForm, ClickWithoutAChangeTellsNothing)
{
	QSignalSpy spy(first, &DorvaneClockWidget::timeChanged);
	QTest::mouseClick(first, Qt::LeftButton, {}, Dial(20, 20)); // grabs and drops the minute finger
	QTest::mouseClick(first, Qt::LeftButton, {}, Dial(40, 20)); // no finger there
	EXPECT_EQ(spy.count(), 0);
}

// Picks the item of the next menu that opens, by its label.
class MenuChooser : public QObject {
public:
	explicit MenuChooser(QString label) : fLabel(std::move(label))
	{
		// Installed on the application, the filter sees events for every object in the GUI thread,
		// so it finds a menu that the clock creates itself and the test has no pointer to.
		qApp->installEventFilter(this);
	}
	~MenuChooser() override { qApp->removeEventFilter(this); }

	bool eventFilter(QObject* watched, QEvent* e) override
	{
		auto* menu = qobject_cast<QMenu*>(watched);
		if (e->type() != QEvent::Show || menu == nullptr)
			return false;
		QPointer<QMenu> guard(menu);
		// The filter runs before the menu has handled its own Show event, so the choice waits for
		// the next turn of an event loop, such as the one a menu runs while it is open. The label
		// is copied because the chooser may be gone by then, and the guard covers a menu that was
		// deleted.
		QTimer::singleShot(0, menu, [guard, label = fLabel] {
			if (!guard)
				return;
			for (QAction* action : guard->actions())
				if (action->text() == label)
					guard->setActiveAction(action);
			// Return triggers the active item. If no label matched, the active item is whatever
			// the menu had before.
			QTest::keyClick(guard, Qt::Key_Return);
		});
		// Returning true would swallow the Show event before the menu got it.
		return false;
	}

private:
	QString fLabel;
};

TEST_F(ClockForm, AmPmMenuTellsTheNewTime)
{
	QSignalSpy spy(first, &DorvaneClockWidget::timeChanged);
	first->setLocale(QLocale(QStringLiteral("ko_KR"))); // the menu's words are the locale's
	{
		// The chooser must exist before the press that opens the menu. The block ends its life
		// right after, so its filter does not act on later menus.
		MenuChooser choose(QStringLiteral("오후"));
		QTest::mousePress(first, Qt::RightButton, {}, Dial(40, 20));
	}
	QTest::mouseRelease(first, Qt::RightButton, {}, Dial(40, 20));
	ASSERT_EQ(spy.count(), 1);
	// The afternoon item keeps minute and second and adds twelve hours: 10:20:30 becomes 22:20:30.
	EXPECT_EQ(spy.at(0).at(0).toTime(), QTime(22, 20, 30));
	EXPECT_EQ(first->time(), QTime(22, 20, 30));
}

// The drag data of a time message, as a clock of another program offers it.
QMimeData* TimeDrag(int32 seconds)
{
	BMessage message;
	message.AddInt32("CTime::Seconds", seconds);
	// Flatten writes into a buffer of the caller's, so its size is asked for first. QByteArray
	// then copies the bytes, and `flat` may go when the function returns. The caller owns the
	// returned data.
	std::vector<char> flat(size_t(message.FlattenedSize()));
	message.Flatten(flat.data(), ssize_t(flat.size()));
	auto* mime = new QMimeData;
	mime->setData("application/x-vnd.dorvane-message",
	              QByteArray(flat.data(), qsizetype(flat.size())));
	return mime;
}

// Plain text, as a text field of another program offers it.
QMimeData* TextDrag(const char* text)
{
	auto* mime = new QMimeData;
	mime->setText(QString::fromUtf8(text));
	return mime;
}

TEST_F(ClockForm, DropTellsOnceDroppedNotWhilePreviewed)
{
	// The rows run in order on one clock. The refused text therefore expects 10:15:00, the time
	// the row before it left. The first row's seconds are 3600 + 120 + 3 = 3723, or 1:02:03.
	struct Row {
		const char* name;
		QMimeData* (*data)();
		bool taken;
		QTime expected;
	} rows[] = {
	    {"a clock's time", [] { return TimeDrag(3600 + 2 * 60 + 3); }, true, QTime(1, 2, 3)},
	    {"a time text", [] { return TextDrag("10:15:00"); }, true, QTime(10, 15, 0)},
	    {"other text is refused", [] { return TextDrag("tea time"); }, false, QTime(10, 15, 0)},
	};
	QSignalSpy spy(first, &DorvaneClockWidget::timeChanged);
	int told = 0;
	for (const Row& row : rows) {
		SCOPED_TRACE(row.name);
		// The drag events hold a bare pointer to the data, so it has to outlive all three of them.
		std::unique_ptr<QMimeData> mime(row.data());
		QDragEnterEvent enter(QPoint(41, 41), Qt::CopyAction, mime.get(), Qt::LeftButton, {});
		QCoreApplication::sendEvent(first, &enter);
		QDragMoveEvent move(QPoint(42, 41), Qt::CopyAction, mime.get(), Qt::LeftButton, {});
		QCoreApplication::sendEvent(first, &move);
		EXPECT_EQ(move.isAccepted(), row.taken);
		EXPECT_EQ(spy.count(), told) << "told of a preview";
		QDropEvent drop(QPointF(42, 41), Qt::CopyAction, mime.get(), Qt::LeftButton, {});
		QCoreApplication::sendEvent(first, &drop);
		EXPECT_EQ(drop.isAccepted(), row.taken);
		// The expected total runs 1, 2, 2: one signal for each accepted drop and none for the
		// refused one.
		told += row.taken ? 1 : 0;
		ASSERT_EQ(spy.count(), told);
		EXPECT_EQ(first->time(), row.expected);
	}
	EXPECT_EQ(second->time(), QTime(4, 5, 6));
}

TEST_F(ClockForm, SlotMayDeleteTheWidget)
{
	// During the drag, by the change it shows, and at its release, by the
	// edit.
	const std::vector<std::function<void(DorvaneClockWidget*, std::function<void()>)>> connects = {
	    [](DorvaneClockWidget* c, std::function<void()> f) {
		    QObject::connect(c, &DorvaneClockWidget::timeChanged, c, f);
	    },
	    [](DorvaneClockWidget* c, std::function<void()> f) {
		    QObject::connect(c, &DorvaneClockWidget::timeEdited, c, f);
	    },
	};
	for (const auto& connect : connects) {
		auto* clock = new DorvaneClockWidget(form.get());
		// Set before the slot is connected, as otherwise this change would already delete the
		// clock in the first round.
		clock->setTime(QTime(10, 20, 30));
		clock->show();
		QPointer<DorvaneClockWidget> watch(clock);
		// Sender and slot share a thread, so the slot runs inside the emit and the clock is
		// deleted while its own mouse handler is still on the stack.
		connect(clock, [clock] { delete clock; });
		QTest::mousePress(clock, Qt::LeftButton, {}, Dial(20, 20));
		// With timeChanged the clock dies in the move, with timeEdited in the release. Each
		// further event is sent only if it still exists.
		if (watch != nullptr)
			QTest::mouseMove(clock, Dial(45, 20));
		if (watch != nullptr)
			QTest::mouseRelease(clock, Qt::LeftButton, {}, Dial(45, 20));
		EXPECT_TRUE(watch.isNull());
		// Lets the event loop turn once more, so that work still queued for the deleted clock
		// would show itself here.
		QTest::qWait(1);
	}
}

TEST_F(ClockForm, TabMovesThroughTheFormAndShowsTheRing)
{
	edit->setFocus(Qt::TabFocusReason);
	QApplication::processEvents();
	// Taken while the line edit has the focus, so `ring` holds the corner's colour without a focus
	// ring. Both later comparisons use it as their reference.
	const QColor ring = Colour(first->grab().toImage(), QPoint(1, 1));
	first->setFocus(Qt::TabFocusReason);
	ASSERT_TRUE(first->hasFocus());
	QApplication::processEvents();
	EXPECT_NE(Colour(first->grab().toImage(), QPoint(1, 1)), ring) << "no focus ring";
	QTest::keyClick(first, Qt::Key_Tab);
	EXPECT_TRUE(edit->hasFocus()) << "Tab stays in the clock";
	QTest::keyClick(edit, Qt::Key_Tab);
	EXPECT_TRUE(second->hasFocus());
	QTest::keyClick(second, Qt::Key_Backtab);
	EXPECT_TRUE(edit->hasFocus());
	QApplication::processEvents();
	EXPECT_EQ(Colour(first->grab().toImage(), QPoint(1, 1)), ring)
	    << "the ring stays without focus";
}

TEST_F(ClockForm, KeysAndTheClipboardChangeTheTimeAndTell)
{
	first->setFocus(Qt::TabFocusReason);
	QSignalSpy spy(first, &DorvaneClockWidget::timeChanged);
	struct Row {
		const char* name;
		Qt::Key key;
		Qt::KeyboardModifiers mods;
		QTime expected;
	} rows[] = {
	    {"Up is a minute more", Qt::Key_Up, {}, QTime(10, 21, 30)},
	    {"Shift+Down an hour less", Qt::Key_Down, Qt::ShiftModifier, QTime(9, 21, 30)},
	    {"Page Up five minutes more", Qt::Key_PageUp, {}, QTime(9, 26, 30)},
	};
	// Each row starts from the time the last one left: 10:20:30, 10:21:30, 9:21:30, 9:26:30.
	// Reordering them changes the expected values.
	for (const Row& row : rows) {
		SCOPED_TRACE(row.name);
		const int before = spy.count();
		QTest::keyClick(first, row.key, row.mods);
		EXPECT_EQ(first->time(), row.expected);
		ASSERT_EQ(spy.count(), before + 1);
		EXPECT_EQ(spy.last().at(0).toTime(), row.expected);
	}

	QTest::keySequence(first, QKeySequence::Copy);
	EXPECT_EQ(QGuiApplication::clipboard()->text(), QString("9:26:30"));
	QGuiApplication::clipboard()->setText("7:08:09");
	QTest::keySequence(first, QKeySequence::Paste);
	EXPECT_EQ(first->time(), QTime(7, 8, 9));
	QGuiApplication::clipboard()->setText("not a time");
	QTest::keySequence(first, QKeySequence::Paste);
	EXPECT_EQ(first->time(), QTime(7, 8, 9));
	// Three keys and one accepted paste. Neither the copy nor the refused text counts.
	EXPECT_EQ(spy.count(), 4);
	EXPECT_EQ(second->time(), QTime(4, 5, 6));
}

TEST_F(ClockForm, ScreenReadersHearTheTimeAsText)
{
	// Qt keeps the interface and frees it with the widget, so the test must not delete it.
	QAccessibleInterface* a = QAccessible::queryAccessibleInterface(first);
	ASSERT_NE(a, nullptr);
	EXPECT_EQ(a->role(), QAccessible::SpinBox);
	EXPECT_EQ(a->text(QAccessible::Name), QString("Clock"));
	EXPECT_EQ(a->text(QAccessible::Value), QString("10:20:30"));
	EXPECT_FALSE(a->state().editable) << "no editable text to type into";
	EXPECT_TRUE(a->state().focusable);
	second->setAccessibleName("Alarm");
	EXPECT_EQ(QAccessible::queryAccessibleInterface(second)->text(QAccessible::Name),
	          QString("Alarm"));

	// No number for the bridge to read out: the time comes as text.
	EXPECT_EQ(a->valueInterface(), nullptr);
	QAccessibleTextInterface* text = a->textInterface();
	ASSERT_NE(text, nullptr);
	EXPECT_EQ(text->text(0, text->characterCount()), QString("10:20:30"));
	first->setTime(QTime(9, 5, 7));
	// The same interface pointer is asked again after the change, so it has to read the clock's
	// present time and not a text kept from the first query.
	EXPECT_EQ(text->text(0, text->characterCount()), QString("9:05:07"));
	EXPECT_EQ(text->text(0, 1), QString("9"));

	QAccessibleActionInterface* actions = a->actionInterface();
	ASSERT_NE(actions, nullptr);
	EXPECT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::increaseAction()));
	QSignalSpy edited(first, &DorvaneClockWidget::timeEdited);
	// The action steps the minute, as the Up key does: 9:05:07 goes to 9:06:07, and the two
	// decreases below end at 9:04:07.
	actions->doAction(QAccessibleActionInterface::increaseAction());
	EXPECT_EQ(first->time(), QTime(9, 6, 7));
	actions->doAction(QAccessibleActionInterface::decreaseAction());
	actions->doAction(QAccessibleActionInterface::decreaseAction());
	EXPECT_EQ(a->text(QAccessible::Value), QString("9:04:07"));
	EXPECT_EQ(edited.count(), 3) << "a step by assistive technology is the user's";

	// What the screen shows, in a locale of a twelve-hour dial.
	first->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
	first->setTime(QTime(22, 10, 40));
	EXPECT_EQ(a->text(QAccessible::Value), QString("10:10:40 PM"));
	EXPECT_EQ(text->text(0, text->characterCount()), QString("10:10:40 PM"));

	// Disabled: no action that would do nothing.
	first->setEnabled(false);
	EXPECT_TRUE(actions->actionNames().isEmpty()) << actions->actionNames().join(',').toStdString();
	// An assistive tool may still call an action it learned of earlier, so the call itself must do
	// nothing, besides the names being gone.
	actions->doAction(QAccessibleActionInterface::increaseAction());
	EXPECT_EQ(first->time(), QTime(22, 10, 40));
	// Still the three steps made while enabled; setting the time from the program added none.
	EXPECT_EQ(edited.count(), 3);
}

} // namespace
