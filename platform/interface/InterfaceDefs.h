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

// The bytes KeyDown() gets for keys that type no character. Printable keys
// give their character as UTF-8; with the control key held a letter gives
// the letter itself (modifiers() tells the control key apart), so that
// Ctrl+C arrives as "c" with B_CONTROL_KEY set.
enum : uint8 {
	B_BACKSPACE = 0x08,
	B_TAB = 0x09,
	B_ENTER = 0x0a,
	B_RETURN = 0x0a,
	B_SPACE = 0x20,
	B_ESCAPE = 0x1b,
	B_LEFT_ARROW = 0x1c,
	B_RIGHT_ARROW = 0x1d,
	B_UP_ARROW = 0x1e,
	B_DOWN_ARROW = 0x1f,
	B_INSERT = 0x05,
	B_DELETE = 0x7f,
	B_HOME = 0x01,
	B_END = 0x04,
	B_PAGE_UP = 0x0b,
	B_PAGE_DOWN = 0x0c,
	// A function key (and the menu key): which one is the int32 "key"
	// field of the window's CurrentMessage() during KeyDown().
	B_FUNCTION_KEY = 0x10,
};

// Key codes of the "key" field that come with B_FUNCTION_KEY.
enum : int32 {
	B_F1_KEY = 0x02,
	B_F2_KEY = 0x03,
	B_F3_KEY = 0x04,
	B_F4_KEY = 0x05,
	B_F5_KEY = 0x06,
	B_F6_KEY = 0x07,
	B_F7_KEY = 0x08,
	B_F8_KEY = 0x09,
	B_F9_KEY = 0x0a,
	B_F10_KEY = 0x0b,
	B_F11_KEY = 0x0c,
	B_F12_KEY = 0x0d,
	B_PRINT_KEY = 0x0e,
	B_SCROLL_KEY = 0x0f,
	B_PAUSE_KEY = 0x10,
	// The PC keyboard's menu (application) key.
	B_CONTEXT_MENU_KEY = 0x68,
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
