// TimeAccessible.h - what assistive technology reads of a clock and what
// it may do with it, once for every host (the widget, the Qt Quick item,
// clockdemo's control).
//
// A clock is a spin box named by its host (else "Clock"), described as a
// "Time of day, hours, minutes and seconds" unless its host says
// otherwise, whose value text and text are the time as the screen shows
// it: "10:10:40 PM" where the locale writes the time on a twelve-hour
// dial (TimeText.h's TimeWithHalfOfDay), else "22:10:40". It offers two
// interfaces beside the plain one: the text interface, read-only (the
// time, no selection, no caret), and the action interface, with increase
// and decrease (a minute either way, round midnight) while the clock is
// enabled, and none while it is not. It has no value interface, which
// Linux screen readers would read as a number (24300 for 6:45:00), and
// no editable text interface, and it does not claim to be editable.
//
// A host's accessible interface derives from this beside its own base,
// says where the time, the locale and the enabled state come from and
// where a step goes, and answers its texts, state and actions through
// ClockText(), ClockState() and ClockActions()/DoStep().
#ifndef DORVANE_QT_TIME_ACCESSIBLE_H
#define DORVANE_QT_TIME_ACCESSIBLE_H

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleTextInterface>
#include <QLocale>
#include <QTime>

class QObject;

class TimeAccessible : public QAccessibleTextInterface {
public:
	// The time as the screen shows it in `locale` (see above).
	static QString TimeText(const QTime& time, const QLocale& locale = QLocale());

	// Tells assistive technology that the clock of `object` (or of the
	// interface `clock`, for a clock without an object of its own) went
	// from `before` to `now`: a value change and a change of its text.
	static void Announce(QObject* object, const QTime& before, const QTime& now,
	                     const QLocale& locale = QLocale());
	static void Announce(QAccessibleInterface* clock, const QTime& before, const QTime& now,
	                     const QLocale& locale = QLocale());

	// The clock's time, locale and state, and a step of it by the user
	// (the actions), as the host has them.
	virtual QTime AccessibleTime() const = 0;
	virtual QLocale AccessibleLocale() const { return QLocale(); }
	virtual bool AccessibleEnabled() const = 0;
	virtual void StepTime(int seconds) = 0;

	// The name, the description and the value text, given what the host
	// itself was told (by the program or in QML; empty for nothing); any
	// other text is empty.
	QString ClockText(QAccessible::Text t, const QString& own) const;
	// `base` as a clock's: never editable.
	static QAccessible::State ClockState(QAccessible::State base);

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

	// The actions increase and decrease, while the clock is enabled: a
	// minute either way, round midnight. DoStep() is false for any other
	// action, and does nothing but say true for a step of a clock that is
	// not enabled.
	QStringList ClockActions() const;
	bool DoStep(const QString& action);
};

#endif // DORVANE_QT_TIME_ACCESSIBLE_H
