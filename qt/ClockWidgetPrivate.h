// ClockWidgetPrivate.h - the inside of a DorvaneClockWidget: the control it
// shows and what the widget keeps beside it. Private to the library.
#ifndef DORVANE_QT_CLOCK_WIDGET_PRIVATE_H
#define DORVANE_QT_CLOCK_WIDGET_PRIVATE_H

#include "DorvaneClockWidget.h"

#include "ClockAccessible.h"
#include "WindowLock.h"

#include <CClockControl.h>
#include <CTime.h>
#include <ClockModel.h>
#include <MenuItem.h>
#include <ViewHost.h>
#include <Window.h>

#include <QEvent>
#include <QPointF>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QThread>
#include <QTime>

#include <functional>

class QDropEvent;
class QMimeData;
class QMouseEvent;
class QWheelEvent;

namespace dvqt {

inline CTime ToCTime(const QTime& t)
{
	return CTime(0, t.hour(), t.minute(), t.second());
}

inline QTime ToQTime(const CTime& t)
{
	return QTime(int(t.Hour()), int(t.Minute()), int(t.Second()));
}

// The time as the control writes and reads it: "9:05:07".
inline QString ControlText(const QTime& t)
{
	return QString::fromLatin1(
	    dvclock::TextOf(dvclock::SecondsOf(t.hour(), t.minute(), t.second())).text);
}

// The control the widget shows. It tells the widget of every time the
// control itself sets (through its virtual SetTime) and says when no
// finger is held and no dragged time is previewed.
class ClockWidgetControl : public CClockControl {
public:
	explicit ClockWidgetControl(std::function<void()> changed)
	    : CClockControl(BPoint(0, 0), "clock", nullptr, 0), fChanged(std::move(changed))
	{
	}

	void SetTime(const CTime& t) override
	{
		CClockControl::SetTime(t);
		if (fChanged)
			fChanged();
	}

	// The control drew itself: `drawn` is told, on whatever thread drew.
	void Draw(BRect update) override
	{
		CClockControl::Draw(update);
		if (fDrawn)
			fDrawn();
	}
	void OnDrawn(std::function<void()> drawn) { fDrawn = std::move(drawn); }

	// The widget is going; the control may outlive it a little, when its
	// window's deletion waits for a hook to return.
	void Forget()
	{
		fChanged = nullptr;
		fDrawn = nullptr;
	}

	bool Settled() const { return dragged_finger == kNoFinger && !drop_preview; }
	int16 Held() const { return dragged_finger; }
	bool Previewing() const { return drop_preview; }

	// The menu's words for the halves of the day.
	void SetHalfDayWords(const QString& am, const QString& pm)
	{
		am_item->SetLabel(am.toUtf8().constData());
		pm_item->SetLabel(pm.toUtf8().constData());
	}

private:
	std::function<void()> fChanged;
	std::function<void()> fDrawn;
};

// The control's face, in its own units: the centre's place in its frame,
// the frame's last unit, where a press takes each finger when fingers lie
// together (the middle of each finger's zone on the bitmap face), and a
// point off the face square in any direction (of the larger coordinate).
inline constexpr double kControlCentre = 41;
inline constexpr double kControlEdge = 82;
inline double ControlReach(dvclock::Finger finger)
{
	return dvclock::ZoneMiddle(dvclock::kBitmapFace, finger) * dvclock::kBitmapRadius;
}
inline constexpr double kOffFace = dvclock::kBitmapRadius + 1;

} // namespace dvqt

class DorvaneClockWidget::Private {
public:
	explicit Private(DorvaneClockWidget* widget) : q(widget), host(widget, "DorvaneClockWidget")
	{
		WindowLock lock(host.Window());
		clock = new dvqt::ClockWidgetControl([this] {
			if (events == 0 && !quiet)
				Settle();
		});
		// The host repaints the control's own 83 units; the vector face
		// spans the whole widget, and a change anywhere on it repaints it
		// all.
		clock->OnDrawn([this] {
			if (QThread::currentThread() == q->thread()) {
				if (style == Vector)
					q->update();
				return;
			}
			QPointer<DorvaneClockWidget> widget(q);
			QMetaObject::invokeMethod(
			    q,
			    [widget] {
				    if (widget != nullptr && widget->faceStyle() == Vector)
					    widget->update();
			    },
			    Qt::QueuedConnection);
		});
		host.Window()->AddChild(clock);
		time = dvqt::ToQTime(clock->GetTime());
	}

	~Private()
	{
		WindowLock lock(host.Window());
		clock->Forget();
	}

	// Follows the control after an event: while a finger is held, time()
	// shows where it points (timeChanged() alone); once the user's change
	// is complete, it is told as edited, a drag's as the change from
	// before its press. A previewed time changes nothing.
	void Settle()
	{
		QTime now;
		bool held = false;
		{
			WindowLock lock(host.Window());
			if (clock->Previewing())
				return;
			held = clock->Held() != CClockControl::kNoFinger;
			now = dvqt::ToQTime(clock->GetTime());
		}
		if (held) {
			if (!dragFrom.isValid())
				dragFrom = time;
			if (now != time)
				Tell(now, false);
			return;
		}
		const QTime from = dragFrom.isValid() ? dragFrom : time;
		dragFrom = QTime();
		Tell(now, now != from);
	}

	// The time is `now`: announced, then the signals, last, as a slot may
	// delete the widget. timeChanged() when it changed, timeEdited() when
	// `edited`.
	void Tell(const QTime& now, bool edited)
	{
		const QTime before = time;
		time = now;
		QPointer<DorvaneClockWidget> self(q);
		if (now != before) {
			dvqt::AnnounceTime(q, before, now);
			Q_EMIT q->timeChanged(now);
		}
		if (edited && self != nullptr)
			Q_EMIT q->timeEdited(now);
	}

	// Shows `t` in the control, telling nothing yet.
	void Show(const QTime& t)
	{
		quiet = true;
		{
			WindowLock lock(host.Window());
			clock->SetTime(dvqt::ToCTime(t));
		}
		quiet = false;
	}

	// A change the widget itself takes from the user (the wheel, a paste,
	// the am/pm mark): the control shows it and it is told as the user's.
	void Edit(const QTime& t)
	{
		Show(t);
		if (t != time)
			Tell(t, true);
	}

	bool Settled()
	{
		WindowLock lock(host.Window());
		return clock->Settled();
	}

	QSize FaceSize()
	{
		WindowLock lock(host.Window());
		float width = 0, height = 0;
		clock->GetPreferredSize(&width, &height);
		return QSize(int(width), int(height));
	}

	// The bitmap face's corners are transparent: the control's ground
	// behind them is the widget's window colour, light or dark. Call
	// with the window locked.
	void FollowPalette()
	{
		const QColor c = q->palette().color(QPalette::Window);
		clock->SetViewColor(uchar(c.red()), uchar(c.green()), uchar(c.blue()));
	}

	// Keeps the control in the middle of the widget.
	void Centre()
	{
		const QSize face = FaceSize();
		WindowLock lock(host.Window());
		clock->MoveTo(float(std::max(0, (q->width() - face.width()) / 2)),
		              float(std::max(0, (q->height() - face.height()) / 2)));
	}

	// The control's centre in the widget.
	QPointF ControlCentre()
	{
		WindowLock lock(host.Window());
		const BRect frame = clock->Frame();
		return QPointF(frame.left + dvqt::kControlCentre, frame.top + dvqt::kControlCentre);
	}

	// The vector face: the widget's point `p` as the control must see it,
	// so that the control takes the finger the face shows there and its
	// finger follows the pointer round the dial.
	QPointF ToControl(QEvent::Type type, const QMouseEvent* e);

	QTime ShownTime()
	{
		WindowLock lock(host.Window());
		return dvqt::ToQTime(clock->GetTime());
	}

	int16 Held()
	{
		WindowLock lock(host.Window());
		return clock->Held();
	}

	void PaintVector();

	// A paste: a time text the widget's locale reads, else a beep.
	void Paste();

	// The wheel: a minute a step (120 eighths of a degree), kept across
	// the smaller steps of a touchpad.
	void Wheel(QWheelEvent* e);

	// A drag or drop of text from another program: the text as the
	// widget's locale reads it, handed on to the control as the text it
	// reads itself; true when the event was handled here.
	bool Drag(QEvent* event);

	// Hands a drag event to the host, with `mime` and, for the vector face,
	// at the control's centre; the original learns what the host said.
	bool ForwardDrag(QDropEvent* e, const QMimeData* mime);

	// A pointer event of the vector face: the am/pm mark switches the half
	// of the day; anything else reaches the control where it must.
	bool VectorMouse(QMouseEvent* e);

	DorvaneClockWidget* q;
	BViewHost host;
	dvqt::ClockWidgetControl* clock = nullptr; // owned by the host's window
	QTime time;                                // the time last set or changed
	FaceStyle style = Bitmap;
	bool numerals = true;    // the vector face's hour numerals
	int events = 0;          // depth of event() calls running
	bool quiet = false;      // the widget sets the control's time itself
	dvclock::WheelSum wheel; // the turn not yet a whole notch
	QTime dragFrom;          // while a finger is held: the time before its press
	bool markPressed = false;
	QPointF pressAt, pressMapped; // the last press, in the widget and as the control saw it
};

#endif // DORVANE_QT_CLOCK_WIDGET_PRIVATE_H
