// AppDefs.h - command codes of the system's own messages.
#ifndef DORVANE_APP_DEFS_H
#define DORVANE_APP_DEFS_H

#include "SupportDefs.h"

enum : uint32 {
	// Asks a looper (the application or a window) to quit: the looper calls
	// its QuitRequested() hook and quits when that returns true.
	B_QUIT_REQUESTED = 0x5f515251, // '_QRQ'
	// The command code of a message made from data dropped by a program
	// that does not speak this platform's message format (plain text).
	B_SIMPLE_DATA = 0x44415441, // 'DATA'
	// Sent to a window that the user asked to close (never queued; the
	// window calls QuitRequested() directly).
	B_CLOSE_REQUESTED = 0x5f435251, // '_CRQ'
	// A key went down: the window's CurrentMessage() while KeyDown() runs,
	// with the int32 fields "key" (with B_FUNCTION_KEY the key's code,
	// B_F1_KEY and on, else 0) and "modifiers", and the string "bytes"
	// KeyDown() gets.
	B_KEY_DOWN = 0x5f4b5944, // '_KYD'
};

#endif // DORVANE_APP_DEFS_H
