// The widget as assistive technology sees it, as TimeAccessible.h has
// every clock: a spin box that reads the time as the widget shows it, with
// a read-only text and increase and decrease actions.
#include "ClockAccessible.h"

#include "DorvaneClockWidget.h"
#include "TimeAccessible.h"

#include <QAccessibleWidget>
#include <QPointer>

namespace dvqt {

namespace {

class ClockAccessible : public QAccessibleWidget, public TimeAccessible {
public:
	explicit ClockAccessible(DorvaneClockWidget* clock)
	    : QAccessibleWidget(clock, QAccessible::SpinBox)
	{
	}

	// The cast needs no check because the constructor takes nothing but a DorvaneClockWidget.
	DorvaneClockWidget* Clock() const { return static_cast<DorvaneClockWidget*>(widget()); }

	QString text(QAccessible::Text t) const override
	{
		switch (t) {
		case QAccessible::Name:
		case QAccessible::Description:
		case QAccessible::Value:
			return ClockText(t, QAccessibleWidget::text(t));
		default:
			return QAccessibleWidget::text(t);
		}
	}
	using TimeAccessible::text;

	QAccessible::State state() const override { return ClockState(QAccessibleWidget::state()); }

	void* interface_cast(QAccessible::InterfaceType type) override
	{
		if (type == QAccessible::TextInterface)
			return static_cast<QAccessibleTextInterface*>(this);
		return QAccessibleWidget::interface_cast(type);
	}

	// The steps beside the widget's own actions (the focus, while enabled).
	QStringList actionNames() const override
	{
		return ClockActions() + QAccessibleWidget::actionNames();
	}
	void doAction(const QString& name) override
	{
		if (!DoStep(name))
			QAccessibleWidget::doAction(name);
	}

	QTime AccessibleTime() const override { return Clock()->time(); }
	QLocale AccessibleLocale() const override { return Clock()->locale(); }
	bool AccessibleEnabled() const override { return Clock()->isEnabled(); }

	// A step through assistive technology is the user's change.
	void StepTime(int seconds) override
	{
		DorvaneClockWidget* clock = Clock();
		const QTime time = clock->time().addSecs(seconds);
		QPointer<DorvaneClockWidget> self(clock);
		clock->setTime(time);
		if (self != nullptr)
			Q_EMIT clock->timeEdited(time);
	}
};

// Null for other objects lets Qt go on to its other factories; a returned interface belongs to
// Qt's accessibility cache.
QAccessibleInterface* Factory(const QString&, QObject* object)
{
	if (auto* clock = qobject_cast<DorvaneClockWidget*>(object))
		return new ClockAccessible(clock);
	return nullptr;
}

} // namespace

void InstallClockAccessibility()
{
	// The initialiser of a static local runs on the first call only, so later calls register
	// nothing.
	static const bool installed = [] {
		QAccessible::installFactory(Factory);
		return true;
	}();
	(void)installed;
}

void AnnounceTime(DorvaneClockWidget* clock, const QTime& before, const QTime& now)
{
	TimeAccessible::Announce(clock, before, now, clock->locale());
}

} // namespace dvqt
