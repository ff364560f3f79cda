#include "DorvaneClockWidget.h"

#include "ClockAccessible.h"

#include <CClockControl.h>
#include <CTime.h>
#include <ViewHost.h>
#include <Window.h>

#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>

#include <functional>

namespace {

CTime ToCTime(const QTime& t)
{
	return CTime(0, t.hour(), t.minute(), t.second());
}

QTime ToQTime(const CTime& t)
{
	return QTime(int(t.Hour()), int(t.Minute()), int(t.Second()));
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

	// The widget is going; the control may outlive it a little, when its
	// window's deletion waits for a hook to return.
	void Forget() { fChanged = nullptr; }

	bool Settled() const { return dragged_finger == 0 && !drop_preview; }

private:
	std::function<void()> fChanged;
};

// The keys the control takes that a program's shortcuts might otherwise
// take first.
bool ClockKey(const QKeyEvent* e)
{
	if (e->matches(QKeySequence::Copy) || e->matches(QKeySequence::Paste))
		return true;
	const Qt::KeyboardModifiers mods = e->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
	if (mods != Qt::NoModifier)
		return false;
	switch (e->key()) {
	case Qt::Key_Up:
	case Qt::Key_Down:
	case Qt::Key_Left:
	case Qt::Key_Right:
	case Qt::Key_PageUp:
	case Qt::Key_PageDown:
	case Qt::Key_Menu:
		return true;
	case Qt::Key_F10:
		return (e->modifiers() & Qt::ShiftModifier) != 0;
	default:
		return false;
	}
}

// Holds a window's lock for one scope.
class Locked {
public:
	explicit Locked(BWindow* window) : fWindow(window) { fWindow->Lock(); }
	~Locked() { fWindow->Unlock(); }
	Locked(const Locked&) = delete;
	Locked& operator=(const Locked&) = delete;

private:
	BWindow* fWindow;
};

} // namespace

class DorvaneClockWidget::Private {
public:
	explicit Private(DorvaneClockWidget* widget) : q(widget), host(widget, "DorvaneClockWidget")
	{
		Locked lock(host.Window());
		clock = new ClockWidgetControl([this] {
			if (events == 0)
				Settle();
		});
		host.Window()->AddChild(clock);
		time = ToQTime(clock->GetTime());
	}

	~Private()
	{
		Locked lock(host.Window());
		clock->Forget();
	}

	// Tells of a change the user made, once it is complete.
	void Settle()
	{
		QTime now;
		{
			Locked lock(host.Window());
			if (!clock->Settled())
				return;
			now = ToQTime(clock->GetTime());
		}
		if (now == time)
			return;
		time = now;
		dvqt::AnnounceTime(q, now);
		Q_EMIT q->timeChanged(now); // last: a slot may delete the widget
	}

	QSize FaceSize()
	{
		Locked lock(host.Window());
		float width = 0, height = 0;
		clock->GetPreferredSize(&width, &height);
		return QSize(int(width), int(height));
	}

	// Keeps the control in the middle of the widget.
	void Centre()
	{
		const QSize face = FaceSize();
		Locked lock(host.Window());
		clock->MoveTo(float(std::max(0, (q->width() - face.width()) / 2)),
		              float(std::max(0, (q->height() - face.height()) / 2)));
	}

	DorvaneClockWidget* q;
	BViewHost host;
	ClockWidgetControl* clock = nullptr; // owned by the host's window
	QTime time;                          // the time last set or changed
	int events = 0;                      // depth of event() calls running
};

DorvaneClockWidget::DorvaneClockWidget(QWidget* parent) : QWidget(parent)
{
	dvqt::InstallClockAccessibility();
	d = new Private(this);
	setFocusPolicy(Qt::StrongFocus);
	setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
	setAttribute(Qt::WA_OpaquePaintEvent);
}

DorvaneClockWidget::~DorvaneClockWidget()
{
	delete d;
}

QTime DorvaneClockWidget::time() const
{
	return d->time;
}

void DorvaneClockWidget::setTime(const QTime& time)
{
	if (!time.isValid())
		return;
	const QTime shown(time.hour(), time.minute(), time.second());
	const bool changed = shown != d->time;
	d->time = shown;
	{
		Locked lock(d->host.Window());
		d->clock->SetTime(ToCTime(shown));
	}
	if (changed)
		dvqt::AnnounceTime(this, shown);
}

QSize DorvaneClockWidget::sizeHint() const
{
	return d->FaceSize();
}

QSize DorvaneClockWidget::minimumSizeHint() const
{
	return d->FaceSize();
}

bool DorvaneClockWidget::event(QEvent* event)
{
	// A change is told once the event's hooks have all returned, so that a
	// slot may do anything with the widget, delete it included.
	if (d == nullptr)
		return QWidget::event(event);
	QPointer<DorvaneClockWidget> self(this);
	d->events++;
	if (event->type() == QEvent::Resize)
		d->Centre(); // before the host draws at the new size
	const bool taken = d->host.Event(event);
	if (self == nullptr)
		return true;
	d->events--;
	switch (event->type()) {
	case QEvent::FocusIn:
	case QEvent::FocusOut: {
		// The control has the keyboard while the widget has Qt's focus.
		Locked lock(d->host.Window());
		d->clock->MakeFocus(event->type() == QEvent::FocusIn);
		break;
	}
	case QEvent::ShortcutOverride:
		if (ClockKey(static_cast<QKeyEvent*>(event))) {
			event->accept();
			return true;
		}
		break;
	default:
		break;
	}
	if (taken) {
		d->Settle();
		return true;
	}
	return QWidget::event(event);
}
