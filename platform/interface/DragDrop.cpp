// Messages as drag payloads, and dragging a message out of a view.
#include "View.h"

#include "Message.h"
#include "PlatformPrivate.h"
#include "Window.h"

#include <QDrag>
#include <QMimeData>
#include <QPixmap>
#include <QPointer>

#include <algorithm>
#include <cstring>

namespace dvp {

namespace {

std::mutex gDragMutex;
DragRecord gLastDrag;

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
	const uint64 token = TokenOf(window);
	// The drag runs its own loop: start it from the event loop once the
	// hook has returned, so that hooks never nest.
	PostToMain([token, flat, rect, hotSpot] {
		auto* w = dynamic_cast<BWindow*>(LooperForToken(token));
		if (w == nullptr || BWindowPrivate::D(w)->widget == nullptr)
			return;
		WindowData* wd = BWindowPrivate::D(w);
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

void BView::DragMessage(BMessage* message, BRect dragRect, BHandler* /*replyTo*/)
{
	if (message == nullptr || Window() == nullptr)
		return;
	dvp::StartDrag(this, *message, dragRect);
}
