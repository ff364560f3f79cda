#include "CClockControl.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <mutex>
#include <string>
#include <sys/stat.h>

#include <Bitmap.h>
#include <Clipboard.h>
#include <FindDirectory.h>
#include <InterfaceDefs.h>
#include <MenuItem.h>
#include <Message.h>
#include <OS.h>
#include <Path.h>
#include <PopUpMenu.h>
#include <TranslationUtils.h>
#include <Window.h>

#include "CTimeString.h"

namespace {

// The face geometry, laid out for an 83 x 83 face (bounds 0..82). These
// numbers are fixed; they do not follow the size of the face bitmap.
constexpr float kFaceExtent = 82; // the frame is (0, 0) .. (82, 82)
constexpr float kCentre = 41;     // pointer positions are taken relative to (41, 41)
constexpr float kFaceHalf = 37;   // the face square: -37..37 on both axes
constexpr float kDragSlop = 10;   // a drag-out starts beyond 10 in x or y
constexpr float kFingerStart = 4; // every finger starts at this radius
constexpr float kHourLength = 16; // and ends at its length
constexpr float kMinuteLength = 26;
constexpr float kSecondLength = 26;
constexpr int16 kSensitivity = 3; // grab tolerance, in dial positions

// The angle constant of the dial mapping: the single-precision pi, used in
// both directions.
constexpr double kPi = 3.1415927f;

// Finger colours and pen sizes.
constexpr rgb_color kPlainColour = {0, 0, 0, 255};
constexpr rgb_color kSecondColour = {0xcc, 0, 0, 255};
constexpr rgb_color kHeldColour = {0, 0, 0xff, 255};
constexpr rgb_color kPreviewColour = {0, 0x88, 0, 255};
constexpr rgb_color kFocusColour = {0x25, 0x6f, 0xd8, 255};
constexpr float kPlainPen = 1;
constexpr float kHighlightPen = 2;

// The fingers, as dragged_finger names them.
enum : int16 { kNoFinger = 0, kHourFinger = 1, kMinuteFinger = 2, kSecondFinger = 3 };

// The time drag message.
constexpr const char* kTextField = "text/plain";
constexpr const char* kSecondsField = "CTime::Seconds";
constexpr const char* kTimeTemplate = "%hour24%:%minute%:%second%";
constexpr size_t kTextBytes = 9;

constexpr const char* kFacePath = "Dorvane/faces/default_face";

// Keyboard steps, in seconds.
constexpr int32 kMinuteStep = 60;
constexpr int32 kHourStep = 3600;
constexpr int32 kPageStep = 5 * 60;

// A time text, as dropped or pasted: "H:MM:SS" or "HH:MM:SS" (hour 0..23,
// minute and second 00..59), with blanks around it allowed and nothing
// else. The text ends at its first zero byte or after `size` bytes. A text
// of more than kMaxTimeText bytes is refused unread.
constexpr ssize_t kMaxTimeText = 64;

bool ParseTime(const char* text, ssize_t size, CTime* out)
{
	if (text == nullptr || size < 0 || size > kMaxTimeText)
		return false;
	size_t end = strnlen(text, size_t(size));
	size_t begin = 0;
	const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
	while (begin < end && blank(text[begin]))
		begin++;
	while (end > begin && blank(text[end - 1]))
		end--;
	const size_t length = end - begin;
	if (length != 7 && length != 8)
		return false;
	const char* t = text + begin;
	const size_t hourDigits = length - 6; // 1 or 2
	const auto digit = [](char c) { return c >= '0' && c <= '9'; };
	int32 hour = 0;
	for (size_t i = 0; i < hourDigits; i++) {
		if (!digit(t[i]))
			return false;
		hour = hour * 10 + (t[i] - '0');
	}
	const char* rest = t + hourDigits; // ":MM:SS"
	if (rest[0] != ':' || rest[3] != ':' || !digit(rest[1]) || !digit(rest[2]) || !digit(rest[4]) ||
	    !digit(rest[5]))
		return false;
	const int32 minute = (rest[1] - '0') * 10 + (rest[2] - '0');
	const int32 second = (rest[4] - '0') * 10 + (rest[5] - '0');
	if (hour > 23 || minute > 59 || second > 59)
		return false;
	*out = CTime(0, hour, minute, second);
	return true;
}

// The time a message carries: its int32 "CTime::Seconds" (any value, as
// CTime normalises it), else a time text in its "text/plain".
bool TimeOf(const BMessage* message, CTime* out)
{
	if (message == nullptr)
		return false;
	int32 seconds = 0;
	if (message->FindInt32(kSecondsField, &seconds) == B_OK) {
		*out = CTime(seconds);
		return true;
	}
	const void* text = nullptr;
	ssize_t size = 0;
	return message->FindData(kTextField, B_MIME_TYPE, &text, &size) == B_OK &&
	       ParseTime(static_cast<const char*>(text), size, out);
}

// Where a face installed with the library is looked for when the user has
// none: each absolute entry of XDG_DATA_DIRS (these two when it is unset
// or empty), then the share folder of the tree the library file lies in,
// then that of the prefix it was built for. The build passes the last two
// as DORVANE_DATADIR_FROM_LIBDIR (the data folder relative to the library
// folder, "../share") and DORVANE_INSTALL_DATADIR ("/usr/share").
constexpr const char* kDefaultDataDirs = "/usr/local/share:/usr/share";
#ifndef DORVANE_DATADIR_FROM_LIBDIR
#define DORVANE_DATADIR_FROM_LIBDIR "../share"
#endif
#ifndef DORVANE_INSTALL_DATADIR
#define DORVANE_INSTALL_DATADIR "/usr/local/share"
#endif

// The face for screens with more device pixels per unit: the same picture
// at `scale` times the resolution, in the file named after the face file
// with "@<scale>x" appended, beside it.
struct FaceVariant {
	int32 scale;
	const char* suffix;
	BBitmap* bitmap; // null until read, and when it cannot be used
	bool tried;
};

// The face file that was read (empty for the blank face) and its variants,
// read when a screen first asks for them and kept, like the face, for the
// process. Guarded by the mutex: windows of several threads may draw.
struct FaceFiles {
	std::mutex mutex;
	std::string path;
	FaceVariant variants[2] = {{2, "@2x", nullptr, false}, {3, "@3x", nullptr, false}};
};

FaceFiles& Faces()
{
	static FaceFiles faces;
	return faces;
}

// Whether anything at all is at `path`: a file of any kind, a directory, a
// link even when it leads nowhere. A path that cannot be looked at (a
// directory on the way that may not be searched) counts as taken.
bool Taken(const std::string& path)
{
	struct stat st;
	return lstat(path.c_str(), &st) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

// The folder that holds this library's file, empty when unknown.
std::string LibraryFolder()
{
	Dl_info info{};
	if (dladdr(reinterpret_cast<void*>(&Faces), &info) == 0 || info.dli_fname == nullptr)
		return std::string();
	const std::string file = info.dli_fname;
	const size_t slash = file.rfind('/');
	return slash == std::string::npos ? std::string() : file.substr(0, slash);
}

// The face installed with the library: the first candidate at which
// anything exists, or empty when there is none.
std::string InstalledFace()
{
	std::string dirs;
	const char* xdg = getenv("XDG_DATA_DIRS");
	dirs = xdg != nullptr && xdg[0] != '\0' ? xdg : kDefaultDataDirs;
	const std::string libraryFolder = LibraryFolder();
	if (!libraryFolder.empty())
		dirs += ":" + libraryFolder + "/" + DORVANE_DATADIR_FROM_LIBDIR;
	dirs += ":" DORVANE_INSTALL_DATADIR;

	for (size_t at = 0; at <= dirs.size();) {
		size_t end = dirs.find(':', at);
		if (end == std::string::npos)
			end = dirs.size();
		const std::string dir = dirs.substr(at, end - at);
		at = end + 1;
		if (dir.empty() || dir[0] != '/')
			continue;
		const std::string face = dir + "/" + kFacePath;
		if (Taken(face))
			return face;
	}
	return std::string();
}

// The variant of `face` (read from `path`) for `scale`, or null when the
// file is missing, cannot be read or is not exactly `scale` times the
// face's size.
BBitmap* ReadVariant(const std::string& path, const BBitmap* face, int32 scale)
{
	BBitmap* variant = BTranslationUtils::GetBitmap(path.c_str());
	if (variant == nullptr)
		return nullptr;
	const BRect f = face->Bounds(), v = variant->Bounds();
	if (v.IntegerWidth() != f.IntegerWidth() * scale ||
	    v.IntegerHeight() != f.IntegerHeight() * scale) {
		delete variant;
		return nullptr;
	}
	return variant;
}

// The dial position of the hour finger: 0..59.
int32 HourPosition(const CTime& t)
{
	return (t.Hour() % 12) * 5 + t.Minute() / 12;
}

bool OnFace(BPoint p)
{
	return BRect(-kFaceHalf, -kFaceHalf, kFaceHalf, kFaceHalf).Contains(p);
}

// What to draw for the face `face` at device pixel ratio `ratio`.
const BBitmap* FaceForRatio(const BBitmap* face, float ratio)
{
	// The plain face where a device pixel is no smaller than a unit, and
	// for the blank face; otherwise the variant of the smallest scale that
	// reaches the ratio, else the largest one there is, else the plain
	// face after all.
	if (!(ratio > 1))
		return face;
	FaceFiles& faces = Faces();
	const std::lock_guard<std::mutex> lock(faces.mutex);
	if (faces.path.empty())
		return face;
	const BBitmap* best = face;
	for (FaceVariant& v : faces.variants) {
		if (!v.tried) {
			v.tried = true;
			v.bitmap = ReadVariant(faces.path + v.suffix, face, v.scale);
		}
		if (v.bitmap == nullptr)
			continue;
		best = v.bitmap;
		if (float(v.scale) >= ratio)
			break;
	}
	return best;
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
	// Anything at the user's path decides, also what cannot be read there;
	// only where nothing is (or no settings directory can be found) does
	// the installed face stand in.
	BPath path;
	find_directory(B_USER_SETTINGS_DIRECTORY, &path, false, nullptr);
	path.Append(kFacePath, false);
	std::string face = path.Path() != nullptr ? path.Path() : "";
	if (face.empty() || !Taken(face))
		face = InstalledFace();
	if (!face.empty())
		clockbmp = BTranslationUtils::GetBitmap(face.c_str());
	if (clockbmp == nullptr) {
		clockbmp = new BBitmap(BRect(0, 0, 83, 83), B_CMAP8, false, false);
		face.clear();
	}
	FaceFiles& faces = Faces();
	const std::lock_guard<std::mutex> lock(faces.mutex);
	faces.path = face;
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
	if (IsFocus())
		DrawFocusRing();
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
	const BBitmap* face = FaceForRatio(clockbmp, DevicePixelRatio());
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
	// The direction of the point, counter-clockwise from the positive x
	// axis with y taken upward, truncated to whole degrees: 0..360.
	const double x = point.x, y = point.y;
	int32 angle;
	if (x == 0) {
		angle = y > 0 ? 270 : 90;
	} else {
		const int32 t = static_cast<int32>(std::atan(y / x) * 180 / kPi);
		if (x > 0)
			angle = y < 0 ? -t : 360 - t;
		else
			angle = 180 - t;
	}
	return static_cast<short>((75 - (angle % 360) / 6) % 60);
}

// Pointer handling. Both hooks that get a point first move it into
// face-centred coordinates.

void CClockControl::MouseDown(BPoint where)
{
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
		const auto reach = [p, s](int32 position) {
			return p - s <= position && position <= p + s;
		};
		if (reach(time.Minute())) {
			dragged_finger = kMinuteFinger;
			time.Minute(p);
		} else if (reach(HourPosition(time))) {
			dragged_finger = kHourFinger;
			time.Hour(p / 5 + (is_pm ? 12 : 0));
		} else if (reach(time.Second())) {
			dragged_finger = kSecondFinger;
			time.Second(p);
		}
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
		if (!OnFace(where))
			time = saved_time;
		else if (dragged_finger == kHourFinger)
			time.Hour(p / 5 + (is_pm ? 12 : 0));
		else if (dragged_finger == kMinuteFinger)
			time.Minute(p);
		else
			time.Second(p);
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

	if (dragged == nullptr)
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

void CClockControl::MouseUp(BPoint)
{
	dragged_finger = kNoFinger;
	// A press that started no drag-out leaves none pending.
	drag_armed = false;
	Draw(Bounds());
	SetTime(time);
}

void CClockControl::DragTimeOut()
{
	BMessage message;

	CTimeString text;
	text.Format(time, kTimeTemplate);
	char buffer[kTextBytes] = {};
	const size_t length = static_cast<size_t>(text.Length());
	std::memcpy(buffer, text.String(), length < kTextBytes - 1 ? length : kTextBytes - 1);
	message.AddData(kTextField, B_MIME_TYPE, buffer, kTextBytes, true, 1);

	const int32 seconds = (time.Hour() * 3600 + time.Minute() * 60 + time.Second()) % 86400;
	message.AddInt32(kSecondsField, seconds);

	DragMessage(&message, BRect(0, 0, kFaceExtent, kFaceExtent), nullptr);
}

void CClockControl::MessageReceived(BMessage* message)
{
	CTime dropped;
	if (TimeOf(message, &dropped)) {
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
	return TimeOf(message, &dropped);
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

// The keyboard. Every change goes through SetTime, as a release of a
// finger does; keys wait while a finger is held or a time is previewed.

void CClockControl::KeyDown(const char* bytes, int32 numBytes)
{
	if (numBytes < 1 || dragged_finger != kNoFinger || drop_preview)
		return;
	const uint32 keys = modifiers();
	const bool shift = (keys & B_SHIFT_KEY) != 0;
	const bool control = (keys & B_CONTROL_KEY) != 0;
	int32 key = 0;
	if (BMessage* current = Window() ? Window()->CurrentMessage() : nullptr)
		current->FindInt32("key", &key);

	switch (static_cast<uint8>(bytes[0])) {
	case B_UP_ARROW:
	case B_RIGHT_ARROW:
		StepTime(shift ? kHourStep : kMinuteStep);
		return;
	case B_DOWN_ARROW:
	case B_LEFT_ARROW:
		StepTime(shift ? -kHourStep : -kMinuteStep);
		return;
	case B_PAGE_UP:
		StepTime(kPageStep);
		return;
	case B_PAGE_DOWN:
		StepTime(-kPageStep);
		return;
	case B_FUNCTION_KEY:
		if (key == B_CONTEXT_MENU_KEY || (key == B_F10_KEY && shift)) {
			if (RunMenu(ConvertToScreen(BPoint(kCentre, kCentre))))
				SetTime(time);
			else
				Draw(Bounds());
		}
		return;
	case 'c':
	case 'C':
		if (control)
			CopyTime();
		return;
	case 'v':
	case 'V':
		if (control)
			PasteTime();
		return;
	default:
		return;
	}
}

void CClockControl::StepTime(int32 seconds)
{
	// Around the clock: 23:59:30 and a minute more is 0:00:30.
	int32 day = (time.Hour() * 3600 + time.Minute() * 60 + time.Second() + seconds) % 86400;
	if (day < 0)
		day += 86400;
	SetTime(CTime(day));
}

void CClockControl::CopyTime()
{
	CTimeString text;
	text.Format(time, kTimeTemplate);
	BClipboard local("system");
	BClipboard* clipboard = be_clipboard != nullptr ? be_clipboard : &local;
	if (!clipboard->Lock())
		return;
	clipboard->Clear();
	clipboard->Data()->AddData(kTextField, B_MIME_TYPE, text.String(), text.Length(), false);
	clipboard->Commit();
	clipboard->Unlock();
}

void CClockControl::PasteTime()
{
	BClipboard local("system");
	BClipboard* clipboard = be_clipboard != nullptr ? be_clipboard : &local;
	if (!clipboard->Lock())
		return;
	const void* text = nullptr;
	ssize_t size = 0;
	CTime parsed;
	const bool found = clipboard->Data()->FindData(kTextField, B_MIME_TYPE, &text, &size) == B_OK &&
	                   ParseTime(static_cast<const char*>(text), size, &parsed);
	clipboard->Unlock();
	if (found)
		SetTime(parsed);
}
