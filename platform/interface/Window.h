// Window.h - BWindow, a top-level window on the screen that holds views.
//
// The frame is the window's content area in screen coordinates; the
// window's own coordinates have (0, 0) at the content's top-left corner.
// A window is hidden until Show(). When the user closes it, the window
// calls QuitRequested() and, when that says yes, quits: it hides and
// deletes itself with its views (their destructors run). Quit() does the
// same from the program. Delete a window only through Quit().
//
// Threads: see Looper.h. Every window's events are dispatched in the
// application's main thread with that window locked. Construct windows in
// the main thread, after the BApplication; Show(), Hide() and Quit() may
// be called from any thread and take effect from the event loop.
#ifndef DORVANE_WINDOW_H
#define DORVANE_WINDOW_H

#include "Looper.h"
#include "Rect.h"

class BView;

enum window_type {
	B_UNTYPED_WINDOW = 0,
	B_TITLED_WINDOW = 1,
	B_MODAL_WINDOW = 3,
	B_DOCUMENT_WINDOW = 11,
	B_BORDERED_WINDOW = 20,
	B_FLOATING_WINDOW = 21,
};

// Window flags.
enum : uint32 {
	B_NOT_MOVABLE = 0x00000001,
	B_NOT_RESIZABLE = 0x00000002,
	B_NOT_CLOSABLE = 0x00000020,
	B_NOT_ZOOMABLE = 0x00000040,
	B_NOT_MINIMIZABLE = 0x00004000,
	B_AVOID_FOCUS = 0x00002000,
	B_QUIT_ON_WINDOW_CLOSE = 0x00100000,
};

// Workspaces.
enum : uint32 {
	B_CURRENT_WORKSPACE = 0,
	B_ALL_WORKSPACES = 0xffffffffu,
};

class DV_API BWindow : public BLooper {
public:
	BWindow(BRect frame, const char* title, window_type type, uint32 flags,
	        uint32 workspace = B_CURRENT_WORKSPACE);
	// Deletes the views. Reached through Quit(); a window deleted
	// otherwise must be locked or in the main thread.
	~BWindow() override;

	void Show();
	void Hide();
	bool IsHidden() const;
	// Hides the window and deletes it (from the event loop when called
	// inside one of its hooks).
	void Quit() override;
	bool QuitRequested() override;
	void MessageReceived(BMessage* message) override;

	// The window owns the views added to it and deletes them with itself.
	void AddChild(BView* child, BView* before = nullptr);
	bool RemoveChild(BView* child);
	int32 CountChildren() const;
	BView* ChildAt(int32 index) const;
	BView* FindView(const char* name) const;

	// The view that gets the keys, or null.
	BView* CurrentFocus() const;

	const char* Title() const;
	void SetTitle(const char* title);
	BRect Frame() const;  // screen coordinates
	BRect Bounds() const; // (0, 0, width, height)
	void MoveTo(BPoint where);
	void ResizeTo(float width, float height);
	window_type Type() const;
	uint32 Flags() const;
	uint32 Workspaces() const;

	BPoint ConvertToScreen(BPoint p) const;
	BPoint ConvertFromScreen(BPoint p) const;

private:
	friend class BView;
	friend struct BWindowPrivate;
	struct Data;
	Data* fWindowData;
};

#endif // DORVANE_WINDOW_H
