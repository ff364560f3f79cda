// MessagePrivate.h - what Message.cpp provides to the other kits: the
// marks a dropped message carries.
#ifndef DORVANE_MESSAGE_PRIVATE_H
#define DORVANE_MESSAGE_PRIVATE_H

#include <Message.h>
#include <Point.h>

namespace platform_internal {

// Makes `message` a dropped one, dropped at `where` (screen coordinates).
void MarkDropped(BMessage& message, BPoint where);
// A dropped message that reached BHandler::MessageReceived() (no view took
// it) is marked refused, and the drop is reported to its source as ignored.
void MarkRefused(BMessage& message);
bool WasRefused(const BMessage& message);

} // namespace platform_internal

#endif // DORVANE_MESSAGE_PRIVATE_H
