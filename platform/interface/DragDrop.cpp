// Messages as drag payloads, dragging a message out of a view, and drags
// passing over a window on to its views: the entry and exit transits, and
// the drop. The drag and drop part of the window's data is written here
// alone.
#include "View.h"

#include "AppDefs.h"
#include "DragDropPrivate.h"
#include "HandlerPrivate.h"
#include "InterfaceDefsPrivate.h"
#include "LooperPrivate.h"
#include "Message.h"
#include "MessagePrivate.h"
#include "PointerDispatchPrivate.h"
#include "ViewTreePrivate.h"
#include "Window.h"
#include "WindowPrivate.h"
#include "WindowWidgetPrivate.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFont>
#include <QFontMetrics>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QPointer>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace platform_internal {

namespace {

DragState& DragOf(const BWindow* window)
{
	return BWindowPrivate::D(window)->drag;
}

std::atomic<DragWatcher> gDragWatcher{nullptr};

// Where the label of a dragged text sits, from the pointer: below and right
// of it, past the arrow, and far enough that nothing within 26 pixels of
// the pointer is covered.
constexpr int kLabelOffsetX = 18;
constexpr int kLabelOffsetY = 20;

struct DragImage {
	QPixmap pixmap;
	QPoint hotSpot;   // the pointer's place on it (may lie outside)
	std::string text; // the label, empty for an outline
};

// A label with the message's text, or the outline of `rect` held at
// `hotSpot` when it has none.
DragImage MakeDragImage(const BMessage& message, BRect rect, BPoint hotSpot)
{
	DragImage image;
	const void* data;
	ssize_t size;
	if (message.FindData("text/plain", B_MIME_TYPE, &data, &size) == B_OK ||
	    message.FindData("text/plain", B_STRING_TYPE, &data, &size) == B_OK) {
		const char* text = static_cast<const char*>(data);
		image.text.assign(text, strnlen(text, size_t(std::min<ssize_t>(size, 64))));
	}
	if (!image.text.empty()) {
		QFont font;
		font.setPixelSize(12);
		const QFontMetrics metrics(font);
		const QString label = QString::fromUtf8(image.text.c_str());
		const int width = std::min(metrics.horizontalAdvance(label) + 8, 256);
		const int height = metrics.height() + 4;
		QPixmap pixmap(width, height);
		pixmap.fill(QColor(255, 255, 224));
		{
			QPainter p(&pixmap);
			p.setFont(font);
			p.setPen(QColor(64, 64, 64));
			p.drawRect(QRect(0, 0, width - 1, height - 1));
			p.setPen(Qt::black);
			p.drawText(QRect(4, 2, width - 8, height - 4), Qt::AlignLeft | Qt::AlignVCenter, label);
		}
		image.pixmap = pixmap;
		image.hotSpot = QPoint(-kLabelOffsetX, -kLabelOffsetY);
		return image;
	}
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
	image.pixmap = outline;
	image.hotSpot = QPoint(int(hotSpot.x), int(hotSpot.y));
	return image;
}

} // namespace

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

namespace {

// The private payload unflattened; null when it is malformed or too large.
std::unique_ptr<BMessage> PrivateMessage(const QMimeData* mime)
{
	const QByteArray bytes = mime->data(kMessageMimeType);
	if (bytes.size() > BMessage::kMaxFlattenedSize)
		return nullptr;
	auto message = std::make_unique<BMessage>();
	if (message->Unflatten(bytes.constData(), ssize_t(bytes.size())) != B_OK)
		return nullptr;
	return message;
}

bool OffersText(const QMimeData* mime)
{
	return mime->hasFormat(QStringLiteral("text/plain"));
}

} // namespace

std::unique_ptr<BMessage> MessageFromMimeData(const QMimeData* mime)
{
	if (mime == nullptr)
		return nullptr;
	if (mime->hasFormat(kMessageMimeType))
		return PrivateMessage(mime);
	if (!OffersText(mime))
		return nullptr;
	// Judged by its length before it is converted: an oversized text is
	// refused as it is.
	const QString text = mime->text();
	if (text.size() > BView::kMaxDroppedText)
		return nullptr;
	const QByteArray utf8 = text.toUtf8();
	if (utf8.size() > BView::kMaxDroppedText)
		return nullptr;
	auto message = std::make_unique<BMessage>(B_SIMPLE_DATA);
	if (message->AddData("text/plain", B_MIME_TYPE, utf8.constData(), ssize_t(utf8.size()),
	                     false) != B_OK)
		return nullptr;
	return message;
}

void WatchDrags(DragWatcher watcher)
{
	gDragWatcher.store(watcher);
}

void StartDrag(BView* view, const BMessage& message, BRect rect)
{
	BWindow* window = view->Window();
	if (window == nullptr)
		return;
	BPoint where;
	uint32 buttons;
	view->GetMouse(&where, &buttons, false);
	const BPoint hotSpot = where - rect.LeftTop();
	auto flat = std::make_shared<std::vector<char>>(size_t(message.FlattenedSize()));
	message.Flatten(flat->data(), ssize_t(flat->size()));
	const DragImage image = MakeDragImage(message, rect, hotSpot);
	if (const DragWatcher watcher = gDragWatcher.load()) {
		DragRecord record;
		record.flattened = *flat;
		record.rect = rect;
		record.hotSpot = hotSpot;
		record.image = BRect(float(-image.hotSpot.x()), float(-image.hotSpot.y()),
		                     float(image.pixmap.width() - 1 - image.hotSpot.x()),
		                     float(image.pixmap.height() - 1 - image.hotSpot.y()));
		record.imageText = image.text;
		record.viewToken = TokenOf(view);
		watcher(record);
	}
	const uint64 token = TokenOf(window);
	// The drag runs its own loop: start it from the event loop once the
	// hook has returned, so that hooks never nest.
	PostToMain([token, flat, image] {
		auto* w = dynamic_cast<BWindow*>(LooperForToken(token));
		if (w == nullptr || BWindowPrivate::D(w)->widget == nullptr)
			return;
		BMessage copy;
		if (copy.Unflatten(flat->data(), ssize_t(flat->size())) != B_OK)
			return;
		QPointer<QWidget> widget = BWindowPrivate::D(w)->widget;
		// The window waits with its deletion until the drag's loop returns.
		// The toolkit deletes the drag once the target has taken its data.
		auto* drag = new QDrag(widget);
		drag->setMimeData(MimeDataForMessage(copy));
		drag->setPixmap(image.pixmap);
		drag->setHotSpot(image.hotSpot);
		DragOf(w).dragging = true;
		drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
		if (widget) {
			// The drag took the release: no button is held any more.
			ReleaseCapture(w);
			DragOf(w).dragging = false;
			NotePointer(LastPointer(), 0);
			// A close asked for while the drag ran takes effect now.
			ResumeClose(w);
		}
	});
}

bool Dragging(const BWindow* window)
{
	return DragOf(window).dragging;
}

namespace {

// Carries the drag to the view under `pos`, telling the old and the new
// view; true when that view would take a drop of it.
bool DragOver(BWindow* window, QPointF pos, uint32 buttons)
{
	DragState& s = DragOf(window);
	s.pos = pos;
	BView* target = HitTest(window, pos);
	if (LooperHookDepth(window) > 0)
		return false;
	const EventScope event(window, pos, buttons);
	const BMessage* message = s.message.get();
	if (target != s.hover) {
		BView* old = s.hover;
		s.hover = target;
		s.taken = false;
		if (old != nullptr)
			old->MouseMoved(ToLocal(old, pos), B_EXITED_VIEW, message);
		if (target != nullptr && s.hover == target) {
			target->MouseMoved(ToLocal(target, pos), B_ENTERED_VIEW, message);
			// Asked once per view the drag comes to.
			s.taken = s.hover == target && target->AcceptsDrop(message);
		}
	} else if (target != nullptr) {
		target->MouseMoved(ToLocal(target, pos), B_INSIDE_VIEW, message);
	}
	return s.hover != nullptr && s.taken;
}

// What a view does with a drop: it takes a copy when the source allows
// that, else the data itself.
Qt::DropAction DropActionFor(const QDropEvent* e)
{
	if (e->possibleActions() & Qt::CopyAction)
		return Qt::CopyAction;
	if (e->possibleActions() & Qt::MoveAction)
		return Qt::MoveAction;
	return e->proposedAction();
}

} // namespace

void DispatchDragEnter(BWindow* window, QDragEnterEvent* e)
{
	DragState& s = DragOf(window);
	// Read once as the drag comes in, and kept for the moves and the drop.
	s.message = MessageFromMimeData(e->mimeData());
	s.hover = nullptr;
	s.taken = false;
	if (!s.message) {
		e->ignore();
		return;
	}
	// Taken in, so that the moves come here; whether a drop would be taken
	// is what the drop action tells.
	e->accept();
	const bool taken = DragOver(window, e->position(), MapButtons(e->buttons()));
	e->setDropAction(taken ? DropActionFor(e) : Qt::IgnoreAction);
}

void DispatchDragMove(BWindow* window, QDragMoveEvent* e)
{
	if (!DragOf(window).message) {
		e->ignore();
		return;
	}
	if (DragOver(window, e->position(), MapButtons(e->buttons()))) {
		e->setDropAction(DropActionFor(e));
		e->accept();
	} else {
		e->setDropAction(Qt::IgnoreAction);
		e->ignore();
	}
}

void DispatchDragLeave(BWindow* window)
{
	DragState& s = DragOf(window);
	if (s.hover != nullptr && LooperHookDepth(window) == 0) {
		const EventScope event(window, s.pos, LastButtons());
		BView* view = s.hover;
		s.hover = nullptr;
		view->MouseMoved(ToLocal(view, s.pos), B_EXITED_VIEW, s.message.get());
	}
	s.hover = nullptr;
	s.taken = false;
	s.message.reset();
}

void DispatchDrop(BWindow* window, const QWidget* widget, QDropEvent* e)
{
	DragState& s = DragOf(window);
	// Read as the drag came in; a drop with no drag before it is read now.
	std::unique_ptr<BMessage> message =
	    s.message ? std::move(s.message) : MessageFromMimeData(e->mimeData());
	s.hover = nullptr;
	s.taken = false;
	BView* target = HitTest(window, e->position());
	e->ignore();
	if (!message || target == nullptr || LooperHookDepth(window) > 0)
		return;
	const QPointF global = widget->mapToGlobal(e->position());
	MarkDropped(*message, BPoint(float(global.x()), float(global.y())));
	{
		const EventScope event(window, e->position(), MapButtons(e->buttons()));
		// Straight to the view: a dropped message is data, never a command
		// to the window (a dropped B_QUIT_REQUESTED must not quit it).
		target->MessageReceived(message.get());
	}
	// The source learns whether a view took it.
	if (WasRefused(*message)) {
		e->setDropAction(Qt::IgnoreAction);
		return;
	}
	e->setDropAction(DropActionFor(e));
	e->accept();
}

void DropViewDetached(BWindow* window, BView* view)
{
	DragState& s = DragOf(window);
	if (s.hover == view)
		s.hover = nullptr;
}

} // namespace platform_internal

bool BView::AcceptsDrop(const BMessage*)
{
	return false;
}

void BView::DragMessage(BMessage* message, BRect dragRect, BHandler* /*replyTo*/)
{
	if (message == nullptr || Window() == nullptr)
		return;
	platform_internal::StartDrag(this, *message, dragRect);
}
