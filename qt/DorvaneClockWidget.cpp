/*
 * Carries Qt events to a clock control held by the private object d, and keeps the widget's
 * properties there too. event() is the hub: it turns input away while the widget is disabled,
 * answers some events itself, and passes the rest to the drag code, the vector face's mouse code
 * or the host. Settle() runs only after those have returned. Wherever this code calls the control
 * directly, it first takes a WindowLock on the host's window.
 */
#include "DorvaneClockWidget.h"

#include "ClockAccessible.h"
#include "ClockWidgetPrivate.h"
#include "TimeText.h"

#include <QEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>
#include <QToolTip>

using namespace dvqt;

namespace {

// The keys the control takes that a program's shortcuts might otherwise
// take first.
bool ClockKey(const QKeyEvent* e)
{
	if (e->matches(QKeySequence::Copy) || e->matches(QKeySequence::Paste))
		return true;
	// Keypad and Shift are masked out, so Ctrl+Shift+Up counts as plain Ctrl and passes, while
	// Alt+Up keeps its Alt and is left to the program.
	const Qt::KeyboardModifiers mods = e->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
	switch (e->key()) {
	case Qt::Key_Up:
	case Qt::Key_Down:
	case Qt::Key_Left:
	case Qt::Key_Right:
		return mods == Qt::NoModifier || mods == Qt::ControlModifier;
	case Qt::Key_PageUp:
	case Qt::Key_PageDown:
		return mods == Qt::NoModifier || mods == Qt::ControlModifier;
	case Qt::Key_Menu:
		return mods == Qt::NoModifier;
	case Qt::Key_F10:
		// Shift has to be read from the event itself, since mods no longer has it. F10 alone stays
		// with the program.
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

} // namespace

DorvaneClockWidget::DorvaneClockWidget(QWidget* parent) : QWidget(parent)
{
	dvqt::InstallClockAccessibility();
	// Until this assignment d is null, and event() passes whatever arrives to QWidget.
	d = new Private(this);
	setFocusPolicy(Qt::StrongFocus);
	setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
	// Qt no longer erases the background, so the bitmap face must cover the whole widget.
	// setFaceStyle() clears this for the vector face.
	setAttribute(Qt::WA_OpaquePaintEvent);
	WindowLock lock(d->host.Window());
	// No EnabledChange reaches event() for a state inherited during construction, so it is copied
	// by hand.
	if (!isEnabled()) // made in a disabled form
		d->clock->SetEnabled(false);
	const AmPmWords words = AmPmWordsOf(locale());
	d->clock->SetHalfDayWords(words.am, words.pm);
	d->FollowPalette();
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
	// Without dropping the milliseconds, 9:05:07.250 would differ from a stored 9:05:07 and be
	// told as a change.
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
	// Both size hints depend on the style, so the layout has to ask for them again.
	updateGeometry();
	update();
	Q_EMIT faceStyleChanged(style);
}

bool DorvaneClockWidget::numerals() const
{
	return d->numerals;
}

void DorvaneClockWidget::setNumerals(bool numerals)
{
	if (numerals == d->numerals)
		return;
	d->numerals = numerals;
	if (d->style == Vector)
		update();
	Q_EMIT numeralsChanged(numerals);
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
	// Tested before the switch, so that the wheel and paste cases below are not reached while
	// disabled.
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
	// The inner block releases the lock before Settle(), which may report a change to the
	// program's slots. The break then lets the host see the event as well.
	case QEvent::EnabledChange: {
		{
			WindowLock lock(d->host.Window());
			d->clock->SetEnabled(isEnabled());
			if (!isEnabled())
				d->clock->GiveBack();
		}
		// A finger given back: time() shows the time from before its press.
		d->Settle();
		update();
		break;
	}
	case QEvent::PaletteChange: {
		WindowLock lock(d->host.Window());
		d->FollowPalette();
		d->clock->Invalidate();
		update();
		break;
	}
	case QEvent::LocaleChange: {
		const AmPmWords words = AmPmWordsOf(locale());
		WindowLock lock(d->host.Window());
		d->clock->SetHalfDayWords(words.am, words.pm);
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
	// Handling the event may delete the widget, and d with it. Once self is null, no member may be
	// touched.
	QPointer<DorvaneClockWidget> self(this);
	// Counts the calls in progress, nested ones included. It is lowered again before Settle(), on
	// the path where the widget survives.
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
		WindowLock lock(d->host.Window());
		d->clock->MakeFocus(type == QEvent::FocusIn);
		if (d->style == Vector)
			update();
		break;
	}
	case QEvent::ShortcutOverride: {
		auto* key = static_cast<QKeyEvent*>(event);
		// Accepting the override makes Qt deliver the key as an ordinary KeyPress instead of
		// firing a shortcut. Escape is claimed only while a finger is held, so at other times it
		// can still close a dialog.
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
