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

// Lines are not antialiased. A pen of size 1 or less draws one pixel
// wide with both end points set; a wider pen draws a band of that width
// centred on the line, ending flat at the end points. Pixel (x, y) covers
// the unit square from (x, y) to (x + 1, y + 1) at every pixel ratio, so
// strokes run through the middle of their squares (+ 0.5).
QPen PenFor(const dvp::ViewData* d, const pattern& p)
{
	const float size = d->penSize <= 1 ? 1 : d->penSize;
	QPen pen(BrushFor(d, p), size, Qt::SolidLine, d->penSize <= 1 ? Qt::SquareCap : Qt::FlatCap,
	         Qt::MiterJoin);
	return pen;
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
	if (index < 0 || size_t(index) >= fViewData->children.size())
		return nullptr;
	return fViewData->children[size_t(index)];
}

BView* BView::FindView(const char* name) const
{
	if (name == nullptr)
		return nullptr;
	for (BView* v : fViewData->children) {
		if (strcmp(v->Name(), name) == 0)
			return v;
		if (BView* found = v->FindView(name))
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
	Paint(this, [&](QPainter* p) {
		if (from == to) {
			// A line of no length is a dot of the pen's size.
			const double size = fViewData->penSize <= 1 ? 1.0 : double(fViewData->penSize);
			p->fillRect(QRectF(from.x + 0.5 - size / 2, from.y + 0.5 - size / 2, size, size),
			            BrushFor(fViewData, pat));
			return;
		}
		p->setPen(PenFor(fViewData, pat));
		p->drawLine(QPointF(from.x + 0.5, from.y + 0.5), QPointF(to.x + 0.5, to.y + 0.5));
	});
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
