// InterfaceDefsPrivate.h - what InterfaceDefs.cpp provides to the other
// kits: the pointer and the modifiers the application saw last, and the
// mapping of the toolkit's buttons and modifiers.
#ifndef DORVANE_INTERFACE_DEFS_PRIVATE_H
#define DORVANE_INTERFACE_DEFS_PRIVATE_H

#include <SupportDefs.h>

#include <QPointF>
#include <QtCore/qnamespace.h>

namespace platform_internal {

// The last pointer position (screen) and buttons the application saw, and
// the keyboard modifiers of the last input event.
void NotePointer(QPointF global, uint32 buttons);
void NoteModifiers(uint32 mods);
QPointF LastPointer();
uint32 LastButtons();
uint32 MapButtons(Qt::MouseButtons buttons);
uint32 MapModifiers(Qt::KeyboardModifiers mods);

} // namespace platform_internal

#endif // DORVANE_INTERFACE_DEFS_PRIVATE_H
