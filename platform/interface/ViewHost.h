// ViewHost.h - BViewHost, views inside a widget of a Qt program.
//
// A host shows a tree of views in a QWidget that the program made, so that
// a control of this layer can sit in a Qt layout beside Qt's own widgets,
// in a program with or without a BApplication (a QApplication must exist).
// The host makes a window for the views, Window(), that has no frame and
// no widget of its own: its content is the widget's area, and its views
// draw, get the pointer, drags and drops, and drag messages out, as in any
// other window. Frame() is the widget's geometry in its parent.
//
// The widget hands the host every event it gets, before its own handling:
//
//   bool ClockBox::event(QEvent* e) { return fHost->Event(e) || QWidget::event(e); }
//
// The program shows, hides, places and sizes the widget: Show(), Hide(),
// MoveTo() and ResizeTo() of the host's window and its title leave the
// widget alone, and a close event never reaches the window. The window is
// not among the application's windows. The host sets the widget's mouse
// tracking and drop acceptance. Keys go to the window's focus view, but
// for Tab and Shift+Tab, which are left to the widget (Qt moves the focus
// between the program's widgets with them); the widget decides which of
// its views has the focus (BView::MakeFocus()).
//
// Threads: construct, use and delete a host in the main thread; the
// window's hooks run there too, with the window locked.
#ifndef DORVANE_VIEW_HOST_H
#define DORVANE_VIEW_HOST_H

#include "SupportDefs.h"

class BView;
class BWindow;
class QEvent;
class QWidget;

class DV_API BViewHost {
public:
	// A host for `widget`, which must outlive it; the window is shown at
	// once and named `name`.
	explicit BViewHost(QWidget* widget, const char* name = "view host");
	// Deletes the window with its views (their destructors run).
	~BViewHost();
	BViewHost(const BViewHost&) = delete;
	BViewHost& operator=(const BViewHost&) = delete;

	BWindow* Window() const;

	// Takes one event of the widget: its repaint, the pointer, drags and
	// drops, keys and focus, and its geometry. true when the event was
	// handled and the widget should return true from its event(); false
	// when the widget's own handling should go on.
	bool Event(QEvent* event);

private:
	struct Data;
	Data* fHostData;
};

#endif // DORVANE_VIEW_HOST_H
