// DvTest.h - what the GUI tests use to drive the platform layer on Qt's
// offscreen platform: real pointer events injected into a window, the
// backing store read back pixel by pixel, pop-up menus answered, drags
// simulated over a window.
//
// The test program's main() (in this library) puts Qt on the offscreen
// platform unless QT_QPA_PLATFORM says otherwise, creates the
// BApplication (be_app) before the first test and deletes it after the
// last. Every call here is for the main thread.
#ifndef DORVANE_DVTEST_H
#define DORVANE_DVTEST_H

#include <GraphicsDefs.h>
#include <InterfaceDefs.h>
#include <Message.h>
#include <Point.h>
#include <Rect.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class BView;
class BWindow;
class QImage;
class QMimeData;

namespace dvtest {

// Runs the event loop until nothing is left to do: queued messages,
// updates (Draw calls), repaints, a posted drag start.
void ProcessEvents();

// Pointer events, through the toolkit's own input path, at a point given
// in `view`'s own coordinates (it may lie outside the view). The window
// must be shown. The helper keeps the set of held buttons: Press adds
// `button`, Release removes it, Move reports what is held. `mods` is a
// mask of B_SHIFT_KEY, B_CONTROL_KEY, B_COMMAND_KEY, B_OPTION_KEY. The
// toolkit drops a move to the point where the pointer already is.
void Press(BView* view, BPoint where, uint32 button = B_PRIMARY_MOUSE_BUTTON, uint32 mods = 0);
void Move(BView* view, BPoint where, uint32 mods = 0);
void Release(BView* view, BPoint where, uint32 button = B_PRIMARY_MOUSE_BUTTON, uint32 mods = 0);
// With a null view, Release() only lets go of the button (its window is
// gone).
// Press and release at one point.
void Click(BView* view, BPoint where, uint32 button = B_PRIMARY_MOUSE_BUTTON, uint32 mods = 0);
// The pointer leaves the window altogether (no button may be held).
void LeaveWindow(BWindow* window);
// Closes a window as the user does with the window manager's close button.
void CloseWindow(BWindow* window);

// The backing store: the colour of the pixel under the point `where` of
// `view`'s own (unshifted) coordinates, or of the window's device pixel
// (x, y). A copy of the whole store.
rgb_color Pixel(BView* view, BPoint where);
rgb_color WindowPixel(BWindow* window, int x, int y);
QImage Snapshot(BWindow* window);
// "r,g,b" for messages.
std::string ToString(rgb_color c);

// Keys: a press (and release) of the toolkit's key `qtKey` (a Qt::Key)
// with the modifiers `mods` (as for Press), typing `text`, delivered to the
// window as the windowing system does.
void Key(BWindow* window, int qtKey, uint32 mods = 0, const std::string& text = "");

// The desktop clipboard's text.
std::string ClipboardText();
void SetClipboardText(const std::string& text);

// Pop-up menus. Every menu that opens is answered at once so that no test
// hangs: with the item at `index` of the next AnswerNextMenu() call, or
// closed without a choice (index -1, also the answer when none is set).
// kLeaveMenuOpen leaves the next menu open for the platform to end; if it
// is still open after two seconds the helper closes it, and says so.
inline constexpr int kLeaveMenuOpen = -2;
void AnswerNextMenu(int index);
// Runs `action` from the loop of the next menu, once it shows, before it
// is answered.
void DuringNextMenu(std::function<void()> action);
struct MenuSeen {
	int count = 0; // menus opened so far
	BPoint where;  // where the last one opened, screen coordinates
	std::vector<std::string> labels;
	std::vector<bool> marked;
	bool radio = false;        // items shown as a radio group
	bool closedByTest = false; // a menu left open had to be closed by the helper
};
MenuSeen LastMenu();

// Drags started with BView::DragMessage(): how many, and a copy of the
// last message and its rectangle.
int DragCount();
std::unique_ptr<BMessage> LastDraggedMessage(BRect* rect = nullptr);

// A drag passing over a window, delivered as the toolkit's drag events.
// Points are in `view`'s own coordinates.
class SyntheticDrag {
public:
	// A message of this layer, as another program (or this one) sends it.
	SyntheticDrag(BWindow* window, const BMessage& message);
	// Plain text, as another application sends it.
	SyntheticDrag(BWindow* window, const std::string& text);
	// Raw drag data; the drag takes it over.
	SyntheticDrag(BWindow* window, QMimeData* data);
	~SyntheticDrag();
	SyntheticDrag(const SyntheticDrag&) = delete;
	SyntheticDrag& operator=(const SyntheticDrag&) = delete;

	// What the source allows: copy or move (the default), or move only.
	void AllowMoveOnly();

	// Whether the window took the drag (enter) or would take a drop here
	// (move); whether the drop was taken (reported as copied or moved).
	bool Enter(BView* view, BPoint where);
	bool Move(BView* view, BPoint where);
	void Leave();
	bool Drop(BView* view, BPoint where);
	// What the last Drop() reported to the source: "copy", "move" or
	// "ignore".
	std::string DropResult() const;

private:
	BWindow* fWindow;
	QMimeData* fData;
	int fActions;
	int fDropAction = 0;
};

} // namespace dvtest

#endif // DORVANE_DVTEST_H
