// The platform's window is one QWidget on which its views are areas, so
// Qt's accessibility sees a window with nothing in it. Here the window's
// widget gets an interface whose one child is the clock, read through the
// control itself with the window locked.
#include "ClockAccessibility.h"

#include "ClockModel.h"
#include "TimeAccessible.h"
#include "WindowLock.h"

#include <CClockControl.h>
#include <Window.h>

#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace {

QTime ToQTime(const CTime& t)
{
	return QTime(int(t.Hour()), int(t.Minute()), int(t.Second()));
}

// The clock, an area of the window's widget with no object of its own.
class ClockView : public QAccessibleInterface,
                  public TimeAccessible,
                  public QAccessibleActionInterface {
public:
	ClockView(QWidget* host, BWindow* window, CClockControl* clock)
	    : fHost(host), fWindow(window), fClock(clock)
	{
	}

	bool isValid() const override { return fHost != nullptr; }
	QObject* object() const override { return nullptr; }
	QWindow* window() const override { return fHost ? fHost->windowHandle() : nullptr; }
	QAccessibleInterface* parent() const override
	{
		return fHost ? QAccessible::queryAccessibleInterface(fHost) : nullptr;
	}
	QAccessibleInterface* child(int) const override { return nullptr; }
	int childCount() const override { return 0; }
	int indexOfChild(const QAccessibleInterface*) const override { return -1; }
	QAccessibleInterface* childAt(int, int) const override { return nullptr; }
	QAccessibleInterface* focusChild() const override { return nullptr; }
	QAccessible::Role role() const override { return QAccessible::SpinBox; }

	QString text(QAccessible::Text t) const override { return ClockText(t, QString()); }
	using TimeAccessible::text;
	void setText(QAccessible::Text, const QString&) override {}

	QRect rect() const override
	{
		if (fHost == nullptr)
			return QRect();
		WindowLock lock(fWindow);
		const BRect f = fClock->Frame();
		return QRect(fHost->mapToGlobal(QPoint(int(f.left), int(f.top))),
		             QSize(f.IntegerWidth() + 1, f.IntegerHeight() + 1));
	}

	QAccessible::State state() const override
	{
		QAccessible::State s;
		if (fHost == nullptr) {
			s.invalid = true;
			return s;
		}
		WindowLock lock(fWindow);
		s.focusable = fClock->IsEnabled();
		s.disabled = !fClock->IsEnabled();
		s.focused = fClock->IsFocus() && fHost->hasFocus();
		return ClockState(s);
	}

	void* interface_cast(QAccessible::InterfaceType type) override
	{
		if (type == QAccessible::TextInterface)
			return static_cast<QAccessibleTextInterface*>(this);
		if (type == QAccessible::ActionInterface)
			return static_cast<QAccessibleActionInterface*>(this);
		return nullptr;
	}

	QStringList actionNames() const override { return ClockActions(); }
	void doAction(const QString& name) override
	{
		DoStep(name);
		Changed();
	}
	QStringList keyBindingsForAction(const QString&) const override { return {}; }

	QTime AccessibleTime() const override
	{
		if (fHost == nullptr)
			return QTime(); // the window is gone
		WindowLock lock(fWindow);
		return ToQTime(fClock->GetTime());
	}

	bool AccessibleEnabled() const override
	{
		if (fHost == nullptr)
			return false;
		WindowLock lock(fWindow);
		return fClock->IsEnabled();
	}

	// As the keyboard steps it: through the control's SetTime.
	void StepTime(int seconds) override
	{
		if (fHost == nullptr)
			return;
		WindowLock lock(fWindow);
		fClock->SetTime(
		    CTime(dvclock::WrapDay(std::int64_t(fClock->GetTime().AsSeconds()) + seconds)));
	}

	// Tells of a change of the time or of the clock's focus since the last
	// call.
	void Changed()
	{
		const QTime now = AccessibleTime();
		if (now != fTold) {
			Announce(this, fTold, now);
			fTold = now;
		}
		const bool focused = state().focused;
		if (focused && !fFocused) {
			QAccessibleEvent focus(this, QAccessible::Focus);
			QAccessible::updateAccessibility(&focus);
		}
		fFocused = focused;
	}

	void Start() { fTold = AccessibleTime(); }

private:
	QPointer<QWidget> fHost;
	BWindow* fWindow;
	CClockControl* fClock;
	QTime fTold;
	bool fFocused = false;
};

// The window's widget, with the clock as its one child.
class WindowView : public QAccessibleWidget {
public:
	WindowView(QWidget* host, QAccessibleInterface* clock)
	    : QAccessibleWidget(host, QAccessible::Window), fClock(clock)
	{
	}

	int childCount() const override { return 1; }
	QAccessibleInterface* child(int index) const override { return index == 0 ? fClock : nullptr; }
	int indexOfChild(const QAccessibleInterface* child) const override
	{
		return child == fClock ? 0 : -1;
	}
	QAccessibleInterface* childAt(int x, int y) const override
	{
		return fClock->rect().contains(x, y) ? fClock : nullptr;
	}
	QAccessibleInterface* focusChild() const override
	{
		return fClock->state().focused ? fClock : nullptr;
	}

private:
	QAccessibleInterface* fClock; // registered with Qt, which deletes it
};

// Watches the window's widget for what the user does and announces its
// effect once the event is done.
class Watcher : public QObject {
public:
	Watcher(QWidget* host, ClockView* clock) : QObject(host), fClock(clock) {}

	bool eventFilter(QObject*, QEvent* e) override
	{
		switch (e->type()) {
		case QEvent::MouseButtonRelease:
		case QEvent::KeyPress:
		case QEvent::Drop:
		case QEvent::FocusIn:
			QMetaObject::invokeMethod(
			    this, [this] { fClock->Changed(); }, Qt::QueuedConnection);
			break;
		default:
			break;
		}
		return false;
	}

private:
	ClockView* fClock;
};

QPointer<QWidget> gHost;
QAccessibleInterface* gClock = nullptr;

QAccessibleInterface* Factory(const QString&, QObject* object)
{
	if (object != nullptr && object == gHost.data())
		return new WindowView(gHost, gClock);
	return nullptr;
}

} // namespace

void ExposeToScreenReaders(BWindow* window, CClockControl* clock)
{
	const QString title = QString::fromUtf8(window->Title());
	QWidget* host = nullptr;
	for (QWidget* w : QApplication::topLevelWidgets())
		if (w->windowTitle() == title)
			host = w;
	if (host == nullptr)
		return;
	auto* view = new ClockView(host, window, clock);
	view->Start();
	gHost = host;
	gClock = view;
	QAccessible::registerAccessibleInterface(view);
	QAccessible::installFactory(Factory);
	// Showing the window may have made the widget's plain interface
	// already; it goes, so that the next question makes the window's.
	QAccessibleInterface* made = QAccessible::queryAccessibleInterface(host);
	if (dynamic_cast<WindowView*>(made) == nullptr)
		QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
	host->installEventFilter(new Watcher(host, view));
}
