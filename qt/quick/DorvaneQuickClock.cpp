#include "DorvaneQuickClock.h"

#include "ClockModel.h"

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

// The time as it is dragged out and copied: "9:05:07".
QString PlainText(const QTime& t)
{
	return QString::fromLatin1(
	    dvclock::TextOf(dvclock::SecondsOf(t.hour(), t.minute(), t.second())).text);
}

QTime ToQTime(std::int32_t seconds)
{
	return QTime(dvclock::HourOf(seconds), dvclock::MinuteOf(seconds), dvclock::SecondOf(seconds));
}

std::int32_t SecondsOf(const QTime& t)
{
	return dvclock::SecondsOf(t.hour(), t.minute(), t.second());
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
	Edit(ToQTime(dvclock::WrapDay(std::int64_t(SecondsOf(fTime)) + seconds)));
}

void DorvaneQuickClock::SwitchHalf()
{
	Edit(ToQTime(dvclock::OtherHalf(SecondsOf(fTime))));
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

// The time once `finger` points at `at`, as the clock's model moves it.
QTime WithFinger(const QTime& t, VectorFace::Finger finger, const QRectF& bounds, QPointF at)
{
	const QPointF d = at - VectorFace::FaceSquare(bounds).center();
	return ToQTime(dvclock::WithFinger(SecondsOf(t), finger, dvclock::DialPosition(d.x(), d.y())));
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
	// Any press takes the focus, as a Qt Quick control does.
	forceActiveFocus(Qt::MouseFocusReason);
	// The mark wins over any finger lying over it, and every press on it
	// switches, the second of a double click too.
	if (VectorFace::MarkRect(Bounds()).contains(at)) {
		SwitchHalf();
		event->accept();
		return;
	}
	fHeld = VectorFace::FingerAt(Bounds(), at, fTime);
	if (fHeld != VectorFace::Finger::None) {
		fSaved = fTime;
		// A finger held keeps the pointer, also from a flickable parent.
		setKeepMouseGrab(true);
		update();
		Show(WithFinger(fTime, fHeld, Bounds(), at));
	} else {
		fArmed = true;
		fPressAt = at;
	}
	event->accept();
}

void DorvaneQuickClock::mouseDoubleClickEvent(QMouseEvent* event)
{
	// Its press has done what a press does; taken, so that the release
	// still comes here.
	event->setAccepted(isEnabled() && event->button() == Qt::LeftButton);
}

void DorvaneQuickClock::mouseMoveEvent(QMouseEvent* event)
{
	const QPointF at = event->position();
	if (fHeld != VectorFace::Finger::None) {
		Show(WithFinger(fTime, fHeld, Bounds(), at));
		return;
	}
	if (fArmed &&
	    (at - fPressAt).manhattanLength() >= QGuiApplication::styleHints()->startDragDistance()) {
		fArmed = false;
		DragOut();
	}
}

void DorvaneQuickClock::mouseReleaseEvent(QMouseEvent*)
{
	Release(false);
}

void DorvaneQuickClock::mouseUngrabEvent()
{
	// Another item or a gesture took the pointer: the time stays as shown,
	// and is the user's.
	Release(false);
}

void DorvaneQuickClock::Release(bool giveBack)
{
	const VectorFace::Finger held = fHeld;
	fHeld = VectorFace::Finger::None;
	fArmed = false;
	if (held == VectorFace::Finger::None)
		return;
	update();
	// The drag's edit is told now, once, as the change from before the
	// press; a finger given back shows that time again and edits nothing.
	if (giveBack)
		Show(fSaved);
	else if (fTime != fSaved)
		Q_EMIT edited();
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
	if (fHeld == VectorFace::Finger::None && !fPreview) {
		if (const std::int32_t step = fWheel.Step(event->angleDelta().y()))
			StepBy(step);
	}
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
	// The steps take Shift and Control (the clock's table of keys); any
	// other modifier leaves the key to others.
	const bool stepMods = (mods & ~(Qt::ShiftModifier | Qt::ControlModifier)) == 0;
	const auto step = [&](dvclock::Key key) {
		StepBy(dvclock::StepOf(key, (mods & Qt::ShiftModifier) != 0,
		                       (mods & Qt::ControlModifier) != 0));
	};
	constexpr struct {
		int qt;
		dvclock::Key key;
	} kSteps[] = {
	    {Qt::Key_Up, dvclock::Key::Up},         {Qt::Key_Down, dvclock::Key::Down},
	    {Qt::Key_Left, dvclock::Key::Left},     {Qt::Key_Right, dvclock::Key::Right},
	    {Qt::Key_PageUp, dvclock::Key::PageUp}, {Qt::Key_PageDown, dvclock::Key::PageDown},
	};
	for (const auto& row : kSteps) {
		if (row.qt == event->key() && stepMods) {
			step(row.key);
			return;
		}
	}
	switch (event->key()) {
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
