// The window's drawing surface: the backing store the views draw into,
// the painter kept open on it, and the pending Draw() calls. The surface
// part of the window's data is written here alone.
#include "WindowSurfacePrivate.h"

#include "HandlerPrivate.h"
#include "LooperPrivate.h"
#include "ViewPrivate.h"
#include "ViewTreePrivate.h"
#include "WindowPrivate.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

namespace platform_internal {

namespace {

SurfaceState& SurfaceOf(const BWindow* window)
{
	return BWindowPrivate::D(window)->surface;
}

void PostUpdates(BWindow* window)
{
	WindowData* d = BWindowPrivate::D(window);
	// One posted run serves every view marked until it starts, so further requests are dropped
	// while one is pending.
	if (d->surface.updatePosted || !d->everShown)
		return;
	d->surface.updatePosted = true;
	const uint64 token = TokenOf(window);
	PostToMain([token] {
		DeliverToLooper(token, [](BLooper* l) { RunUpdates(static_cast<BWindow*>(l)); });
	});
}

// Draws a view and then its children. A redrawn parent paints over its children, so `force`
// carries the redraw down to all of them, dirty or not.
void UpdateTree(BView* view, bool force)
{
	ViewData* v = BViewPrivate::D(view);
	const bool redraw = force || v->dirty;
	// Cleared before Draw(), so an Invalidate() made inside the hook counts for the next run.
	// Hidden views lose their mark here too, so showing one needs a new mark.
	v->dirty = false;
	if (redraw && !v->hidden) {
		if (QPainter* p = PainterFor(view)) {
			// With an alpha of 0 no background is painted and whatever lies beneath stays visible.
			if (v->viewColor.alpha != 0) {
				const BRect b = view->Bounds();
				// The painter's translation includes the origin, so it is taken off here to keep
				// the background on the view. With an origin of y = -20 the fill starts at y = 20,
				// which lands on the view's top edge.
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
	// Only sets flags; the caller has to post the update run.
	BViewPrivate::D(view)->dirty = true;
	for (BView* c : BViewPrivate::D(view)->children)
		MarkTreeDirty(c);
}

} // namespace

void EnsureStore(BWindow* window)
{
	WindowData* d = BWindowPrivate::D(window);
	SurfaceState& s = d->surface;
	// The widget is not asked outside the main thread, so an existing store keeps its ratio there,
	// and a first one starts with 1.
	qreal dpr = s.store.isNull() ? 1.0 : s.store.devicePixelRatio();
	if (d->widget != nullptr && IsGuiThread())
		dpr = d->widget->devicePixelRatioF();
	const int width = std::max(1, d->frame.IntegerWidth());
	const int height = std::max(1, d->frame.IntegerHeight());
	// Rounded up so that a partly covered pixel has a place: 101 units at a ratio of 1.5 are
	// 151.5, so 152 pixels.
	const QSize size(int(std::ceil(width * dpr)), int(std::ceil(height * dpr)));
	if (!s.store.isNull() && s.store.devicePixelRatio() == dpr && s.store.size() == size)
		return;
	const bool replacing = !s.store.isNull();
	// The painter is open on the old image and must end before that image is replaced.
	EndPainting(window);
	QImage store(size, QImage::Format_RGB32);
	store.fill(Qt::white);
	store.setDevicePixelRatio(dpr);
	s.store = std::move(store);
	// A new store replacing one is blank: every view draws again.
	if (replacing && d->everShown) {
		for (BView* v : d->children)
			MarkTreeDirty(v);
		if (IsGuiThread())
			PostUpdates(window);
	}
}

void EndPainting(BWindow* window)
{
	SurfaceState& s = SurfaceOf(window);
	if (s.painter.isActive())
		s.painter.end();
	// Makes the next PainterFor() set clip and translation again.
	s.painterView = nullptr;
}

QPainter* PainterFor(BView* view)
{
	// Returns the window's single shared painter, clipped and translated for this view. The result
	// holds only until another view draws or painting ends, so ask for it again before each
	// operation.
	BWindow* window = view->Window();
	if (window == nullptr || !Shown(view))
		return nullptr;
	SurfaceState& s = SurfaceOf(window);
	if (s.store.isNull())
		EnsureStore(window);
	if (!s.painter.isActive()) {
		s.painter.begin(&s.store);
		s.painter.setRenderHint(QPainter::Antialiasing, false);
		s.painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
		s.painterView = nullptr;
	}
	ViewData* v = BViewPrivate::D(view);
	const uint64 generation = GeometryGeneration();
	// Clip and translation are reused until the view, its origin or any view geometry changes. The
	// generation is global, so a change in another window also causes a new setup.
	if (s.painterView != view || s.painterOrigin != v->origin ||
	    s.painterGeneration != generation) {
		s.painter.resetTransform();
		// Set after the reset and before the translation, because VisibleRect() is in window
		// coordinates.
		s.painter.setClipRect(VisibleRect(view));
		const QPointF offset = ViewOffset(view);
		s.painter.translate(offset.x() + v->origin.x, offset.y() + v->origin.y);
		s.painterView = view;
		s.painterOrigin = v->origin;
		s.painterGeneration = generation;
	}
	return &s.painter;
}

void ScheduleRepaint(BWindow* window, const QRectF& rect)
{
	WindowData* d = BWindowPrivate::D(window);
	if (d->widget == nullptr)
		return;
	// Rounds outward so that pixels touched in part are repainted: 10.4 to 20.2 becomes 10 to 21.
	const QRect area = rect.toAlignedRect();
	if (IsGuiThread()) {
		d->widget->update(area);
		return;
	}
	// Widgets are updated in the main thread only. Window and widget are looked up again there, as
	// either may be gone by then.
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
	// Cleared before drawing, so that a view invalidated by a Draw() hook can post another run.
	d->surface.updatePosted = false;
	const std::vector<BView*> children = d->children;
	for (BView* v : children)
		if (v->Window() == window && v->Parent() == nullptr)
			UpdateTree(v, false);
}

void PaintGround(BWindow* window, const BRect& area)
{
	SurfaceState& s = SurfaceOf(window);
	if (!BWindowPrivate::D(window)->everShown || s.store.isNull())
		return;
	if (!s.painter.isActive())
		s.painter.begin(&s.store);
	// `area` is in window coordinates, so the last view's translation and clip must not apply.
	s.painter.resetTransform();
	s.painter.setClipping(false);
	const QRectF rect = ToQtRect(area);
	s.painter.fillRect(rect, Qt::white);
	// The painter no longer fits the view it was set up for; this forces a new setup.
	s.painterView = nullptr;
	ScheduleRepaint(window, rect);
}

void Uncover(BView* view, const BRect& oldFrame)
{
	BWindow* window = view->Window();
	if (window == nullptr || !BWindowPrivate::D(window)->everShown)
		return;
	// The parent's redraw covers the old place and draws its children again. A top-level view has
	// no parent, so the window's ground is painted instead.
	if (BView* parent = view->Parent())
		MarkDirty(parent);
	else
		PaintGround(window, oldFrame);
}

qreal PixelRatio(BWindow* window)
{
	const WindowData* d = BWindowPrivate::D(window);
	// The store's ratio comes first because drawing goes by it, even if the widget's has changed
	// since.
	if (!d->surface.store.isNull())
		return d->surface.store.devicePixelRatio();
	if (d->widget != nullptr && IsGuiThread())
		return d->widget->devicePixelRatioF();
	return 1;
}

const QImage& Store(BWindow* window)
{
	return SurfaceOf(window).store;
}

uchar* WritablePixels(BWindow* window)
{
	// The painter open on the store writes to its pixels in place; should
	// the store be shared, it is copied here and the painter starts again.
	SurfaceState& s = SurfaceOf(window);
	if (!s.store.isDetached() && s.painter.isActive()) {
		s.painter.end();
		s.painterView = nullptr;
	}
	return s.store.bits();
}

void PainterViewDetached(BWindow* window, BView* view)
{
	SurfaceState& s = SurfaceOf(window);
	// Otherwise a new view allocated at the same address could be taken for the one the painter is
	// set up for.
	if (s.painterView == view)
		s.painterView = nullptr;
}

const QImage& BackingStore(BWindow* window)
{
	EnsureStore(window);
	// Ended so that the image can be read with no painter open on it; the next PainterFor() opens
	// it again.
	EndPainting(window);
	return SurfaceOf(window).store;
}

} // namespace platform_internal
