// What a DorvaneClockWidget does itself with the user's input before the
// control sees it: the vector face's pointer and drawing, paste, the
// wheel, and drags of text in the locale's forms.
#include "ClockWidgetPrivate.h"

#include "TimeText.h"
#include "VectorFace.h"

#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>
#include <memory>

using namespace dvqt;

QPointF DorvaneClockWidget::Private::ToControl(QEvent::Type type, const QMouseEvent* e)
{
	const QRectF bounds = q->rect();
	const QPointF p = e->position();
	const QPointF centre = ControlCentre();
	const double angle = VectorFace::DialAngle(bounds, p) * M_PI / 180;
	const QPointF direction(std::sin(angle), -std::cos(angle));
	const bool inside = VectorFace::DialDistance(bounds, p) <= 1;
	const auto along = [&](double units) { return centre + direction * units; };
	const auto off = [&] {
		const double larger = std::max(std::abs(direction.x()), std::abs(direction.y()));
		return centre + direction * (kOffFace / larger);
	};
	if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
		pressAt = p;
		VectorFace::Finger finger = VectorFace::Finger::None;
		if (e->button() == Qt::LeftButton && (e->modifiers() & Qt::ControlModifier) == 0)
			finger = VectorFace::FingerAt(bounds, p, ShownTime());
		switch (finger) {
		case VectorFace::Finger::Hour:
			pressMapped = along(kHourReach);
			break;
		case VectorFace::Finger::Minute:
			pressMapped = along(kMinuteReach);
			break;
		case VectorFace::Finger::Second:
			pressMapped = along(kSecondReach);
			break;
		case VectorFace::Finger::None:
			// Nothing taken: the control sees a press off the face,
			// where no finger is.
			pressMapped = off();
			break;
		}
		return pressMapped;
	}
	if (Held() != CClockControl::kNoFinger)
		return inside ? along(kOnFace) : off();
	// A drag out starts as far from the press as on the bitmap face.
	return pressMapped + (p - pressAt);
}

void DorvaneClockWidget::Private::PaintVector()
{
	VectorFace::State state;
	{
		WindowLock lock(host.Window());
		state.time = ToQTime(clock->GetTime());
		state.preview = clock->Previewing();
		switch (clock->Held()) {
		case CClockControl::kHourFinger:
			state.held = VectorFace::Finger::Hour;
			break;
		case CClockControl::kMinuteFinger:
			state.held = VectorFace::Finger::Minute;
			break;
		case CClockControl::kSecondFinger:
			state.held = VectorFace::Finger::Second;
			break;
		default:
			break;
		}
	}
	state.focus = q->hasFocus();
	state.enabled = q->isEnabled();
	state.numerals = numerals;
	const AmPmWords words = AmPmWordsOf(q->locale());
	state.amText = words.am;
	state.pmText = words.pm;
	QPainter painter(q);
	VectorFace::Draw(painter, q->rect(), state, q->palette());
}

void DorvaneClockWidget::Private::Paste()
{
	if (!Settled())
		return;
	const std::optional<QTime> t = ParseTimeText(QGuiApplication::clipboard()->text(), q->locale());
	if (!t) {
		QApplication::beep();
		return;
	}
	Edit(*t);
}

void DorvaneClockWidget::Private::Wheel(QWheelEvent* e)
{
	e->accept();
	if (!Settled())
		return;
	wheel += e->angleDelta().y();
	const int steps = wheel / 120;
	wheel -= steps * 120;
	if (steps != 0)
		Edit(time.addSecs(steps * 60));
}

bool DorvaneClockWidget::Private::Drag(QEvent* event)
{
	auto* e = static_cast<QDropEvent*>(event);
	const QMimeData* mime = e->mimeData();
	if (mime == nullptr || mime->hasFormat(QString::fromLatin1(kMessageMimeType)) ||
	    !mime->hasText())
		return ForwardDrag(e, mime);
	const std::optional<QTime> t = ParseTimeText(mime->text(), q->locale());
	if (!t)
		return ForwardDrag(e, mime);
	QMimeData read;
	read.setText(t->toString(QString::fromLatin1(kControlTimeFormat)));
	return ForwardDrag(e, &read);
}

bool DorvaneClockWidget::Private::ForwardDrag(QDropEvent* e, const QMimeData* mime)
{
	if (mime == e->mimeData() && style == Bitmap)
		return host.Event(e);
	const QPointF at = style == Bitmap ? e->position() : ControlCentre();
	std::unique_ptr<QDropEvent> copy;
	if (e->type() == QEvent::DragEnter)
		copy = std::make_unique<QDragEnterEvent>(at.toPoint(), e->possibleActions(), mime,
		                                         e->buttons(), e->modifiers());
	else if (e->type() == QEvent::DragMove)
		copy = std::make_unique<QDragMoveEvent>(at.toPoint(), e->possibleActions(), mime,
		                                        e->buttons(), e->modifiers());
	else
		copy = std::make_unique<QDropEvent>(at, e->possibleActions(), mime, e->buttons(),
		                                    e->modifiers());
	copy->setDropAction(e->proposedAction());
	const bool taken = host.Event(copy.get());
	e->setDropAction(copy->dropAction());
	e->setAccepted(copy->isAccepted());
	return taken;
}

bool DorvaneClockWidget::Private::VectorMouse(QMouseEvent* e)
{
	const QEvent::Type type = e->type();
	if (type == QEvent::MouseButtonPress && e->button() == Qt::LeftButton &&
	    e->modifiers() == Qt::NoModifier &&
	    VectorFace::MarkRect(q->rect()).contains(e->position())) {
		markPressed = true;
		q->setFocus(Qt::MouseFocusReason);
		if (Settled())
			Edit(time.addSecs(time.hour() < 12 ? 12 * 3600 : -12 * 3600));
		return true;
	}
	if (markPressed) {
		if (type == QEvent::MouseButtonRelease && e->buttons() == Qt::NoButton)
			markPressed = false;
		return true;
	}
	const QPointF at = ToControl(type, e);
	QMouseEvent mapped(type, at, at, q->mapToGlobal(at), e->button(), e->buttons(), e->modifiers(),
	                   e->pointingDevice());
	return host.Event(&mapped);
}
