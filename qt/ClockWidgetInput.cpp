// What a DorvaneClockWidget does itself with the user's input before the
// control sees it: the vector face's pointer and drawing, paste, the
// wheel, and drags of text in the locale's forms.
#include "ClockWidgetPrivate.h"

#include "DragDropPrivate.h"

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

#include <algorithm>
#include <cmath>
#include <memory>

using namespace dvqt;

// Keeps the pointer's direction from the middle of the dial and replaces its distance with one the
// control understands. A press also stores pressAt and pressMapped, from which later moves without
// a held finger are measured, so presses must pass through here before their moves.
QPointF DorvaneClockWidget::Private::ToControl(QEvent::Type type, const QMouseEvent* e)
{
	const QRectF bounds = q->rect();
	const QPointF p = e->position();
	const QPointF centre = ControlCentre();
	const double angle = VectorFace::DialAngle(bounds, p) * M_PI / 180;
	// The angle runs clockwise from twelve and y grows downwards: 0 degrees gives (0, -1), 90
	// degrees gives (1, 0).
	const QPointF direction(std::sin(angle), -std::cos(angle));
	const bool inside = VectorFace::DialDistance(bounds, p) <= 1;
	const auto along = [&](double units) { return centre + direction * units; };
	const auto off = [&] {
		// Dividing by the larger coordinate puts the point on a square round the centre: at 45
		// degrees both offsets become kOffFace. In a unit vector that coordinate is at least about
		// 0.7, so it is never zero.
		const double larger = std::max(std::abs(direction.x()), std::abs(direction.y()));
		return centre + direction * (kOffFace / larger);
	};
	if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
		pressAt = p;
		VectorFace::Finger finger = VectorFace::Finger::None;
		if (e->button() == Qt::LeftButton && (e->modifiers() & Qt::ControlModifier) == 0)
			finger = VectorFace::FingerAt(bounds, p, ShownTime());
		// Nothing taken: the control sees a press off the face, where no
		// finger is.
		pressMapped = finger == VectorFace::Finger::None ? off() : along(ControlReach(finger));
		return pressMapped;
	}
	// The minute finger's reach serves whichever finger is held; only the direction and whether
	// the pointer is on the dial get through.
	if (Held() != CClockControl::kNoFinger)
		return inside ? along(ControlReach(dvclock::Finger::Minute)) : off();
	// A drag out starts as far from the press as on the bitmap face. The
	// press lies at the edge of the control's frame, and a point past the
	// frame would not reach it: a move that would leave the frame is
	// turned back into it, as far from the press.
	const QPointF frame = centre - QPointF(kControlCentre, kControlCentre);
	const auto within = [](double press, double delta, double from) {
		double at = press + delta;
		// With from 0, a press at 80 moved by 10 would land on 90, past 82, and is turned back to
		// 70.
		if (at < from || at > from + kControlEdge)
			at = press - delta;
		// A long move can leave the frame on both sides: 41 moved by 60 gives 101, then -19, which
		// is clamped to 0.
		return std::clamp(at, from, from + kControlEdge);
	};
	const QPointF delta = p - pressAt;
	return QPointF(within(pressMapped.x(), delta.x(), frame.x()),
	               within(pressMapped.y(), delta.y(), frame.y()));
}

void DorvaneClockWidget::Private::PaintVector()
{
	VectorFace::State state;
	{
		// One lock covers all three reads, so time, preview and held finger belong to the same
		// moment; it is released before painting starts.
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
	// While a finger is held or a drop is previewed, the paste is dropped without a beep.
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
	// Accepted even when the turn is then ignored, so the wheel does not go on to scroll a parent
	// widget.
	e->accept();
	if (!Settled())
		return;
	// A turn too small for a step gives 0 here and stays in the sum. addSecs wraps at midnight.
	const int step = wheel.Step(e->angleDelta().y());
	if (step != 0)
		Edit(time.addSecs(step));
}

bool DorvaneClockWidget::Private::Drag(QEvent* event)
{
	// The cast holds for drag enter, drag move and drop only; a QDragLeaveEvent is not a
	// QDropEvent and must not come here.
	auto* e = static_cast<QDropEvent*>(event);
	const QMimeData* mime = e->mimeData();
	if (mime == nullptr ||
	    mime->hasFormat(QString::fromLatin1(platform_internal::kMessageMimeType)) ||
	    !mime->hasText())
		return ForwardDrag(e, mime);
	const std::optional<QTime> t = ParseTimeText(mime->text(), q->locale());
	if (!t)
		return ForwardDrag(e, mime);
	// Lives on the stack, which suffices because ForwardDrag delivers the event before it returns.
	QMimeData read;
	read.setText(ControlText(*t));
	return ForwardDrag(e, &read);
}

bool DorvaneClockWidget::Private::ForwardDrag(QDropEvent* e, const QMimeData* mime)
{
	// The original event will do only if neither its data nor its position has to change;
	// otherwise a copy of the same type is built.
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
	// The constructors take no proposed action, so it is set before the host sees the copy.
	copy->setDropAction(e->proposedAction());
	const bool taken = host.Event(copy.get());
	e->setDropAction(copy->dropAction());
	e->setAccepted(copy->isAccepted());
	return taken;
}

bool DorvaneClockWidget::Private::VectorMouse(QMouseEvent* e)
{
	const QEvent::Type type = e->type();
	// A second click of a double-click switches again.
	if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) &&
	    e->button() == Qt::LeftButton && e->modifiers() == Qt::NoModifier &&
	    VectorFace::MarkRect(q->rect()).contains(e->position())) {
		// Set before Edit, whose signals may reach a slot that deletes the widget; after Edit only
		// the return follows.
		markPressed = true;
		q->setFocus(Qt::MouseFocusReason);
		if (Settled())
			Edit(time.addSecs(time.hour() < 12 ? 12 * 3600 : -12 * 3600));
		return true;
	}
	if (markPressed) {
		// The rest of the gesture is swallowed until the last button is up, so the control never
		// sees a move or release without its press.
		if (type == QEvent::MouseButtonRelease && e->buttons() == Qt::NoButton)
			markPressed = false;
		return true;
	}
	const QPointF at = ToControl(type, e);
	QMouseEvent mapped(type, at, at, q->mapToGlobal(at), e->button(), e->buttons(), e->modifiers(),
	                   e->pointingDevice());
	return host.Event(&mapped);
}
