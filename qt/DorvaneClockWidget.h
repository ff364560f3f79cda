// DorvaneClockWidget.h - the clock control as a widget for Qt programs.
//
// A DorvaneClockWidget is a CClockControl in a QWidget: the same fingers,
// am/pm menu and drag and drop, in any Qt layout, in a program with a
// plain QApplication (no BApplication needed). Each widget has a time of
// its own.
//
//   auto* clock = new DorvaneClockWidget(form);
//   clock->setTime(QTime(9, 5, 7));           // shows 9:05:07 at once
//   QObject::connect(clock, &DorvaneClockWidget::timeEdited, edit,
//                    [edit](const QTime& t) { edit->setText(t.toString("HH:mm:ss")); });
//
// The time is a time of day to the second; milliseconds are dropped, and
// an invalid QTime given to setTime() changes nothing. timeChanged() is
// emitted on every change of time(), by setTime() too, and not when the
// time set is the one already shown. timeEdited() is emitted, after
// timeChanged(), only for the user's changes, once each is complete: for
// a finger, once on its release (never during its drag; not at all when
// Esc gives it back or it ends where it began), and at once for the am/pm
// menu and mark, the keyboard, the wheel, a paste, a drop and an action of
// assistive technology. time() shows what the face shows, also while a
// finger is held (each step of the drag emits timeChanged()); a time
// dragged over the face is only previewed and changes nothing.
//
// The face: faceStyle Bitmap (the default) draws the face file, 83 x 83
// (84 x 84 for the blank face that stands in for a face that cannot be
// read), at a fixed size. Vector draws the face with lines at whatever
// size the layout gives (sizeHint() 83 x 83, at least 48 x 48),
// antialiased, in the colours of the widget's palette, on a transparent
// background, with the half of the day ("AM", "PM", in the words of the
// widget's locale) as a mark above the fingers: a press on it switches the
// half, whatever finger lies over it, each click of a double-click again.
// On a face under about 100 units, where its text could not be read, the
// mark is left out; the menu and the keys still switch the half. The hour
// numerals are drawn where they can be read (text of 9 pixels and more, a
// face of about 140 units and more) unless numerals is set false. With
// either face the tooltip gives the time with its half of the day
// ("7:45:30 PM"), unless the program set a tooltip of its own.
//
// Input: the fingers are dragged with the primary button; where fingers
// lie together, the press's distance from the centre chooses (nearest the
// centre the hour finger, then the minute, then the second finger), and
// Esc during a drag gives the held finger back. The secondary button or
// Ctrl+click opens the am/pm menu, in the words of the widget's locale.
// The wheel moves the minute finger, a minute a notch, adding up smaller
// turns. Keys, while the widget has the focus, as in every host of the
// clock: Up or Right is a minute more, Down or Left a minute less, with
// Shift an hour, with Ctrl a second (also with Shift held); Page Up and
// Page Down five minutes, with or without Shift or Ctrl; Ctrl+C copies
// the time
// ("10:21:30"); the menu key or Shift+F10 opens the menu. These keys are
// taken before the program's shortcuts; Tab and Shift+Tab move on through
// the form.
//
// Paste (Ctrl+V) and drop take a time text in the application's locale
// (QLocale(), unless the widget has a locale of its own): "H:MM:SS",
// "H:MM", the English "h:mm am" and "h:mm pm" in any letter case, and the
// locale's own short and long time formats (see TimeText.h in the
// sources); a time dragged from another clock is taken too. Anything else
// is refused: a drop is refused to its source, and a refused paste beeps
// (QApplication::beep()) and changes nothing.
//
// Disabled (setEnabled(false)): no drags, keys, wheel, drops or menu; the
// fingers are drawn grey over a paled face (the Disabled colours of the
// palette with the vector face).
//
// Screen readers see a spin box whose value text and text are the time as
// the screen shows it, in the widget's locale ("10:10:40 PM" on a
// twelve-hour dial, "22:10:40" else); its name is the accessible name,
// else the text of a label whose buddy it is, else "Clock", and its
// description the accessible description, else "Time of day, hours,
// minutes and seconds". Its interfaces: the text interface, read-only,
// and the action interface, with increase and decrease (a minute each)
// while the widget is enabled; no value interface and no editable text,
// and it is not marked editable. Every change of the time is announced.
//
// Build with the CMake target Dorvane::Qt or the pkg-config module
// dorvane-qt together with Qt6Widgets. This is the one header of Dorvane
// that includes Qt.
#ifndef DORVANE_CLOCK_WIDGET_H
#define DORVANE_CLOCK_WIDGET_H

#if __cplusplus < 201703L
#error "Dorvane needs C++17 or later"
#endif

#include <QTime>
#include <QWidget>

#include "DorvanePortability.h" // DV_API

class DV_API DorvaneClockWidget : public QWidget {
	Q_OBJECT
	Q_PROPERTY(QTime time READ time WRITE setTime NOTIFY timeChanged USER true)
	Q_PROPERTY(FaceStyle faceStyle READ faceStyle WRITE setFaceStyle NOTIFY faceStyleChanged)
	Q_PROPERTY(bool numerals READ numerals WRITE setNumerals NOTIFY numeralsChanged)

public:
	enum FaceStyle { Bitmap, Vector };
	Q_ENUM(FaceStyle)

	explicit DorvaneClockWidget(QWidget* parent = nullptr);
	~DorvaneClockWidget() override;

	QTime time() const;
	FaceStyle faceStyle() const;
	void setFaceStyle(FaceStyle style);
	bool numerals() const;
	void setNumerals(bool numerals);

	QSize sizeHint() const override;
	QSize minimumSizeHint() const override;

public Q_SLOTS:
	// Shows `time` at once; emits timeChanged() when it differs from the
	// time shown, never timeEdited().
	void setTime(const QTime& time);

Q_SIGNALS:
	void timeChanged(const QTime& time);
	void timeEdited(const QTime& time);
	void faceStyleChanged(DorvaneClockWidget::FaceStyle style);
	void numeralsChanged(bool numerals);

protected:
	bool event(QEvent* event) override;

private:
	class Private;
	Private* d = nullptr; // null while it is being made
};

#endif // DORVANE_CLOCK_WIDGET_H
