#include "CClockControl.h"

#include <cmath>
#include <string>

#include <Bitmap.h>
#include <InterfaceDefs.h>
#include <MenuItem.h>
#include <Message.h>
#include <OS.h>
#include <PopUpMenu.h>
#include <TranslationUtils.h>
#include <Window.h>

#include "ClockModel.h"
#include "ClockParts.h"
#include "FaceLookup.h"

using namespace dvclock;

namespace {

// The dial position of the hour finger: 0..59.
int32 HourPosition(const CTime& t)
{
	return dvclock::HourPosition(int(t.Hour()), int(t.Minute()));
}

bool OnFace(BPoint p)
{
	return BRect(-kFaceHalf, -kFaceHalf, kFaceHalf, kFaceHalf).Contains(p);
}

// Moves the held finger of `t` to dial position `p`, as the clock's model
// moves it; the hour finger sets hours in the control's am/pm mode.
void Point(CTime& t, int16 finger, int32 p, bool pm)
{
	if (finger == CClockControl::kHourFinger)
		t.Hour(HourAt(int(p), pm));
	else if (finger == CClockControl::kMinuteFinger)
		t.Minute(p);
	else if (finger == CClockControl::kSecondFinger)
		t.Second(p);
}

} // namespace

BBitmap* CClockControl::clockbmp = nullptr;
int16 CClockControl::finger_sensitivity = 0;
int32 CClockControl::usage_cnt = 0;

CClockControl::CClockControl(BPoint where, const char* name, BMessage* message, uint32 flags)
    : BControl(BRect(where.x, where.y, where.x + kFaceExtent, where.y + kFaceExtent), name, nullptr,
               message, B_FOLLOW_NONE, flags | B_WILL_DRAW | B_NAVIGABLE),
      time(), saved_time(), drag_rect(0, 0, -1, -1), menu(nullptr), am_item(nullptr),
      pm_item(nullptr), is_pm(false), drag_armed(false), drop_preview(false),
      dragged_finger(kNoFinger)
{
	atomic_add(&usage_cnt, 1);
	finger_sensitivity = kSensitivity;
	clockbmp = GetBitmap();
	is_pm = time.Hour() > 11;

	menu = new BPopUpMenu("clockmenu", true, false, B_ITEMS_IN_COLUMN);
	am_item = new BMenuItem("am", nullptr, 0, 0);
	pm_item = new BMenuItem("pm", nullptr, 0, 0);
	menu->AddItem(am_item);
	menu->AddItem(pm_item);
	SetAmPm();
}

CClockControl::~CClockControl()
{
	// The face bitmap stays: the next control of the process uses it as is.
	atomic_add(&usage_cnt, -1);
	delete menu;
}

BBitmap* CClockControl::GetBitmap()
{
	if (clockbmp != nullptr)
		return clockbmp;
	std::string face = dvclock::FaceFile();
	if (!face.empty())
		clockbmp = BTranslationUtils::GetBitmap(face.c_str());
	if (clockbmp == nullptr) {
		clockbmp = new BBitmap(BRect(0, 0, 83, 83), B_CMAP8, false, false);
		face.clear();
	}
	dvclock::KeepFaceFile(face);
	return clockbmp;
}

void CClockControl::SetAmPm()
{
	am_item->SetMarked(!is_pm);
	pm_item->SetMarked(is_pm);
	if (is_pm && time.Hour() <= 11)
		time.Hour(time.Hour() + 12);
	else if (!is_pm && time.Hour() >= 12)
		time.Hour(time.Hour() - 12);
}

void CClockControl::SetTime(const CTime& t)
{
	CTime day0 = t;
	day0.Day(0);
	if (day0 != time)
		time = day0;
	FollowTime();
	Draw(Bounds());
}

void CClockControl::FollowTime()
{
	is_pm = time.Hour() > 11;
	am_item->SetMarked(!is_pm);
	pm_item->SetMarked(is_pm);
}

CTime& CClockControl::GetTime()
{
	time.Day(0);
	return time;
}

void CClockControl::GetPreferredSize(float* width, float* height)
{
	const BRect bounds = clockbmp->Bounds();
	*width = bounds.right + 1;
	*height = bounds.bottom + 1;
}

void CClockControl::AttachedToWindow()
{
	const BRect bounds = clockbmp->Bounds();
	SetOrigin(BPoint(bounds.right * 0.5f, bounds.bottom * 0.5f));
}

void CClockControl::SetValue(int32) {}

// Drawing: the face, then the hour, minute and second finger, so that the
// second finger lies on top. Nothing is erased: the face covers the old
// fingers.

void CClockControl::Draw(BRect)
{
	DrawFace();
	if (!IsEnabled()) {
		// Disabled: the face paled, the fingers grey, no focus ring.
		SetHighColor(kDisabledWash);
		const float edge = kFaceExtent - kCentre;
		FillRect(BRect(-kCentre, -kCentre, edge, edge), B_SOLID_HIGH);
	} else if (IsFocus()) {
		DrawFocusRing();
	}
	const short hour = static_cast<short>(HourPosition(time));
	const short minute = static_cast<short>(time.Minute());
	const short second = static_cast<short>(time.Second());
	if (drop_preview) {
		DrawFinger(hour, kHourLength, true, false);
		DrawFinger(minute, kMinuteLength, true, false);
		DrawFinger(second, kSecondLength, true, false);
	} else {
		DrawFinger(hour, kHourLength, dragged_finger == kHourFinger, false);
		DrawFinger(minute, kMinuteLength, dragged_finger == kMinuteFinger, false);
		DrawFinger(second, kSecondLength, dragged_finger == kSecondFinger, true);
	}
}

void CClockControl::DrawFace()
{
	const BPoint corner(-kCentre, -kCentre);
	// The face's corners and its bezel's edge are transparent: the ground
	// goes down first, so that a face drawn again over the last one shows
	// the same pixels.
	const rgb_color high = HighColor();
	SetHighColor(ViewColor());
	const float edge = kFaceExtent - kCentre;
	FillRect(BRect(-kCentre, -kCentre, edge, edge), B_SOLID_HIGH);
	SetHighColor(high);
	const BBitmap* face = dvclock::FaceForRatio(clockbmp, DevicePixelRatio());
	if (face == clockbmp) {
		DrawBitmap(clockbmp, corner);
		return;
	}
	// A variant covers the plain face's square, on the whole unit where the
	// plain face's corner would land, so that at its own ratio each of its
	// pixels is one device pixel.
	const BPoint origin = Origin();
	const float left = std::floor(origin.x + corner.x + 0.5f) - origin.x;
	const float top = std::floor(origin.y + corner.y + 0.5f) - origin.y;
	const BRect bounds = clockbmp->Bounds();
	DrawBitmap(face, face->Bounds(), BRect(left, top, left + bounds.right, top + bounds.bottom));
}

void CClockControl::DrawFocusRing()
{
	// Two pixels wide along the edge of the face's square, under the
	// fingers.
	SetHighColor(kFocusColour);
	SetPenSize(kPlainPen);
	const float edge = kFaceExtent - kCentre;
	StrokeRect(BRect(-kCentre, -kCentre, edge, edge), B_SOLID_HIGH);
	StrokeRect(BRect(-kCentre + 1, -kCentre + 1, edge - 1, edge - 1), B_SOLID_HIGH);
}

void CClockControl::DrawFinger(short position, float length, bool highlight, bool secondFinger)
{
	SetHighColor(secondFinger ? kSecondColour : kPlainColour);
	if (highlight) {
		SetPenSize(kHighlightPen);
		SetHighColor(kHeldColour);
	} else {
		SetPenSize(kPlainPen);
	}
	if (drop_preview)
		SetHighColor(kPreviewColour);
	if (!IsEnabled())
		SetHighColor(kDisabledColour);

	// 180 degrees less the position's angle, so that x = r sin a and
	// y = r cos a turn clockwise from straight up in a y-down frame.
	const double a = (180 - position * 6) * kPi / 180;
	const double s = std::sin(a), c = std::cos(a);
	const BPoint from(static_cast<float>(kFingerStart * s), static_cast<float>(kFingerStart * c));
	const BPoint to(static_cast<float>(length * s), static_cast<float>(length * c));
	StrokeLine(from, to, B_SOLID_HIGH);
}

short CClockControl::CalcMinute(const BPoint& point)
{
	return static_cast<short>(DialPosition(point.x, point.y));
}

// Pointer handling. Both hooks that get a point first move it into
// face-centred coordinates.

void CClockControl::MouseDown(BPoint where)
{
	if (!IsEnabled())
		return;
	where -= BPoint(kCentre, kCentre);

	BPoint location;
	uint32 buttons = 0;
	GetMouse(&location, &buttons, true);
	const uint32 keys = modifiers();

	bool menuShown = false;
	if ((keys & B_CONTROL_KEY) != 0 || (buttons & B_SECONDARY_MOUSE_BUTTON) != 0) {
		RunMenu(ConvertToScreen(where + BPoint(kCentre, kCentre)));
		menuShown = true;
	} else if ((buttons & B_PRIMARY_MOUSE_BUTTON) != 0 && OnFace(where)) {
		const int32 p = CalcMinute(where);
		saved_time = time;
		const int32 s = finger_sensitivity;
		const auto near = [p, s](int32 position) { return p - s <= position && position <= p + s; };
		const bool reach[4] = {false, near(HourPosition(time)), near(time.Minute()),
		                       near(time.Second())};
		dragged_finger =
		    int16(ChooseFinger(kBitmapFace, reach, std::hypot(where.x, where.y) / kBitmapRadius));
		Point(time, dragged_finger, p, is_pm);
	}

	if (dragged_finger != kNoFinger) {
		SetMouseEventMask(B_POINTER_EVENTS, 0);
	} else if (menuShown) {
		// The menu has closed and taken the button's release with it: a
		// pointer passing by later must not start a drag.
		drag_armed = false;
	} else {
		// A press that holds no finger gives the control the keyboard.
		if ((buttons & B_PRIMARY_MOUSE_BUTTON) != 0)
			MakeFocus(true);
		drag_armed = true;
		drag_rect = BRect(where.x - kDragSlop, where.y - kDragSlop, where.x + kDragSlop,
		                  where.y + kDragSlop);
	}
	Draw(Bounds());
}

void CClockControl::MouseMoved(BPoint where, uint32 transit, const BMessage* dragged)
{
	where -= BPoint(kCentre, kCentre);

	if (dragged_finger != kNoFinger) {
		const int32 p = CalcMinute(where);
		if (OnFace(where))
			Point(time, dragged_finger, p, is_pm);
		else
			time = saved_time;
		Draw(Bounds());
		return;
	}

	if (drag_armed) {
		if (drag_rect.Contains(where))
			return;
		drag_armed = false;
		DragTimeOut();
		return;
	}

	if (dragged == nullptr || (!IsEnabled() && !drop_preview))
		return;
	if (transit == B_ENTERED_VIEW) {
		saved_time = time;
		CTime dropped;
		if (TimeOf(dragged, &dropped)) {
			drop_preview = true;
			time = dropped;
			Draw(Bounds());
		}
	} else if (transit == B_EXITED_VIEW) {
		drop_preview = false;
		time = saved_time;
		Draw(Bounds());
	}
}

void CClockControl::GiveBack()
{
	if (dragged_finger != kNoFinger) {
		time = saved_time;
		dragged_finger = kNoFinger;
		Draw(Bounds());
	}
	drag_armed = false;
}

void CClockControl::MouseUp(BPoint)
{
	if (!IsEnabled()) {
		// Disabled while a finger was held: the finger goes back.
		GiveBack();
		return;
	}
	dragged_finger = kNoFinger;
	// A press that started no drag-out leaves none pending.
	drag_armed = false;
	Draw(Bounds());
	SetTime(time);
}

void CClockControl::DragTimeOut()
{
	BMessage message;
	AddTimeFields(&message, time);
	DragMessage(&message, BRect(0, 0, kFaceExtent, kFaceExtent), nullptr);
}

void CClockControl::MessageReceived(BMessage* message)
{
	CTime dropped;
	if (IsEnabled() && TimeOf(message, &dropped)) {
		drop_preview = false;
		SetTime(dropped);
	} else {
		// Passed on, the message counts as not taken: a drop of it is
		// refused.
		BControl::MessageReceived(message);
	}
}

bool CClockControl::AcceptsDrop(const BMessage* message)
{
	CTime dropped;
	return IsEnabled() && TimeOf(message, &dropped);
}

bool CClockControl::RunMenu(BPoint screen)
{
	// Also after a change made through GetTime's reference.
	FollowTime();
	const CTime before = time;
	BMenuItem* chosen = menu->Go(screen, false, false, false);
	if (chosen == am_item) {
		is_pm = false;
		SetAmPm();
	} else if (chosen == pm_item) {
		is_pm = true;
		SetAmPm();
	}
	return time != before;
}
