// QuickClockAccessible.h - the Qt Quick clock as screen readers see it.
//
// A spin box: its name is the item's Accessible.name (else "Clock"), its
// value text and its (read-only) text the time as it is dragged out
// ("9:05:07", TimeAccessible.h), and its actions increase and decrease (a
// minute more or less, as Up and Down are) and set the focus.
#ifndef DORVANE_QUICK_CLOCK_ACCESSIBLE_H
#define DORVANE_QUICK_CLOCK_ACCESSIBLE_H

class QQuickItem;

// Makes the interface the one Qt gives for every clock item; idempotent.
void InstallQuickClockAccessible();

// Puts `clock` in the window's accessible tree, as Accessible attached
// properties in QML do.
void MakeQuickClockAccessible(QQuickItem* clock);

#endif // DORVANE_QUICK_CLOCK_ACCESSIBLE_H
