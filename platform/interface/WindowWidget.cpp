// The window's Qt surface: one widget per window, on which the views are
// areas. It shows the backing store and hands the pointer, drags and the
// close button to the window.
#include "Window.h"

#include "PlatformPrivate.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>

namespace dvp {

namespace {

// Keeps the window's frame at the widget's place and size.
void NoteGeometry(BWindow* window, const QWidget* widget)
{
	WindowData* d = BWindowPrivate::D(window);
	const QRect g = widget->geometry();
	window->Lock();
	d->frame = BRect(float(g.x()), float(g.y()), float(g.x() + g.width() - 1),
	                 float(g.y() + g.height() - 1));
	window->Unlock();
}

void Paint(BWindow* window, QWidget* widget, const QPaintEvent* e)
{
	WindowData* d = BWindowPrivate::D(window);
	window->Lock();
	EnsureStore(d);
	EndPainting(d);
	QPainter p(widget);
	p.setClipRegion(e->region());
	p.drawImage(QPointF(0, 0), d->store);
	window->Unlock();
}

class WindowWidget : public QWidget {
public:
	explicit WindowWidget(BWindow* owner) : fOwner(owner)
	{
		setMouseTracking(true);
		setAcceptDrops(true);
		setAttribute(Qt::WA_OpaquePaintEvent);
		setAttribute(Qt::WA_NoSystemBackground);
		setFocusPolicy(Qt::StrongFocus);
	}

protected:
	bool event(QEvent* e) override { return WindowEvent(fOwner, this, e) || QWidget::event(e); }

private:
	BWindow* fOwner;
};

} // namespace

void EndNestedLoops(BWindow* window)
{
	if (BWindowPrivate::D(window)->dragging)
		QDrag::cancel();
	if (LooperHookDepth(window) > 0)
		if (QWidget* popup = QApplication::activePopupWidget())
			popup->close();
}

namespace {

// With the window locked as for a hook.
void AskToClose(BWindow* window)
{
	BWindowPrivate::D(window)->closePending = false;
	if (window->QuitRequested())
		window->Quit();
}

} // namespace

void RequestClose(BWindow* window)
{
	WindowData* d = BWindowPrivate::D(window);
	if (d->quitting)
		return;
	if (LooperHookDepth(window) > 0 || d->dragging) {
		// A hook waits in a loop of its own (a pop-up menu), or a drag
		// runs: end it, and ask once it is over.
		if (d->closePending)
			return;
		d->closePending = true;
		EndNestedLoops(window);
		if (LooperHookDepth(window) > 0)
			DeliverToLooper(TokenOf(window),
			                [](BLooper* l) { AskToClose(static_cast<BWindow*>(l)); });
		return; // a drag asks again when its loop returns
	}
	HookScope scope(window);
	AskToClose(window);
}

bool WindowEvent(BWindow* window, QWidget* widget, QEvent* e)
{
	switch (e->type()) {
	case QEvent::Paint:
		Paint(window, widget, static_cast<QPaintEvent*>(e));
		return true;
	case QEvent::MouseButtonPress:
	case QEvent::MouseButtonDblClick:
		DispatchMouse(window, kPress, static_cast<QMouseEvent*>(e));
		return true;
	case QEvent::MouseMove:
		DispatchMouse(window, kMove, static_cast<QMouseEvent*>(e));
		return true;
	case QEvent::MouseButtonRelease:
		DispatchMouse(window, kRelease, static_cast<QMouseEvent*>(e));
		return true;
	case QEvent::Leave:
		DispatchLeave(window, widget);
		return true;
	case QEvent::Close:
		e->ignore(); // the window decides, and deletes the widget itself
		RequestClose(window);
		return true;
	case QEvent::KeyPress:
		return DispatchKey(window, static_cast<QKeyEvent*>(e));
	case QEvent::Move:
	case QEvent::Resize:
		NoteGeometry(window, widget);
		return false; // the widget's own handling goes on
	case QEvent::DragEnter:
		DispatchDragEnter(window, static_cast<QDragEnterEvent*>(e));
		return true;
	case QEvent::DragMove:
		DispatchDragMove(window, static_cast<QDragMoveEvent*>(e));
		return true;
	case QEvent::DragLeave:
		DispatchDragLeave(window);
		return true;
	case QEvent::Drop:
		DispatchDrop(window, widget, static_cast<QDropEvent*>(e));
		return true;
	default:
		return false;
	}
}

QWidget* NewWindowWidget(BWindow* owner)
{
	return new WindowWidget(owner);
}

QWidget* WidgetOf(BWindow* window)
{
	return BWindowPrivate::D(window)->widget;
}

} // namespace dvp
