// DorvaneQuickClock.h - the clock as a Qt Quick item: `import Dorvane`, `Clock`.
//
//   import QtQuick
//   import Dorvane
//
//   Clock {
//       width: 200; height: 200
//       hours: 9; minutes: 5; seconds: 7
//       onEdited: console.log("the user set", text)
//   }
//
// The time is three properties: hours 0..23, minutes and seconds 0..59.
// A value outside its range is refused and changes nothing. The properties
// are integers: QML converts a number given to one to an integer before
// the clock sees it, dropping its fraction (hours = 23.9 sets 23,
// minutes = -0.5 sets 0), so the clock cannot tell such a value from a
// whole one and takes it. Each property signals every change of its value,
// by the program or the user, and shows what the face shows, also while a
// finger is held. edited() is emitted only for the user's changes, once
// each change is complete, after the properties have their new values:
// for a finger, once on its release (never during its drag; not at all
// when Esc gives it back or the time is where it was); at once for a key,
// the wheel, a press on the am/pm mark, a paste, a drop and an accessible
// action. Never for a value set from QML or C++. `text` is the time as the application's locale
// writes it with seconds and without a time zone ("9:05:07 AM" in
// en_US, "09:05:07" in de_DE), read-only, signalled with every change.
//
// The face is drawn as vectors (VectorFace.h) over the whole item, in the
// largest centred square, at the window's device pixel ratio, on a
// transparent background, in the colours of the item's palette (`palette`,
// which Qt Quick items inherit from their parents, the window and the
// application); the am/pm mark below the centre shows the half of the day,
// above the fingers, and is left out on a face under about 100 units,
// where its text could not be read. `numerals` (true unless set false)
// draws the hour numerals where they can be read (a clock of about 140
// units and more). The drawing is Qt Quick's scene graph
// (QuickClockNodes.h): a change of time turns the fingers and draws
// nothing again; past 2048 device pixels across, the face is drawn at that
// resolution and enlarged, so that any size takes bounded memory.
// Its implicit size is 200 x 200. A new clock shows the local time of day
// at which it was made; it does not run.
//
// The pointer (mouse, and touch through Qt Quick's mouse events): every
// press gives the item the focus. A press on the am/pm mark switches the
// half of the day (9:30 becomes 21:30), whatever finger lies over it, and
// each press of a double click or of two taps switches again. A press on
// or along a finger takes it, and it follows the pointer; where two
// fingers lie together the press's distance from the centre chooses, the
// hour finger being the shorter. The fingers move as the clock's model
// moves them in every host (ClockModel.h in the sources): a finger takes
// the minute mark the pointer is at, and the hour finger the hour whose
// marks hold it, switching within the last mark before the hour (at 89
// degrees from 12 it points at 3), in the half of the day the time is in.
// A press anywhere else, moved by more than the platform's drag distance,
// drags the time out as text/plain ("9:05:07"). The wheel moves the
// minute finger, a minute a notch, adding up smaller turns.
//
// The keyboard, with the focus, as in every host of the clock: Up or
// Right a minute more, Down or Left a minute less, with Shift an hour,
// with Control a second (also with Shift held); Page Up and Page Down five
// minutes, with or without Shift or Control; an arrow or page key with any
// other modifier is left to others. Times wrap around midnight. Ctrl+C copies the time
// ("9:05:07"), Ctrl+V takes a time text from the clipboard; the Menu key
// or Shift+F10 switches the half of the day; Esc gives a held finger back
// (the time from before the press).
//
// Drops: a text the clock can read as a time (TimeText.h) is previewed
// with every finger in the highlight colour while it hovers, and taken on
// the drop; any other drop is refused (the source is told: no action).
//
// Not enabled (`enabled: false`): no pointer, key, wheel or drop input,
// and the face is drawn in the palette's disabled colours.
//
// Screen readers see a spin box named by Accessible.name (else "Clock"),
// described by Accessible.description (else "Time of day, hours, minutes
// and seconds"), whose value text and text are the time as the screen
// shows it in the application's locale ("10:10:40 PM" on a twelve-hour
// dial, "22:10:40" else). Its interfaces: the text interface, read-only,
// and the action interface, with increase and decrease (a minute) and the
// focus while the item is enabled, none while it is not; no value
// interface and no editable text, and it is not marked editable.
#ifndef DORVANE_QUICK_CLOCK_H
#define DORVANE_QUICK_CLOCK_H

#include <QPalette>
#include <QPointF>
#include <QQuickItem>
#include <QTime>
#include <QtQml/qqmlregistration.h>

#include "ClockModel.h"
#include "VectorFace.h"

class DorvaneQuickClock : public QQuickItem {
	Q_OBJECT
	QML_NAMED_ELEMENT(Clock)
	Q_PROPERTY(int hours READ hours WRITE setHours NOTIFY hoursChanged)
	Q_PROPERTY(int minutes READ minutes WRITE setMinutes NOTIFY minutesChanged)
	Q_PROPERTY(int seconds READ seconds WRITE setSeconds NOTIFY secondsChanged)
	Q_PROPERTY(QString text READ text NOTIFY textChanged)
	Q_PROPERTY(bool numerals READ numerals WRITE setNumerals NOTIFY numeralsChanged)

public:
	explicit DorvaneQuickClock(QQuickItem* parent = nullptr);
	~DorvaneQuickClock() override;

	int hours() const { return fTime.hour(); }
	int minutes() const { return fTime.minute(); }
	int seconds() const { return fTime.second(); }
	QString text() const;
	QTime time() const { return fTime; }

	void setHours(int hours);
	void setMinutes(int minutes);
	void setSeconds(int seconds);

	bool numerals() const { return fNumerals; }
	void setNumerals(bool numerals);

	// Sets the time from a text as a drop reads it ("9:05", "9:05:07 pm",
	// the locale's short or long time), as if set from code: no edited().
	// False, and nothing changes, for a text that is no time.
	Q_INVOKABLE bool setFromText(const QString& text);

	// The user's changes, as keys and assistive technology make them.
	void StepBy(int seconds);
	void SwitchHalf();

Q_SIGNALS:
	void hoursChanged();
	void minutesChanged();
	void secondsChanged();
	void textChanged();
	void numeralsChanged();
	void edited();

protected:
	void componentComplete() override;
	QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
	void itemChange(ItemChange change, const ItemChangeData& data) override;
	void mousePressEvent(QMouseEvent* event) override;
	void mouseMoveEvent(QMouseEvent* event) override;
	void mouseReleaseEvent(QMouseEvent* event) override;
	void mouseDoubleClickEvent(QMouseEvent* event) override;
	void mouseUngrabEvent() override;
	void wheelEvent(QWheelEvent* event) override;
	void keyPressEvent(QKeyEvent* event) override;
	void focusInEvent(QFocusEvent* event) override;
	void focusOutEvent(QFocusEvent* event) override;
	void dragEnterEvent(QDragEnterEvent* event) override;
	void dragMoveEvent(QDragMoveEvent* event) override;
	void dragLeaveEvent(QDragLeaveEvent* event) override;
	void dropEvent(QDropEvent* event) override;

private:
	// Shows t (a valid time of day) and signals what changed; true when
	// anything did.
	bool Show(const QTime& t);
	// Show() for the user: edited() when the time changed.
	void Edit(const QTime& t);
	void Release(bool giveBack);
	void DragOut();
	// The item's palette as a QPalette, read on the item's thread:
	// updatePaintNode() may run on the render thread, and draws with the
	// copy in fPalette.
	QPalette Palette() const;
	void FollowPalette();
	QRectF Bounds() const { return QRectF(0, 0, width(), height()); }

	QTime fTime = QTime(0, 0);
	QTime fSaved;       // the time before the held finger was taken
	QTime fPreviewTime; // a dragged text's time, shown while it hovers
	VectorFace::Finger fHeld = VectorFace::Finger::None;
	bool fPreview = false;
	bool fArmed = false; // a press held no finger: a drag-out may start
	QPointF fPressAt;
	dvclock::WheelSum fWheel; // the wheel's turn not yet a whole notch
	QPalette fPalette;
	bool fNumerals = true;
};

#endif // DORVANE_QUICK_CLOCK_H
