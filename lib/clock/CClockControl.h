// CClockControl.h - an analog clock control the user sets with the mouse.
//
// A CClockControl shows a time of day as three fingers (hour, minute,
// second) over a bitmap clock face, 83 x 83 pixels. It does not run a
// clock: it shows the local time of day at which it was constructed, or
// the last time set by the user or the program, and never advances it.
//
//   CClockControl* clock = new CClockControl(BPoint(10, 10), "clock", nullptr, 0);
//   window->AddChild(clock, nullptr); // the window owns the control now
//   clock->SetTime(CTime(0, 9, 5, 7)); // shows 9:05:07 at once
//   clock->GetTime().Hour()            // 9
//
// What the user does with it:
// - Press the primary button on a finger (within 3 minute positions of it)
//   and move: the finger follows the pointer. Where several fingers are
//   within reach, the press's distance from the centre chooses: up to 21
//   pixels (halfway between the hour finger's tip at 16 and the others'
//   at 26) the hour finger, then up to 26 the minute finger, beyond it the
//   second finger; a finger alone within reach is taken at any distance.
//   So at 12:00:00, where all three lie together, a press at 10 takes the
//   hour, at 24 the minute and at 30 the second finger. Positions do not
//   wrap: a press at position 1 does not grab a minute finger at 59.
//   Leaving the face square (37 pixels each way from the centre) shows
//   the time from before the press again; coming back resumes; Esc, while
//   the control has the focus, gives the finger back at once. The hour
//   finger sets hours 0..11, or 12..23 in pm mode.
// - Press the secondary button, or the primary one with the control key
//   held: a pop-up menu with "am" and "pm" switches the mode and moves the
//   hour by 12 where needed.
// - Press away from the fingers and move more than 10 pixels in x or y:
//   the time is dragged out as a message (below). A click that does not
//   start a drag does not leave one pending: every release, and the closing
//   of the pop-up menu, disarms it.
// - Drag a time message over the control: it previews that time with all
//   three fingers green, restores its own time when the drag leaves, and
//   takes the time when it is dropped. Plain text from another program
//   that is a time text ("10:15:00", see below) is previewed and taken in
//   the same way; any other drop is refused and changes nothing.
// - The keyboard: a press that holds no finger, or Tab, gives the control
//   the focus, which a blue ring along the face's edge shows. Then Up or
//   Right is a minute more, Down or Left a minute less, with Shift an
//   hour, with Control a second (also with Shift held); Page Up and Page
//   Down are five minutes, with or without Shift or Control (the table of
//   keys is StepOf() in the sources' ClockModel.h, the same in every host of the
//   clock). Ctrl+C copies the time
//   as text ("10:21:30", as dragged out), Ctrl+V takes a time text from
//   the clipboard (anything else changes nothing), and the menu key or
//   Shift+F10 opens the am/pm menu. Times wrap around midnight.
//
// Disabled (SetEnabled(false)): the control takes no presses, releases,
// keys or drops and opens no menu, and draws its face paled under grey
// fingers, without the focus ring; a drag over it is refused. A finger
// held when it is disabled goes back at the release, which calls no
// SetTime.
//
// A time text is "H:MM:SS" or "HH:MM:SS" with the hour 0..23 and minute and
// second 00..59, blanks around it allowed; it ends at its first zero byte.
// Texts longer than 64 bytes are refused unread.
//
// The time drag message: `what` 0, then the field "text/plain" of type
// B_MIME_TYPE, one fixed-size item of exactly 9 bytes (the time as
// "%hour24%:%minute%:%second%" renders it, zero bytes after it, such as
// "9:05:07\0\0"), then the int32 field "CTime::Seconds" with the seconds of
// the day, 0..86399 (32707 for 9:05:07). Any message that carries an int32
// "CTime::Seconds" and reaches the control, dropped or sent, sets its time;
// the value is normalised as CTime(seconds) does, with the day dropped, so
// 90000 shows 1:00:00 and -1 shows 23:59:59. Other messages go on to
// BControl::MessageReceived.
//
// Telling of changes: the control never sends its BControl message. The
// user's edit is told once it is complete, never during a drag: it
// calls its own virtual SetTime on every release of a mouse button, for
// every time it takes from a message, and for every change made with the
// keyboard; derive and override SetTime to learn of the user's changes, or
// read GetTime.
//
// Drawing: SetTime and every handled pointer event that may change the
// picture redraw the whole face at once, by calling Draw(Bounds())
// directly; nothing waits for an update. Outside a window drawing does
// nothing.
//
// The face is the picture "Dorvane/faces/default_face" below the user's
// settings directory, in any format the platform's picture reader knows.
// Anything at all at that path decides: a face that cannot be read there
// (not a regular file, a directory, unreadable, not a picture, too large)
// is replaced, without a message, by a blank 84 x 84 bitmap. Only when
// nothing is at that path does the control take the face installed with
// the library: the first <dir>/Dorvane/faces/default_face at which
// anything exists, for <dir> each absolute entry of XDG_DATA_DIRS (by
// default /usr/local/share and /usr/share), then the share folder of the
// tree the library file lies in (<libdir>/../share, so a moved tree still
// finds its face), then that of the prefix the library was built for. The
// face is read once, by the first control of the process, and the one
// bitmap is shared by all controls and kept until the process ends, also
// when no control is left. A face of another size than 83 x 83 is neither
// scaled nor rejected; the geometry stays that of an 83 x 83 face.
//
// Screens of more device pixels per unit: beside the face file that was
// read may lie the same face at 2 and 3 times the resolution, named after
// it with "@2x" and "@3x" (default_face@2x, 166 x 166 pixels for an
// 83 x 83 face). At a device pixel ratio above 1 the control draws the
// variant of the smallest scale that reaches the ratio, else the largest
// one there is, over the same square of units, so that at ratio 2 each
// pixel of default_face@2x is one device pixel; without a usable variant
// the plain face is drawn enlarged. A variant is read when a screen first
// needs it and kept like the face; one that is missing, cannot be read or
// is not exactly that many times the face's width and height is passed
// over. The blank face has no variants. The fingers are lines drawn at the
// device's own resolution.
//
// Threads: once in a window, call SetTime and GetTime from the window's
// thread or with the window locked. Construct the first control of a
// process before others are constructed on other threads.
#ifndef DORVANE_CClockControl_H
#define DORVANE_CClockControl_H

#include "Control.h"
#include "Point.h"
#include "Rect.h"
#include "SupportDefs.h"

#include "CTime.h"

class BBitmap;
class BMenuItem;
class BMessage;
class BPopUpMenu;

class DV_API CClockControl : public BControl {
public:
	// The fingers, as dragged_finger names them.
	enum : int16 { kNoFinger = 0, kHourFinger = 1, kMinuteFinger = 2, kSecondFinger = 3 };

	// A control with the frame (where, where + (82, 82)) in the parent's
	// coordinates, showing the current local time of day. `message` goes to
	// BControl, which owns it and never sends it; B_WILL_DRAW is added to
	// `flags`. Reads the face file when it is the process's first control.
	CClockControl(BPoint where, const char* name, BMessage* message, uint32 flags);
	~CClockControl() override;

	// Takes a dropped or sent time message (an int32 "CTime::Seconds", or a
	// time text under "text/plain"); passes every other message to
	// BControl, which refuses a drop of it.
	void MessageReceived(BMessage* message) override;
	// Whether a dragged message carries a time, as MessageReceived takes it.
	bool AcceptsDrop(const BMessage* message) override;
	// Moves the drawing origin to the face centre, (41, 41) for an
	// 83 x 83 face.
	void AttachedToWindow() override;
	// Draws the face and the three fingers, the whole face whatever the
	// rectangle says.
	void Draw(BRect updateRect) override;
	void MouseDown(BPoint where) override;
	void MouseUp(BPoint where) override;
	void MouseMoved(BPoint where, uint32 transit, const BMessage* dragged) override;
	// The keyboard, while the control has the focus (see above).
	void KeyDown(const char* bytes, int32 numBytes) override;
	// The face's size: 83 x 83, or 84 x 84 for the blank face.
	void GetPreferredSize(float* width, float* height) override;
	// Does nothing: the control has no value of its own.
	void SetValue(int32 value) override;

	// Shows t as a time of day (its day count dropped) and redraws at once,
	// also when t equals the time shown. The am/pm mode, and the menu's
	// mark, follow the time: 15:00 set in am mode switches to pm.
	// The control calls this itself, through the virtual, for every change
	// the user makes.
	virtual void SetTime(const CTime& t);

	// The control's own time (day 0), not a copy: a change made through
	// the reference shows at the next redraw.
	CTime& GetTime();

	// Gives a held finger back: the time from before the press is shown
	// again and redrawn, the rest of the drag moves nothing, and no
	// SetTime is called. Also disarms a drag-out a press left pending.
	// Does nothing else when no finger is held. For a host that learns
	// that the release will not come (the control is disabled, the
	// pointer is taken away).
	void GiveBack();

protected:
	// The shared face bitmap, read on the first call; never null.
	static BBitmap* GetBitmap();
	// Marks the menu item of the current mode and moves the hour into it
	// (3 becomes 15 in pm mode, 15 becomes 3 in am mode). Does not redraw.
	void SetAmPm();
	// Draws one finger at dial position 0..59 (0 up, clockwise) from radius
	// 4 to `length`: black, or red for the second finger; blue with pen 2
	// when highlighted; green with pen 2 while a dropped time is previewed.
	void DrawFinger(short position, float length, bool highlight, bool secondFinger);
	// The dial position 0..59 of a point relative to the face centre, y
	// downwards: (0, -30) gives 0, (30, 0) 15, (-30, 0) 45, the centre 0.
	// Truncates, not rounds: a hair right of 12 o'clock gives 1, a hair
	// left of it 0.
	short CalcMinute(const BPoint& point);

	CTime time;           // the time shown: hour 0..23, day 0 outside a preview
	CTime saved_time;     // the time before the press or the drag that entered
	BRect drag_rect;      // leaving it while armed starts a drag-out (centred)
	BPopUpMenu* menu;     // the am/pm menu, owned
	BMenuItem* am_item;   // owned by menu
	BMenuItem* pm_item;   // owned by menu
	bool is_pm;           // the hour finger sets 12..23
	bool drag_armed;      // a press held no finger: a drag-out may start
	bool drop_preview;    // a dragged time is shown, fingers green
	int16 dragged_finger; // 0 none, 1 hour, 2 minute, 3 second

	static BBitmap* clockbmp;        // the shared face, kept for the process
	static int16 finger_sensitivity; // grab tolerance in positions; 3
	static int32 usage_cnt;          // live controls, changed with atomic_add

private:
	void DrawFace();
	void DrawFocusRing();
	// Puts the am/pm mode and the menu's mark in line with the time shown.
	void FollowTime();
	void DragTimeOut();
	// Opens the am/pm menu at a screen point and waits for it to close;
	// true when the choice changed the time.
	bool RunMenu(BPoint screen);
	// The keyboard's changes, each through SetTime.
	void StepTime(int32 seconds);
	void CopyTime();
	void PasteTime();
};

#endif // DORVANE_CClockControl_H
