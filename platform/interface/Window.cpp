// BWindow: its views, its place on the screen, showing, hiding and
// quitting. Its widget is in WindowWidget.cpp, its backing store in
// WindowSurface.cpp. The parts of its data for the surface, the pointer,
// drags, keys and the close belong to the files that write them
// (WindowPrivate.h).
#include "Window.h"

#include "ApplicationPrivate.h"
#include "View.h"
#include "ViewHostPrivate.h"
#include "ViewTreePrivate.h"
#include "WindowPrivate.h"

#include <algorithm>
#include <cmath>

namespace platform_internal {

namespace {

// Deletes a quitting window once no hook of it runs and no drag from it.
void ReapWindow(uint64 token)
{
	// The token stands in for a pointer because the window may be deleted before this call comes
	// up in the main thread; the lookup then gives null.
	auto* w = dynamic_cast<BWindow*>(LooperForToken(token));
	if (w == nullptr)
		return;
	WindowData* d = BWindowPrivate::D(w);
	if (d->widget != nullptr && !d->hosted)
		d->widget->hide();
	EndNestedLoops(w);
	if (Dragging(w)) {
		// The cancelled drag's loop returns soon; look again then.
		PostToMain([token] { ReapWindow(token); });
		return;
	}
	// One of the window's hooks is still on the stack and would return into a deleted object.
	// Quit() is delivered to the looper instead and decides afresh whether it can delete.
	if (LooperHookDepth(w) > 0) {
		DeliverToLooper(token, [](BLooper* l) { static_cast<BWindow*>(l)->Quit(); });
		return;
	}
	delete w;
}

} // namespace

void FollowWidget(BWindow* window, const QRect& g)
{
	WindowData* d = BWindowPrivate::D(window);
	window->Lock();
	// BRect's right and bottom are inclusive: a widget at x = 10 that is 100 wide gives left 10
	// and right 109.
	d->frame = BRect(float(g.x()), float(g.y()), float(g.x() + g.width() - 1),
	                 float(g.y() + g.height() - 1));
	window->Unlock();
}

void ForgetHostWidget(BWindow* window)
{
	// With a null widget, the later quit, deletion and repaints of the window leave the program's
	// widget alone. ~BViewHost() calls this before Quit() for that reason.
	BWindowPrivate::D(window)->widget = nullptr;
}

// DetachTree() calls this for each view of a leaving subtree, after its hook and before its window
// is cleared, so that no part of the window goes on using the view.
void ViewDetached(BWindow* window, BView* view)
{
	FocusDetached(window, view);
	PointerViewDetached(window, view);
	DropViewDetached(window, view);
	PainterViewDetached(window, view);
}

} // namespace platform_internal

BWindow::BWindow(BRect frame, const char* title, window_type type, uint32 flags, uint32 workspace)
    : BLooper(title), fWindowData(new Data)
{
	Data* d = fWindowData;
	d->title = title ? title : "";
	d->frame = frame;
	d->type = type;
	d->flags = flags;
	d->workspaces = workspace;
	// The host's widget is handed out once and then cleared, so a window made later does not pick
	// it up. A window constructed outside the main thread gets no widget at all, which is why
	// other methods test for null.
	if (QWidget* host = platform_internal::TakeHostWidget()) {
		d->widget = host;
		d->hosted = true;
	} else if (platform_internal::IsGuiThread()) {
		auto* widget = platform_internal::NewWindowWidget(this);
		widget->setWindowTitle(QString::fromUtf8(d->title.c_str()));
		// The flags first: setting them after the place would move the
		// window again by its frame, and a window manager would then put the
		// frame, not the content, at the frame's place.
		Qt::WindowFlags wflags = Qt::Window;
		if (type == B_BORDERED_WINDOW)
			wflags |= Qt::FramelessWindowHint;
		// This replaces the flags gathered so far, so it has to come before the closable test,
		// which adds to them.
		if (type == B_FLOATING_WINDOW)
			wflags = Qt::Tool;
		// CustomizeWindowHint drops the default title bar hints; the title is then asked for
		// again, without a close button.
		if (flags & B_NOT_CLOSABLE)
			wflags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
		widget->setWindowFlags(wflags);
		const int width = std::max(1, frame.IntegerWidth());
		const int height = std::max(1, frame.IntegerHeight());
		widget->setGeometry(int(std::lround(frame.left)), int(std::lround(frame.top)), width,
		                    height);
		if (flags & B_NOT_RESIZABLE)
			widget->setFixedSize(width, height);
		d->widget = widget;
	}
	// A hosted window belongs to its host, not to the application.
	if (!d->hosted)
		platform_internal::AddWindow(this);
}

BWindow::~BWindow()
{
	Data* d = fWindowData;
	Lock();
	d->quitting = true;
	// RemoveChild() takes the view off the list, which ends the loop, and runs its
	// DetachedFromWindow() hook while the view is still a complete object.
	while (!d->children.empty()) {
		BView* view = d->children.back();
		RemoveChild(view);
		delete view;
	}
	// The painter is open on the store, and both go with `d`, so it is ended first.
	platform_internal::EndPainting(this);
	// A hosted widget belongs to the program and must survive the window.
	if (!d->hosted)
		delete d->widget;
	d->widget = nullptr;
	platform_internal::RemoveWindow(this);
	platform_internal::UnlockFully(this);
	delete d;
}

void BWindow::Show()
{
	if (!platform_internal::IsGuiThread()) {
		// The token, not `this`, goes to the main thread: the window may have quit by the time the
		// call runs, and then nothing happens.
		const uint64 token = platform_internal::TokenOf(this);
		platform_internal::PostToMain([token] {
			if (auto* w = dynamic_cast<BWindow*>(platform_internal::LooperForToken(token)))
				w->Show();
		});
		return;
	}
	Data* d = fWindowData;
	d->hidden = false;
	if (d->widget != nullptr && !d->hosted)
		d->widget->show();
	if (!d->everShown) {
		// Set before the views are marked, because PostUpdates() does nothing for a window that
		// was never shown. Views invalidated earlier have only their dirty flag; this posts the
		// first update run.
		d->everShown = true;
		for (BView* v : d->children)
			platform_internal::MarkDirty(v);
	}
}

void BWindow::Hide()
{
	if (!platform_internal::IsGuiThread()) {
		const uint64 token = platform_internal::TokenOf(this);
		platform_internal::PostToMain([token] {
			if (auto* w = dynamic_cast<BWindow*>(platform_internal::LooperForToken(token)))
				w->Hide();
		});
		return;
	}
	fWindowData->hidden = true;
	if (fWindowData->widget != nullptr && !fWindowData->hosted)
		fWindowData->widget->hide();
}

bool BWindow::IsHidden() const
{
	return fWindowData->hidden;
}

void BWindow::Quit()
{
	Data* d = fWindowData;
	d->quitting = true;
	// Taken at the start, since once the lock is released below the window may no longer be there
	// to ask.
	const uint64 token = platform_internal::TokenOf(this);
	if (platform_internal::IsGuiThread()) {
		if (d->widget != nullptr && !d->hosted)
			d->widget->hide();
		// In the main thread with no hook running and no drag, the window is deleted at once, so a
		// caller must not touch it after Quit(). In the other cases ReapWindow() deletes it later.
		if (platform_internal::LooperHookDepth(this) == 0 && !platform_internal::Dragging(this)) {
			delete this;
			return;
		}
		// A menu or a drag would go on without a window: end it.
		platform_internal::EndNestedLoops(this);
	} else {
		// The destructor locks the window in the main thread; a lock still held by this thread
		// would keep it waiting.
		platform_internal::UnlockFully(this);
	}
	platform_internal::PostToMain([token] { platform_internal::ReapWindow(token); });
}

bool BWindow::QuitRequested()
{
	return true;
}

void BWindow::MessageReceived(BMessage* message)
{
	BLooper::MessageReceived(message);
}

void BWindow::AddChild(BView* child, BView* before)
{
	// A view that already has a parent or a window is ignored without notice. It must be removed
	// from there first, and this window does not take ownership of it.
	if (child == nullptr || child->Parent() != nullptr || child->Window() != nullptr)
		return;
	Data* d = fWindowData;
	auto it = std::find(d->children.begin(), d->children.end(), before);
	// A null `before`, or one that is not a direct child of this window, puts the child at the
	// end, which is on top.
	d->children.insert(before ? it : d->children.end(), child);
	// Comes before AttachTree() so that an AttachedToWindow() hook that draws gets a fresh clip.
	platform_internal::BumpGeometry();
	platform_internal::AttachTree(child, this, nullptr);
	// Before the first Show() no mark is needed, because Show() marks the window's children
	// itself.
	if (d->everShown)
		platform_internal::MarkDirty(child);
}

bool BWindow::RemoveChild(BView* child)
{
	Data* d = fWindowData;
	// Only direct children are found; for a view deeper in the tree the result is false and
	// nothing changes.
	auto it = std::find(d->children.begin(), d->children.end(), child);
	if (it == d->children.end())
		return false;
	// The view leaves the list before its hooks run, so they no longer find it among the window's
	// children. It is not deleted: ownership passes to the caller.
	d->children.erase(it);
	platform_internal::BumpGeometry();
	platform_internal::DetachTree(child);
	// Show the ground where the view was.
	platform_internal::PaintGround(this, child->Frame());
	return true;
}

int32 BWindow::CountChildren() const
{
	return int32(fWindowData->children.size());
}

BView* BWindow::ChildAt(int32 index) const
{
	return platform_internal::ChildAt(fWindowData->children, index);
}

BView* BWindow::FindView(const char* name) const
{
	return platform_internal::FindView(fWindowData->children, name);
}

const char* BWindow::Title() const
{
	return fWindowData->title.c_str();
}

void BWindow::SetTitle(const char* title)
{
	fWindowData->title = title ? title : "";
	SetName(title);
	// In other threads, and for a hosted window, only the stored title and the looper's name
	// change.
	if (fWindowData->widget != nullptr && !fWindowData->hosted && platform_internal::IsGuiThread())
		fWindowData->widget->setWindowTitle(QString::fromUtf8(fWindowData->title.c_str()));
}

BRect BWindow::Frame() const
{
	return fWindowData->frame;
}

BRect BWindow::Bounds() const
{
	const BRect f = fWindowData->frame;
	// Moves the frame to the origin: (100, 50, 299, 149) becomes (0, 0, 199, 99).
	return BRect(0, 0, f.Width(), f.Height());
}

void BWindow::MoveTo(BPoint where)
{
	Data* d = fWindowData;
	// The stored frame changes in any thread, but the widget follows only when the call is made in
	// the main thread.
	d->frame.OffsetTo(where);
	if (d->widget != nullptr && !d->hosted && platform_internal::IsGuiThread()) {
		// The content's place: move() would put the frame there.
		const QPoint at(int(std::lround(where.x)), int(std::lround(where.y)));
		d->widget->setGeometry(QRect(at, d->widget->size()));
	}
}

void BWindow::ResizeTo(float width, float height)
{
	Data* d = fWindowData;
	d->frame.right = d->frame.left + width;
	d->frame.bottom = d->frame.top + height;
	if (d->widget != nullptr && !d->hosted && platform_internal::IsGuiThread()) {
		const int w = std::max(1, d->frame.IntegerWidth());
		const int h = std::max(1, d->frame.IntegerHeight());
		// A widget of fixed size would refuse a plain resize(), so its fixed size is changed
		// instead.
		if (d->flags & B_NOT_RESIZABLE)
			d->widget->setFixedSize(w, h);
		else
			d->widget->resize(w, h);
	}
	// Comes last because the store takes its size from the frame. If the store is replaced, all
	// views are marked to draw again.
	platform_internal::EnsureStore(this);
}

window_type BWindow::Type() const
{
	return fWindowData->type;
}

uint32 BWindow::Flags() const
{
	return fWindowData->flags;
}

uint32 BWindow::Workspaces() const
{
	return fWindowData->workspaces;
}

BPoint BWindow::ConvertToScreen(BPoint p) const
{
	const Data* d = fWindowData;
	// The widget knows its real place on the screen but is only asked in the main thread.
	// Elsewhere the stored frame serves: with left at 100, x = 5 becomes 105.
	if (d->widget != nullptr && platform_internal::IsGuiThread()) {
		const QPointF g = d->widget->mapToGlobal(QPointF(p.x, p.y));
		return BPoint(float(g.x()), float(g.y()));
	}
	return BPoint(p.x + d->frame.left, p.y + d->frame.top);
}

BPoint BWindow::ConvertFromScreen(BPoint p) const
{
	const Data* d = fWindowData;
	if (d->widget != nullptr && platform_internal::IsGuiThread()) {
		const QPointF l = d->widget->mapFromGlobal(QPointF(p.x, p.y));
		return BPoint(float(l.x()), float(l.y()));
	}
	return BPoint(p.x - d->frame.left, p.y - d->frame.top);
}
