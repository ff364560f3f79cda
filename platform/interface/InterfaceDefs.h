// InterfaceDefs.h - constants of the interface kit: mouse buttons,
// keyboard modifiers, pointer transits, event masks and menu layouts.
#ifndef DORVANE_INTERFACE_DEFS_H
#define DORVANE_INTERFACE_DEFS_H

#include "GraphicsDefs.h"
#include "SupportDefs.h"

// Mouse buttons, as GetMouse() reports them in its button mask.
enum : uint32 {
	B_PRIMARY_MOUSE_BUTTON = 1,
	B_SECONDARY_MOUSE_BUTTON = 2,
	B_TERTIARY_MOUSE_BUTTON = 4,
};

// Keyboard modifiers, as modifiers() reports them. On a PC keyboard Shift
// gives B_SHIFT_KEY, Ctrl B_CONTROL_KEY, Alt B_COMMAND_KEY and the
// logo key B_OPTION_KEY.
enum : uint32 {
	B_SHIFT_KEY = 0x00000001,
	B_COMMAND_KEY = 0x00000002,
	B_CONTROL_KEY = 0x00000004,
	B_CAPS_LOCK = 0x00000008,
	B_SCROLL_LOCK = 0x00000010,
	B_NUM_LOCK = 0x00000020,
	B_OPTION_KEY = 0x00000040,
	B_MENU_KEY = 0x00000080,
};

// Where a pointer move took the pointer, relative to the view that gets
// MouseMoved(): it came in, it moved within, it went out, or it moved
// outside (seen only by a view that captured the pointer).
enum : uint32 {
	B_ENTERED_VIEW = 0,
	B_INSIDE_VIEW = 1,
	B_EXITED_VIEW = 2,
	B_OUTSIDE_VIEW = 3,
};

// BView::SetMouseEventMask() masks.
enum : uint32 {
	B_POINTER_EVENTS = 0x00000001,
	B_KEYBOARD_EVENTS = 0x00000002,
};

// BView::SetMouseEventMask() options; accepted and ignored.
enum : uint32 {
	B_LOCK_WINDOW_FOCUS = 0x00000001,
	B_SUSPEND_VIEW_FOCUS = 0x00000002,
	B_NO_POINTER_HISTORY = 0x00000004,
};

enum menu_layout {
	B_ITEMS_IN_ROW = 0,
	B_ITEMS_IN_COLUMN,
	B_ITEMS_IN_MATRIX,
};

// The keyboard modifiers held now: those of the input event being handled
// or, outside event handling, of the last one the application received.
// Safe from any thread.
DV_API uint32 modifiers();

#endif // DORVANE_INTERFACE_DEFS_H
