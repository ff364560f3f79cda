// The window's Qt surface: one widget per window, on which the views are
// areas. It shows the backing store and hands the pointer, drags and the
// close button to the window. The close part of the window's data is
// written here alone.
#include "Window.h"

#include "DragDropPrivate.h"
#include "KeyboardPrivate.h"
#include "LooperPrivate.h"
#include "PointerDispatchPrivate.h"
#include "WindowPrivate.h"
#include "WindowSurfacePrivate.h"
#include "WindowWidgetPrivate.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>

namespace platform_internal {

namespace {

void Paint(BWindow* window, QWidget* widget, const QPaintEvent* e)
{
	window->Lock();
	const QImage& store = BackingStore(window);
	QPainter p(widget);
	p.setClipRegion(e->region());
	p.drawImage(QPointF(0, 0), store);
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
	if (Dragging(window))
		QDrag::cancel();
	if (LooperHookDepth(window) > 0)
		if (QWidget* popup = QApplication::activePopupWidget())
			popup->close();
}

namespace {

// With the window locked as for a hook.
void AskToClose(BWindow* window)
{
	BWindowPrivate::D(window)->close.pending = false;
	if (window->QuitRequested())
		window->Quit();
}

} // namespace

void RequestClose(BWindow* window)
{
	WindowData* d = BWindowPrivate::D(window);
	if (d->quitting)
		return;
	if (LooperHookDepth(window) > 0 || Dragging(window)) {
		// A hook waits in a loop of its own (a pop-up menu), or a drag
		// runs: end it, and ask once it is over.
		if (d->close.pending)
			return;
		d->close.pending = true;
		EndNestedLoops(window);
		if (LooperHookDepth(window) > 0)
			DeliverToLooper(TokenOf(window),
			                [](BLooper* l) { AskToClose(static_cast<BWindow*>(l)); });
		return; // a drag asks again when its loop returns
	}
	HookScope scope(window);
	AskToClose(window);
}

void ResumeClose(BWindow* window)
{
	if (BWindowPrivate::D(window)->close.pending)
		RequestClose(window);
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
		FollowWidget(window, widget->geometry());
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

} // namespace platform_internal
