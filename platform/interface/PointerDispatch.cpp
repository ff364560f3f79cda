// Routing the pointer and drags passing over a window to its views: which
// view a press, move or release goes to, the entry and exit transits, the
// capture of SetMouseEventMask(), and the drop.
#include "View.h"

#include "AppDefs.h"
#include "Message.h"
#include "PlatformPrivate.h"
#include "Window.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMouseEvent>

namespace dvp {

void MarkDropped(BMessage& message, BPoint where); // Message.cpp

namespace {

BPoint Local(BView* view, QPointF windowPos)
{
	const QPointF p = windowPos - ViewOffset(view);
	return BPoint(float(p.x()), float(p.y()));
}

bool Inside(BView* view, BPoint p)
{
	const BRect b = view->Bounds();
	return p.x >= b.left && p.x < b.right + 1 && p.y >= b.top && p.y < b.bottom + 1;
}

void BeginEvent(WindowData* d, QPointF pos, uint32 buttons)
{
	d->inEvent = true;
	d->eventPos = pos;
	d->eventButtons = buttons;
}

// Moves the hover to `target`, telling the old and the new view. true
// when the target changed.
bool Hover(WindowData* d, BView* target, QPointF pos)
{
	if (target == d->hover)
		return false;
	BView* old = d->hover;
	d->hover = target;
	if (old != nullptr)
		old->MouseMoved(Local(old, pos), B_EXITED_VIEW, nullptr);
	// The exit hook may have removed the new target.
	if (target != nullptr && d->hover == target)
		target->MouseMoved(Local(target, pos), B_ENTERED_VIEW, nullptr);
	return true;
}

// Carries the drag to the view under `pos`, telling the old and the new
// view; true when that view would take a drop of it.
bool DragOver(BWindow* window, QPointF pos, uint32 buttons)
{
	WindowData* d = BWindowPrivate::D(window);
	d->dragPos = pos;
	BView* target = HitTest(window, pos);
	if (LooperHookDepth(window) > 0)
		return false;
	HookScope scope(window);
	BeginEvent(d, pos, buttons);
	const BMessage* message = d->dragMessage.get();
	if (target != d->dragHover) {
		BView* old = d->dragHover;
		d->dragHover = target;
		d->dragTaken = false;
		if (old != nullptr)
			old->MouseMoved(Local(old, pos), B_EXITED_VIEW, message);
		if (target != nullptr && d->dragHover == target) {
			target->MouseMoved(Local(target, pos), B_ENTERED_VIEW, message);
			// Asked once per view the drag comes to.
			d->dragTaken = d->dragHover == target && target->AcceptsDrop(message);
		}
	} else if (target != nullptr) {
		target->MouseMoved(Local(target, pos), B_INSIDE_VIEW, message);
	}
	d->inEvent = false;
	return d->dragHover != nullptr && d->dragTaken;
}

// What a view does with a drop: it takes a copy when the source allows
// that, else the data itself.
Qt::DropAction DropActionFor(const QDropEvent* e)
{
	if (e->possibleActions() & Qt::CopyAction)
		return Qt::CopyAction;
	if (e->possibleActions() & Qt::MoveAction)
		return Qt::MoveAction;
	return e->proposedAction();
}

} // namespace

void DispatchMouse(BWindow* window, PointerKind kind, const QMouseEvent* e)
{
	WindowData* d = BWindowPrivate::D(window);
	if (LooperHookDepth(window) > 0 || d->quitting)
		return; // a nested loop inside one of this window's hooks
	HookScope scope(window);
	const QPointF pos = e->position();
	BeginEvent(d, pos, MapButtons(e->buttons()));
	switch (kind) {
	case kPress: {
		BView* target = d->capture ? d->capture : HitTest(window, pos);
		if (d->capture == nullptr)
			Hover(d, target, pos);
		if (target != nullptr && target->Window() == window)
			target->MouseDown(Local(target, pos));
		break;
	}
	case kMove:
		if (BView* view = d->capture) {
			const BPoint local = Local(view, pos);
			const bool inside = Inside(view, local);
			uint32 transit = inside ? B_INSIDE_VIEW : B_OUTSIDE_VIEW;
			if (inside != d->captureInside)
				transit = inside ? B_ENTERED_VIEW : B_EXITED_VIEW;
			d->captureInside = inside;
			d->hover = inside ? view : nullptr;
			view->MouseMoved(local, transit, nullptr);
		} else {
			BView* target = HitTest(window, pos);
			if (!Hover(d, target, pos) && target != nullptr)
				target->MouseMoved(Local(target, pos), B_INSIDE_VIEW, nullptr);
		}
		break;
	case kRelease: {
		BView* target = d->capture ? d->capture : HitTest(window, pos);
		const bool captureEnds = d->capture != nullptr && d->eventButtons == 0;
		if (d->eventButtons == 0)
			d->capture = nullptr;
		if (target != nullptr && target->Window() == window)
			target->MouseUp(Local(target, pos));
		// The pointer may be over another view by now.
		if (captureEnds && d->capture == nullptr)
			Hover(d, HitTest(window, pos), pos);
		break;
	}
	}
	d->inEvent = false;
}

void DispatchLeave(BWindow* window, const QWidget* widget)
{
	WindowData* d = BWindowPrivate::D(window);
	if (d->capture != nullptr || d->hover == nullptr || LooperHookDepth(window) > 0)
		return;
	HookScope scope(window);
	d->inEvent = true;
	d->eventPos = widget->mapFromGlobal(LastPointer());
	d->eventButtons = LastButtons();
	Hover(d, nullptr, d->eventPos);
	d->inEvent = false;
}

void DispatchDragEnter(BWindow* window, QDragEnterEvent* e)
{
	WindowData* d = BWindowPrivate::D(window);
	// Read once as the drag comes in, and kept for the moves and the drop.
	d->dragMessage = MessageFromMimeData(e->mimeData());
	d->dragHover = nullptr;
	d->dragTaken = false;
	if (!d->dragMessage) {
		e->ignore();
		return;
	}
	// Taken in, so that the moves come here; whether a drop would be taken
	// is what the drop action tells.
	e->accept();
	const bool taken = DragOver(window, e->position(), MapButtons(e->buttons()));
	e->setDropAction(taken ? DropActionFor(e) : Qt::IgnoreAction);
}

void DispatchDragMove(BWindow* window, QDragMoveEvent* e)
{
	WindowData* d = BWindowPrivate::D(window);
	if (!d->dragMessage) {
		e->ignore();
		return;
	}
	if (DragOver(window, e->position(), MapButtons(e->buttons()))) {
		e->setDropAction(DropActionFor(e));
		e->accept();
	} else {
		e->setDropAction(Qt::IgnoreAction);
		e->ignore();
	}
}

void DispatchDragLeave(BWindow* window)
{
	WindowData* d = BWindowPrivate::D(window);
	if (d->dragHover != nullptr && LooperHookDepth(window) == 0) {
		HookScope scope(window);
		BView* view = d->dragHover;
		d->dragHover = nullptr;
		BeginEvent(d, d->dragPos, LastButtons());
		view->MouseMoved(Local(view, d->dragPos), B_EXITED_VIEW, d->dragMessage.get());
		d->inEvent = false;
	}
	d->dragHover = nullptr;
	d->dragTaken = false;
	d->dragMessage.reset();
}

void DispatchDrop(BWindow* window, const QWidget* widget, QDropEvent* e)
{
	WindowData* d = BWindowPrivate::D(window);
	// Read as the drag came in; a drop with no drag before it is read now.
	std::unique_ptr<BMessage> message =
	    d->dragMessage ? std::move(d->dragMessage) : MessageFromMimeData(e->mimeData());
	d->dragHover = nullptr;
	d->dragTaken = false;
	BView* target = HitTest(window, e->position());
	e->ignore();
	if (!message || target == nullptr || LooperHookDepth(window) > 0)
		return;
	const QPointF global = widget->mapToGlobal(e->position());
	MarkDropped(*message, BPoint(float(global.x()), float(global.y())));
	{
		HookScope scope(window);
		BeginEvent(d, e->position(), MapButtons(e->buttons()));
		// Straight to the view: a dropped message is data, never a command
		// to the window (a dropped B_QUIT_REQUESTED must not quit it).
		target->MessageReceived(message.get());
		d->inEvent = false;
	}
	// The source learns whether a view took it.
	if (WasRefused(*message)) {
		e->setDropAction(Qt::IgnoreAction);
		return;
	}
	e->setDropAction(DropActionFor(e));
	e->accept();
}

void ViewDetached(BWindow* window, BView* view)
{
	WindowData* d = BWindowPrivate::D(window);
	FocusDetached(window, view);
	if (d->hover == view)
		d->hover = nullptr;
	if (d->capture == view)
		d->capture = nullptr;
	if (d->dragHover == view)
		d->dragHover = nullptr;
	if (d->painterView == view)
		d->painterView = nullptr;
}

} // namespace dvp

void BView::GetMouse(BPoint* location, uint32* buttons, bool /*checkMessageQueue*/)
{
	BWindow* window = Window();
	QPointF pos;
	uint32 held;
	if (window != nullptr && dvp::IsGuiThread() && BWindowPrivate::D(window)->inEvent) {
		pos = BWindowPrivate::D(window)->eventPos - dvp::ViewOffset(this);
		held = BWindowPrivate::D(window)->eventButtons;
	} else {
		const QPointF global = dvp::LastPointer();
		const BPoint p = ConvertFromScreen(BPoint(float(global.x()), float(global.y())));
		pos = QPointF(p.x, p.y);
		held = dvp::LastButtons();
	}
	if (location != nullptr)
		*location = BPoint(float(pos.x()), float(pos.y()));
	if (buttons != nullptr)
		*buttons = held;
}

status_t BView::SetMouseEventMask(uint32 mask, uint32 /*options*/)
{
	BWindow* window = Window();
	if (window == nullptr)
		return B_ERROR;
	dvp::WindowData* wd = BWindowPrivate::D(window);
	if (mask & B_POINTER_EVENTS) {
		const uint32 held = wd->inEvent ? wd->eventButtons : dvp::LastButtons();
		if (held != 0) {
			wd->capture = this;
			wd->captureInside = wd->hover == this;
		}
	}
	return B_OK;
}
