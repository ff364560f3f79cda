#include "DorvaneClockWidget.h"

#include "ClockAccessible.h"
#include "TimeText.h"
#include "VectorFace.h"

#include <CClockControl.h>
#include <CTime.h>
#include <ViewHost.h>
#include <Window.h>

#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QToolTip>
#include <QWheelEvent>

#include <cmath>
#include <functional>
#include <memory>

namespace {

CTime ToCTime(const QTime& t)
{
	return CTime(0, t.hour(), t.minute(), t.second());
}

QTime ToQTime(const CTime& t)
{
	return QTime(int(t.Hour()), int(t.Minute()), int(t.Second()));
}

// The drag data of a message of this toolkit, such as another clock's time.
constexpr const char* kMessageMimeType = "application/x-vnd.dorvane-message";
// The text the control itself reads.
constexpr const char* kControlTimeFormat = "H:mm:ss";

// The control the widget shows. It tells the widget of every time the
// control itself sets (through its virtual SetTime) and says when no
// finger is held and no dragged time is previewed.
class ClockWidgetControl : public CClockControl {
public:
	explicit ClockWidgetControl(std::function<void()> changed)
	    : CClockControl(BPoint(0, 0), "clock", nullptr, 0), fChanged(std::move(changed))
	{
	}

	void SetTime(const CTime& t) override
	{
		CClockControl::SetTime(t);
		if (fChanged)
			fChanged();
	}

	// The widget is going; the control may outlive it a little, when its
	// window's deletion waits for a hook to return.
	void Forget() { fChanged = nullptr; }

	bool Settled() const { return dragged_finger == kNoFinger && !drop_preview; }
	int16 Held() const { return dragged_finger; }
	bool Previewing() const { return drop_preview; }

	// Disabled while a finger is held: its release will not come here, so
	// the finger goes back now.
	void GiveBack()
	{
		if (dragged_finger != kNoFinger) {
			time = saved_time;
			dragged_finger = kNoFinger;
			Draw(Bounds());
		}
		drag_armed = false;
	}

private:
	std::function<void()> fChanged;
};

// The keys the control takes that a program's shortcuts might otherwise
// take first.
bool ClockKey(const QKeyEvent* e)
{
	if (e->matches(QKeySequence::Copy) || e->matches(QKeySequence::Paste))
		return true;
	const Qt::KeyboardModifiers mods = e->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
	switch (e->key()) {
	case Qt::Key_Up:
	case Qt::Key_Down:
	case Qt::Key_Left:
	case Qt::Key_Right:
		return mods == Qt::NoModifier || mods == Qt::ControlModifier;
	case Qt::Key_PageUp:
	case Qt::Key_PageDown:
	case Qt::Key_Menu:
		return mods == Qt::NoModifier;
	case Qt::Key_F10:
		return mods == Qt::NoModifier && (e->modifiers() & Qt::ShiftModifier) != 0;
	default:
		return false;
	}
}

// The events a disabled widget does not take.
bool TakesInput(QEvent::Type type)
{
	switch (type) {
	case QEvent::MouseButtonPress:
	case QEvent::MouseButtonDblClick:
	case QEvent::MouseMove:
	case QEvent::MouseButtonRelease:
	case QEvent::KeyPress:
	case QEvent::KeyRelease:
	case QEvent::ShortcutOverride:
	case QEvent::Wheel:
	case QEvent::DragEnter:
	case QEvent::DragMove:
	case QEvent::Drop:
	case QEvent::ContextMenu:
		return true;
	default:
		return false;
	}
}

// Holds a window's lock for one scope.
class Locked {
public:
	explicit Locked(BWindow* window) : fWindow(window) { fWindow->Lock(); }
	~Locked() { fWindow->Unlock(); }
	Locked(const Locked&) = delete;
	Locked& operator=(const Locked&) = delete;

private:
	BWindow* fWindow;
};

// The control's face, in its own units: the centre's place in its frame,
// where a press takes each finger when fingers lie together, where a
// finger follows the pointer, and a point off the face square (37 units
// each way) in any direction.
constexpr double kControlCentre = 41;
constexpr double kHourReach = 12;
constexpr double kMinuteReach = 24;
constexpr double kSecondReach = 32;
constexpr double kOnFace = 30;
constexpr double kOffFace = 38; // of the larger coordinate

} // namespace

class DorvaneClockWidget::Private {
public:
	explicit Private(DorvaneClockWidget* widget) : q(widget), host(widget, "DorvaneClockWidget")
	{
		Locked lock(host.Window());
		clock = new ClockWidgetControl([this] {
			if (events == 0 && !quiet)
				Settle();
		});
		host.Window()->AddChild(clock);
		time = ToQTime(clock->GetTime());
	}

	~Private()
	{
		Locked lock(host.Window());
		clock->Forget();
	}

	// Tells of a change the user made, once it is complete.
	void Settle()
	{
		QTime now;
		{
			Locked lock(host.Window());
			if (!clock->Settled())
				return;
			now = ToQTime(clock->GetTime());
		}
		if (now != time)
			Tell(now, true);
	}

	// The time is `now`: announced, then the signals, last, as a slot may
	// delete the widget.
	void Tell(const QTime& now, bool edited)
	{
		const QTime before = time;
		time = now;
		dvqt::AnnounceTime(q, before, now);
		QPointer<DorvaneClockWidget> self(q);
		Q_EMIT q->timeChanged(now);
		if (edited && self != nullptr)
			Q_EMIT q->timeEdited(now);
	}

	// Shows `t` in the control, telling nothing yet.
	void Show(const QTime& t)
	{
		quiet = true;
		{
			Locked lock(host.Window());
			clock->SetTime(ToCTime(t));
		}
		quiet = false;
	}

	// A change the widget itself takes from the user (the wheel, a paste,
	// the am/pm mark): the control shows it and it is told as the user's.
	void Edit(const QTime& t)
	{
		Show(t);
		if (t != time)
			Tell(t, true);
	}

	bool Settled()
	{
		Locked lock(host.Window());
		return clock->Settled();
	}

	QSize FaceSize()
	{
		Locked lock(host.Window());
		float width = 0, height = 0;
		clock->GetPreferredSize(&width, &height);
		return QSize(int(width), int(height));
	}

	// Keeps the control in the middle of the widget.
	void Centre()
	{
		const QSize face = FaceSize();
		Locked lock(host.Window());
		clock->MoveTo(float(std::max(0, (q->width() - face.width()) / 2)),
		              float(std::max(0, (q->height() - face.height()) / 2)));
	}

	// The control's centre in the widget.
	QPointF ControlCentre()
	{
		Locked lock(host.Window());
		const BRect frame = clock->Frame();
		return QPointF(frame.left + kControlCentre, frame.top + kControlCentre);
	}

	// The vector face: the widget's point `p` as the control must see it,
	// so that the control takes the finger the face shows there and its
	// finger follows the pointer round the dial.
	QPointF ToControl(QEvent::Type type, const QMouseEvent* e)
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

	QTime ShownTime()
	{
		Locked lock(host.Window());
		return ToQTime(clock->GetTime());
	}

	int16 Held()
	{
		Locked lock(host.Window());
		return clock->Held();
	}

	void PaintVector()
	{
		VectorFace::State state;
		{
			Locked lock(host.Window());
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
		const AmPmWords words = AmPmWordsOf(q->locale());
		state.amText = words.am;
		state.pmText = words.pm;
		QPainter painter(q);
		VectorFace::Draw(painter, q->rect(), state, q->palette());
	}

	// A paste: a time text the widget's locale reads, else a beep.
	void Paste()
	{
		if (!Settled())
			return;
		const std::optional<QTime> t =
		    ParseTimeText(QGuiApplication::clipboard()->text(), q->locale());
		if (!t) {
			QApplication::beep();
			return;
		}
		Edit(*t);
	}

	// The wheel: a minute a step (120 eighths of a degree), kept across
	// the smaller steps of a touchpad.
	void Wheel(QWheelEvent* e)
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

	// A drag or drop of text from another program: the text as the
	// widget's locale reads it, handed on to the control as the text it
	// reads itself; true when the event was handled here.
	bool Drag(QEvent* event)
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

	// Hands a drag event to the host, with `mime` and, for the vector face,
	// at the control's centre; the original learns what the host said.
	bool ForwardDrag(QDropEvent* e, const QMimeData* mime)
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

	// A pointer event of the vector face: the am/pm mark switches the half
	// of the day; anything else reaches the control where it must.
	bool VectorMouse(QMouseEvent* e)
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
		QMouseEvent mapped(type, at, at, q->mapToGlobal(at), e->button(), e->buttons(),
		                   e->modifiers(), e->pointingDevice());
		return host.Event(&mapped);
	}

	DorvaneClockWidget* q;
	BViewHost host;
	ClockWidgetControl* clock = nullptr; // owned by the host's window
	QTime time;                          // the time last set or changed
	FaceStyle style = Bitmap;
	int events = 0;     // depth of event() calls running
	bool quiet = false; // the widget sets the control's time itself
	int wheel = 0;      // eighths of a degree not yet a step
	bool markPressed = false;
	QPointF pressAt, pressMapped; // the last press, in the widget and as the control saw it
};

DorvaneClockWidget::DorvaneClockWidget(QWidget* parent) : QWidget(parent)
{
	dvqt::InstallClockAccessibility();
	d = new Private(this);
	setFocusPolicy(Qt::StrongFocus);
	setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
	setAttribute(Qt::WA_OpaquePaintEvent);
}

DorvaneClockWidget::~DorvaneClockWidget()
{
	delete d;
}

QTime DorvaneClockWidget::time() const
{
	return d->time;
}

void DorvaneClockWidget::setTime(const QTime& time)
{
	if (!time.isValid())
		return;
	const QTime shown(time.hour(), time.minute(), time.second());
	d->Show(shown);
	if (shown != d->time)
		d->Tell(shown, false);
}

DorvaneClockWidget::FaceStyle DorvaneClockWidget::faceStyle() const
{
	return d->style;
}

void DorvaneClockWidget::setFaceStyle(FaceStyle style)
{
	if (style == d->style)
		return;
	d->style = style;
	// The vector face follows the layout and lets the background show.
	if (style == Vector)
		setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
	else
		setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
	setAttribute(Qt::WA_OpaquePaintEvent, style == Bitmap);
	updateGeometry();
	update();
	Q_EMIT faceStyleChanged(style);
}

QSize DorvaneClockWidget::sizeHint() const
{
	return d->style == Vector ? QSize(83, 83) : d->FaceSize();
}

QSize DorvaneClockWidget::minimumSizeHint() const
{
	return d->style == Vector ? QSize(48, 48) : d->FaceSize();
}

bool DorvaneClockWidget::event(QEvent* event)
{
	// A change is told once the event's hooks have all returned, so that a
	// slot may do anything with the widget, delete it included.
	if (d == nullptr)
		return QWidget::event(event);
	const QEvent::Type type = event->type();
	if (!isEnabled() && TakesInput(type))
		return QWidget::event(event); // which refuses it
	switch (type) {
	case QEvent::ToolTip:
		if (toolTip().isEmpty()) {
			QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(),
			                   TimeWithHalfOfDay(d->time, locale()), this);
			return true;
		}
		return QWidget::event(event);
	case QEvent::EnabledChange: {
		Locked lock(d->host.Window());
		d->clock->SetEnabled(isEnabled());
		if (!isEnabled())
			d->clock->GiveBack();
		update();
		break;
	}
	case QEvent::Wheel:
		d->Wheel(static_cast<QWheelEvent*>(event));
		return true;
	case QEvent::KeyPress:
		if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
			d->Paste();
			return true;
		}
		break;
	case QEvent::Paint:
		if (d->style == Vector) {
			d->PaintVector();
			return true;
		}
		break;
	default:
		break;
	}
	QPointer<DorvaneClockWidget> self(this);
	d->events++;
	if (type == QEvent::Resize)
		d->Centre(); // before the host draws at the new size
	bool taken;
	if (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop)
		taken = d->Drag(event);
	else if (d->style == Vector &&
	         (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick ||
	          type == QEvent::MouseMove || type == QEvent::MouseButtonRelease))
		taken = d->VectorMouse(static_cast<QMouseEvent*>(event));
	else
		taken = d->host.Event(event);
	if (self == nullptr)
		return true;
	d->events--;
	switch (type) {
	case QEvent::FocusIn:
	case QEvent::FocusOut: {
		// The control has the keyboard while the widget has Qt's focus.
		Locked lock(d->host.Window());
		d->clock->MakeFocus(type == QEvent::FocusIn);
		if (d->style == Vector)
			update();
		break;
	}
	case QEvent::ShortcutOverride: {
		auto* key = static_cast<QKeyEvent*>(event);
		if (ClockKey(key) ||
		    (key->key() == Qt::Key_Escape && d->Held() != CClockControl::kNoFinger)) {
			event->accept();
			return true;
		}
		break;
	}
	default:
		break;
	}
	if (taken) {
		d->Settle();
		return true;
	}
	return QWidget::event(event);
}
