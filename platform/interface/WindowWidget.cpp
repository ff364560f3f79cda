// The window's Qt surface: one widget per window, on which the views are
// areas. It shows the backing store and hands the pointer, drags and the
// close button to the window.
#include "Window.h"

#include "PlatformPrivate.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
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

void Close(BWindow* window, QCloseEvent* e)
{
	e->ignore();
	if (LooperHookDepth(window) > 0 || BWindowPrivate::D(window)->quitting)
		return;
	HookScope scope(window);
	if (window->QuitRequested())
		window->Quit();
}

class WindowWidget : public QWidget {
public:
	explicit WindowWidget(BWindow* owner) : fOwner(owner)
	{
		setMouseTracking(true);
		setAcceptDrops(true);
		setAttribute(Qt::WA_OpaquePaintEvent);
		setAttribute(Qt::WA_NoSystemBackground);
	}

protected:
	bool event(QEvent* e) override { return WindowEvent(fOwner, this, e) || QWidget::event(e); }

private:
	BWindow* fOwner;
};

} // namespace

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
		Close(window, static_cast<QCloseEvent*>(e));
		return true;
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
