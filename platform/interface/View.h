// View.h - BView, a rectangle of a window that draws and takes pointer
// events.
//
// Coordinates. A view's frame is in its parent's coordinates (the window's
// for a view added to a window); its own coordinates have (0, 0) at the
// frame's top-left corner, and Bounds() is (0, 0, width, height) there.
// SetOrigin() moves the drawing coordinates only: the points given to
// MouseDown() and friends, Bounds(), ConvertToScreen() and the rectangle
// of DragMessage() stay in the view's own, unshifted coordinates.
//
// Drawing. The drawing calls (DrawBitmap, StrokeLine, FillRect, ...) draw
// at once into the window's backing store, also outside Draw(), and the
// window shows the result on its next repaint, which they schedule. They
// do nothing while the view is in no window. Drawing is clipped to the
// view. Lines and shapes are not antialiased. On a screen with a device
// pixel ratio above 1 the backing store has more pixels than the view has
// units and the drawing stays sharp; view coordinates do not change.
//
// Lines. StrokeLine() sets the pixels these rules give, the same on every
// screen of one pixel ratio:
// - A point names the pixel that holds it moved half a unit right and
//   down, in window coordinates. With a whole origin and frame, (x, y)
//   names pixel (floor(x + 1/2), floor(y + 1/2)) of the drawing
//   coordinates: whole coordinates name their own pixel, (2.677, -2.973)
//   names (3, -3).
// - The path is the Bresenham path from the pixel the start names to the
//   pixel the end names, both included: one pixel for each whole step
//   along the longer axis, where the other coordinate is that of the
//   exact line between the two pixels rounded to the nearest, halves to
//   the lower coordinate, so that a line is the same drawn either way.
// - A pen of size 1 or less sets exactly the path's pixels. A pen of size
//   s is a square of s pixels (rounded to the nearest whole number) swept
//   along the path: at each pixel of it the square reaches s / 2 pixels
//   (rounded down) left and up, the rest right and down. A line from a
//   point to itself is one square.
// - At device pixel ratio r the same runs on device pixels: the point at
//   window coordinates (x, y) names device pixel (floor((x + 1/2) r),
//   floor((y + 1/2) r)), and the pen is a square of floor(max(s, 1) r +
//   1/2) device pixels; a pen of size 1 at ratio 2 is two pixels wide.
// - The pixels take the high colour, or with a pattern its colours, laid
//   from the drawing origin one bit per unit; a colour with an alpha
//   below 255 is blended with what lies beneath. A line with an end point
//   that is not a finite number draws nothing; an end point more than
//   2^28 device pixels out is first brought in along the line.
//
// Hooks. The platform calls the virtual hooks below in the application's
// main thread, one at a time, with the window locked. Draw() is called
// for updates: when the window is first shown, when the view is added to
// a shown window, after Invalidate() and when the screen's pixel ratio
// changes; the view's area is filled with its view colour first.
//
// Pointer. MouseDown() comes with a press of any button over the view,
// MouseUp() with the release, MouseMoved() with every move over it (and
// with its entry and exit). During MouseDown(), GetMouse() gives the
// buttons held, modifiers() the keys. Without SetMouseEventMask() a view
// sees no moves outside itself and the release only when it happens over
// it; with SetMouseEventMask(B_POINTER_EVENTS) it gets every move (transit
// B_OUTSIDE_VIEW outside it) and the release, until all buttons are up.
//
// Keyboard. A window has at most one focus view, which gets KeyDown() for
// every key pressed while the window is active (with the key's bytes, see
// InterfaceDefs.h; modifiers() gives the keys held and the window's
// CurrentMessage() the B_KEY_DOWN message). MakeFocus() gives a view the
// focus and takes it from the view that had it; both are redrawn through
// Invalidate(), so that a view can draw its focus mark in Draw() by
// IsFocus(). Tab moves the focus to the next view with B_NAVIGABLE in its
// flags (Shift+Tab to the one before), in the order of the view tree,
// wrapping around; a window without such a view gives Tab to its focus
// view as a key.
//
// Drag and drop. DragMessage() starts a real drag of a copy of a message.
// While a drag passes over a view, MouseMoved() gets the dragged message
// with B_ENTERED_VIEW, B_INSIDE_VIEW and B_EXITED_VIEW; a drop calls
// MessageReceived() with it (WasDropped() true). A message dragged from a
// program of this layer arrives whole; plain text dragged from any other
// program arrives as a B_SIMPLE_DATA message with one B_MIME_TYPE field
// "text/plain" holding the text's UTF-8 bytes (no terminating zero). The
// offered data is read once each time the drag comes into the window, and
// the same message serves the moves and the drop; a text of more than
// kMaxDroppedText bytes is refused by its length, without being converted.
// As the drag comes to a view, AcceptsDrop() says whether the view would
// take it, and the drag's source is told so while it moves; a drop whose
// message then ends in BHandler::MessageReceived() (no view took it) is
// reported to the source as refused, any other as copied (or moved, when
// the source offers only that). The image a drag carries is a small label with the
// message's "text/plain" text, held below and right of the pointer so that
// what lies under the pointer stays in sight; a message without text is
// carried as the outline of `dragRect`.
#ifndef DORVANE_VIEW_H
#define DORVANE_VIEW_H

#include "GraphicsDefs.h"
#include "Handler.h"
#include "InterfaceDefs.h"
#include "Point.h"
#include "Rect.h"

class BBitmap;
class BMessage;
class BWindow;

// View flags.
enum : uint32 {
	B_FULL_UPDATE_ON_RESIZE = 0x80000000u,
	B_WILL_DRAW = 0x20000000u,
	B_PULSE_NEEDED = 0x10000000u,
	B_NAVIGABLE_JUMP = 0x08000000u,
	B_FRAME_EVENTS = 0x04000000u,
	B_NAVIGABLE = 0x02000000u,
};

// Resizing modes: how a view follows its parent's resizing. This layer
// keeps the mode and does not move views by it.
enum : uint32 {
	B_FOLLOW_NONE = 0,
	B_FOLLOW_LEFT = 0x1,
	B_FOLLOW_RIGHT = 0x2,
	B_FOLLOW_TOP = 0x10,
	B_FOLLOW_BOTTOM = 0x20,
	B_FOLLOW_LEFT_RIGHT = B_FOLLOW_LEFT | B_FOLLOW_RIGHT,
	B_FOLLOW_TOP_BOTTOM = B_FOLLOW_TOP | B_FOLLOW_BOTTOM,
	B_FOLLOW_ALL = B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP_BOTTOM,
};

class DV_API BView : public BHandler {
public:
	// The longest plain text a drop from another program may carry.
	static constexpr int32 kMaxDroppedText = 1024 * 1024;

	BView(BRect frame, const char* name, uint32 resizingMode, uint32 flags);
	// Deletes the child views; a view still in a window removes itself.
	~BView() override;

	// Hooks.
	virtual void AttachedToWindow();
	virtual void DetachedFromWindow();
	virtual void Draw(BRect updateRect);
	virtual void MouseDown(BPoint where);
	virtual void MouseUp(BPoint where);
	virtual void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage);
	virtual void FrameResized(float newWidth, float newHeight);
	// Whether a drop of the dragged `message` here would be taken; asked as
	// a drag comes to the view, right after its B_ENTERED_VIEW move. The
	// default says no.
	virtual bool AcceptsDrop(const BMessage* message);
	// A key went down while this view has the focus. The default does
	// nothing.
	virtual void KeyDown(const char* bytes, int32 numBytes);
	// Gives the view the window's focus (or, with false, takes it away
	// when it has it). Does nothing while the view is in no window.
	virtual void MakeFocus(bool focus = true);
	// The default gives the frame's current width and height.
	virtual void GetPreferredSize(float* width, float* height);
	virtual void ResizeToPreferred();
	void MessageReceived(BMessage* message) override;

	// Whether the view is its window's focus view.
	bool IsFocus() const;

	// Tree.
	BWindow* Window() const;
	BView* Parent() const;
	// Adds `child` before `before` (at the end when null); the view then
	// owns the child and deletes it with itself.
	void AddChild(BView* child, BView* before = nullptr);
	bool RemoveChild(BView* child); // gives ownership back
	bool RemoveSelf();
	int32 CountChildren() const;
	BView* ChildAt(int32 index) const;
	BView* FindView(const char* name) const;

	// Geometry.
	BRect Frame() const;
	BRect Bounds() const;
	void MoveTo(BPoint where);
	void MoveTo(float x, float y) { MoveTo(BPoint(x, y)); }
	void MoveBy(float dx, float dy);
	void ResizeTo(float width, float height);
	void ResizeBy(float dw, float dh);
	uint32 Flags() const;
	void SetFlags(uint32 flags);
	uint32 ResizingMode() const;
	void Hide();
	void Show();
	bool IsHidden() const;

	// Coordinate conversion (own, unshifted coordinates).
	BPoint ConvertToScreen(BPoint p) const;
	BRect ConvertToScreen(BRect r) const;
	BPoint ConvertFromScreen(BPoint p) const;
	BRect ConvertFromScreen(BRect r) const;
	BPoint ConvertToParent(BPoint p) const;
	BPoint ConvertFromParent(BPoint p) const;

	// Drawing state. High colour black, low and view colour white, pen
	// size 1, origin (0, 0) to begin with.
	void SetOrigin(BPoint origin);
	void SetOrigin(float x, float y) { SetOrigin(BPoint(x, y)); }
	BPoint Origin() const;
	void SetHighColor(rgb_color color);
	void SetHighColor(uchar r, uchar g, uchar b, uchar a = 255);
	rgb_color HighColor() const;
	void SetLowColor(rgb_color color);
	void SetLowColor(uchar r, uchar g, uchar b, uchar a = 255);
	rgb_color LowColor() const;
	void SetViewColor(rgb_color color);
	void SetViewColor(uchar r, uchar g, uchar b, uchar a = 255);
	rgb_color ViewColor() const;
	void SetPenSize(float size); // sizes below 0 count as 0; 0 and 1 draw one pixel wide
	float PenSize() const;
	// Device pixels per unit of the backing store the view draws into: 1
	// on an ordinary screen, 2 on one of twice the resolution, 1 while the
	// view is in no window. Draw() is called again when it changes.
	float DevicePixelRatio() const;
	void MovePenTo(BPoint where);
	BPoint PenLocation() const;

	// Drawing, in the drawing coordinates (shifted by the origin).
	void DrawBitmap(const BBitmap* bitmap);
	void DrawBitmap(const BBitmap* bitmap, BPoint where);
	void DrawBitmap(const BBitmap* bitmap, BRect sourceRect, BRect destRect);
	void StrokeLine(BPoint from, BPoint to, pattern p = B_SOLID_HIGH);
	void StrokeLine(BPoint to, pattern p = B_SOLID_HIGH); // from the pen location
	void StrokeRect(BRect r, pattern p = B_SOLID_HIGH);
	void FillRect(BRect r, pattern p = B_SOLID_HIGH);
	void StrokeEllipse(BRect r, pattern p = B_SOLID_HIGH);
	void FillEllipse(BRect r, pattern p = B_SOLID_HIGH);
	// Asks for an update: Draw() is called soon from the event loop.
	void Invalidate();
	void Invalidate(BRect rect);
	// Shows what was drawn so far on the screen without waiting for the
	// next repaint.
	void Flush() const;
	void Sync() const;

	// Pointer. The location is in own coordinates; with no event being
	// handled, the last pointer position and buttons the application saw.
	// `checkMessageQueue` is accepted and has no effect.
	void GetMouse(BPoint* location, uint32* buttons, bool checkMessageQueue = true);
	// With B_POINTER_EVENTS in `mask`, the view gets every pointer event
	// until all mouse buttons are released. Has effect only while a button
	// is held; options are ignored. B_ERROR when the view is in no window.
	status_t SetMouseEventMask(uint32 mask, uint32 options = 0);
	// Starts dragging a copy of `message` (the caller keeps the original);
	// `dragRect`, in own coordinates, is the outline the pointer carries.
	// Replies to the drag are not supported: `replyTo` is ignored. Returns
	// at once; the drag runs from the event loop while the button is held.
	void DragMessage(BMessage* message, BRect dragRect, BHandler* replyTo = nullptr);

private:
	friend class BWindow;
	friend struct BViewPrivate;
	struct Data;
	Data* fViewData;
};

#endif // DORVANE_VIEW_H
