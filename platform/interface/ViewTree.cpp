// The view tree: attaching views to a window, finding them, and where
// they lie in the window's coordinates.
#include "ViewTreePrivate.h"

#include "ViewPrivate.h"
#include "WindowPrivate.h"

#include <atomic>

#include <cstring>

namespace platform_internal {

namespace {

// Changes whenever a view is moved, resized, hidden, shown, added or
// removed anywhere, so that the painter knows its clip is stale.
std::atomic<uint64> gGeometry{1};

// Searches from the last child to the first, because UpdateTree() draws later children over
// earlier ones and the uppermost view should win. `pos` is in the coordinates of the children's
// parent.
BView* HitIn(const std::vector<BView*>& children, QPointF pos)
{
	for (auto it = children.rbegin(); it != children.rend(); ++it) {
		ViewData* d = BViewPrivate::D(*it);
		// Skipping a hidden view skips its whole subtree.
		if (d->hidden)
			continue;
		const BRect& f = d->frame;
		// Right and bottom are inclusive pixels: a frame from 0 to 9 takes positions from 0 up to,
		// but not including, 10.
		if (pos.x() >= f.left && pos.x() < f.right + 1 && pos.y() >= f.top &&
		    pos.y() < f.bottom + 1) {
			// Only reached inside the frame, so the part of a child that sticks out of its parent
			// is never hit.
			BView* deeper = HitIn(d->children, pos - QPointF(f.left, f.top));
			return deeper ? deeper : *it;
		}
	}
	return nullptr;
}

} // namespace

// Works from the parent down. The window, parent and looper are set before the hook so that
// AttachedToWindow() can already use them.
void AttachTree(BView* view, BWindow* window, BView* parent)
{
	ViewData* d = BViewPrivate::D(view);
	d->window = window;
	d->parent = parent;
	BHandlerPrivate::D(view)->looper = window;
	window->Lock();
	view->AttachedToWindow();
	window->Unlock();
	// A copy, because hooks may change the list while it is walked; the parent test skips a child
	// that has since moved elsewhere.
	const std::vector<BView*> children = d->children;
	for (BView* c : children)
		if (c->Parent() == view)
			AttachTree(c, window, view);
}

// The hooks run from the parent down while each view still has its window. The parent link is left
// as it is.
void DetachTree(BView* view)
{
	ViewData* d = BViewPrivate::D(view);
	BWindow* window = d->window;
	if (window == nullptr)
		return;
	window->Lock();
	view->DetachedFromWindow();
	for (BView* c : std::vector<BView*>(d->children))
		DetachTree(c);
	// Must come before the window is cleared, so that the window's parts let go of the view first.
	ViewDetached(window, view);
	d->window = nullptr;
	BHandlerPrivate::D(view)->looper = nullptr;
	window->Unlock();
}

BView* ChildAt(const std::vector<BView*>& children, int32 index)
{
	if (index < 0 || size_t(index) >= children.size())
		return nullptr;
	return children[size_t(index)];
}

BView* FindView(const std::vector<BView*>& children, const char* name)
{
	if (name == nullptr)
		return nullptr;
	// Depth first: a match inside an earlier child wins over a later sibling.
	for (BView* v : children) {
		if (strcmp(v->Name(), name) == 0)
			return v;
		if (BView* found = FindView(BViewPrivate::D(v)->children, name))
			return found;
	}
	return nullptr;
}

void BumpGeometry()
{
	gGeometry.fetch_add(1);
}

uint64 GeometryGeneration()
{
	return gGeometry.load();
}

QPointF ViewOffset(const BView* view)
{
	QPointF offset;
	// Includes the view's own frame: a view at (10, 5) in a parent at (100, 50) gives (110, 55).
	for (const BView* v = view; v != nullptr; v = BViewPrivate::D(v)->parent)
		offset += QPointF(BViewPrivate::D(v)->frame.left, BViewPrivate::D(v)->frame.top);
	return offset;
}

BPoint ToLocal(const BView* view, QPointF windowPos)
{
	const QPointF p = windowPos - ViewOffset(view);
	return BPoint(float(p.x()), float(p.y()));
}

QRectF VisibleRect(const BView* view)
{
	QRectF rect = ToQtRect(BViewPrivate::D(view)->frame);
	rect.moveTopLeft(ViewOffset(view));
	// Every ancestor's frame cuts the rectangle down; siblings lying on top are not taken into
	// account.
	for (const BView* p = BViewPrivate::D(view)->parent; p != nullptr;
	     p = BViewPrivate::D(p)->parent) {
		QRectF pr = ToQtRect(BViewPrivate::D(p)->frame);
		pr.moveTopLeft(ViewOffset(p));
		rect &= pr;
	}
	return rect;
}

bool Shown(const BView* view)
{
	for (const BView* v = view; v != nullptr; v = BViewPrivate::D(v)->parent)
		if (BViewPrivate::D(v)->hidden)
			return false;
	return true;
}

BView* HitTest(BWindow* window, QPointF pos)
{
	return HitIn(BWindowPrivate::D(window)->children, pos);
}

} // namespace platform_internal
