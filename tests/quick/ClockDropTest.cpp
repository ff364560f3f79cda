// Texts dropped on the Clock, its text in the application's locale, and
// what screen readers see of it.
#include "QuickScene.h"

#include <QAccessible>
#include <QDropEvent>
#include <QLocale>
#include <QMimeData>
#include <QSignalSpy>

namespace {

struct DropResult {
	bool entered;          // the drag was taken when it came over the clock
	bool accepted;         // the drop was taken
	Qt::DropAction action; // what the drop did
};

// Drags `text` into the window over the clock's centre and drops it, as a
// drag from another program arrives.
DropResult Drop(QuickScene& scene, const QString& text)
{
	QMimeData data;
	data.setText(text);
	const QPointF centre =
	    scene.Clock()->mapToScene(QPointF(scene.Clock()->width() / 2, scene.Clock()->height() / 2));
	QDragEnterEvent enter(centre.toPoint(), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton,
	                      Qt::NoModifier);
	QCoreApplication::sendEvent(scene.Window(), &enter);
	QDropEvent drop(centre, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
	QCoreApplication::sendEvent(scene.Window(), &drop);
	return {enter.isAccepted(), drop.isAccepted(), drop.dropAction()};
}

QTime TimeOf(const QuickScene& scene)
{
	const QQuickItem* c = scene.Clock();
	return QTime(c->property("hours").toInt(), c->property("minutes").toInt(),
	             c->property("seconds").toInt());
}

TEST(ClockDrop, TakesTimeTextsAndRefusesEverythingElse)
{
	const struct {
		const char* name;
		const char* text;
		QTime want; // invalid: refused
	} rows[] = {
	    {"H:MM:SS", "9:05:07", QTime(9, 5, 7)},
	    {"HH:MM:SS with blanks", " 19:45:30 ", QTime(19, 45, 30)},
	    {"H:MM", "7:45", QTime(7, 45, 0)},
	    {"English pm", "7:45 pm", QTime(19, 45, 0)},
	    {"English am at midnight", "12:10 am", QTime(0, 10, 0)},
	    {"hour 24", "24:00:00", QTime()},
	    {"minute 60", "7:60", QTime()},
	    {"words", "quarter to eight", QTime()},
	    {"empty", "", QTime()},
	    {"a date", "2024-11-09", QTime()},
	};
	for (const auto& row : rows) {
		SCOPED_TRACE(row.name);
		QuickScene scene(200);
		scene.Set(1, 2, 3);
		QSignalSpy edited(scene.Clock(), SIGNAL(edited()));
		const DropResult result = Drop(scene, QString::fromUtf8(row.text));
		if (row.want.isValid()) {
			EXPECT_TRUE(result.entered);
			EXPECT_TRUE(result.accepted);
			EXPECT_EQ(result.action, Qt::CopyAction);
			EXPECT_EQ(TimeOf(scene), row.want);
			EXPECT_EQ(edited.count(), 1);
		} else {
			// Refused as it comes over the clock, so that the source
			// learns it at once (the end-to-end test sees "ignore").
			EXPECT_FALSE(result.entered);
			EXPECT_FALSE(result.accepted);
			EXPECT_EQ(TimeOf(scene), QTime(1, 2, 3));
			EXPECT_EQ(edited.count(), 0);
		}
	}
}

TEST(ClockDrop, TakesTheLocalesOwnFormsAndNothingWhenDisabled)
{
	QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
	{
		QuickScene scene(200);
		scene.Set(1, 2, 3);
		EXPECT_TRUE(
		    Drop(scene, QLocale().toString(QTime(20, 15, 0), QLocale::ShortFormat)).accepted);
		EXPECT_EQ(TimeOf(scene), QTime(20, 15, 0));
		EXPECT_EQ(scene.Clock()->property("text").toString(), QStringLiteral("20:15:00"));
	}
	QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
	{
		QuickScene scene(200, "enabled: false");
		scene.Set(9, 5, 7);
		EXPECT_EQ(scene.Clock()->property("text").toString(), QStringLiteral("9:05:07 AM"));
		const DropResult result = Drop(scene, QStringLiteral("10:00:00"));
		EXPECT_FALSE(result.accepted);
		EXPECT_EQ(TimeOf(scene), QTime(9, 5, 7));
	}
	QLocale::setDefault(QLocale::c());
}

bool SetFromText(QuickScene& scene, const QString& text)
{
	bool taken = false;
	QMetaObject::invokeMethod(scene.Clock(), "setFromText", Q_RETURN_ARG(bool, taken),
	                          Q_ARG(QString, text));
	return taken;
}

// The clock's own text, given back by setFromText, a drop and the typing
// in clockdemo-quick's field (which hands each keystroke's text to
// setFromText), in the locales where it was once refused or misread.
TEST(ClockDrop, ReadsItsOwnText)
{
	const struct {
		const char* locale;
		QTime time;
		const char* text; // the clock's text at that time
	} rows[] = {
	    {"en_US", QTime(19, 45, 0), "7:45:00 PM"},
	    {"fi_FI", QTime(19, 45, 30), "19.45.30"},
	    {"ee_GH", QTime(0, 0, 0), "ŊDI ga 12:00:00"},
	};
	for (const auto& row : rows) {
		SCOPED_TRACE(row.locale);
		QLocale::setDefault(QLocale(QString::fromLatin1(row.locale)));
		QuickScene scene(200);
		scene.Set(row.time.hour(), row.time.minute(), row.time.second());
		const QString text = scene.Clock()->property("text").toString();
		EXPECT_EQ(text, QString::fromUtf8(row.text));

		scene.Set(1, 2, 3);
		EXPECT_TRUE(SetFromText(scene, text));
		EXPECT_EQ(TimeOf(scene), row.time);

		scene.Set(1, 2, 3);
		EXPECT_TRUE(Drop(scene, text).accepted);
		EXPECT_EQ(TimeOf(scene), row.time);

		scene.Set(1, 2, 3);
		for (qsizetype typed = 1; typed <= text.size(); typed++)
			SetFromText(scene, text.left(typed));
		EXPECT_EQ(TimeOf(scene), row.time);
	}
	QLocale::setDefault(QLocale::c());
}

TEST(ClockAccessible, IsASpinBoxWithTheTimeAsItsValueText)
{
	QuickScene scene(200, "Accessible.name: 'Alarm'");
	scene.Set(9, 5, 7);
	QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(scene.Clock());
	ASSERT_NE(iface, nullptr);
	EXPECT_EQ(iface->role(), QAccessible::SpinBox);
	EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Alarm"));
	EXPECT_EQ(iface->text(QAccessible::Value), QStringLiteral("9:05:07"));
	// The time as text too, for the screen readers that read a value as a
	// number.
	ASSERT_NE(iface->textInterface(), nullptr);
	EXPECT_EQ(iface->textInterface()->text(0, iface->textInterface()->characterCount()),
	          QStringLiteral("9:05:07"));
	EXPECT_FALSE(iface->state().disabled);
	// In the window's tree, as its child.
	QAccessibleInterface* window = QAccessible::queryAccessibleInterface(scene.Window());
	ASSERT_NE(window, nullptr);
	EXPECT_GE(window->indexOfChild(iface), 0);
	EXPECT_EQ(iface->parent(), window);

	QAccessibleActionInterface* actions = iface->actionInterface();
	ASSERT_NE(actions, nullptr);
	QSignalSpy edited(scene.Clock(), SIGNAL(edited()));
	actions->doAction(QAccessibleActionInterface::increaseAction());
	EXPECT_EQ(TimeOf(scene), QTime(9, 6, 7));
	actions->doAction(QAccessibleActionInterface::decreaseAction());
	actions->doAction(QAccessibleActionInterface::decreaseAction());
	EXPECT_EQ(TimeOf(scene), QTime(9, 4, 7));
	EXPECT_EQ(edited.count(), 3);

	scene.Clock()->setEnabled(false);
	EXPECT_TRUE(iface->state().disabled);
	EXPECT_TRUE(actions->actionNames().isEmpty());
	actions->doAction(QAccessibleActionInterface::increaseAction());
	EXPECT_EQ(TimeOf(scene), QTime(9, 4, 7));
}

TEST(ClockAccessible, NameDefaultsToClock)
{
	QuickScene scene(200);
	QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(scene.Clock());
	ASSERT_NE(iface, nullptr);
	EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Clock"));
	EXPECT_EQ(iface->text(QAccessible::Description),
	          QStringLiteral("Time of day, hours, minutes and seconds"));
	EXPECT_FALSE(iface->state().editable) << "no editable text to type into";
}

} // namespace
