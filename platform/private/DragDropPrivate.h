// DragDropPrivate.h - what DragDrop.cpp provides to the other kits:
// messages as drag payloads, the window's drag and drop state, which it
// alone writes, a drag out of a view, and drags passing over a window.
#ifndef DORVANE_DRAG_DROP_PRIVATE_H
#define DORVANE_DRAG_DROP_PRIVATE_H

#include <Message.h>
#include <Rect.h>
#include <View.h>
#include <Window.h>

#include <QPointF>

#include <memory>
#include <string>
#include <vector>

class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QMimeData;
class QWidget;

namespace platform_internal {

// The window's part that DragDrop.cpp owns.
struct DragState {
	bool dragging = false; // a drag started here runs its loop
	// A drag passing over the window: its message, read once as it came
	// in, the view under it and that view's AcceptsDrop() answer.
	std::unique_ptr<BMessage> message;
	BView* hover = nullptr;
	bool taken = false;
	QPointF pos; // window coordinates
};

// Messages as drag payloads. The private MIME type carries the flattened
// message; "text/plain" carries the text of the message's "text/plain"
// field up to its first zero byte.
inline constexpr const char* kMessageMimeType = "application/x-vnd.dorvane-message";
QMimeData* MimeDataForMessage(const BMessage& message);
// The message a drop carries: the private payload unflattened (null when
// malformed or above BMessage::kMaxFlattenedSize), else plain text as a
// B_SIMPLE_DATA message (null above BView::kMaxDroppedText, judged by its
// length before it is converted), else null.
std::unique_ptr<BMessage> MessageFromMimeData(const QMimeData* mime);

// What a DragMessage() call asked to drag.
struct DragRecord {
	std::vector<char> flattened;
	BRect rect;
	BPoint hotSpot;
	BRect image;           // the image the pointer carries, from the pointer
	std::string imageText; // its label; empty for the outline of `rect`
	uint64 viewToken = 0;
};
// A watcher of drags, such as a test's recorder: called for every
// DragMessage() on the thread that calls it, before the drag starts. One
// at a time; null (the default) for none, and then no record is made.
using DragWatcher = void (*)(const DragRecord& drag);
void WatchDrags(DragWatcher watcher);

// Drags a message out of a view; the drag's loop starts from the event
// loop once the hook has returned.
void StartDrag(BView* view, const BMessage& message, BRect rect);
bool Dragging(const BWindow* window); // a drag from the window runs its loop

// Drags passing over the window's widget, and the drop.
void DispatchDragEnter(BWindow* window, QDragEnterEvent* e);
void DispatchDragMove(BWindow* window, QDragMoveEvent* e);
void DispatchDragLeave(BWindow* window);
void DispatchDrop(BWindow* window, const QWidget* widget, QDropEvent* e);
// Forgets `view` as the view under a drag.
void DropViewDetached(BWindow* window, BView* view);

} // namespace platform_internal

#endif // DORVANE_DRAG_DROP_PRIVATE_H
