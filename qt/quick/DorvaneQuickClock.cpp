#include "DorvaneQuickClock.h"

#include "QuickClockAccessible.h"
#include "QuickClockNodes.h"
#include "TimeAccessible.h"
#include "TimeText.h"

#include <QClipboard>
#include <QDrag>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QMimeData>
#include <QMouseEvent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QStyleHints>
#include <QWheelEvent>

namespace {

constexpr int kDay = 24 * 3600;
constexpr int kMinute = 60;
constexpr int kHour = 3600;
constexpr int kPage = 5 * 60;
constexpr int kWheelNotch = 120; // QWheelEvent's eighths of a degree in one notch

// The time as it is dragged out and copied: "9:05:07".
QString PlainText(const QTime& t)
{
	return QString::asprintf("%d:%02d:%02d", t.hour(), t.minute(), t.second());
}

// The palette's three colour groups, each a QObject with a QColor
// property per role (Qt Quick's palette type), into a QPalette.
void ReadGroup(const QObject* group, QPalette::ColorGroup into, QPalette& palette)
{
	if (group == nullptr)
		return;
	static constexpr struct {
		const char* name;
		QPalette::ColorRole role;
	} kRoles[] = {
	    {"window", QPalette::Window},
	    {"windowText", QPalette::WindowText},
	    {"highlight", QPalette::Highlight},
	};
	for (const auto& r : kRoles) {
		const QColor c = group->property(r.name).value<QColor>();
		if (c.isValid())
			palette.setColor(into, r.role, c);
	}
}

} // namespace

DorvaneQuickClock::DorvaneQuickClock(QQuickItem* parent) : QQuickItem(parent)
{
	const QTime now = QTime::currentTime();
	fTime = QTime(now.hour(), now.minute(), now.second());
	setAcceptedMouseButtons(Qt::LeftButton);
	setActiveFocusOnTab(true);
	setFlag(ItemAcceptsDrops, true);
	setFlag(ItemHasContents, true);
	setImplicitSize(200, 200);
	connect(this, &QQuickItem::enabledChanged, this, [this] { update(); });
	connect(this, &QQuickItem::paletteChanged, this, &DorvaneQuickClock::FollowPalette);
	InstallQuickClockAccessible();
}

DorvaneQuickClock::~DorvaneQuickClock() = default;

void DorvaneQuickClock::componentComplete()
{
	QQuickItem::componentComplete();
	MakeQuickClockAccessible(this);
	FollowPalette();
}

QString DorvaneQuickClock::text() const
{
	const QLocale locale;
	return locale.toString(fTime, ClockTimeFormat(locale));
}

bool DorvaneQuickClock::Show(const QTime& t)
{
	if (!t.isValid())
		return false;
	const QTime now(t.hour(), t.minute(), t.second()); // to the second
	if (now == fTime)
		return false;
	const QTime old = fTime;
	fTime = now;
	if (old.hour() != fTime.hour())
		Q_EMIT hoursChanged();
	if (old.minute() != fTime.minute())
		Q_EMIT minutesChanged();
	if (old.second() != fTime.second())
		Q_EMIT secondsChanged();
	Q_EMIT textChanged();
	update();
	TimeAccessible::Announce(this, old, fTime);
	return true;
}

void DorvaneQuickClock::Edit(const QTime& t)
{
	if (Show(t))
		Q_EMIT edited();
}

void DorvaneQuickClock::setHours(int hours)
{
	if (hours >= 0 && hours <= 23)
		Show(QTime(hours, fTime.minute(), fTime.second()));
}

void DorvaneQuickClock::setMinutes(int minutes)
{
	if (minutes >= 0 && minutes <= 59)
		Show(QTime(fTime.hour(), minutes, fTime.second()));
}

void DorvaneQuickClock::setSeconds(int seconds)
{
	if (seconds >= 0 && seconds <= 59)
		Show(QTime(fTime.hour(), fTime.minute(), seconds));
}

void DorvaneQuickClock::setNumerals(bool numerals)
{
	if (numerals == fNumerals)
		return;
	fNumerals = numerals;
	update();
	Q_EMIT numeralsChanged();
}

bool DorvaneQuickClock::setFromText(const QString& text)
{
	const auto t = ParseTimeText(text, QLocale());
	if (t)
		Show(*t);
	return t.has_value();
}

void DorvaneQuickClock::StepBy(int seconds)
{
	const int day = ((fTime.msecsSinceStartOfDay() / 1000 + seconds) % kDay + kDay) % kDay;
	Edit(QTime(0, 0).addSecs(day));
}

void DorvaneQuickClock::SwitchHalf()
{
	Edit(QTime((fTime.hour() + 12) % 24, fTime.minute(), fTime.second()));
}

void DorvaneQuickClock::FollowPalette()
{
	fPalette = Palette();
	update();
}

QPalette DorvaneQuickClock::Palette() const
{
	// Qt Quick gives every item a palette, inherited from its parents, but
	// as a QML object rather than a QPalette: read its colour groups.
	QPalette palette = QGuiApplication::palette();
	const QObject* p = qvariant_cast<QObject*>(property("palette"));
	if (p != nullptr) {
		ReadGroup(qvariant_cast<QObject*>(p->property("active")), QPalette::Active, palette);
		ReadGroup(qvariant_cast<QObject*>(p->property("inactive")), QPalette::Inactive, palette);
		ReadGroup(qvariant_cast<QObject*>(p->property("disabled")), QPalette::Disabled, palette);
	}
	return palette;
}

QSGNode* DorvaneQuickClock::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
	auto* node = static_cast<QuickClockNode*>(old);
	if (node == nullptr)
		node = new QuickClockNode;
	VectorFace::State state;
	state.time = fPreview ? fPreviewTime : fTime;
	state.held = fHeld;
	state.focus = hasActiveFocus();
	state.enabled = isEnabled();
	state.preview = fPreview;
	state.numerals = fNumerals;
	const qreal ratio = window() != nullptr ? window()->effectiveDevicePixelRatio() : 1.0;
	node->Update(window(), Bounds(), ratio, state, fPalette);
	return node;
}

void DorvaneQuickClock::itemChange(ItemChange change, const ItemChangeData& data)
{
	QQuickItem::itemChange(change, data);
	if (change == ItemSceneChange || change == ItemParentHasChanged)
		FollowPalette();
	if (change == ItemEnabledHasChanged && !data.boolValue && fHeld != VectorFace::Finger::None)
		Release(true);
}

// The pointer.

namespace {

QTime WithFinger(const QTime& t, VectorFace::Finger finger, double angle)
{
	switch (finger) {
	case VectorFace::Finger::Hour: {
		// The hour whose twelfth of the dial the pointer is in, in the
		// half of the day the time is in.
		const int hour = int(angle / 30) % 12 + (t.hour() >= 12 ? 12 : 0);
		return QTime(hour, t.minute(), t.second());
	}
	case VectorFace::Finger::Minute:
		return QTime(t.hour(), int(angle / 6 + 0.5) % 60, t.second());
	case VectorFace::Finger::Second:
		return QTime(t.hour(), t.minute(), int(angle / 6 + 0.5) % 60);
	case VectorFace::Finger::None:
		break;
	}
	return t;
}

} // namespace

void DorvaneQuickClock::mousePressEvent(QMouseEvent* event)
{
	if (!isEnabled() || event->button() != Qt::LeftButton) {
		event->ignore();
		return;
	}
	const QPointF at = event->position();
	fArmed = false;
	fOnMark = false;
	fHeld = VectorFace::FingerAt(Bounds(), at, fTime);
	if (fHeld != VectorFace::Finger::None) {
		fSaved = fTime;
		// A finger held keeps the pointer, also from a flickable parent.
		setKeepMouseGrab(true);
		update();
		Edit(WithFinger(fTime, fHeld, VectorFace::DialAngle(Bounds(), at)));
	} else {
		forceActiveFocus(Qt::MouseFocusReason);
		fOnMark = VectorFace::MarkRect(Bounds()).contains(at);
		fArmed = true;
		fPressAt = at;
	}
	event->accept();
}

void DorvaneQuickClock::mouseMoveEvent(QMouseEvent* event)
{
	const QPointF at = event->position();
	if (fHeld != VectorFace::Finger::None) {
		Edit(WithFinger(fTime, fHeld, VectorFace::DialAngle(Bounds(), at)));
		return;
	}
	if (fArmed &&
	    (at - fPressAt).manhattanLength() >= QGuiApplication::styleHints()->startDragDistance()) {
		fArmed = false;
		fOnMark = false;
		DragOut();
	}
}

void DorvaneQuickClock::mouseReleaseEvent(QMouseEvent* event)
{
	const bool click =
	    fOnMark && fArmed && VectorFace::MarkRect(Bounds()).contains(event->position());
	Release(false);
	if (click)
		SwitchHalf();
}

void DorvaneQuickClock::mouseUngrabEvent()
{
	// Another item or a gesture took the pointer: the time stays as shown.
	Release(false);
}

void DorvaneQuickClock::Release(bool giveBack)
{
	const VectorFace::Finger held = fHeld;
	fHeld = VectorFace::Finger::None;
	fArmed = false;
	fOnMark = false;
	if (held == VectorFace::Finger::None)
		return;
	update();
	if (giveBack)
		Edit(fSaved);
	setKeepMouseGrab(false);
	ungrabMouse();
}

void DorvaneQuickClock::DragOut()
{
	auto* drag = new QDrag(this);
	auto* data = new QMimeData;
	data->setText(PlainText(fTime));
	drag->setMimeData(data);
	drag->exec(Qt::CopyAction);
}

void DorvaneQuickClock::wheelEvent(QWheelEvent* event)
{
	if (!isEnabled()) {
		event->ignore();
		return;
	}
	fWheel += event->angleDelta().y();
	const int notches = fWheel / kWheelNotch;
	fWheel -= notches * kWheelNotch;
	if (notches != 0)
		StepBy(notches * kMinute);
	event->accept();
}

// The keyboard.

void DorvaneQuickClock::keyPressEvent(QKeyEvent* event)
{
	if (!isEnabled()) {
		event->ignore();
		return;
	}
	if (event->key() == Qt::Key_Escape && fHeld != VectorFace::Finger::None) {
		Release(true);
		return;
	}
	if (fHeld != VectorFace::Finger::None || fPreview) {
		event->accept(); // the keys wait while a finger is held or a time hovers
		return;
	}
	if (event->matches(QKeySequence::Copy)) {
		QGuiApplication::clipboard()->setText(PlainText(fTime));
		return;
	}
	if (event->matches(QKeySequence::Paste)) {
		if (const auto t = ParseTimeText(QGuiApplication::clipboard()->text(), QLocale()))
			Edit(*t);
		return;
	}
	const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
	const int unit = mods == Qt::ShiftModifier     ? kHour
	                 : mods == Qt::ControlModifier ? 1
	                 : mods == Qt::NoModifier      ? kMinute
	                                               : 0;
	switch (event->key()) {
	case Qt::Key_Up:
	case Qt::Key_Right:
		if (unit != 0) {
			StepBy(unit);
			return;
		}
		break;
	case Qt::Key_Down:
	case Qt::Key_Left:
		if (unit != 0) {
			StepBy(-unit);
			return;
		}
		break;
	case Qt::Key_PageUp:
	case Qt::Key_PageDown:
		if (mods == Qt::NoModifier) {
			StepBy(event->key() == Qt::Key_PageUp ? kPage : -kPage);
			return;
		}
		break;
	case Qt::Key_Menu:
		if (mods == Qt::NoModifier) {
			SwitchHalf();
			return;
		}
		break;
	case Qt::Key_F10:
		if (mods == Qt::ShiftModifier) {
			SwitchHalf();
			return;
		}
		break;
	default:
		break;
	}
	event->ignore();
}

void DorvaneQuickClock::focusInEvent(QFocusEvent* event)
{
	QQuickItem::focusInEvent(event);
	update();
}

void DorvaneQuickClock::focusOutEvent(QFocusEvent* event)
{
	QQuickItem::focusOutEvent(event);
	update();
}

// Drops.

namespace {

std::optional<QTime> Dropped(const QDropEvent* event)
{
	const QMimeData* data = event->mimeData();
	if (data == nullptr || !data->hasText())
		return std::nullopt;
	return ParseTimeText(data->text(), QLocale());
}

void Refuse(QDropEvent* event)
{
	event->setDropAction(Qt::IgnoreAction);
	event->ignore();
}

} // namespace

void DorvaneQuickClock::dragEnterEvent(QDragEnterEvent* event)
{
	const auto t = isEnabled() ? Dropped(event) : std::nullopt;
	if (!t) {
		Refuse(event);
		return;
	}
	// The properties keep the clock's own time: only the face shows the
	// dragged one.
	fPreview = true;
	fPreviewTime = *t;
	update();
	event->setDropAction(Qt::CopyAction);
	event->accept();
}

void DorvaneQuickClock::dragMoveEvent(QDragMoveEvent* event)
{
	if (!fPreview) {
		Refuse(event);
		return;
	}
	event->setDropAction(Qt::CopyAction);
	event->accept();
}

void DorvaneQuickClock::dragLeaveEvent(QDragLeaveEvent*)
{
	fPreview = false;
	update();
}

void DorvaneQuickClock::dropEvent(QDropEvent* event)
{
	const auto t = isEnabled() ? Dropped(event) : std::nullopt;
	fPreview = false;
	update();
	if (!t) {
		Refuse(event);
		return;
	}
	Edit(*t);
	event->setDropAction(Qt::CopyAction);
	event->accept();
}
