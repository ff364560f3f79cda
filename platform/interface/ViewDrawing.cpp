// BView's drawing state and drawing calls. Shapes go through a painter
// open on the window's backing store; lines are rasterised by hand
// (LineRaster.cpp).
#include "View.h"

#include "Bitmap.h"
#include "BitmapPrivate.h"
#include "LineRasterPrivate.h"
#include "LooperPrivate.h"
#include "ViewPrivate.h"
#include "ViewTreePrivate.h"
#include "Window.h"
#include "WindowSurfacePrivate.h"

#include <QPen>

#include <cmath>

namespace {

QColor ToQColor(rgb_color c)
{
	return QColor(c.red, c.green, c.blue, c.alpha);
}

// A pattern that is all ones or all zeros gives a plain brush in the high or low colour; anything
// else gives a repeating 8 by 8 tile.
QBrush BrushFor(const platform_internal::ViewData* d, const pattern& p)
{
	if (platform_internal::IsSolid(p, 0xff))
		return QBrush(ToQColor(d->high));
	if (platform_internal::IsSolid(p, 0x00))
		return QBrush(ToQColor(d->low));
	QImage tile(8, 8, QImage::Format_ARGB32);
	// Each data byte is one row and its top bit is the leftmost pixel: in a row of 0x80, x = 0
	// gives (0x80 >> 7) & 1 = 1 and takes the high colour, while x = 1 to 7 take the low one.
	for (int y = 0; y < 8; y++)
		for (int x = 0; x < 8; x++)
			tile.setPixel(x, y, ToQColor((p.data[y] >> (7 - x)) & 1 ? d->high : d->low).rgba());
	return QBrush(tile);
}

// Rectangle and ellipse outlines are not antialiased. A pen of size 1 or
// less draws one pixel wide; a wider pen draws a band of that width
// centred on the outline. Pixel (x, y) covers the unit square from (x, y)
// to (x + 1, y + 1) at every pixel ratio, so outlines run through the
// middle of their squares (+ 0.5).
QPen PenFor(const platform_internal::ViewData* d, const pattern& p)
{
	const float size = d->penSize <= 1 ? 1 : d->penSize;
	// Joins are mitred, so the corners of a stroked rectangle stay square at larger pen sizes.
	QPen pen(BrushFor(d, p), size, Qt::SolidLine, d->penSize <= 1 ? Qt::SquareCap : Qt::FlatCap,
	         Qt::MiterJoin);
	return pen;
}

// Runs one drawing operation with the window locked.
template <typename F>
void Paint(BView* view, F draw)
{
	// A view without a window has nowhere to draw, so the call is dropped; it is not kept for a
	// later attach.
	BWindow* window = view->Window();
	if (window == nullptr)
		return;
	window->Lock();
	// PainterFor() returns null when the view or one of its ancestors is hidden, and then neither
	// drawing nor a repaint takes place.
	if (QPainter* p = platform_internal::PainterFor(view)) {
		draw(p);
		// The repaint covers the visible part of the whole view, not just the shape's own area.
		platform_internal::ScheduleRepaint(window, platform_internal::VisibleRect(view));
	}
	window->Unlock();
}

} // namespace

void BView::SetOrigin(BPoint origin)
{
	// Nothing is redrawn here. PainterFor() compares the origin with the one it last used, so the
	// next drawing call picks up the change.
	fViewData->origin = origin;
}

BPoint BView::Origin() const
{
	return fViewData->origin;
}

void BView::SetHighColor(rgb_color color)
{
	fViewData->high = color;
}

void BView::SetHighColor(uchar r, uchar g, uchar b, uchar a)
{
	fViewData->high = {r, g, b, a};
}

rgb_color BView::HighColor() const
{
	return fViewData->high;
}

void BView::SetLowColor(rgb_color color)
{
	fViewData->low = color;
}

void BView::SetLowColor(uchar r, uchar g, uchar b, uchar a)
{
	fViewData->low = {r, g, b, a};
}

rgb_color BView::LowColor() const
{
	return fViewData->low;
}

void BView::SetViewColor(rgb_color color)
{
	fViewData->viewColor = color;
}

void BView::SetViewColor(uchar r, uchar g, uchar b, uchar a)
{
	fViewData->viewColor = {r, g, b, a};
}

rgb_color BView::ViewColor() const
{
	return fViewData->viewColor;
}

void BView::SetPenSize(float size)
{
	// NaN, infinite, zero and negative sizes are all stored as 0, which PenFor() draws as a
	// one-pixel line.
	fViewData->penSize = std::isfinite(size) && size > 0 ? size : 0;
}

float BView::PenSize() const
{
	return fViewData->penSize;
}

float BView::DevicePixelRatio() const
{
	BWindow* window = Window();
	if (window == nullptr)
		return 1;
	window->Lock();
	const qreal ratio = platform_internal::PixelRatio(window);
	window->Unlock();
	return float(ratio);
}

void BView::MovePenTo(BPoint where)
{
	fViewData->penLocation = where;
}

BPoint BView::PenLocation() const
{
	return fViewData->penLocation;
}

void BView::DrawBitmap(const BBitmap* bitmap)
{
	DrawBitmap(bitmap, BPoint(0, 0));
}

void BView::DrawBitmap(const BBitmap* bitmap, BPoint where)
{
	if (bitmap == nullptr || !bitmap->IsValid())
		return;
	Paint(this, [&](QPainter* p) {
		// Bitmaps land on whole pixels: the top-left corner is rounded in
		// window coordinates.
		const QPointF offset = platform_internal::ViewOffset(this);
		// The painter is already translated by this offset and origin, so it is added to round in
		// window coordinates and taken off again. With ox = 10.3 and where.x = 2.4, floor(13.2) is
		// 13, x becomes 2.7, and the painter puts the corner at 13.
		const double ox = offset.x() + fViewData->origin.x;
		const double oy = offset.y() + fViewData->origin.y;
		const double x = std::floor(ox + where.x + 0.5) - ox;
		const double y = std::floor(oy + where.y + 0.5) - oy;
		p->drawImage(QPointF(x, y), platform_internal::ImageOf(bitmap));
	});
}

void BView::DrawBitmap(const BBitmap* bitmap, BRect sourceRect, BRect destRect)
{
	if (bitmap == nullptr || !bitmap->IsValid())
		return;
	Paint(this, [&](QPainter* p) {
		// PainterFor() turns smooth pixmap transforms off, so a scaled bitmap repeats or drops
		// pixels and does not blend them.
		p->drawImage(platform_internal::ToQtRect(destRect), platform_internal::ImageOf(bitmap),
		             platform_internal::ToQtRect(sourceRect));
	});
}

void BView::StrokeLine(BPoint from, BPoint to, pattern pat)
{
	// The pen moves even when nothing can be drawn, so a later StrokeLine() to a single point
	// still starts from here.
	fViewData->penLocation = to;
	BWindow* window = Window();
	if (window == nullptr)
		return;
	window->Lock();
	// The painter itself is not used for the line. The call tests that the view is shown and
	// creates the store if there is none yet.
	if (platform_internal::PainterFor(this) != nullptr) {
		platform_internal::StrokeDeviceLine(this, from, to, pat);
		platform_internal::ScheduleRepaint(window, platform_internal::VisibleRect(this));
	}
	window->Unlock();
}

void BView::StrokeLine(BPoint to, pattern pat)
{
	// The three-argument form moves the pen to the end point, so successive calls draw a connected
	// path.
	StrokeLine(fViewData->penLocation, to, pat);
}

void BView::StrokeRect(BRect r, pattern pat)
{
	if (!r.IsValid())
		return;
	Paint(this, [&](QPainter* p) {
		// The painter is shared by all views of the window and keeps its settings between calls,
		// so each shape sets both pen and brush.
		p->setPen(PenFor(fViewData, pat));
		p->setBrush(Qt::NoBrush);
		// Right and bottom are the last pixels covered: for left 0 and right 9 the outline runs
		// from 0.5 to 9.5 and a thin pen touches pixels 0 to 9.
		p->drawRect(QRectF(r.left + 0.5, r.top + 0.5, r.Width(), r.Height()));
	});
}

void BView::FillRect(BRect r, pattern pat)
{
	if (!r.IsValid())
		return;
	Paint(this, [&](QPainter* p) {
		p->fillRect(platform_internal::ToQtRect(r), BrushFor(fViewData, pat));
	});
}

void BView::StrokeEllipse(BRect r, pattern pat)
{
	if (!r.IsValid())
		return;
	Paint(this, [&](QPainter* p) {
		p->setPen(PenFor(fViewData, pat));
		p->setBrush(Qt::NoBrush);
		p->drawEllipse(QRectF(r.left + 0.5, r.top + 0.5, r.Width(), r.Height()));
	});
}

void BView::FillEllipse(BRect r, pattern pat)
{
	if (!r.IsValid())
		return;
	Paint(this, [&](QPainter* p) {
		// Without this the ellipse would also get an outline from the pen that an earlier stroke
		// left in the shared painter.
		p->setPen(Qt::NoPen);
		p->setBrush(BrushFor(fViewData, pat));
		p->drawEllipse(platform_internal::ToQtRect(r));
	});
}

void BView::Invalidate()
{
	// The view is only marked here; its Draw() hook runs later, when the main thread reaches
	// RunUpdates().
	if (Window() != nullptr)
		platform_internal::MarkDirty(this);
}

void BView::Invalidate(BRect)
{
	// The rectangle is ignored and the whole view is redrawn.
	Invalidate();
}

void BView::Flush() const {}

void BView::Sync() const {}
