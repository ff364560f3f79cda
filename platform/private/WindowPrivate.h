// WindowPrivate.h - the window's data: what Window.cpp keeps itself, and
// the parts that the files routing the pointer, drags, keys and the close
// and drawing the surface own, each declared in that file's header and
// written by that file alone.
#ifndef DORVANE_WINDOW_PRIVATE_H
#define DORVANE_WINDOW_PRIVATE_H

#include "DragDropPrivate.h"
#include "KeyboardPrivate.h"
#include "PointerDispatchPrivate.h"
#include "WindowSurfacePrivate.h"
#include "WindowWidgetPrivate.h"

#include <Window.h>

#include <QRect>
#include <QWidget>

#include <string>
#include <vector>

struct BWindow::Data {
	QWidget* widget = nullptr; // a platform_internal::WindowWidget, or the host's widget
	bool hosted = false;       // the widget belongs to a BViewHost
	std::string title;
	BRect frame;
	window_type type = B_TITLED_WINDOW;
	uint32 flags = 0;
	uint32 workspaces = 0;
	std::vector<BView*> children;
	bool hidden = true;
	bool everShown = false;
	bool quitting = false;

	platform_internal::SurfaceState surface; // WindowSurface.cpp
	platform_internal::PointerState pointer; // PointerDispatch.cpp
	platform_internal::DragState drag;       // DragDrop.cpp
	platform_internal::FocusState focus;     // Keyboard.cpp
	platform_internal::CloseState close;     // WindowWidget.cpp
};

struct BWindowPrivate {
	using Data = BWindow::Data;
	static BWindow::Data* D(const BWindow* w) { return w->fWindowData; }
};

namespace platform_internal {

using WindowData = BWindowPrivate::Data;

// Keeps the window's frame at its widget's place and size.
void FollowWidget(BWindow* window, const QRect& geometry);
// The host's widget is going before the window: the window shows nothing
// from now on.
void ForgetHostWidget(BWindow* window);
// The window forgets a view that leaves it, in every part.
void ViewDetached(BWindow* window, BView* view);

} // namespace platform_internal

#endif // DORVANE_WINDOW_PRIVATE_H
