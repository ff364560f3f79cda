/*
 * Turns a clock's time into the texts, state, change events and actions that Qt's accessibility
 * layer works with. The value text, the text interface and the announcements all format through
 * TimeText(), so they agree for the same time and locale. Queries read the host's current time
 * through its virtual methods and keep no copy, while a step goes the other way, from DoStep() to
 * the host's StepTime().
 */
#include "TimeAccessible.h"

#include "ClockModel.h"
#include "TimeText.h"

#include <QAccessibleValueChangeEvent>

namespace {

// Whether the locale writes the time on a twelve-hour dial: its time
// format has an am/pm field outside its quoted text.
bool TwelveHours(const QLocale& locale)
{
	// Flips at each quote mark, so a doubled quote leaves it unchanged. "h:mm:ss AP" gives true at
	// the A, but a letter inside 'a' is skipped.
	bool quoted = false;
	for (QChar c : locale.timeFormat(QLocale::LongFormat)) {
		if (c == u'\'')
			quoted = !quoted;
		else if (!quoted && (c == u'a' || c == u'A'))
			return true;
	}
	return false;
}

// A template because Qt's event classes take either a QObject or an interface as their target.
template <typename Target>
void Tell(Target target, const QTime& before, const QTime& now, const QLocale& locale)
{
	const QString text = TimeAccessible::TimeText(now, locale);
	QAccessibleValueChangeEvent value(target, text);
	QAccessible::updateAccessibility(&value);
	// The whole text is reported as replaced from offset 0, not just the digits that changed.
	QAccessibleTextUpdateEvent update(target, 0, TimeAccessible::TimeText(before, locale), text);
	QAccessible::updateAccessibility(&update);
}

} // namespace

QString TimeAccessible::TimeText(const QTime& time, const QLocale& locale)
{
	if (!time.isValid())
		return QString();
	if (TwelveHours(locale))
		return TimeWithHalfOfDay(time, locale);
	return QString::fromLatin1(
	    dvclock::TextOf(dvclock::SecondsOf(time.hour(), time.minute(), time.second())).text);
}

void TimeAccessible::Announce(QObject* object, const QTime& before, const QTime& now,
                              const QLocale& locale)
{
	Tell(object, before, now, locale);
}

void TimeAccessible::Announce(QAccessibleInterface* clock, const QTime& before, const QTime& now,
                              const QLocale& locale)
{
	Tell(clock, before, now, locale);
}

QString TimeAccessible::ClockText(QAccessible::Text t, const QString& own) const
{
	switch (t) {
	case QAccessible::Name:
		// The host's own words count for the name and description only; the value ignores them.
		return own.isEmpty() ? QStringLiteral("Clock") : own;
	case QAccessible::Description:
		return own.isEmpty() ? QStringLiteral("Time of day, hours, minutes and seconds") : own;
	case QAccessible::Value:
		return TimeText(AccessibleTime(), AccessibleLocale());
	default:
		return QString();
	}
}

QAccessible::State TimeAccessible::ClockState(QAccessible::State base)
{
	base.editable = false;
	return base;
}

void TimeAccessible::selection(int, int* startOffset, int* endOffset) const
{
	*startOffset = 0;
	*endOffset = 0;
}

QString TimeAccessible::text(int startOffset, int endOffset) const
{
	const QString all = TimeText(AccessibleTime(), AccessibleLocale());
	// An end past the text is cut off by mid(): in "22:10:40", 3 to 5 gives "10" and 6 to 99 gives
	// "40".
	if (startOffset < 0 || endOffset < startOffset)
		return QString();
	return all.mid(startOffset, endOffset - startOffset);
}

int TimeAccessible::characterCount() const
{
	// The length varies with time and locale: 8 for "22:10:40", 11 for "10:10:40 PM".
	return int(TimeText(AccessibleTime(), AccessibleLocale()).size());
}

QString TimeAccessible::attributes(int, int* startOffset, int* endOffset) const
{
	*startOffset = 0;
	*endOffset = characterCount();
	// An empty string over the full range means one run without formatting.
	return QString();
}

QStringList TimeAccessible::ClockActions() const
{
	if (!AccessibleEnabled())
		return {};
	return {QAccessibleActionInterface::increaseAction(),
	        QAccessibleActionInterface::decreaseAction()};
}

bool TimeAccessible::DoStep(const QString& action)
{
	int step = 0;
	if (action == QAccessibleActionInterface::increaseAction())
		step = dvclock::kAccessibleStep;
	else if (action == QAccessibleActionInterface::decreaseAction())
		step = -dvclock::kAccessibleStep;
	else
		return false;
	// The action's name is checked first, so an unknown one returns false even on a disabled
	// clock.
	if (AccessibleEnabled())
		StepTime(step);
	return true;
}
