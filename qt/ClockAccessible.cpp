// The clock as assistive technology sees it: an editable time, a spin box
// whose value text and text are the time as the drag-out text gives it
// ("10:20:30", "9:05:07"), with increase and decrease actions
// (TimeAccessible.h).
#include "ClockAccessible.h"

#include "DorvaneClockWidget.h"
#include "TimeAccessible.h"

#include <QAccessibleWidget>
#include <QPointer>

namespace dvqt {

namespace {

constexpr const char* kDefaultName = "Clock";

class ClockAccessible : public QAccessibleWidget, public TimeAccessible {
public:
	explicit ClockAccessible(DorvaneClockWidget* clock)
	    : QAccessibleWidget(clock, QAccessible::SpinBox)
	{
	}

	DorvaneClockWidget* Clock() const { return static_cast<DorvaneClockWidget*>(widget()); }

	QString text(QAccessible::Text t) const override
	{
		switch (t) {
		case QAccessible::Name: {
			const QString name = QAccessibleWidget::text(t);
			return name.isEmpty() ? QString::fromLatin1(kDefaultName) : name;
		}
		case QAccessible::Value:
			return TimeText(Clock()->time());
		case QAccessible::Description: {
			const QString description = QAccessibleWidget::text(t);
			return description.isEmpty() ? QStringLiteral("Time of day, hours, minutes and seconds")
			                             : description;
		}
		default:
			return QAccessibleWidget::text(t);
		}
	}
	using TimeAccessible::text;

	QAccessible::State state() const override
	{
		QAccessible::State s = QAccessibleWidget::state();
		s.editable = true;
		return s;
	}

	void* interface_cast(QAccessible::InterfaceType type) override
	{
		if (type == QAccessible::TextInterface)
			return static_cast<QAccessibleTextInterface*>(this);
		return QAccessibleWidget::interface_cast(type);
	}

	// The steps beside the widget's own actions (the focus).
	QStringList actionNames() const override
	{
		return StepNames() + QAccessibleWidget::actionNames();
	}
	void doAction(const QString& name) override
	{
		if (!DoStep(name))
			QAccessibleWidget::doAction(name);
	}

	QTime AccessibleTime() const override { return Clock()->time(); }

	// A step through assistive technology is the user's change.
	void StepTime(int seconds) override
	{
		DorvaneClockWidget* clock = Clock();
		if (!clock->isEnabled())
			return;
		const QTime time = clock->time().addSecs(seconds);
		QPointer<DorvaneClockWidget> self(clock);
		clock->setTime(time);
		if (self != nullptr)
			Q_EMIT clock->timeEdited(time);
	}
};

QAccessibleInterface* Factory(const QString&, QObject* object)
{
	if (auto* clock = qobject_cast<DorvaneClockWidget*>(object))
		return new ClockAccessible(clock);
	return nullptr;
}

} // namespace

void InstallClockAccessibility()
{
	static const bool installed = [] {
		QAccessible::installFactory(Factory);
		return true;
	}();
	(void)installed;
}

void AnnounceTime(DorvaneClockWidget* clock, const QTime& before, const QTime& now)
{
	TimeAccessible::Announce(clock, before, now);
}

} // namespace dvqt
