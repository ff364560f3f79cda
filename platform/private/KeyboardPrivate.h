// KeyboardPrivate.h - what Keyboard.cpp provides to the other kits: the
// window's focus, which it alone writes, and the handling of key presses.
#ifndef DORVANE_KEYBOARD_PRIVATE_H
#define DORVANE_KEYBOARD_PRIVATE_H

#include <SupportDefs.h>
#include <View.h>
#include <Window.h>

#include <string>

class QKeyEvent;

namespace platform_internal {

// The window's part that Keyboard.cpp owns.
struct FocusState {
	BView* view = nullptr; // the view that gets the keys
};

// TranslateKey() gives the bytes KeyDown() gets for a key event and the
// "key" code of its B_KEY_DOWN message; false for a key that gives none (a
// modifier alone). DispatchKey() handles a key press for a window: Tab
// moves the focus, any other key goes to the focus view's KeyDown(); false
// when no view took it.
bool TranslateKey(const QKeyEvent* event, std::string* bytes, int32* key);
bool DispatchKey(BWindow* window, const QKeyEvent* event);
void FocusDetached(BWindow* window, BView* view);

} // namespace platform_internal

#endif // DORVANE_KEYBOARD_PRIVATE_H
