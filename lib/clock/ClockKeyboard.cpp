// The clock control's keyboard and clipboard. Every change goes through
// SetTime, as a release of a finger does; keys wait while a finger is held
// (but for Esc) or a time is previewed, and all wait while the control is
// disabled.
#include "CClockControl.h"

#include <Clipboard.h>
#include <InterfaceDefs.h>
#include <Message.h>
#include <Window.h>

#include "CTimeString.h"
#include "ClockParts.h"

using namespace dvclock;

void CClockControl::KeyDown(const char* bytes, int32 numBytes)
{
	if (numBytes < 1 || !IsEnabled())
		return;
	if (dragged_finger != kNoFinger) {
		// Esc gives the held finger back: the time from before the press,
		// and the rest of the drag moves nothing.
		if (static_cast<uint8>(bytes[0]) == B_ESCAPE) {
			time = saved_time;
			dragged_finger = kNoFinger;
			Draw(Bounds());
		}
		return;
	}
	if (drop_preview)
		return;
	const uint32 keys = modifiers();
	const bool shift = (keys & B_SHIFT_KEY) != 0;
	const bool control = (keys & B_CONTROL_KEY) != 0;
	const auto step = [&](Key k) { StepTime(StepOf(k, shift, control)); };
	int32 key = 0;
	if (BMessage* current = Window() ? Window()->CurrentMessage() : nullptr)
		current->FindInt32("key", &key);

	switch (static_cast<uint8>(bytes[0])) {
	case B_UP_ARROW:
		step(Key::Up);
		return;
	case B_RIGHT_ARROW:
		step(Key::Right);
		return;
	case B_DOWN_ARROW:
		step(Key::Down);
		return;
	case B_LEFT_ARROW:
		step(Key::Left);
		return;
	case B_PAGE_UP:
		step(Key::PageUp);
		return;
	case B_PAGE_DOWN:
		step(Key::PageDown);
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
	SetTime(CTime(WrapDay(int64_t(SecondOfDay(time)) + seconds)));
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
