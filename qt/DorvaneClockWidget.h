// DorvaneClockWidget.h - the clock control as a widget for Qt programs.
//
// A DorvaneClockWidget is a CClockControl in a QWidget: the same face,
// fingers, am/pm menu and drag and drop, in any Qt layout, in a program
// with a plain QApplication (no BApplication needed). Each widget has a
// time of its own.
//
//   auto* clock = new DorvaneClockWidget(form);
//   clock->setTime(QTime(9, 5, 7));           // shows 9:05:07 at once
//   QObject::connect(clock, &DorvaneClockWidget::timeChanged, edit,
//                    [edit](const QTime& t) { edit->setText(t.toString("HH:mm:ss")); });
//
// The time is a time of day to the second; milliseconds are dropped, and
// an invalid QTime given to setTime() changes nothing. timeChanged() is
// emitted when the user changes the time: once a finger is released after
// a drag, and for the am/pm menu, the keyboard, a paste, a drop and a
// value set through assistive technology; never for setTime(), and not
// while a finger is held or a time is dragged over the face. time() is
// the time last set or changed, also during a drag.
//
// Size: sizeHint() is the face's size, 83 x 83 (84 x 84 for the blank
// face that stands in for a face that cannot be read); the size policy is
// fixed. Focus: by Tab and by click (Qt's strong focus); while the widget
// has it, the control shows its focus ring and takes the keys it knows
// (arrows, Page Up and Down, Ctrl+C, Ctrl+V, the menu key, Shift+F10),
// also before the program's shortcuts; Tab and Shift+Tab move on through
// the form.
//
// Screen readers see a spin box, editable, whose value is the second of
// the day (0..86399) and whose value text is the time ("10:20:30",
// "9:05:07"); its name is the accessible name, else the text of a label
// whose buddy it is, else "Clock". Every change of the time shown, by the
// user or by setTime(), is announced as a change of that value.
//
// Build with the CMake target Dorvane::Qt or the pkg-config module
// dorvane-qt together with Qt6Widgets. This is the one header of Dorvane
// that includes Qt.
#ifndef DORVANE_CLOCK_WIDGET_H
#define DORVANE_CLOCK_WIDGET_H

#include <QTime>
#include <QWidget>

// As SupportDefs.h has it: exported from the library.
#ifndef DV_API
#define DV_API __attribute__((visibility("default")))
#endif

class DV_API DorvaneClockWidget : public QWidget {
	Q_OBJECT
	Q_PROPERTY(QTime time READ time WRITE setTime NOTIFY timeChanged USER true)

public:
	explicit DorvaneClockWidget(QWidget* parent = nullptr);
	~DorvaneClockWidget() override;

	QTime time() const;
	QSize sizeHint() const override;
	QSize minimumSizeHint() const override;

public Q_SLOTS:
	// Shows `time` at once; does not emit timeChanged().
	void setTime(const QTime& time);

Q_SIGNALS:
	void timeChanged(const QTime& time);

protected:
	bool event(QEvent* event) override;

private:
	class Private;
	Private* d = nullptr; // null while it is being made
};

#endif // DORVANE_CLOCK_WIDGET_H
