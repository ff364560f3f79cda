// clockdemo's clock as screen readers see it: the one child of its window,
// a spin box whose text is the time, with steps a screen reader can take.
#include "ClockTest.h"

#include <ClockAccessibility.h>

#include <QAccessible>
#include <QApplication>
#include <QWidget>

namespace {

QWidget* WidgetTitled(const char* title)
{
	for (QWidget* w : QApplication::topLevelWidgets())
		if (w->windowTitle() == QString::fromLatin1(title))
			return w;
	return nullptr;
}

TEST(ClockdemoAccessibility, TheWindowShowsTheClockAsATime)
{
	ClockWindow w;
	w.clock->Show(CTime(0, 10, 20, 30));
	ExposeToScreenReaders(w.window, w.clock);
	QWidget* host = WidgetTitled("clock test");
	ASSERT_NE(host, nullptr);

	QAccessibleInterface* window = QAccessible::queryAccessibleInterface(host);
	ASSERT_NE(window, nullptr);
	EXPECT_EQ(window->role(), QAccessible::Window);
	ASSERT_EQ(window->childCount(), 1);
	QAccessibleInterface* clock = window->child(0);
	ASSERT_NE(clock, nullptr);
	EXPECT_EQ(clock->parent(), window);
	EXPECT_EQ(window->indexOfChild(clock), 0);
	EXPECT_EQ(clock->role(), QAccessible::SpinBox);
	EXPECT_EQ(clock->text(QAccessible::Name), QString("Clock"));
	EXPECT_EQ(clock->text(QAccessible::Value), QString("10:20:30"));
	EXPECT_EQ(clock->valueInterface(), nullptr) << "no number to read out";
	QAccessibleTextInterface* text = clock->textInterface();
	ASSERT_NE(text, nullptr);
	EXPECT_EQ(text->text(0, text->characterCount()), QString("10:20:30"));
	const QRect r = clock->rect();
	const BRect frame = w.clock->Frame();
	EXPECT_EQ(r.topLeft(), host->mapToGlobal(QPoint(int(frame.left), int(frame.top))));
	EXPECT_EQ(r.width(), frame.IntegerWidth() + 1);
	EXPECT_EQ(window->childAt(r.center().x(), r.center().y()), clock);

	// The steps go through the control's SetTime, as the keys do.
	w.clock->set_time_calls = 0;
	clock->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
	EXPECT_EQ(w.clock->set_time_calls, 1);
	EXPECT_EQ(clock->text(QAccessible::Value), QString("10:21:30"));
	w.clock->Show(CTime(0, 0, 0, 30));
	clock->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
	EXPECT_EQ(text->text(0, text->characterCount()), QString("23:59:30"));
	EXPECT_FALSE(clock->state().editable);

	// Disabled: no action that would do nothing.
	w.clock->SetEnabled(false);
	EXPECT_TRUE(clock->actionInterface()->actionNames().isEmpty());
	EXPECT_TRUE(clock->state().disabled);
}

} // namespace
