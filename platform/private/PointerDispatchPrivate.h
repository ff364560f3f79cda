// PointerDispatchPrivate.h - what PointerDispatch.cpp provides to the
// other kits: the window's pointer routing, which it alone writes, the
// scope of one pointer or drag event, and the dispatch of the pointer.
#ifndef DORVANE_POINTER_DISPATCH_PRIVATE_H
#define DORVANE_POINTER_DISPATCH_PRIVATE_H

#include "LooperPrivate.h"

#include <View.h>
#include <Window.h>

#include <QPointF>

class QMouseEvent;
class QWidget;

namespace platform_internal {

// The window's part that PointerDispatch.cpp owns.
struct PointerState {
	BView* hover = nullptr;
	BView* capture = nullptr; // SetMouseEventMask()'s view, while a button is held
	bool captureInside = false;
	// The event being dispatched, which GetMouse() answers with during its
	// hooks; set by an EventScope for its life only.
	bool inEvent = false;
	QPointF eventPos; // window coordinates
	uint32 eventButtons = 0;
};

// One pointer or drag event of `window` on its way to the views: the
// window locked as for a hook (a HookScope), and the event's point (window
// coordinates) and buttons noted for GetMouse() until the scope ends. The
// event state is reset on every way out, unless the window went with the
// hook.
class EventScope {
public:
	EventScope(BWindow* window, QPointF pos, uint32 buttons);
	~EventScope();
	EventScope(const EventScope&) = delete;
	EventScope& operator=(const EventScope&) = delete;

	QPointF Pos() const { return fPos; }
	uint32 Buttons() const { return fButtons; }

private:
	HookScope fHook;
	BWindow* fWindow;
	QPointF fPos;
	uint32 fButtons;
};

enum PointerKind { kPress, kMove, kRelease };
void DispatchMouse(BWindow* window, PointerKind kind, const QMouseEvent* e);
void DispatchLeave(BWindow* window, const QWidget* widget);
// No button is held any more (a drag's loop took the release).
void ReleaseCapture(BWindow* window);
// Forgets `view` as the hover or the capture.
void PointerViewDetached(BWindow* window, BView* view);

} // namespace platform_internal

#endif // DORVANE_POINTER_DISPATCH_PRIVATE_H
