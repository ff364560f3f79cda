#include "TimeAccessible.h"

#include <QAccessibleValueChangeEvent>

namespace {

constexpr int kStep = 60;

} // namespace

QString TimeAccessible::TimeText(const QTime& time)
{
	return time.toString(QStringLiteral("H:mm:ss"));
}

namespace {

template <typename Target>
void Tell(Target target, const QTime& before, const QTime& now)
{
	const QString text = TimeAccessible::TimeText(now);
	QAccessibleValueChangeEvent value(target, text);
	QAccessible::updateAccessibility(&value);
	QAccessibleTextUpdateEvent update(target, 0, TimeAccessible::TimeText(before), text);
	QAccessible::updateAccessibility(&update);
}

} // namespace

void TimeAccessible::Announce(QObject* object, const QTime& before, const QTime& now)
{
	Tell(object, before, now);
}

void TimeAccessible::Announce(QAccessibleInterface* clock, const QTime& before, const QTime& now)
{
	Tell(clock, before, now);
}

void TimeAccessible::selection(int, int* startOffset, int* endOffset) const
{
	*startOffset = 0;
	*endOffset = 0;
}

QString TimeAccessible::text(int startOffset, int endOffset) const
{
	const QString all = TimeText(AccessibleTime());
	if (startOffset < 0 || endOffset < startOffset)
		return QString();
	return all.mid(startOffset, endOffset - startOffset);
}

int TimeAccessible::characterCount() const
{
	return int(TimeText(AccessibleTime()).size());
}

QString TimeAccessible::attributes(int, int* startOffset, int* endOffset) const
{
	*startOffset = 0;
	*endOffset = characterCount();
	return QString();
}

QStringList TimeAccessible::StepNames()
{
	return {QAccessibleActionInterface::increaseAction(),
	        QAccessibleActionInterface::decreaseAction()};
}

bool TimeAccessible::DoStep(const QString& action)
{
	if (action == QAccessibleActionInterface::increaseAction())
		StepTime(kStep);
	else if (action == QAccessibleActionInterface::decreaseAction())
		StepTime(-kStep);
	else
		return false;
	return true;
}
