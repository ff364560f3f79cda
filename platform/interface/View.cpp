// BView: its place in the tree of a window's views, its geometry and its
// coordinates. Drawing is in ViewDrawing.cpp, the pointer in
// PointerDispatch.cpp, dragging in DragDrop.cpp.
#include "View.h"

#include "Message.h"
#include "ViewPrivate.h"
#include "ViewTreePrivate.h"
#include "Window.h"
#include "WindowPrivate.h"
#include "WindowSurfacePrivate.h"

#include <algorithm>

BView::BView(BRect frame, const char* name, uint32 resizingMode, uint32 flags)
    : BHandler(name), fViewData(new Data)
{
	fViewData->frame = frame;
	fViewData->resizingMode = resizingMode;
	fViewData->flags = flags;
}

// Derived parts are already destroyed here, so a hook called on this view during removal runs
// BView's own empty version.
BView::~BView()
{
	RemoveSelf();
	// RemoveChild() clears the child's parent before the delete, so the child's own RemoveSelf()
	// does not come back to this list.
	while (!fViewData->children.empty()) {
		BView* child = fViewData->children.back();
		RemoveChild(child);
		delete child;
	}
	delete fViewData;
}

void BView::AttachedToWindow() {}
void BView::DetachedFromWindow() {}
void BView::Draw(BRect) {}
void BView::MouseDown(BPoint) {}
void BView::MouseUp(BPoint) {}
void BView::MouseMoved(BPoint, uint32, const BMessage*) {}
void BView::FrameResized(float, float) {}

// Either pointer may be null. The sizes are differences of edges: a frame of (0, 0, 82, 82) gives
// 82 although it covers 83 pixels.
void BView::GetPreferredSize(float* width, float* height)
{
	if (width != nullptr)
		*width = fViewData->frame.Width();
	if (height != nullptr)
		*height = fViewData->frame.Height();
}

void BView::ResizeToPreferred()
{
	// An override that leaves a value unset results in 0 for it.
	float width = 0, height = 0;
	GetPreferredSize(&width, &height);
	ResizeTo(width, height);
}

void BView::MessageReceived(BMessage* message)
{
	BHandler::MessageReceived(message);
}

BWindow* BView::Window() const
{
	return fViewData->window;
}

BView* BView::Parent() const
{
	return fViewData->parent;
}

// A refused child stays with the caller, and nothing reports the refusal. The window is checked as
// well as the parent because a view added directly to a window has no parent.
void BView::AddChild(BView* child, BView* before)
{
	if (child == nullptr || child == this || child->Parent() != nullptr ||
	    child->Window() != nullptr)
		return;
	auto& list = fViewData->children;
	// A `before` that is not a child of this view is not found, so the new child goes to the end.
	auto it = std::find(list.begin(), list.end(), before);
	list.insert(before ? it : list.end(), child);
	// The child is in the list and knows its parent before AttachTree() runs, so code called from
	// there sees the finished tree.
	BViewPrivate::D(child)->parent = this;
	platform_internal::BumpGeometry();
	if (BWindow* window = Window()) {
		platform_internal::AttachTree(child, window, this);
		if (BWindowPrivate::D(window)->everShown)
			platform_internal::MarkDirty(child);
	}
}

// Looks only at direct children; null or a deeper descendant gives false and changes nothing.
bool BView::RemoveChild(BView* child)
{
	auto& list = fViewData->children;
	auto it = std::find(list.begin(), list.end(), child);
	if (child == nullptr || it == list.end())
		return false;
	list.erase(it);
	platform_internal::BumpGeometry();
	if (Window() != nullptr) {
		platform_internal::DetachTree(child);
		platform_internal::MarkDirty(this);
	}
	// Cleared last, so Parent() still answers with this view while the child is being detached.
	BViewPrivate::D(child)->parent = nullptr;
	return true;
}

// A nested view in a window has both a parent and a window, so the parent is asked first; the
// window is asked only for a view added directly to it.
bool BView::RemoveSelf()
{
	if (Parent() != nullptr)
		return Parent()->RemoveChild(this);
	if (Window() != nullptr)
		return Window()->RemoveChild(this);
	return false;
}

int32 BView::CountChildren() const
{
	return int32(fViewData->children.size());
}

BView* BView::ChildAt(int32 index) const
{
	return platform_internal::ChildAt(fViewData->children, index);
}

BView* BView::FindView(const char* name) const
{
	return platform_internal::FindView(fViewData->children, name);
}

BRect BView::Frame() const
{
	return fViewData->frame;
}

// Always starts at (0, 0): a frame of (10, 20, 110, 70) gives (0, 0, 100, 50).
BRect BView::Bounds() const
{
	const BRect& f = fViewData->frame;
	return BRect(0, 0, f.Width(), f.Height());
}

void BView::MoveTo(BPoint where)
{
	// The old frame is kept because Uncover() needs the area the view leaves, which the frame no
	// longer tells after the move.
	const BRect old = fViewData->frame;
	if (old.LeftTop() == where)
		return;
	fViewData->frame.OffsetTo(where);
	platform_internal::BumpGeometry();
	platform_internal::Uncover(this, old);
	if (Window() != nullptr)
		platform_internal::MarkDirty(this);
}

void BView::MoveBy(float dx, float dy)
{
	MoveTo(fViewData->frame.LeftTop() + BPoint(dx, dy));
}

void BView::ResizeTo(float width, float height)
{
	const BRect old = fViewData->frame;
	// The top-left corner stays fixed: with left at 10, a width of 100 puts right at 110.
	fViewData->frame.right = old.left + width;
	fViewData->frame.bottom = old.top + height;
	// An unchanged size ends here, so a FrameResized() hook that asks for the same size again does
	// not recurse.
	if (old == fViewData->frame)
		return;
	platform_internal::BumpGeometry();
	platform_internal::Uncover(this, old);
	if (Window() != nullptr)
		platform_internal::MarkDirty(this);
	// Called last, when the new frame is in place, so the hook may read it or resize again. It is
	// called outside a window too.
	if (fViewData->flags & B_FRAME_EVENTS)
		FrameResized(width, height);
}

void BView::ResizeBy(float dw, float dh)
{
	ResizeTo(fViewData->frame.Width() + dw, fViewData->frame.Height() + dh);
}

uint32 BView::Flags() const
{
	return fViewData->flags;
}

// Replaces the whole set; to add one flag, combine it with Flags().
void BView::SetFlags(uint32 flags)
{
	fViewData->flags = flags;
}

uint32 BView::ResizingMode() const
{
	return fViewData->resizingMode;
}

// Hiding does not nest: after two calls of Hide(), one Show() makes the view visible again.
void BView::Hide()
{
	if (fViewData->hidden)
		return;
	fViewData->hidden = true;
	platform_internal::BumpGeometry();
	platform_internal::Uncover(this, fViewData->frame);
}

void BView::Show()
{
	if (!fViewData->hidden)
		return;
	fViewData->hidden = false;
	platform_internal::BumpGeometry();
	if (Window() != nullptr)
		platform_internal::MarkDirty(this);
}

// Tells only this view's own state; a view inside a hidden parent still answers false.
bool BView::IsHidden() const
{
	return fViewData->hidden;
}

// With the view at offset (30, 40), the point (5, 5) is (35, 45) in the window, which then
// converts it to the screen. Without a window the result stops at that sum.
BPoint BView::ConvertToScreen(BPoint p) const
{
	const QPointF offset = platform_internal::ViewOffset(this);
	const BPoint inWindow(p.x + float(offset.x()), p.y + float(offset.y()));
	return Window() ? Window()->ConvertToScreen(inWindow) : inWindow;
}

BRect BView::ConvertToScreen(BRect r) const
{
	// Only the corner is converted and the size is carried over, as the conversion is a plain
	// shift.
	const BPoint lt = ConvertToScreen(r.LeftTop());
	return BRect(lt, lt + BPoint(r.Width(), r.Height()));
}

// Undoes ConvertToScreen() in reverse order: first the window's position, then the view's offset.
BPoint BView::ConvertFromScreen(BPoint p) const
{
	const BPoint inWindow = Window() ? Window()->ConvertFromScreen(p) : p;
	const QPointF offset = platform_internal::ViewOffset(this);
	return BPoint(inWindow.x - float(offset.x()), inWindow.y - float(offset.y()));
}

BRect BView::ConvertFromScreen(BRect r) const
{
	const BPoint lt = ConvertFromScreen(r.LeftTop());
	return BRect(lt, lt + BPoint(r.Width(), r.Height()));
}

// Goes up one level only: with the frame's corner at (10, 20), the point (5, 5) becomes (15, 25).
BPoint BView::ConvertToParent(BPoint p) const
{
	return p + fViewData->frame.LeftTop();
}

BPoint BView::ConvertFromParent(BPoint p) const
{
	return p - fViewData->frame.LeftTop();
}
