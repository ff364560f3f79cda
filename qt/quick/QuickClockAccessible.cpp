/*
 * Presents a DorvaneQuickClock to Qt's accessibility system as a childless spin box. QAccessible
 * calls the installed factory with an object, and the interface made there holds no time of its
 * own: each query reads the clock, and each step goes back through StepBy(). What the clock shares
 * with other hosts comes from TimeAccessible, while this class adds the item's geometry, state,
 * focus and tree position. Names, descriptions and tree membership rest on Qt Quick's Accessible
 * attached object, reached through the meta-object system.
 */
#include "QuickClockAccessible.h"

#include "DorvaneQuickClock.h"
#include "TimeAccessible.h"

#include <QAccessibleObject>
#include <QMetaType>
#include <QQmlEngine>
#include <QQuickWindow>

namespace {

// Qt Quick's Accessible attached type, found by its registered name: it
// marks the items that belong to the accessible tree and holds the name
// and description set in QML.
QQmlAttachedPropertiesFunc AccessibleAttached(QObject* object)
{
	// An unregistered name gives an invalid QMetaType, whose metaObject() is null; callers then go
	// on as if nothing were attached.
	const QMetaObject* type = QMetaType::fromName("QQuickAccessibleAttached*").metaObject();
	return type != nullptr ? qmlAttachedPropertiesFunction(object, type) : nullptr;
}

// With `create` false this only looks, so a query never adds an item to the tree.
QObject* AttachedOf(QObject* object, bool create)
{
	const QQmlAttachedPropertiesFunc f = AccessibleAttached(object);
	return f != nullptr ? qmlAttachedPropertiesObject(object, f, create) : nullptr;
}

class QuickClockAccessible : public QAccessibleObject,
                             public QAccessibleActionInterface,
                             public TimeAccessible {
public:
	explicit QuickClockAccessible(DorvaneQuickClock* clock) : QAccessibleObject(clock) {}

	DorvaneQuickClock* Clock() const { return static_cast<DorvaneQuickClock*>(object()); }

	// The text interface's text(start, end) beside the interface's text(kind).
	using TimeAccessible::text;

	void* interface_cast(QAccessible::InterfaceType type) override
	{
		// The casts matter: each base lies at its own offset in the object, and the caller turns
		// the void* straight back into the interface type it asked for.
		if (type == QAccessible::ActionInterface)
			return static_cast<QAccessibleActionInterface*>(this);
		if (type == QAccessible::TextInterface)
			return static_cast<QAccessibleTextInterface*>(this);
		return QAccessibleObject::interface_cast(type);
	}

	QAccessibleInterface* parent() const override
	{
		// The nearest item above that is in the tree, else the window.
		for (QQuickItem* p = Clock()->parentItem(); p != nullptr; p = p->parentItem()) {
			if (AttachedOf(p, false) != nullptr)
				return QAccessible::queryAccessibleInterface(p);
		}
		return Clock()->window() != nullptr
		           ? QAccessible::queryAccessibleInterface(Clock()->window())
		           : nullptr;
	}
	QAccessibleInterface* child(int) const override { return nullptr; }
	int childCount() const override { return 0; }
	int indexOfChild(const QAccessibleInterface*) const override { return -1; }
	QWindow* window() const override { return Clock()->window(); }
	QAccessible::Role role() const override { return QAccessible::SpinBox; }

	QAccessible::State state() const override
	{
		QAccessible::State s;
		const DorvaneQuickClock* c = Clock();
		s.focusable = c->isEnabled();
		s.focused = c->hasActiveFocus();
		s.disabled = !c->isEnabled();
		s.invisible = !c->isVisible();
		return ClockState(s);
	}

	QRect rect() const override
	{
		const DorvaneQuickClock* c = Clock();
		if (c->window() == nullptr)
			return QRect();
		// Only the top left goes through the window's position; the size stays in scene units. An
		// item of 200 x 200 at (10, 20), in a window whose content starts at (100, 100), gives
		// (110, 120) and 200 x 200.
		const QRectF scene = c->mapRectToScene(QRectF(0, 0, c->width(), c->height()));
		return QRect(c->window()->mapToGlobal(scene.topLeft().toPoint()), scene.size().toSize());
	}

	QString text(QAccessible::Text t) const override
	{
		const QObject* attached = AttachedOf(object(), false);
		switch (t) {
		case QAccessible::Name:
			return ClockText(t, attached ? attached->property("name").toString() : QString());
		case QAccessible::Description:
			return ClockText(t,
			                 attached ? attached->property("description").toString() : QString());
		case QAccessible::Value:
			return ClockText(t, QString());
		default:
			return QString();
		}
	}

	QTime AccessibleTime() const override { return Clock()->time(); }
	bool AccessibleEnabled() const override { return Clock()->isEnabled(); }
	void StepTime(int seconds) override { Clock()->StepBy(seconds); }

	QStringList actionNames() const override
	{
		if (!Clock()->isEnabled())
			return {};
		return ClockActions() << setFocusAction();
	}
	void doAction(const QString& name) override
	{
		DorvaneQuickClock* c = Clock();
		// Checked here too, since a client may act on names it fetched while the clock was
		// enabled. DoStep() is tried first, and a true result ends the action.
		if (!c->isEnabled() || DoStep(name))
			return;
		if (name == setFocusAction())
			c->forceActiveFocus(Qt::OtherFocusReason);
	}
	QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

QAccessibleInterface* Factory(const QString& className, QObject* object)
{
	// QAccessible asks again with each superclass name, so a QML type derived from the clock
	// arrives here as well.
	if (className == QLatin1String(DorvaneQuickClock::staticMetaObject.className()))
		return new QuickClockAccessible(static_cast<DorvaneQuickClock*>(object));
	return nullptr;
}

} // namespace

void InstallQuickClockAccessible()
{
	// The static's initializer runs on the first call only.
	static const bool installed = [] {
		QAccessible::installFactory(Factory);
		return true;
	}();
	(void)installed;
}

void MakeQuickClockAccessible(QQuickItem* clock)
{
	// Creating the attached object is enough, as its presence is the mark parent() looks for.
	AttachedOf(clock, true);
}
