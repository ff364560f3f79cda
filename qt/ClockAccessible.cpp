// The clock as assistive technology sees it: an editable time, a spin box
// whose value is the second of the day (0..86399) and whose value text is
// the time as the drag-out text gives it ("10:20:30", "9:05:07").
#include "ClockAccessible.h"

#include "DorvaneClockWidget.h"

#include <QAccessibleValueChangeEvent>
#include <QAccessibleWidget>

namespace dvqt {

namespace {

constexpr const char* kValueFormat = "H:mm:ss";
constexpr const char* kDefaultName = "Clock";

// Works for valid times only: 9:05:07 gives 9 * 3600 + 5 * 60 + 7 = 32707, but an invalid QTime
// reports -1 for each field and would give -3661.
int SecondOfDay(const QTime& t)
{
	return t.hour() * 3600 + t.minute() * 60 + t.second();
}

class ClockAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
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
		case QAccessible::Name: {
			// An accessible name the program has set wins; the default stands in only when the
			// base class finds none.
			const QString name = QAccessibleWidget::text(t);
			return name.isEmpty() ? QString::fromLatin1(kDefaultName) : name;
		}
		case QAccessible::Value:
			return Clock()->time().toString(QString::fromLatin1(kValueFormat));
		case QAccessible::Description: {
			const QString description = QAccessibleWidget::text(t);
			return description.isEmpty() ? QStringLiteral("Time of day, hours, minutes and seconds")
			                             : description;
		}
		default:
			return QAccessibleWidget::text(t);
		}
	}

	QAccessible::State state() const override
	{
		QAccessible::State s = QAccessibleWidget::state();
		s.editable = true;
		return s;
	}

	void* interface_cast(QAccessible::InterfaceType type) override
	{
		// The value interface is the second base, so the pointer must be converted to it before it
		// becomes a void*; a plain `this` would point at the wrong base.
		if (type == QAccessible::ValueInterface)
			return static_cast<QAccessibleValueInterface*>(this);
		return QAccessibleWidget::interface_cast(type);
	}

	QVariant currentValue() const override { return SecondOfDay(Clock()->time()); }

	// A value set through assistive technology is the user's change.
	void setCurrentValue(const QVariant& value) override
	{
		bool ok = false;
		const int seconds = value.toInt(&ok);
		// 86400 must be refused here, since addSecs() wraps at midnight and would turn it into
		// 0:00:00.
		if (!ok || seconds < 0 || seconds >= 86400)
			return;
		DorvaneClockWidget* clock = Clock();
		const QTime time = QTime(0, 0).addSecs(seconds);
		if (time == clock->time())
			return;
		// setTime() announces the new value but emits no signal, so the signal is sent here, and
		// last, since a slot may delete the widget.
		clock->setTime(time);
		Q_EMIT clock->timeChanged(time);
	}

	QVariant maximumValue() const override { return 86399; }
	QVariant minimumValue() const override { return 0; }
	QVariant minimumStepSize() const override { return 1; }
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

void AnnounceTime(DorvaneClockWidget* clock, const QTime& time)
{
	QAccessibleValueChangeEvent event(clock, SecondOfDay(time));
	QAccessible::updateAccessibility(&event);
}

} // namespace dvqt
