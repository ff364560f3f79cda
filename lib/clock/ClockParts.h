// ClockParts.h - what the clock control's source files share: the face's
// geometry and colours, and the time as its messages and texts carry it.
// Private to the clock layer.
#ifndef DORVANE_CLOCK_PARTS_H
#define DORVANE_CLOCK_PARTS_H

#include <GraphicsDefs.h>
#include <SupportDefs.h>

#include "CTime.h"
#include "ClockModel.h"

#include <cstddef>

class BMessage;

namespace dvclock {

// The face geometry, laid out for an 83 x 83 face (bounds 0..82). These
// numbers are fixed; they do not follow the size of the face bitmap.
inline constexpr float kFaceExtent = 82; // the frame is (0, 0) .. (82, 82)
inline constexpr float kCentre = 41;     // pointer positions are taken relative to (41, 41)
inline constexpr float kFaceHalf = float(kBitmapRadius); // the face square: -37..37 on both axes
inline constexpr float kDragSlop = 10;                   // a drag-out starts beyond 10 in x or y
inline constexpr float kFingerStart = 4;                 // every finger starts at this radius
inline constexpr float kHourLength = float(kBitmapHourPixels); // and ends at its length
inline constexpr float kMinuteLength = float(kBitmapMinutePixels);
inline constexpr float kSecondLength = float(kBitmapSecondPixels);
inline constexpr int16 kSensitivity = kReach; // grab tolerance, in dial positions

// The angle constant of the dial mapping, used in both directions.
inline constexpr double kPi = kDialPi;

// Finger colours and pen sizes.
inline constexpr rgb_color kPlainColour = {0, 0, 0, 255};
inline constexpr rgb_color kSecondColour = {0xcc, 0, 0, 255};
inline constexpr rgb_color kHeldColour = {0, 0, 0xff, 255};
inline constexpr rgb_color kPreviewColour = {0, 0x88, 0, 255};
inline constexpr rgb_color kFocusColour = {0x25, 0x6f, 0xd8, 255};
inline constexpr rgb_color kDisabledColour = {0x80, 0x80, 0x80, 255};
inline constexpr rgb_color kDisabledWash = {0xff, 0xff, 0xff, 0x90};
inline constexpr float kPlainPen = 1;
inline constexpr float kHighlightPen = 2;

// The time drag message and the clipboard's text.
inline constexpr const char* kTextField = "text/plain";
inline constexpr const char* kSecondsField = "CTime::Seconds";
inline constexpr size_t kTextBytes = 9;

// The second of the day of `t`, its day count dropped: 0..86399.
int32 SecondOfDay(const CTime& t);

// A time text, as dropped or pasted: "H:MM:SS" or "HH:MM:SS" (hour 0..23,
// minute and second 00..59), with blanks around it allowed and nothing
// else. The text ends at its first zero byte or after `size` bytes; a text
// of more than 64 bytes is refused unread.
bool ParseTime(const char* text, ssize_t size, CTime* out);

// The time a message carries: its int32 "CTime::Seconds" (any value, as
// CTime normalises it), else a time text in its "text/plain".
bool TimeOf(const BMessage* message, CTime* out);

// Adds the time drag message's fields for `t` (day 0) to `message`.
void AddTimeFields(BMessage* message, const CTime& t);

} // namespace dvclock

#endif // DORVANE_CLOCK_PARTS_H
