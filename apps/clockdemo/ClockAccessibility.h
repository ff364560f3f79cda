// ClockAccessibility.h - clockdemo's clock for screen readers.
#ifndef CLOCKDEMO_CLOCK_ACCESSIBILITY_H
#define CLOCKDEMO_CLOCK_ACCESSIBILITY_H

class BWindow;
class CClockControl;

// Gives assistive technology the clock control `clock` in `window` (shown,
// and the only window with its title): the window shows it as its one
// child, a spin box named "Clock" whose value text and text are the time
// ("10:20:30"), with increase and decrease actions of a minute; every
// change of the time the user makes there is announced, and the clock's
// taking the focus. Call once, from the main thread, after Show().
void ExposeToScreenReaders(BWindow* window, CClockControl* clock);

#endif // CLOCKDEMO_CLOCK_ACCESSIBILITY_H
