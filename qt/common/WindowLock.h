// WindowLock.h - a platform window locked for one scope, for the Qt hosts
// of the clock control that reach it from Qt's side.
#ifndef DORVANE_QT_WINDOW_LOCK_H
#define DORVANE_QT_WINDOW_LOCK_H

#include <Window.h>

class WindowLock {
public:
	explicit WindowLock(BWindow* window) : fWindow(window) { fWindow->Lock(); }
	~WindowLock() { fWindow->Unlock(); }
	WindowLock(const WindowLock&) = delete;
	WindowLock& operator=(const WindowLock&) = delete;

private:
	BWindow* fWindow;
};

#endif // DORVANE_QT_WINDOW_LOCK_H
