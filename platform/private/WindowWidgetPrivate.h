// WindowWidgetPrivate.h - what WindowWidget.cpp provides to the other
// kits: the window's widget, the events it hands to the window, and the
// close the user asks for, whose pending state it alone writes.
#ifndef DORVANE_WINDOW_WIDGET_PRIVATE_H
#define DORVANE_WINDOW_WIDGET_PRIVATE_H

#include <Window.h>

class QEvent;
class QWidget;

namespace platform_internal {

// The window's part that WindowWidget.cpp owns.
struct CloseState {
	// A close asked for while a hook or a drag ran a loop of its own.
	bool pending = false;
};

// WindowEvent() hands one event the widget showing `window` received to
// the window and its views: the repaint, the pointer, drags, the close
// button and the widget's geometry; false for the events it leaves to the
// widget.
QWidget* NewWindowWidget(BWindow* owner);
bool WindowEvent(BWindow* window, QWidget* widget, QEvent* e);
// For the tests: the window's widget. Main thread.
QWidget* WidgetOf(BWindow* window);

// A close asked for by the user (the window manager's close button): the
// window's QuitRequested(), then Quit() when it agrees. While one of the
// window's hooks waits in a loop of its own (a pop-up menu) or a drag from
// it runs, that loop is ended first and the close waits until it is over;
// ResumeClose() asks again, if a close waits, once a drag's loop returned.
void RequestClose(BWindow* window);
void ResumeClose(BWindow* window);
// Ends the pop-up menu a hook of `window` waits in and a drag from it.
void EndNestedLoops(BWindow* window);

} // namespace platform_internal

#endif // DORVANE_WINDOW_WIDGET_PRIVATE_H
