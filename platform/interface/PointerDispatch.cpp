// Routing the pointer over a window to its views: which view a press, move
// or release goes to, the entry and exit transits, and the capture of
// SetMouseEventMask(). The pointer part of the window's data is written
// here alone; the scope of each event (EventScope) sets and resets the
// event state that GetMouse() answers with during the event's hooks.
#include "View.h"

#include "AppDefs.h"
#include "InterfaceDefsPrivate.h"
#include "PointerDispatchPrivate.h"
#include "ViewTreePrivate.h"
#include "Window.h"
#include "WindowPrivate.h"

#include <QMouseEvent>

namespace platform_internal {

namespace {

PointerState& PointerOf(const BWindow* window)
{
	return BWindowPrivate::D(window)->pointer;
}

bool Inside(BView* view, BPoint p)
{
	const BRect b = view->Bounds();
	return p.x >= b.left && p.x < b.right + 1 && p.y >= b.top && p.y < b.bottom + 1;
}

// Moves the hover to `target`, telling the old and the new view. true
// when the target changed.
bool Hover(PointerState& s, BView* target, QPointF pos)
{
	if (target == s.hover)
		return false;
	BView* old = s.hover;
	s.hover = target;
	if (old != nullptr)
		old->MouseMoved(ToLocal(old, pos), B_EXITED_VIEW, nullptr);
	// The exit hook may have removed the new target.
	if (target != nullptr && s.hover == target)
		target->MouseMoved(ToLocal(target, pos), B_ENTERED_VIEW, nullptr);
	return true;
}

} // namespace

EventScope::EventScope(BWindow* window, QPointF pos, uint32 buttons)
    : fHook(window), fWindow(window), fPos(pos), fButtons(buttons)
{
	PointerState& s = PointerOf(fWindow);
	s.inEvent = true;
	s.eventPos = pos;
	s.eventButtons = buttons;
}

EventScope::~EventScope()
{
	// Before the hook scope ends, while the window is still locked; a
	// window deleted by the event's hooks took its state with it.
	if (!fHook.LooperAlive())
		return;
	PointerState& s = PointerOf(fWindow);
	s.inEvent = false;
	s.eventPos = QPointF();
	s.eventButtons = 0;
}

void DispatchMouse(BWindow* window, PointerKind kind, const QMouseEvent* e)
{
	if (LooperHookDepth(window) > 0 || BWindowPrivate::D(window)->quitting)
		return; // a nested loop inside one of this window's hooks
	const EventScope event(window, e->position(), MapButtons(e->buttons()));
	PointerState& s = PointerOf(window);
	const QPointF pos = event.Pos();
	switch (kind) {
	case kPress: {
		BView* target = s.capture ? s.capture : HitTest(window, pos);
		if (s.capture == nullptr)
			Hover(s, target, pos);
		if (target != nullptr && target->Window() == window)
			target->MouseDown(ToLocal(target, pos));
		break;
	}
	case kMove:
		if (BView* view = s.capture) {
			const BPoint local = ToLocal(view, pos);
			const bool inside = Inside(view, local);
			uint32 transit = inside ? B_INSIDE_VIEW : B_OUTSIDE_VIEW;
			if (inside != s.captureInside)
				transit = inside ? B_ENTERED_VIEW : B_EXITED_VIEW;
			s.captureInside = inside;
			s.hover = inside ? view : nullptr;
			view->MouseMoved(local, transit, nullptr);
		} else {
			BView* target = HitTest(window, pos);
			if (!Hover(s, target, pos) && target != nullptr)
				target->MouseMoved(ToLocal(target, pos), B_INSIDE_VIEW, nullptr);
		}
		break;
	case kRelease: {
		BView* target = s.capture ? s.capture : HitTest(window, pos);
		const bool captureEnds = s.capture != nullptr && event.Buttons() == 0;
		if (event.Buttons() == 0)
			s.capture = nullptr;
		if (target != nullptr && target->Window() == window)
			target->MouseUp(ToLocal(target, pos));
		// The pointer may be over another view by now.
		if (captureEnds && s.capture == nullptr)
			Hover(s, HitTest(window, pos), pos);
		break;
	}
	}
}

void DispatchLeave(BWindow* window, const QWidget* widget)
{
	PointerState& s = PointerOf(window);
	if (s.capture != nullptr || s.hover == nullptr || LooperHookDepth(window) > 0)
		return;
	const EventScope event(window, widget->mapFromGlobal(LastPointer()), LastButtons());
	Hover(s, nullptr, event.Pos());
}

void ReleaseCapture(BWindow* window)
{
	PointerOf(window).capture = nullptr;
}

void PointerViewDetached(BWindow* window, BView* view)
{
	PointerState& s = PointerOf(window);
	if (s.hover == view)
		s.hover = nullptr;
	if (s.capture == view)
		s.capture = nullptr;
}

} // namespace platform_internal

void BView::GetMouse(BPoint* location, uint32* buttons, bool /*checkMessageQueue*/)
{
	BWindow* window = Window();
	QPointF pos;
	uint32 held;
	if (window != nullptr && platform_internal::IsGuiThread() &&
	    platform_internal::PointerOf(window).inEvent) {
		const platform_internal::PointerState& s = platform_internal::PointerOf(window);
		pos = s.eventPos - platform_internal::ViewOffset(this);
		held = s.eventButtons;
	} else {
		const QPointF global = platform_internal::LastPointer();
		const BPoint p = ConvertFromScreen(BPoint(float(global.x()), float(global.y())));
		pos = QPointF(p.x, p.y);
		held = platform_internal::LastButtons();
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
	platform_internal::PointerState& s = platform_internal::PointerOf(window);
	if (mask & B_POINTER_EVENTS) {
		const uint32 held = s.inEvent ? s.eventButtons : platform_internal::LastButtons();
		if (held != 0) {
			s.capture = this;
			s.captureInside = s.hover == this;
		}
	}
	return B_OK;
}
