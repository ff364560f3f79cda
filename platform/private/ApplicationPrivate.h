// ApplicationPrivate.h - what Application.cpp provides to the other kits:
// the input every event brings, and the application's list of windows.
#ifndef DORVANE_APPLICATION_PRIVATE_H
#define DORVANE_APPLICATION_PRIVATE_H

#include <Window.h>

class QEvent;
class QObject;

namespace platform_internal {

// Notes the pointer and the modifiers of an input event `receiver` gets,
// so that GetMouse() and modifiers() answer with what the program saw (the
// toolkit's cursor position does not follow injected events). The
// application's event filter calls it for every event, a view host for
// its widget's.
void NoteInput(QObject* receiver, QEvent* e);

// The windows the application quits with it (all but the hosted ones).
void AddWindow(BWindow* window);
void RemoveWindow(BWindow* window);

} // namespace platform_internal

#endif // DORVANE_APPLICATION_PRIVATE_H
