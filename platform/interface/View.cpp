#include "View.h"

#include "Bitmap.h"
#include "Message.h"
#include "PlatformPrivate.h"
#include "Window.h"

#include <QPen>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace dvp {

void StartDrag(BView* view, const BMessage& message, BRect rect); // Window.cpp

void AttachTree(BView* view, BWindow* window, BView* parent)
{
	dvp::ViewData* d = BViewPrivate::D(view);
	d->window = window;
	d->parent = parent;
	BHandlerPrivate::D(view)->looper = window;
	window->Lock();
	view->AttachedToWindow();
	window->Unlock();
	const std::vector<BView*> children = d->children;
	for (BView* c : children)
		if (c->Parent() == view)
			AttachTree(c, window, view);
}

void DetachTree(BView* view)
{
	dvp::ViewData* d = BViewPrivate::D(view);
	BWindow* window = d->window;
	if (window == nullptr)
		return;
	window->Lock();
	view->DetachedFromWindow();
	for (BView* c : std::vector<BView*>(d->children))
		DetachTree(c);
	ViewDetached(window, view);
	d->window = nullptr;
	BHandlerPrivate::D(view)->looper = nullptr;
	window->Unlock();
}

} // namespace dvp

namespace {

// Paints where a view was (after a move, hide or removal) with the colour
// of what lies beneath it, and asks for the view to draw again.
void Uncover(BView* view, const BRect& oldFrame)
{
	BWindow* window = view->Window();
	if (window == nullptr || !BWindowPrivate::D(window)->everShown)
		return;
	BView* parent = view->Parent();
	if (parent != nullptr) {
		dvp::MarkDirty(parent);
		return;
	}
	dvp::WindowData* wd = BWindowPrivate::D(window);
	if (wd->store.isNull())
		return;
	if (!wd->painter.isActive())
		wd->painter.begin(&wd->store);
	wd->painter.resetTransform();
	wd->painter.setClipping(false);
	const QRectF area(oldFrame.left, oldFrame.top, oldFrame.Width() + 1, oldFrame.Height() + 1);
	wd->painter.fillRect(area, Qt::white);
	wd->painterView = nullptr;
	dvp::ScheduleRepaint(window, area);
}

QColor ToQColor(rgb_color c)
{
	return QColor(c.red, c.green, c.blue, c.alpha);
}

bool IsSolid(const pattern& p, uint8 value)
{
	for (uint8 row : p.data)
		if (row != value)
			return false;
	return true;
}

QBrush BrushFor(const dvp::ViewData* d, const pattern& p)
{
	if (IsSolid(p, 0xff))
		return QBrush(ToQColor(d->high));
	if (IsSolid(p, 0x00))
		return QBrush(ToQColor(d->low));
	QImage tile(8, 8, QImage::Format_ARGB32);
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
QPen PenFor(const dvp::ViewData* d, const pattern& p)
{
	const float size = d->penSize <= 1 ? 1 : d->penSize;
	QPen pen(BrushFor(d, p), size, Qt::SolidLine, d->penSize <= 1 ? Qt::SquareCap : Qt::FlatCap,
	         Qt::MiterJoin);
	return pen;
}

// Lines are rasterised here, on the backing store's device pixels, so
// that they keep exactly to the rule in View.h: a point's device position
// is (window coordinate + 1/2) * ratio, and it names the device pixel
// holding that position. The pen is a square of n device pixels, reaching
// n / 2 pixels left of and above the pixel it is drawn at and the rest
// right of and below it. A line is that square swept along the Bresenham
// path from the pixel one end names to the pixel the other names, worked
// out row by row: each row of the band is one span.

// End points farther out than this many device pixels are first brought
// in along the line, which keeps all the integer work within int64.
constexpr double kFar = double(1 << 28);
// A pen wider than this covers any backing store from any point within
// kFar, so wider pens draw as this wide.
constexpr double kWidestPen = double(1 << 30);

// floor(a / b) for b > 0.
constexpr int64 FloorDiv(int64 a, int64 b)
{
	return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// num / den rounded to the nearest whole number, halves downwards; den > 0.
constexpr int64 RoundHalfDown(int64 num, int64 den)
{
	return -FloorDiv(den - 2 * num, 2 * den); // ceil(num / den - 1/2)
}

// The Bresenham path between two pixels: one pixel for each whole step
// along the longer axis, the other axis taking the exact line's value
// there rounded to the nearest, halves to the lower coordinate, so that
// the path is the same whichever end it starts from.
class LinePath {
public:
	LinePath(int64 x0, int64 y0, int64 x1, int64 y1)
	{
		if (y1 < y0) {
			std::swap(x0, x1);
			std::swap(y0, y1);
		}
		fX = x0;
		fTop = y0;
		fBottom = y1;
		fDx = x1 - x0;
		fDy = y1 - y0;
		fSteep = fDy > 0 && fDy >= (fDx < 0 ? -fDx : fDx);
		fSteps = fDx < 0 ? -fDx : fDx;
	}

	int64 Top() const { return fTop; }
	int64 Bottom() const { return fBottom; }

	// The leftmost and rightmost pixel of the path in rows `top` to
	// `bottom`, which lie within Top() and Bottom().
	void Columns(int64 top, int64 bottom, int64* left, int64* right) const
	{
		int64 a, b; // the x of the path's first pixel in `top`, of its last in `bottom`
		if (fSteep) {
			a = fX + RoundHalfDown((top - fTop) * fDx, fDy);
			b = top == bottom ? a : fX + RoundHalfDown((bottom - fTop) * fDx, fDy);
		} else {
			const int64 sign = fDx < 0 ? -1 : 1;
			a = fX + sign * FirstStep(top - fTop);
			b = fX + sign * (bottom == fBottom ? fSteps : FirstStep(bottom - fTop + 1) - 1);
		}
		*left = std::min(a, b);
		*right = std::max(a, b);
	}

private:
	// A flat path's first step in its row `k` (0..fDy): the least i with
	// RoundHalfDown(i * fDy, fSteps) >= k.
	int64 FirstStep(int64 k) const
	{
		return k <= 0 ? 0 : FloorDiv((2 * k - 1) * fSteps, 2 * fDy) + 1;
	}

	int64 fX, fTop, fBottom, fDx, fDy, fSteps;
	bool fSteep;
};

// Inclusive device pixel bounds.
struct DeviceRect {
	int64 left, top, right, bottom;
};

// Calls span(y, left, right) for each row of the pen square of `n`
// pixels swept along `path` (its top-left pixel on the path), clipped.
template <typename Span>
void SweepSquare(const LinePath& path, int64 n, const DeviceRect& clip, Span span)
{
	const int64 top = std::max(path.Top(), clip.top);
	const int64 bottom = std::min(path.Bottom() + n - 1, clip.bottom);
	for (int64 y = top; y <= bottom; y++) {
		int64 left, right;
		path.Columns(std::max(path.Top(), y - n + 1), std::min(path.Bottom(), y), &left, &right);
		left = std::max(left, clip.left);
		right = std::min(right + n - 1, clip.right);
		if (left <= right)
			span(int(y), int(left), int(right));
	}
}

// Brings the segment a-b into the square of +-kFar; false when it misses
// the square altogether. A coordinate cut by a side of the square takes
// that side's value exactly, and an end inside the square stays as it is.
bool BringIn(double* ax, double* ay, double* bx, double* by)
{
	const double dx = *bx - *ax, dy = *by - *ay;
	// Liang and Barsky: each side of the square cuts the parameter range.
	const double p[4] = {-dx, dx, -dy, dy};
	const double q[4] = {*ax + kFar, kFar - *ax, *ay + kFar, kFar - *ay};
	const double side[4] = {-kFar, kFar, -kFar, kFar};
	double t0 = 0, t1 = 1;
	int cut0 = -1, cut1 = -1;
	for (int i = 0; i < 4; i++) {
		if (p[i] == 0) {
			if (q[i] < 0)
				return false;
			continue;
		}
		const double t = q[i] / p[i];
		if (p[i] < 0 && t > t0) {
			t0 = t;
			cut0 = i;
		} else if (p[i] > 0 && t < t1) {
			t1 = t;
			cut1 = i;
		}
	}
	if (t0 > t1)
		return false;
	const auto cut = [&](int by, double t, double* x, double* y) {
		if (by < 0)
			return;
		const double cx = by < 2 ? side[by] : *ax + t * dx;
		const double cy = by >= 2 ? side[by] : *ay + t * dy;
		*x = std::clamp(cx, -kFar, kFar);
		*y = std::clamp(cy, -kFar, kFar);
	};
	double x0 = *ax, y0 = *ay;
	cut(cut0, t0, &x0, &y0);
	cut(cut1, t1, bx, by);
	*ax = x0;
	*ay = y0;
	return true;
}

uint32 Blend(uint32 under, rgb_color c)
{
	const uint32 a = c.alpha;
	const auto mix = [a](uint32 over, uint32 below) {
		return (over * a + below * (255 - a) + 127) / 255;
	};
	return 0xff000000u | mix(c.red, (under >> 16) & 0xff) << 16 |
	       mix(c.green, (under >> 8) & 0xff) << 8 | mix(c.blue, under & 0xff);
}

// Sets one pixel of an RGB32 store to `c`, blending by its alpha.
inline void Put(uint32* pixel, rgb_color c)
{
	if (c.alpha == 255)
		*pixel = 0xff000000u | uint32(c.red) << 16 | uint32(c.green) << 8 | c.blue;
	else if (c.alpha != 0)
		*pixel = Blend(*pixel, c);
}

// Draws the line from `from` to `to`, in `view`'s drawing coordinates,
// into the backing store of its window, which is locked and has one.
void StrokeDeviceLine(BView* view, BPoint from, BPoint to, const pattern& pat)
{
	const dvp::ViewData* d = BViewPrivate::D(view);
	dvp::WindowData* wd = BWindowPrivate::D(view->Window());
	QImage& store = wd->store;
	const double ratio = store.devicePixelRatio();
	const QPointF offset = dvp::ViewOffset(view);
	const double ox = offset.x() + double(d->origin.x), oy = offset.y() + double(d->origin.y);
	double ax = (ox + double(from.x) + 0.5) * ratio, ay = (oy + double(from.y) + 0.5) * ratio;
	double bx = (ox + double(to.x) + 0.5) * ratio, by = (oy + double(to.y) + 0.5) * ratio;
	if (!std::isfinite(ax) || !std::isfinite(ay) || !std::isfinite(bx) || !std::isfinite(by))
		return;
	if (!BringIn(&ax, &ay, &bx, &by))
		return;
	const double width = std::floor(double(std::max(1.0f, d->penSize)) * ratio + 0.5);
	const int64 n = std::max<int64>(1, int64(std::min(width, kWidestPen)));
	// The path of the pen square's top-left pixel.
	const auto first = [n](double c) { return int64(std::floor(c)) - n / 2; };
	const LinePath path(first(ax), first(ay), first(bx), first(by));

	// The clip: the device pixels whose middles lie in the visible part of
	// the view.
	const QRectF visible = dvp::VisibleRect(view);
	const auto edge = [ratio](double c) { return int64(std::ceil(c * ratio - 0.5)); };
	const DeviceRect clip{std::max<int64>(0, edge(visible.left())),
	                      std::max<int64>(0, edge(visible.top())),
	                      std::min<int64>(store.width() - 1, edge(visible.right()) - 1),
	                      std::min<int64>(store.height() - 1, edge(visible.bottom()) - 1)};
	if (clip.left > clip.right || clip.top > clip.bottom)
		return;

	// The painter open on the store writes to its pixels in place; should
	// the store be shared, it is copied here and the painter starts again.
	if (!store.isDetached() && wd->painter.isActive()) {
		wd->painter.end();
		wd->painterView = nullptr;
	}
	uchar* bits = store.bits();
	const qsizetype stride = store.bytesPerLine();
	const auto row = [bits, stride](int y) { return reinterpret_cast<uint32*>(bits + y * stride); };

	const bool high = IsSolid(pat, 0xff);
	if (high || IsSolid(pat, 0x00)) {
		const rgb_color c = high ? d->high : d->low;
		if (c.alpha == 255) {
			const uint32 value = 0xff000000u | uint32(c.red) << 16 | uint32(c.green) << 8 | c.blue;
			SweepSquare(path, n, clip, [&](int y, int left, int right) {
				std::fill(row(y) + left, row(y) + right + 1, value);
			});
		} else {
			SweepSquare(path, n, clip, [&](int y, int left, int right) {
				for (uint32* p = row(y) + left; p <= row(y) + right; p++)
					Put(p, c);
			});
		}
		return;
	}
	// A pattern is laid from the drawing origin, one bit per unit.
	const auto unit = [ratio](int device, double originAt) {
		return int64(std::floor((device + 0.5) / ratio - originAt));
	};
	SweepSquare(path, n, clip, [&](int y, int left, int right) {
		const uint8 bits8 = pat.data[unit(y, oy) & 7];
		for (int x = left; x <= right; x++)
			Put(row(y) + x, (bits8 >> (7 - (unit(x, ox) & 7))) & 1 ? d->high : d->low);
	});
}

QRectF Fill(const BRect& r)
{
	return QRectF(r.left, r.top, r.Width() + 1, r.Height() + 1);
}

// Runs one drawing operation with the window locked.
template <typename F>
void Paint(BView* view, F draw)
{
	BWindow* window = view->Window();
	if (window == nullptr)
		return;
	window->Lock();
	if (QPainter* p = dvp::PainterFor(view)) {
		draw(p);
		dvp::ScheduleRepaint(window, dvp::VisibleRect(view));
	}
	window->Unlock();
}

} // namespace

BView::BView(BRect frame, const char* name, uint32 resizingMode, uint32 flags)
    : BHandler(name), fViewData(new Data)
{
	fViewData->frame = frame;
	fViewData->resizingMode = resizingMode;
	fViewData->flags = flags;
}

BView::~BView()
{
	RemoveSelf();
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

void BView::GetPreferredSize(float* width, float* height)
{
	if (width != nullptr)
		*width = fViewData->frame.Width();
	if (height != nullptr)
		*height = fViewData->frame.Height();
}

void BView::ResizeToPreferred()
{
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

void BView::AddChild(BView* child, BView* before)
{
	if (child == nullptr || child == this || child->Parent() != nullptr ||
	    child->Window() != nullptr)
		return;
	auto& list = fViewData->children;
	auto it = std::find(list.begin(), list.end(), before);
	list.insert(before ? it : list.end(), child);
	BViewPrivate::D(child)->parent = this;
	dvp::BumpGeometry();
	if (BWindow* window = Window()) {
		dvp::AttachTree(child, window, this);
		if (BWindowPrivate::D(window)->everShown)
			dvp::MarkDirty(child);
	}
}

bool BView::RemoveChild(BView* child)
{
	auto& list = fViewData->children;
	auto it = std::find(list.begin(), list.end(), child);
	if (child == nullptr || it == list.end())
		return false;
	list.erase(it);
	dvp::BumpGeometry();
	if (Window() != nullptr) {
		dvp::DetachTree(child);
		dvp::MarkDirty(this);
	}
	BViewPrivate::D(child)->parent = nullptr;
	return true;
}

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
	return dvp::ChildAt(fViewData->children, index);
}

BView* BView::FindView(const char* name) const
{
	return dvp::FindView(fViewData->children, name);
}

BView* dvp::ChildAt(const std::vector<BView*>& children, int32 index)
{
	if (index < 0 || size_t(index) >= children.size())
		return nullptr;
	return children[size_t(index)];
}

BView* dvp::FindView(const std::vector<BView*>& children, const char* name)
{
	if (name == nullptr)
		return nullptr;
	for (BView* v : children) {
		if (strcmp(v->Name(), name) == 0)
			return v;
		if (BView* found = FindView(BViewPrivate::D(v)->children, name))
			return found;
	}
	return nullptr;
}

BRect BView::Frame() const
{
	return fViewData->frame;
}

BRect BView::Bounds() const
{
	const BRect& f = fViewData->frame;
	return BRect(0, 0, f.Width(), f.Height());
}

void BView::MoveTo(BPoint where)
{
	const BRect old = fViewData->frame;
	if (old.LeftTop() == where)
		return;
	fViewData->frame.OffsetTo(where);
	dvp::BumpGeometry();
	Uncover(this, old);
	if (Window() != nullptr)
		dvp::MarkDirty(this);
}

void BView::MoveBy(float dx, float dy)
{
	MoveTo(fViewData->frame.LeftTop() + BPoint(dx, dy));
}

void BView::ResizeTo(float width, float height)
{
	const BRect old = fViewData->frame;
	fViewData->frame.right = old.left + width;
	fViewData->frame.bottom = old.top + height;
	if (old == fViewData->frame)
		return;
	dvp::BumpGeometry();
	Uncover(this, old);
	if (Window() != nullptr)
		dvp::MarkDirty(this);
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

void BView::SetFlags(uint32 flags)
{
	fViewData->flags = flags;
}

uint32 BView::ResizingMode() const
{
	return fViewData->resizingMode;
}

void BView::Hide()
{
	if (fViewData->hidden)
		return;
	fViewData->hidden = true;
	dvp::BumpGeometry();
	Uncover(this, fViewData->frame);
}

void BView::Show()
{
	if (!fViewData->hidden)
		return;
	fViewData->hidden = false;
	dvp::BumpGeometry();
	if (Window() != nullptr)
		dvp::MarkDirty(this);
}

bool BView::IsHidden() const
{
	return fViewData->hidden;
}

BPoint BView::ConvertToScreen(BPoint p) const
{
	const QPointF offset = dvp::ViewOffset(this);
	const BPoint inWindow(p.x + float(offset.x()), p.y + float(offset.y()));
	return Window() ? Window()->ConvertToScreen(inWindow) : inWindow;
}

BRect BView::ConvertToScreen(BRect r) const
{
	const BPoint lt = ConvertToScreen(r.LeftTop());
	return BRect(lt, lt + BPoint(r.Width(), r.Height()));
}

BPoint BView::ConvertFromScreen(BPoint p) const
{
	const BPoint inWindow = Window() ? Window()->ConvertFromScreen(p) : p;
	const QPointF offset = dvp::ViewOffset(this);
	return BPoint(inWindow.x - float(offset.x()), inWindow.y - float(offset.y()));
}

BRect BView::ConvertFromScreen(BRect r) const
{
	const BPoint lt = ConvertFromScreen(r.LeftTop());
	return BRect(lt, lt + BPoint(r.Width(), r.Height()));
}

BPoint BView::ConvertToParent(BPoint p) const
{
	return p + fViewData->frame.LeftTop();
}

BPoint BView::ConvertFromParent(BPoint p) const
{
	return p - fViewData->frame.LeftTop();
}

void BView::SetOrigin(BPoint origin)
{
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
	fViewData->penSize = std::isfinite(size) && size > 0 ? size : 0;
}

float BView::PenSize() const
{
	return fViewData->penSize;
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
		const QPointF offset = dvp::ViewOffset(this);
		const double ox = offset.x() + fViewData->origin.x;
		const double oy = offset.y() + fViewData->origin.y;
		const double x = std::floor(ox + where.x + 0.5) - ox;
		const double y = std::floor(oy + where.y + 0.5) - oy;
		p->drawImage(QPointF(x, y), dvp::ImageOf(bitmap));
	});
}

void BView::DrawBitmap(const BBitmap* bitmap, BRect sourceRect, BRect destRect)
{
	if (bitmap == nullptr || !bitmap->IsValid())
		return;
	Paint(this, [&](QPainter* p) {
		p->drawImage(Fill(destRect), dvp::ImageOf(bitmap), Fill(sourceRect));
	});
}

void BView::StrokeLine(BPoint from, BPoint to, pattern pat)
{
	fViewData->penLocation = to;
	BWindow* window = Window();
	if (window == nullptr)
		return;
	window->Lock();
	if (dvp::PainterFor(this) != nullptr) {
		StrokeDeviceLine(this, from, to, pat);
		dvp::ScheduleRepaint(window, dvp::VisibleRect(this));
	}
	window->Unlock();
}

void BView::StrokeLine(BPoint to, pattern pat)
{
	StrokeLine(fViewData->penLocation, to, pat);
}

void BView::StrokeRect(BRect r, pattern pat)
{
	if (!r.IsValid())
		return;
	Paint(this, [&](QPainter* p) {
		p->setPen(PenFor(fViewData, pat));
		p->setBrush(Qt::NoBrush);
		p->drawRect(QRectF(r.left + 0.5, r.top + 0.5, r.Width(), r.Height()));
	});
}

void BView::FillRect(BRect r, pattern pat)
{
	if (!r.IsValid())
		return;
	Paint(this, [&](QPainter* p) { p->fillRect(Fill(r), BrushFor(fViewData, pat)); });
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
		p->setPen(Qt::NoPen);
		p->setBrush(BrushFor(fViewData, pat));
		p->drawEllipse(Fill(r));
	});
}

void BView::Invalidate()
{
	if (Window() != nullptr)
		dvp::MarkDirty(this);
}

void BView::Invalidate(BRect)
{
	Invalidate();
}

void BView::Flush() const {}

void BView::Sync() const {}

void BView::GetMouse(BPoint* location, uint32* buttons, bool /*checkMessageQueue*/)
{
	BWindow* window = Window();
	QPointF pos;
	uint32 held;
	if (window != nullptr && dvp::IsGuiThread() && BWindowPrivate::D(window)->inEvent) {
		pos = BWindowPrivate::D(window)->eventPos - dvp::ViewOffset(this);
		held = BWindowPrivate::D(window)->eventButtons;
	} else {
		const QPointF global = dvp::LastPointer();
		const BPoint p = ConvertFromScreen(BPoint(float(global.x()), float(global.y())));
		pos = QPointF(p.x, p.y);
		held = dvp::LastButtons();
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
	dvp::WindowData* wd = BWindowPrivate::D(window);
	if (mask & B_POINTER_EVENTS) {
		const uint32 held = wd->inEvent ? wd->eventButtons : dvp::LastButtons();
		if (held != 0) {
			wd->capture = this;
			wd->captureInside = wd->hover == this;
		}
	}
	return B_OK;
}

void BView::DragMessage(BMessage* message, BRect dragRect, BHandler* /*replyTo*/)
{
	if (message == nullptr || Window() == nullptr)
		return;
	dvp::StartDrag(this, *message, dragRect);
}
