// PlatformPrivate.h - the inner working shared by the kits' sources and
// the test-support library. Not installed; may use Qt freely.
#ifndef DORVANE_PLATFORM_PRIVATE_H
#define DORVANE_PLATFORM_PRIVATE_H

#include <Application.h>
#include <Bitmap.h>
#include <Menu.h>
#include <Message.h>
#include <View.h>
#include <Window.h>

#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QWidget>

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QEvent;
class QKeyEvent;
class QMimeData;
class QMouseEvent;

namespace dvp {

// Handlers are known by a token that outlives them: a queued message or
// update names its looper by token and finds nothing once it is gone.
uint64 RegisterHandler(BHandler* handler);
void UnregisterHandler(uint64 token);
BHandler* HandlerForToken(uint64 token); // main thread (or with care)
BLooper* LooperForToken(uint64 token);
uint64 TokenOf(const BHandler* handler);

bool IsGuiThread();
// The dispatcher runs while one user (the application, a view host) has
// started it and not stopped it again. Main thread.
void StartDispatcher();
void StopDispatcher();
// Runs `fn` later in the main thread. false when there is no application.
bool PostToMain(std::function<void()> fn);

// Runs `fn` with `looper` locked as a hook call: hooks of one looper never
// nest; work that arrives while one runs waits until it returns.
void DeliverToLooper(uint64 looperToken, std::function<void(BLooper*)> fn);

// Brackets a hook call made straight from a toolkit event.
class HookScope {
public:
	explicit HookScope(BLooper* looper);
	~HookScope();
	HookScope(const HookScope&) = delete;
	HookScope& operator=(const HookScope&) = delete;

private:
	BLooper* fLooper;
	uint64 fToken;
};
int LooperHookDepth(const BLooper* looper);
// Releases every hold of `looper`'s lock that the calling thread has.
void UnlockFully(BLooper* looper);

// The last pointer position (screen) and buttons the application saw, and
// the keyboard modifiers of the last input event.
void NotePointer(QPointF global, uint32 buttons);
void NoteModifiers(uint32 mods);
QPointF LastPointer();
uint32 LastButtons();
uint32 MapButtons(Qt::MouseButtons buttons);
// Notes the pointer and the modifiers of an input event `receiver` gets,
// so that GetMouse() and modifiers() answer with what the program saw (the
// toolkit's cursor position does not follow injected events). The
// application's event filter calls it for every event, a view host for
// its widget's.
void NoteInput(QObject* receiver, QEvent* e);
uint32 MapModifiers(Qt::KeyboardModifiers mods);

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

// A dropped message that reached BHandler::MessageReceived() (no view took
// it) is marked refused, and the drop is reported to its source as ignored.
void MarkRefused(BMessage& message);
bool WasRefused(const BMessage& message);

// What the last DragMessage() call asked to drag, for the tests.
struct DragRecord {
	std::vector<char> flattened;
	BRect rect;
	BPoint hotSpot;
	BRect image;           // the image the pointer carries, from the pointer
	std::string imageText; // its label; empty for the outline of `rect`
	uint64 viewToken = 0;
	int count = 0;
};
DragRecord LastDrag();

// The keyboard. TranslateKey() gives the bytes KeyDown() gets for a key
// event and the "key" code of its B_KEY_DOWN message; false for a key that
// gives none (a modifier alone). DispatchKey() handles a key press for a
// window: Tab moves the focus, any other key goes to the focus view's
// KeyDown(); false when no view took it.
bool TranslateKey(const QKeyEvent* event, std::string* bytes, int32* key);
bool DispatchKey(BWindow* window, const QKeyEvent* event);
void FocusDetached(BWindow* window, BView* view);

// A close asked for by the user (the window manager's close button): the
// window's QuitRequested(), then Quit() when it agrees. While one of the
// window's hooks waits in a loop of its own (a pop-up menu) or a drag from
// it runs, that loop is ended first and the close waits until it is over.
void RequestClose(BWindow* window);
// Ends the pop-up menu a hook of `window` waits in and a drag from it.
void EndNestedLoops(BWindow* window);

} // namespace dvp

struct BHandler::Data {
	std::string name;
	BLooper* looper = nullptr;
	uint64 token = 0;
};

struct BLooper::Data {
	std::recursive_mutex mutex;
	std::atomic<std::thread::id> owner{};
	int lockDepth = 0; // holds by `owner`
	int hookDepth = 0; // main thread only
	std::deque<std::function<void()>> deferred;
	BMessage* current = nullptr; // CurrentMessage()
};

struct BView::Data {
	BRect frame;
	uint32 resizingMode = 0;
	uint32 flags = 0;
	BWindow* window = nullptr;
	BView* parent = nullptr;
	std::vector<BView*> children;
	BPoint origin;
	rgb_color high{0, 0, 0, 255};
	rgb_color low{255, 255, 255, 255};
	rgb_color viewColor{255, 255, 255, 255};
	float penSize = 1;
	BPoint penLocation;
	bool hidden = false;
	bool dirty = false;
};

struct BWindow::Data {
	BWindow* self = nullptr;
	QWidget* widget = nullptr; // a dvp::WindowWidget, or the host's widget
	bool hosted = false;       // the widget belongs to a BViewHost
	std::string title;
	BRect frame;
	window_type type = B_TITLED_WINDOW;
	uint32 flags = 0;
	uint32 workspaces = 0;
	std::vector<BView*> children;
	bool hidden = true;
	bool everShown = false;
	bool quitting = false;
	bool updatePosted = false;

	// The backing store, at the screen's pixel ratio, and the painter that
	// stays open on it between repaints.
	QImage store;
	QPainter painter;
	const BView* painterView = nullptr;
	BPoint painterOrigin;
	uint64 painterGeneration = 0;

	// Pointer routing.
	BView* hover = nullptr;
	BView* capture = nullptr;
	bool captureInside = false;
	bool inEvent = false;
	QPointF eventPos; // window coordinates
	uint32 eventButtons = 0;

	// The view that gets the keys.
	BView* focus = nullptr;

	// A drag passing over the window.
	std::unique_ptr<BMessage> dragMessage;
	bool dragging = false; // a drag started here runs its loop

	// A close asked for while a hook or a drag ran a loop of its own.
	bool closePending = false;
	BView* dragHover = nullptr;
	bool dragTaken = false; // dragHover's AcceptsDrop() answer
	QPointF dragPos;
};

// Access to the private data of the public classes.
struct BHandlerPrivate {
	using Data = BHandler::Data;
	static BHandler::Data* D(const BHandler* h) { return h->fHandlerData; }
};
struct BLooperPrivate {
	using Data = BLooper::Data;
	static BLooper::Data* D(const BLooper* l) { return l->fLooperData; }
};
struct BViewPrivate {
	using Data = BView::Data;
	static BView::Data* D(const BView* v) { return v->fViewData; }
};
struct BWindowPrivate {
	using Data = BWindow::Data;
	static BWindow::Data* D(const BWindow* w) { return w->fWindowData; }
};

namespace dvp {

using ViewData = BViewPrivate::Data;
using WindowData = BWindowPrivate::Data;
using LooperData = BLooperPrivate::Data;

// The child list of a view or a window: the index'th child, or null when
// out of range; the first view named `name` among the children and their
// descendants, depth first, or null.
BView* ChildAt(const std::vector<BView*>& children, int32 index);
BView* FindView(const std::vector<BView*>& children, const char* name);

// The rectangle a BRect covers, its right and bottom pixels included.
inline QRectF ToQtRect(const BRect& r)
{
	return QRectF(r.left, r.top, r.Width() + 1, r.Height() + 1);
}

// true when all eight rows of `p` are `value`.
inline bool IsSolid(const pattern& p, uint8 value)
{
	for (uint8 row : p.data)
		if (row != value)
			return false;
	return true;
}

// The view tree (ViewTree.cpp). Attaching calls AttachedToWindow() down
// the tree, detaching DetachedFromWindow() and lets the window forget the
// views.
void AttachTree(BView* view, BWindow* window, BView* parent);
void DetachTree(BView* view);
QPointF ViewOffset(const BView* view); // own (0, 0) in window coordinates
QRectF VisibleRect(const BView* view); // window coordinates
bool Shown(const BView* view);         // neither it nor an ancestor hidden
BView* HitTest(BWindow* window, QPointF windowPos);
// Any change of any view's geometry bumps the generation.
void BumpGeometry();
uint64 GeometryGeneration();

// The window's surface (WindowSurface.cpp), window locked.
void EnsureStore(WindowData* d);   // sized to the frame at the widget's pixel ratio
void EndPainting(WindowData* d);   // closes the painter, flushing what it drew
QPainter* PainterFor(BView* view); // null when nothing to draw on
void ScheduleRepaint(BWindow* window, const QRectF& windowRect);
void MarkDirty(BView* view);      // Draw() from the event loop
void RunUpdates(BWindow* window); // the pending Draw() calls
// Fills `area` (window coordinates) with the ground, once shown.
void PaintGround(BWindow* window, const BRect& area);
// Repaints what lay under `oldFrame` after the view moved or went.
void Uncover(BView* view, const BRect& oldFrame);
// Draws a line into the backing store by the rules in View.h
// (LineRaster.cpp); the painter for `view` is open.
void StrokeDeviceLine(BView* view, BPoint from, BPoint to, const pattern& pat);

// Pointer and drag dispatch from the window's widget (PointerDispatch.cpp).
enum PointerKind { kPress, kMove, kRelease };
void DispatchMouse(BWindow* window, PointerKind kind, const QMouseEvent* e);
void DispatchLeave(BWindow* window, const QWidget* widget);
void DispatchDragEnter(BWindow* window, QDragEnterEvent* e);
void DispatchDragMove(BWindow* window, QDragMoveEvent* e);
void DispatchDragLeave(BWindow* window);
void DispatchDrop(BWindow* window, const QWidget* widget, QDropEvent* e);
void ViewDetached(BWindow* window, BView* view); // forgets it as hover or capture

// Dragging a message out of a view (DragDrop.cpp).
void StartDrag(BView* view, const BMessage& message, BRect rect);

// The window's widget (WindowWidget.cpp). WindowEvent() hands one event
// the widget showing `window` received to the window and its views: the
// repaint, the pointer, drags, the close button and the widget's
// geometry; false for the events it leaves to the widget.
QWidget* NewWindowWidget(BWindow* owner);
// The widget a BViewHost hands to the window it is constructing, once;
// null for every other window (ViewHost.cpp).
QWidget* TakeHostWidget();
bool WindowEvent(BWindow* window, QWidget* widget, QEvent* e);

// For the tests: the backing store with all drawing flushed; the window's
// widget. Main thread.
const QImage& BackingStore(BWindow* window);
QWidget* WidgetOf(BWindow* window);

// Tells whether a menu still exists.
std::shared_ptr<BMenu*> MenuAlive(BMenu* menu);

// Bitmaps.
const QImage& ImageOf(const BBitmap* bitmap);
BBitmap* BitmapFromImage(const QImage& image);

} // namespace dvp

#endif // DORVANE_PLATFORM_PRIVATE_H
