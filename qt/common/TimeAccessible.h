// TimeAccessible.h - what assistive technology reads of a clock: the time
// as text.
//
// Linux screen readers read a spin box's value through the value
// interface as a number (a clock's 24300 for 6:45:00); a clock gives them
// no value interface, and the time through the text interface instead
// ("6:45:00", read-only), together with increase and decrease actions of a
// minute. A host's accessible interface derives from this beside its own
// base, says where the time comes from and where a step goes, and offers
// the steps among its actions (StepNames(), DoStep()).
#ifndef DORVANE_QT_TIME_ACCESSIBLE_H
#define DORVANE_QT_TIME_ACCESSIBLE_H

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleTextInterface>
#include <QTime>

class QObject;

class TimeAccessible : public QAccessibleTextInterface {
public:
	// The time as the value text and the text: "H:mm:ss", as the clock
	// drags it out ("9:05:07").
	static QString TimeText(const QTime& time);

	// Tells assistive technology that the clock of `object` (or of the
	// interface `clock`, for a clock without an object of its own) went
	// from `before` to `now`: a value change and a change of its text.
	static void Announce(QObject* object, const QTime& before, const QTime& now);
	static void Announce(QAccessibleInterface* clock, const QTime& before, const QTime& now);

	// The clock's time, and a step of it by the user (the actions).
	virtual QTime AccessibleTime() const = 0;
	virtual void StepTime(int seconds) = 0;

	// The text: the time, read-only, without a selection.
	void selection(int, int* startOffset, int* endOffset) const override;
	int selectionCount() const override { return 0; }
	void addSelection(int, int) override {}
	void removeSelection(int) override {}
	void setSelection(int, int, int) override {}
	int cursorPosition() const override { return 0; }
	void setCursorPosition(int) override {}
	QString text(int startOffset, int endOffset) const override;
	int characterCount() const override;
	QRect characterRect(int) const override { return QRect(); }
	int offsetAtPoint(const QPoint&) const override { return -1; }
	void scrollToSubstring(int, int) override {}
	QString attributes(int, int* startOffset, int* endOffset) const override;

	// The actions increase and decrease: a minute either way, round
	// midnight. DoStep() is false for any other action.
	static QStringList StepNames();
	bool DoStep(const QString& action);
};

#endif // DORVANE_QT_TIME_ACCESSIBLE_H
