// ClockAccessible.h - what screen readers see of a DorvaneClockWidget.
#ifndef DORVANE_QT_CLOCK_ACCESSIBLE_H
#define DORVANE_QT_CLOCK_ACCESSIBLE_H

class DorvaneClockWidget;
class QTime;

namespace dvqt {

// Makes Qt's accessibility ask this library for the interface of every
// DorvaneClockWidget; once per process, any number of calls.
void InstallClockAccessibility();

// Tells assistive technology that the clock went from `before` to `now`.
void AnnounceTime(DorvaneClockWidget* clock, const QTime& before, const QTime& now);

} // namespace dvqt

#endif // DORVANE_QT_CLOCK_ACCESSIBLE_H
