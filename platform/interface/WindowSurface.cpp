// The window's drawing surface: the backing store the views draw into,
// the painter kept open on it, and the pending Draw() calls.
#include "PlatformPrivate.h"

#include <cmath>

namespace dvp {

namespace {

// Joins requests: updatePosted stays set until RunUpdates() clears it, so many MarkDirty() calls
// in one hook lead to a single pass.
void PostUpdates(BWindow* window)
{
	WindowData* d = BWindowPrivate::D(window);
	if (d->updatePosted || !d->everShown)
		return;
	d->updatePosted = true;
	const uint64 token = TokenOf(window);
	PostToMain([token] {
		DeliverToLooper(token, [](BLooper* l) { RunUpdates(static_cast<BWindow*>(l)); });
	});
}

// Draws a view, then its children over it. Drawing a view covers what its children drew, so
// `redraw` is passed down and forces them to draw as well.
void UpdateTree(BView* view, bool force)
{
	ViewData* v = BViewPrivate::D(view);
	const bool redraw = force || v->dirty;
	// Cleared before Draw(), so that an Invalidate() made inside the hook survives for the next
	// pass.
	v->dirty = false;
	if (redraw && !v->hidden) {
		if (QPainter* p = PainterFor(view)) {
			// Alpha only decides whether the ground is filled; the fill itself is opaque.
			if (v->viewColor.alpha != 0) {
				// The painter is already shifted by the origin, so it is subtracted to cover the
				// view's own area: with origin x 10, a left edge of 0 is filled from -10 and lands
				// at 0. The + 1 takes in the last pixel.
				const BRect b = view->Bounds();
				p->fillRect(QRectF(b.left - v->origin.x, b.top - v->origin.y, b.Width() + 1,
				                   b.Height() + 1),
				            QColor(v->viewColor.red, v->viewColor.green, v->viewColor.blue));
			}
			if (v->flags & B_WILL_DRAW)
				view->Draw(view->Bounds());
		}
		ScheduleRepaint(view->Window(), VisibleRect(view));
	}
	// Copy: a Draw() hook may change the tree.
	const std::vector<BView*> children = v->children;
	for (BView* c : children)
		if (c->Parent() == view)
			UpdateTree(c, redraw);
}

void MarkTreeDirty(BView* view)
{
	BViewPrivate::D(view)->dirty = true;
	for (BView* c : BViewPrivate::D(view)->children)
		MarkTreeDirty(c);
}

} // namespace

// Makes the store match the frame and pixel ratio, and returns at once when it already does, so it
// is cheap to call often.
void EnsureStore(WindowData* d)
{
	qreal dpr = d->store.isNull() ? 1.0 : d->store.devicePixelRatio();
	// Only the main thread may ask the widget; elsewhere the present store's ratio is kept, or 1
	// without a store.
	if (d->widget != nullptr && IsGuiThread())
		dpr = d->widget->devicePixelRatioF();
	const int width = std::max(1, d->frame.IntegerWidth());
	const int height = std::max(1, d->frame.IntegerHeight());
	// Rounded up to cover the last partial pixel: a width of 101 at ratio 1.5 gives 152.
	const QSize size(int(std::ceil(width * dpr)), int(std::ceil(height * dpr)));
	if (!d->store.isNull() && d->store.devicePixelRatio() == dpr && d->store.size() == size)
		return;
	const bool replacing = !d->store.isNull();
	// The painter is open on the image about to be replaced.
	EndPainting(d);
	QImage store(size, QImage::Format_RGB32);
	store.fill(Qt::white);
	store.setDevicePixelRatio(dpr);
	d->store = std::move(store);
	// A new store replacing one is blank: every view draws again.
	if (replacing && d->everShown) {
		for (BView* v : d->children)
			MarkTreeDirty(v);
		if (IsGuiThread())
			PostUpdates(d->self);
	}
}

void EndPainting(WindowData* d)
{
	if (d->painter.isActive())
		d->painter.end();
	d->painterView = nullptr;
}

// Returns the window's one painter, set to the view's coordinates and clip, or null when the view
// is hidden or has no window. It stays open between calls, so pens and brushes carry over from one
// drawing call to the next.
QPainter* PainterFor(BView* view)
{
	BWindow* window = view->Window();
	if (window == nullptr || !Shown(view))
		return nullptr;
	WindowData* d = BWindowPrivate::D(window);
	if (d->store.isNull())
		EnsureStore(d);
	if (!d->painter.isActive()) {
		d->painter.begin(&d->store);
		d->painter.setRenderHint(QPainter::Antialiasing, false);
		d->painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
		d->painterView = nullptr;
	}
	ViewData* v = BViewPrivate::D(view);
	const uint64 generation = GeometryGeneration();
	// Clip and shift are reused until another view draws, the origin changes, or any geometry
	// changes.
	if (d->painterView != view || d->painterOrigin != v->origin ||
	    d->painterGeneration != generation) {
		// setClipRect() works in the current transform and VisibleRect() is in window coordinates,
		// so the old shift must go first and the new one come after.
		d->painter.resetTransform();
		d->painter.setClipRect(VisibleRect(view));
		const QPointF offset = ViewOffset(view);
		d->painter.translate(offset.x() + v->origin.x, offset.y() + v->origin.y);
		d->painterView = view;
		d->painterOrigin = v->origin;
		d->painterGeneration = generation;
	}
	return &d->painter;
}

// Takes window coordinates, widened to whole pixels. Widgets may only be touched in the main
// thread, so other threads post the update, and the widget is checked again when it runs.
void ScheduleRepaint(BWindow* window, const QRectF& rect)
{
	WindowData* d = BWindowPrivate::D(window);
	if (d->widget == nullptr)
		return;
	const QRect area = rect.toAlignedRect();
	if (IsGuiThread()) {
		d->widget->update(area);
		return;
	}
	const uint64 token = TokenOf(window);
	PostToMain([token, area] {
		if (auto* w = dynamic_cast<BWindow*>(LooperForToken(token)))
			if (BWindowPrivate::D(w)->widget)
				BWindowPrivate::D(w)->widget->update(area);
	});
}

void MarkDirty(BView* view)
{
	BViewPrivate::D(view)->dirty = true;
	if (BWindow* window = view->Window())
		PostUpdates(window);
}

void RunUpdates(BWindow* window)
{
	WindowData* d = BWindowPrivate::D(window);
	// Cleared first, so that a view invalidated during this pass can post another.
	d->updatePosted = false;
	// Draw() may add or remove views, so a copy is walked and those no longer at the top of this
	// window are skipped.
	const std::vector<BView*> children = d->children;
	for (BView* v : children)
		if (v->Window() == window && v->Parent() == nullptr)
			UpdateTree(v, false);
}

void PaintGround(BWindow* window, const BRect& area)
{
	WindowData* d = BWindowPrivate::D(window);
	if (!d->everShown || d->store.isNull())
		return;
	if (!d->painter.isActive())
		d->painter.begin(&d->store);
	// The area is in window coordinates, and the last view's shift and clip would misplace or cut
	// the fill.
	d->painter.resetTransform();
	d->painter.setClipping(false);
	const QRectF rect = ToQtRect(area);
	d->painter.fillRect(rect, Qt::white);
	// Makes the next PainterFor() set the clip and shift again.
	d->painterView = nullptr;
	ScheduleRepaint(window, rect);
}

void Uncover(BView* view, const BRect& oldFrame)
{
	BWindow* window = view->Window();
	if (window == nullptr || !BWindowPrivate::D(window)->everShown)
		return;
	if (BView* parent = view->Parent())
		MarkDirty(parent);
	else
		PaintGround(window, oldFrame);
}

// Painting is closed before the image is handed out; the next PainterFor() opens it again. The
// reference is to the window's own store, whose contents change with later drawing.
const QImage& BackingStore(BWindow* window)
{
	WindowData* d = BWindowPrivate::D(window);
	EnsureStore(d);
	EndPainting(d);
	return d->store;
}

} // namespace dvp
