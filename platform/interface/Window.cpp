#include "Window.h"

#include "AppDefs.h"
#include "Message.h"
#include "PlatformPrivate.h"
#include "View.h"

#include <QCloseEvent>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPixmap>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace dvp {

void AddWindow(BWindow* window);                              // Application.cpp
void RemoveWindow(BWindow* window);                           // Application.cpp
void MarkDropped(BMessage& message, BPoint where);            // Message.cpp
void AttachTree(BView* view, BWindow* window, BView* parent); // View.cpp
void DetachTree(BView* view);                                 // View.cpp
void RunUpdates(BWindow* window);

namespace {

std::atomic<uint64> gGeometry{1};

std::mutex gDragMutex;
DragRecord gLastDrag;

QRectF ToQt(const BRect& r)
{
	return QRectF(r.left, r.top, r.Width() + 1, r.Height() + 1);
}

enum PointerKind { kPress, kMove, kRelease };

} // namespace

void BumpGeometry()
{
	gGeometry.fetch_add(1);
}

QPointF ViewOffset(const BView* view)
{
	QPointF offset;
	for (const BView* v = view; v != nullptr; v = BViewPrivate::D(v)->parent)
		offset += QPointF(BViewPrivate::D(v)->frame.left, BViewPrivate::D(v)->frame.top);
	return offset;
}

QRectF VisibleRect(const BView* view)
{
	QRectF rect = ToQt(BViewPrivate::D(view)->frame);
	rect.moveTopLeft(ViewOffset(view));
	for (const BView* p = BViewPrivate::D(view)->parent; p != nullptr;
	     p = BViewPrivate::D(p)->parent) {
		QRectF pr = ToQt(BViewPrivate::D(p)->frame);
		pr.moveTopLeft(ViewOffset(p));
		rect &= pr;
	}
	return rect;
}

static bool Shown(const BView* view)
{
	for (const BView* v = view; v != nullptr; v = BViewPrivate::D(v)->parent)
		if (BViewPrivate::D(v)->hidden)
			return false;
	return true;
}

static BView* HitIn(const std::vector<BView*>& children, QPointF pos)
{
	for (auto it = children.rbegin(); it != children.rend(); ++it) {
		dvp::ViewData* d = BViewPrivate::D(*it);
		if (d->hidden)
			continue;
		const BRect& f = d->frame;
		if (pos.x() >= f.left && pos.x() < f.right + 1 && pos.y() >= f.top &&
		    pos.y() < f.bottom + 1) {
			BView* deeper = HitIn(d->children, pos - QPointF(f.left, f.top));
			return deeper ? deeper : *it;
		}
	}
	return nullptr;
}

BView* HitTest(BWindow* window, QPointF pos)
{
	return HitIn(BWindowPrivate::D(window)->children, pos);
}

static void EnsureStore(dvp::WindowData* d)
{
	qreal dpr = d->store.isNull() ? 1.0 : d->store.devicePixelRatio();
	if (d->widget != nullptr && IsGuiThread())
		dpr = d->widget->devicePixelRatioF();
	const int width = std::max(1, d->frame.IntegerWidth());
	const int height = std::max(1, d->frame.IntegerHeight());
	const QSize size(int(std::ceil(width * dpr)), int(std::ceil(height * dpr)));
	if (!d->store.isNull() && d->store.devicePixelRatio() == dpr && d->store.size() == size)
		return;
	const bool replacing = !d->store.isNull();
	if (d->painter.isActive())
		d->painter.end();
	d->painterView = nullptr;
	QImage store(size, QImage::Format_RGB32);
	store.fill(Qt::white);
	store.setDevicePixelRatio(dpr);
	d->store = std::move(store);
	// A new store replacing one is blank: every view draws again.
	if (replacing && d->everShown) {
		std::function<void(BView*)> all = [&](BView* v) {
			BViewPrivate::D(v)->dirty = true;
			for (BView* c : BViewPrivate::D(v)->children)
				all(c);
		};
		for (BView* v : d->children)
			all(v);
		if (!d->updatePosted && IsGuiThread()) {
			d->updatePosted = true;
			const uint64 token = TokenOf(d->self);
			PostToMain([token] {
				DeliverToLooper(token, [](BLooper* l) { RunUpdates(static_cast<BWindow*>(l)); });
			});
		}
	}
}

QPainter* PainterFor(BView* view)
{
	BWindow* window = view->Window();
	if (window == nullptr || !Shown(view))
		return nullptr;
	dvp::WindowData* d = BWindowPrivate::D(window);
	if (d->store.isNull())
		EnsureStore(d);
	if (!d->painter.isActive()) {
		d->painter.begin(&d->store);
		d->painter.setRenderHint(QPainter::Antialiasing, false);
		d->painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
		d->painterView = nullptr;
	}
	dvp::ViewData* v = BViewPrivate::D(view);
	const uint64 generation = gGeometry.load();
	if (d->painterView != view || d->painterOrigin != v->origin ||
	    d->painterGeneration != generation) {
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

void ScheduleRepaint(BWindow* window, const QRectF& rect)
{
	dvp::WindowData* d = BWindowPrivate::D(window);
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

static void PostUpdates(BWindow* window)
{
	dvp::WindowData* d = BWindowPrivate::D(window);
	if (d->updatePosted || !d->everShown)
		return;
	d->updatePosted = true;
	const uint64 token = TokenOf(window);
	PostToMain([token] {
		DeliverToLooper(token, [](BLooper* l) { RunUpdates(static_cast<BWindow*>(l)); });
	});
}

void MarkDirty(BView* view)
{
	BViewPrivate::D(view)->dirty = true;
	if (BWindow* window = view->Window())
		PostUpdates(window);
}

static void UpdateTree(BView* view, bool force)
{
	dvp::ViewData* v = BViewPrivate::D(view);
	const bool redraw = force || v->dirty;
	v->dirty = false;
	if (redraw && !v->hidden) {
		if (QPainter* p = PainterFor(view)) {
			if (v->viewColor.alpha != 0) {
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

// Runs the pending Draw() calls of a window, with it locked.
void RunUpdates(BWindow* window)
{
	dvp::WindowData* d = BWindowPrivate::D(window);
	d->updatePosted = false;
	const std::vector<BView*> children = d->children;
	for (BView* v : children)
		if (v->Window() == window && v->Parent() == nullptr)
			UpdateTree(v, false);
}

// One widget per window: the views are areas of it, and it routes the
// pointer and drags to them.
class WindowWidget : public QWidget {
public:
	explicit WindowWidget(BWindow* owner) : fOwner(owner)
	{
		setMouseTracking(true);
		setAcceptDrops(true);
		setAttribute(Qt::WA_OpaquePaintEvent);
		setAttribute(Qt::WA_NoSystemBackground);
		setFocusPolicy(Qt::StrongFocus);
	}

	BWindow* fOwner;

protected:
	void paintEvent(QPaintEvent* e) override
	{
		dvp::WindowData* d = BWindowPrivate::D(fOwner);
		fOwner->Lock();
		EnsureStore(d);
		if (d->painter.isActive())
			d->painter.end();
		d->painterView = nullptr;
		QPainter p(this);
		p.setClipRegion(e->region());
		p.drawImage(QPointF(0, 0), d->store);
		fOwner->Unlock();
	}

	void keyPressEvent(QKeyEvent* e) override
	{
		if (!DispatchKey(fOwner, e))
			QWidget::keyPressEvent(e);
	}
	// Tab is the window's own: it moves between views, not widgets.
	bool focusNextPrevChild(bool) override { return false; }

	void mousePressEvent(QMouseEvent* e) override { Pointer(kPress, e); }
	void mouseDoubleClickEvent(QMouseEvent* e) override { Pointer(kPress, e); }
	void mouseMoveEvent(QMouseEvent* e) override { Pointer(kMove, e); }
	void mouseReleaseEvent(QMouseEvent* e) override { Pointer(kRelease, e); }

	void leaveEvent(QEvent*) override
	{
		dvp::WindowData* d = BWindowPrivate::D(fOwner);
		if (d->capture != nullptr || d->hover == nullptr || LooperHookDepth(fOwner) > 0)
			return;
		HookScope scope(fOwner);
		d->inEvent = true;
		d->eventPos = mapFromGlobal(LastPointer());
		d->eventButtons = LastButtons();
		Hover(nullptr, d->eventPos);
		d->inEvent = false;
	}

	void closeEvent(QCloseEvent* e) override
	{
		e->ignore();
		if (LooperHookDepth(fOwner) > 0 || BWindowPrivate::D(fOwner)->quitting)
			return;
		HookScope scope(fOwner);
		if (fOwner->QuitRequested())
			fOwner->Quit();
	}

	void moveEvent(QMoveEvent*) override { NoteGeometry(); }
	void resizeEvent(QResizeEvent*) override { NoteGeometry(); }

	void dragEnterEvent(QDragEnterEvent* e) override
	{
		dvp::WindowData* d = BWindowPrivate::D(fOwner);
		d->dragMessage = MessageFromMimeData(e->mimeData());
		d->dragHover = nullptr;
		if (!d->dragMessage) {
			e->ignore();
			return;
		}
		e->setDropAction(Qt::CopyAction);
		e->accept();
		DragOver(e->position(), MapButtons(e->buttons()));
	}

	void dragMoveEvent(QDragMoveEvent* e) override
	{
		dvp::WindowData* d = BWindowPrivate::D(fOwner);
		if (!d->dragMessage) {
			e->ignore();
			return;
		}
		BView* target = DragOver(e->position(), MapButtons(e->buttons()));
		e->setDropAction(Qt::CopyAction);
		if (target != nullptr)
			e->accept();
		else
			e->ignore();
	}

	void dragLeaveEvent(QDragLeaveEvent*) override
	{
		dvp::WindowData* d = BWindowPrivate::D(fOwner);
		if (d->dragHover != nullptr && LooperHookDepth(fOwner) == 0) {
			HookScope scope(fOwner);
			BView* view = d->dragHover;
			d->dragHover = nullptr;
			BeginEvent(d->dragPos, LastButtons());
			view->MouseMoved(Local(view, d->dragPos), B_EXITED_VIEW, d->dragMessage.get());
			d->inEvent = false;
		}
		d->dragHover = nullptr;
		d->dragMessage.reset();
	}

	void dropEvent(QDropEvent* e) override
	{
		dvp::WindowData* d = BWindowPrivate::D(fOwner);
		std::unique_ptr<BMessage> message = std::move(d->dragMessage);
		d->dragHover = nullptr;
		BView* target = HitTest(fOwner, e->position());
		if (!message || target == nullptr || LooperHookDepth(fOwner) > 0) {
			e->ignore();
			return;
		}
		const QPointF global = mapToGlobal(e->position());
		MarkDropped(*message, BPoint(float(global.x()), float(global.y())));
		e->setDropAction(Qt::CopyAction);
		e->accept();
		HookScope scope(fOwner);
		BeginEvent(e->position(), MapButtons(e->buttons()));
		// Straight to the view: a dropped message is data, never a command
		// to the window (a dropped B_QUIT_REQUESTED must not quit it).
		target->MessageReceived(message.get());
		d->inEvent = false;
	}

private:
	BPoint Local(BView* view, QPointF windowPos) const
	{
		const QPointF p = windowPos - ViewOffset(view);
		return BPoint(float(p.x()), float(p.y()));
	}

	static bool Inside(BView* view, BPoint p)
	{
		const BRect b = view->Bounds();
		return p.x >= b.left && p.x < b.right + 1 && p.y >= b.top && p.y < b.bottom + 1;
	}

	void BeginEvent(QPointF pos, uint32 buttons)
	{
		dvp::WindowData* d = BWindowPrivate::D(fOwner);
		d->inEvent = true;
		d->eventPos = pos;
		d->eventButtons = buttons;
	}

	void NoteGeometry()
	{
		dvp::WindowData* d = BWindowPrivate::D(fOwner);
		const QRect g = geometry();
		fOwner->Lock();
		d->frame = BRect(float(g.x()), float(g.y()), float(g.x() + g.width() - 1),
		                 float(g.y() + g.height() - 1));
		fOwner->Unlock();
	}

	// Moves the hover to `target`, telling the old and the new view. true
	// when the target changed.
	bool Hover(BView* target, QPointF pos)
	{
		dvp::WindowData* d = BWindowPrivate::D(fOwner);
		if (target == d->hover)
			return false;
		BView* old = d->hover;
		d->hover = target;
		if (old != nullptr)
			old->MouseMoved(Local(old, pos), B_EXITED_VIEW, nullptr);
		// The exit hook may have removed the new target.
		if (target != nullptr && d->hover == target)
			target->MouseMoved(Local(target, pos), B_ENTERED_VIEW, nullptr);
		return true;
	}

	void Pointer(PointerKind kind, QMouseEvent* e)
	{
		dvp::WindowData* d = BWindowPrivate::D(fOwner);
		if (LooperHookDepth(fOwner) > 0 || d->quitting)
			return; // a nested loop inside one of this window's hooks
		HookScope scope(fOwner);
		const QPointF pos = e->position();
		BeginEvent(pos, MapButtons(e->buttons()));
		switch (kind) {
		case kPress: {
			BView* target = d->capture ? d->capture : HitTest(fOwner, pos);
			if (d->capture == nullptr)
				Hover(target, pos);
			if (target != nullptr && target->Window() == fOwner)
				target->MouseDown(Local(target, pos));
			break;
		}
		case kMove:
			if (BView* view = d->capture) {
				const BPoint local = Local(view, pos);
				const bool inside = Inside(view, local);
				uint32 transit = inside ? B_INSIDE_VIEW : B_OUTSIDE_VIEW;
				if (inside != d->captureInside)
					transit = inside ? B_ENTERED_VIEW : B_EXITED_VIEW;
				d->captureInside = inside;
				d->hover = inside ? view : nullptr;
				view->MouseMoved(local, transit, nullptr);
			} else {
				BView* target = HitTest(fOwner, pos);
				if (!Hover(target, pos) && target != nullptr)
					target->MouseMoved(Local(target, pos), B_INSIDE_VIEW, nullptr);
			}
			break;
		case kRelease: {
			BView* target = d->capture ? d->capture : HitTest(fOwner, pos);
			const bool captureEnds = d->capture != nullptr && d->eventButtons == 0;
			if (d->eventButtons == 0)
				d->capture = nullptr;
			if (target != nullptr && target->Window() == fOwner)
				target->MouseUp(Local(target, pos));
			// The pointer may be over another view by now.
			if (captureEnds && d->capture == nullptr)
				Hover(HitTest(fOwner, pos), pos);
			break;
		}
		}
		d->inEvent = false;
	}

	BView* DragOver(QPointF pos, uint32 buttons)
	{
		dvp::WindowData* d = BWindowPrivate::D(fOwner);
		d->dragPos = pos;
		BView* target = HitTest(fOwner, pos);
		if (LooperHookDepth(fOwner) > 0)
			return target;
		HookScope scope(fOwner);
		BeginEvent(pos, buttons);
		const BMessage* message = d->dragMessage.get();
		if (target != d->dragHover) {
			BView* old = d->dragHover;
			d->dragHover = target;
			if (old != nullptr)
				old->MouseMoved(Local(old, pos), B_EXITED_VIEW, message);
			if (target != nullptr && d->dragHover == target)
				target->MouseMoved(Local(target, pos), B_ENTERED_VIEW, message);
		} else if (target != nullptr) {
			target->MouseMoved(Local(target, pos), B_INSIDE_VIEW, message);
		}
		d->inEvent = false;
		return d->dragHover;
	}
};

void ViewDetached(BWindow* window, BView* view)
{
	dvp::WindowData* d = BWindowPrivate::D(window);
	if (d->hover == view)
		d->hover = nullptr;
	if (d->capture == view)
		d->capture = nullptr;
	if (d->dragHover == view)
		d->dragHover = nullptr;
	FocusDetached(window, view);
	if (d->painterView == view)
		d->painterView = nullptr;
}

const QImage& BackingStore(BWindow* window)
{
	dvp::WindowData* d = BWindowPrivate::D(window);
	EnsureStore(d);
	if (d->painter.isActive())
		d->painter.end();
	d->painterView = nullptr;
	return d->store;
}

QWidget* WidgetOf(BWindow* window)
{
	return BWindowPrivate::D(window)->widget;
}

QMimeData* MimeDataForMessage(const BMessage& message)
{
	auto* mime = new QMimeData;
	QByteArray bytes(qsizetype(message.FlattenedSize()), Qt::Uninitialized);
	if (message.Flatten(bytes.data(), ssize_t(bytes.size())) == B_OK)
		mime->setData(kMessageMimeType, bytes);
	const void* data;
	ssize_t size;
	if (message.FindData("text/plain", B_MIME_TYPE, &data, &size) == B_OK ||
	    message.FindData("text/plain", B_STRING_TYPE, &data, &size) == B_OK) {
		const char* text = static_cast<const char*>(data);
		mime->setText(QString::fromUtf8(text, qsizetype(strnlen(text, size_t(size)))));
	}
	return mime;
}

std::unique_ptr<BMessage> MessageFromMimeData(const QMimeData* mime)
{
	if (mime == nullptr)
		return nullptr;
	if (mime->hasFormat(kMessageMimeType)) {
		const QByteArray bytes = mime->data(kMessageMimeType);
		auto message = std::make_unique<BMessage>();
		if (message->Unflatten(bytes.constData(), ssize_t(bytes.size())) != B_OK)
			return nullptr;
		return message;
	}
	if (mime->hasText()) {
		const QByteArray text = mime->text().toUtf8();
		auto message = std::make_unique<BMessage>(B_SIMPLE_DATA);
		if (message->AddData("text/plain", B_MIME_TYPE, text.constData(), ssize_t(text.size()),
		                     false) != B_OK)
			return nullptr;
		return message;
	}
	return nullptr;
}

DragRecord LastDrag()
{
	std::lock_guard<std::mutex> lock(gDragMutex);
	return gLastDrag;
}

void StartDrag(BView* view, const BMessage& message, BRect rect)
{
	BWindow* window = view->Window();
	if (window == nullptr)
		return;
	dvp::WindowData* d = BWindowPrivate::D(window);
	BPoint where;
	uint32 buttons;
	view->GetMouse(&where, &buttons, false);
	const BPoint hotSpot = where - rect.LeftTop();
	auto flat = std::make_shared<std::vector<char>>(size_t(message.FlattenedSize()));
	message.Flatten(flat->data(), ssize_t(flat->size()));
	{
		std::lock_guard<std::mutex> lock(gDragMutex);
		gLastDrag.flattened = *flat;
		gLastDrag.rect = rect;
		gLastDrag.hotSpot = hotSpot;
		gLastDrag.viewToken = TokenOf(view);
		gLastDrag.count++;
	}
	(void)d;
	const uint64 token = TokenOf(window);
	// The drag runs its own loop: start it from the event loop once the
	// hook has returned, so that hooks never nest.
	PostToMain([token, flat, rect, hotSpot] {
		auto* w = dynamic_cast<BWindow*>(LooperForToken(token));
		if (w == nullptr || BWindowPrivate::D(w)->widget == nullptr)
			return;
		dvp::WindowData* wd = BWindowPrivate::D(w);
		BMessage copy;
		if (copy.Unflatten(flat->data(), ssize_t(flat->size())) != B_OK)
			return;
		QPointer<QWidget> widget = wd->widget;
		auto* drag = new QDrag(widget);
		drag->setMimeData(MimeDataForMessage(copy));
		const int width = std::clamp(rect.IntegerWidth(), 1, 256);
		const int height = std::clamp(rect.IntegerHeight(), 1, 256);
		QPixmap outline(width, height);
		outline.fill(QColor(0, 0, 0, 0));
		{
			QPainter p(&outline);
			p.fillRect(QRect(0, 0, width, height), QColor(64, 96, 160, 60));
			p.setPen(QColor(64, 96, 160, 200));
			p.drawRect(QRect(0, 0, width - 1, height - 1));
		}
		drag->setPixmap(outline);
		drag->setHotSpot(QPoint(int(hotSpot.x), int(hotSpot.y)));
		drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
		if (widget) {
			// The drag took the release: no button is held any more.
			wd->capture = nullptr;
			NotePointer(LastPointer(), 0);
		}
	});
}

} // namespace dvp

BWindow::BWindow(BRect frame, const char* title, window_type type, uint32 flags, uint32 workspace)
    : BLooper(title), fWindowData(new Data)
{
	Data* d = fWindowData;
	d->self = this;
	d->title = title ? title : "";
	d->frame = frame;
	d->type = type;
	d->flags = flags;
	d->workspaces = workspace;
	if (dvp::IsGuiThread()) {
		auto* widget = new dvp::WindowWidget(this);
		widget->setWindowTitle(QString::fromUtf8(d->title.c_str()));
		const int width = std::max(1, frame.IntegerWidth());
		const int height = std::max(1, frame.IntegerHeight());
		widget->setGeometry(int(std::lround(frame.left)), int(std::lround(frame.top)), width,
		                    height);
		if (flags & B_NOT_RESIZABLE)
			widget->setFixedSize(width, height);
		Qt::WindowFlags wflags = Qt::Window;
		if (type == B_BORDERED_WINDOW)
			wflags |= Qt::FramelessWindowHint;
		if (type == B_FLOATING_WINDOW)
			wflags = Qt::Tool;
		if (flags & B_NOT_CLOSABLE)
			wflags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
		widget->setWindowFlags(wflags);
		d->widget = widget;
	}
	dvp::AddWindow(this);
}

BWindow::~BWindow()
{
	Data* d = fWindowData;
	Lock();
	d->quitting = true;
	while (!d->children.empty()) {
		BView* view = d->children.back();
		RemoveChild(view);
		delete view;
	}
	if (d->painter.isActive())
		d->painter.end();
	delete d->widget;
	d->widget = nullptr;
	dvp::RemoveWindow(this);
	dvp::UnlockFully(this);
	delete d;
}

void BWindow::Show()
{
	if (!dvp::IsGuiThread()) {
		const uint64 token = dvp::TokenOf(this);
		dvp::PostToMain([token] {
			if (auto* w = dynamic_cast<BWindow*>(dvp::LooperForToken(token)))
				w->Show();
		});
		return;
	}
	Data* d = fWindowData;
	d->hidden = false;
	if (d->widget != nullptr) {
		const QPoint wanted(int(std::lround(d->frame.left)), int(std::lround(d->frame.top)));
		d->widget->show();
		// Some platforms place the frame, not the content, at the point
		// asked for; the frame is the content's.
		if (!d->everShown && d->widget->geometry().topLeft() != wanted)
			d->widget->move(d->widget->pos() + wanted - d->widget->geometry().topLeft());
	}
	if (!d->everShown) {
		d->everShown = true;
		for (BView* v : d->children)
			dvp::MarkDirty(v);
	}
}

void BWindow::Hide()
{
	if (!dvp::IsGuiThread()) {
		const uint64 token = dvp::TokenOf(this);
		dvp::PostToMain([token] {
			if (auto* w = dynamic_cast<BWindow*>(dvp::LooperForToken(token)))
				w->Hide();
		});
		return;
	}
	fWindowData->hidden = true;
	if (fWindowData->widget != nullptr)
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
	const uint64 token = dvp::TokenOf(this);
	if (dvp::IsGuiThread()) {
		if (d->widget != nullptr)
			d->widget->hide();
		if (dvp::LooperHookDepth(this) == 0) {
			delete this;
			return;
		}
	} else {
		dvp::UnlockFully(this);
	}
	std::function<void()> reap;
	reap = [token] {
		auto* w = dynamic_cast<BWindow*>(dvp::LooperForToken(token));
		if (w == nullptr)
			return;
		if (BWindowPrivate::D(w)->widget != nullptr)
			BWindowPrivate::D(w)->widget->hide();
		if (dvp::LooperHookDepth(w) > 0) {
			dvp::DeliverToLooper(token, [](BLooper* l) { static_cast<BWindow*>(l)->Quit(); });
			return;
		}
		delete w;
	};
	dvp::PostToMain(reap);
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
	if (child == nullptr || child->Parent() != nullptr || child->Window() != nullptr)
		return;
	Data* d = fWindowData;
	auto it = std::find(d->children.begin(), d->children.end(), before);
	d->children.insert(before ? it : d->children.end(), child);
	dvp::BumpGeometry();
	dvp::AttachTree(child, this, nullptr);
	if (d->everShown)
		dvp::MarkDirty(child);
}

bool BWindow::RemoveChild(BView* child)
{
	Data* d = fWindowData;
	auto it = std::find(d->children.begin(), d->children.end(), child);
	if (it == d->children.end())
		return false;
	d->children.erase(it);
	dvp::BumpGeometry();
	dvp::DetachTree(child);
	if (d->everShown && !d->store.isNull()) {
		// Show the ground where the view was.
		if (!d->painter.isActive())
			d->painter.begin(&d->store);
		d->painter.resetTransform();
		d->painter.setClipping(false);
		const QRectF area(child->Frame().left, child->Frame().top, child->Frame().Width() + 1,
		                  child->Frame().Height() + 1);
		d->painter.fillRect(area, Qt::white);
		d->painterView = nullptr;
		dvp::ScheduleRepaint(this, area);
	}
	return true;
}

int32 BWindow::CountChildren() const
{
	return int32(fWindowData->children.size());
}

BView* BWindow::ChildAt(int32 index) const
{
	return dvp::ChildAt(fWindowData->children, index);
}

BView* BWindow::FindView(const char* name) const
{
	return dvp::FindView(fWindowData->children, name);
}

const char* BWindow::Title() const
{
	return fWindowData->title.c_str();
}

void BWindow::SetTitle(const char* title)
{
	fWindowData->title = title ? title : "";
	SetName(title);
	if (fWindowData->widget != nullptr && dvp::IsGuiThread())
		fWindowData->widget->setWindowTitle(QString::fromUtf8(fWindowData->title.c_str()));
}

BRect BWindow::Frame() const
{
	return fWindowData->frame;
}

BRect BWindow::Bounds() const
{
	const BRect f = fWindowData->frame;
	return BRect(0, 0, f.Width(), f.Height());
}

void BWindow::MoveTo(BPoint where)
{
	Data* d = fWindowData;
	d->frame.OffsetTo(where);
	if (d->widget != nullptr && dvp::IsGuiThread())
		d->widget->move(int(std::lround(where.x)), int(std::lround(where.y)));
}

void BWindow::ResizeTo(float width, float height)
{
	Data* d = fWindowData;
	d->frame.right = d->frame.left + width;
	d->frame.bottom = d->frame.top + height;
	if (d->widget != nullptr && dvp::IsGuiThread()) {
		const int w = std::max(1, d->frame.IntegerWidth());
		const int h = std::max(1, d->frame.IntegerHeight());
		if (d->flags & B_NOT_RESIZABLE)
			d->widget->setFixedSize(w, h);
		else
			d->widget->resize(w, h);
	}
	dvp::EnsureStore(d);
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
	if (d->widget != nullptr && dvp::IsGuiThread()) {
		const QPointF g = d->widget->mapToGlobal(QPointF(p.x, p.y));
		return BPoint(float(g.x()), float(g.y()));
	}
	return BPoint(p.x + d->frame.left, p.y + d->frame.top);
}

BPoint BWindow::ConvertFromScreen(BPoint p) const
{
	const Data* d = fWindowData;
	if (d->widget != nullptr && dvp::IsGuiThread()) {
		const QPointF l = d->widget->mapFromGlobal(QPointF(p.x, p.y));
		return BPoint(float(l.x()), float(l.y()));
	}
	return BPoint(p.x - d->frame.left, p.y - d->frame.top);
}
