// ClockModel.h - what the clock is, whatever draws it and whatever takes
// its events: the control, the Qt widget and the Qt Quick item all read
// the clock from here, and each only translates its toolkit's events into
// these terms and paints.
//
// Plain C++ of the standard library alone, with nothing to link: the QML
// plugin includes it and links none of Dorvane's libraries.
//
// The words used:
// - a dial position is one of the 60 minute marks, 0 at 12 o'clock,
//   counted clockwise; DialPosition() gives the mark a press points at;
// - the radius R of a face is the distance from its centre to the end of
//   its dial; finger lengths and press zones are fractions of it;
// - a time is its second of the day, 0..86399.
//
// A press takes a finger in two steps. The fingers in reach are those
// within kReach positions of the press's mark (TakesFinger()); of those,
// the press's distance from the centre chooses (ChooseFinger()): each
// finger owns the distances nearer its tip than any other finger in reach,
// from the shortest finger out, and of two of one length the inner one
// owns up to the tip. A finger alone in reach is taken at any distance.
//
//   dvclock::ChooseFinger(dvclock::kBitmapFace, {false, true, true, true}, 0.3)
//       // Finger::Hour: a press at 0.3 R where all three lie together
//   dvclock::WithFinger(dvclock::SecondsOf(10, 20, 30), Finger::Hour, 17)
//       // 3:20:30: position 17 lies in the hour of 3, and the hour keeps
//       // its half of the day (SecondsOf(22, ...) would give 15:20:30)
//
// The hour finger takes the hour whose five marks hold the pointer's mark,
// as the dial positions are counted: a pointer a hair before 3 o'clock is
// already at mark 15, so the hour switches within the last mark before
// each hour, in every host.
//
// Keys: StepOf() is the one table of keys. The edit of the user is told
// when it is complete: on the release of a held finger (never during its
// drag), and at once for a key, the wheel, a paste, a drop and the am/pm
// mark. While a finger is held the hosts show the time it points at.
#ifndef DORVANE_CLOCK_MODEL_H
#define DORVANE_CLOCK_MODEL_H

#include <cmath>
#include <cstdint>

namespace dvclock {

enum class Finger : std::int16_t { None = 0, Hour = 1, Minute = 2, Second = 3 };

inline constexpr std::int32_t kDaySeconds = 24 * 3600;

// The angle constant of the dial mapping: the single-precision pi.
inline constexpr double kDialPi = 3.1415927f;

// A face's geometry, in parts of its radius R.
struct FaceGeometry {
	double hourLength;
	double minuteLength;
	double secondLength;
	double innerDead; // no finger is taken nearer the centre
};

// The bitmap face of 83 x 83 pixels: R is 37 pixels (the face square
// reaches 37 each way from the centre), the hour finger 16 pixels long
// and the others 26.
inline constexpr double kBitmapRadius = 37;
inline constexpr double kBitmapHourPixels = 16;
inline constexpr double kBitmapMinutePixels = 26;
inline constexpr double kBitmapSecondPixels = 26;
inline constexpr FaceGeometry kBitmapFace = {kBitmapHourPixels / kBitmapRadius,
                                             kBitmapMinutePixels / kBitmapRadius,
                                             kBitmapSecondPixels / kBitmapRadius, 0};
// The vector face: the fingers reach 0.50 R, 0.78 R and 0.90 R.
inline constexpr FaceGeometry kVectorFace = {0.50, 0.78, 0.90, 0.08};

// A finger is in reach of a press within this many positions of it.
inline constexpr int kReach = 3;

constexpr double LengthOf(const FaceGeometry& face, Finger finger)
{
	switch (finger) {
	case Finger::Hour:
		return face.hourLength;
	case Finger::Minute:
		return face.minuteLength;
	case Finger::Second:
		return face.secondLength;
	case Finger::None:
		break;
	}
	return 0;
}

// The finger of those in reach (`reach` by finger number: 1 hour,
// 2 minute, 3 second) that a press `distance` from the centre (in parts
// of R) takes; None when none is in reach.
constexpr Finger ChooseFinger(const FaceGeometry& face, const bool (&reach)[4], double distance)
{
	constexpr Finger kInnermostFirst[] = {Finger::Hour, Finger::Minute, Finger::Second};
	Finger chosen = Finger::None;
	for (Finger f : kInnermostFirst) {
		if (!reach[int(f)])
			continue;
		if (chosen != Finger::None) {
			const double inner = LengthOf(face, chosen), outer = LengthOf(face, f);
			const double edge = inner == outer ? inner : (inner + outer) / 2;
			if (distance <= edge)
				break;
		}
		chosen = f;
	}
	return chosen;
}

// The press zone of `finger` where every finger lies together: the middle
// of the distances ChooseFinger() gives it, for a host that must place a
// press so that another host's geometry takes that finger.
constexpr double ZoneMiddle(const FaceGeometry& face, Finger finger)
{
	const double hourEdge = (face.hourLength + face.minuteLength) / 2;
	const double minuteEdge = face.minuteLength == face.secondLength
	                              ? face.minuteLength
	                              : (face.minuteLength + face.secondLength) / 2;
	switch (finger) {
	case Finger::Hour:
		return (face.innerDead + hourEdge) / 2;
	case Finger::Minute:
		return (hourEdge + minuteEdge) / 2;
	case Finger::Second:
		return (minuteEdge + 1) / 2;
	case Finger::None:
		break;
	}
	return 0;
}

// The dial position 0..59 of a point (x, y) relative to the centre, y
// downwards, in any unit: (0, -30) gives 0, (30, 0) 15, (-30, 0) 45, the
// centre 0. The direction is taken counter-clockwise from the positive x
// axis, truncated to whole degrees, so a hair right of 12 o'clock gives 1
// and a hair left of it 0.
inline int DialPosition(double x, double y)
{
	std::int32_t angle;
	if (x == 0) {
		angle = y > 0 ? 270 : 90;
	} else {
		const std::int32_t t = static_cast<std::int32_t>(std::atan(y / x) * 180 / kDialPi);
		if (x > 0)
			angle = y < 0 ? -t : 360 - t;
		else
			angle = 180 - t;
	}
	return int((75 - (angle % 360) / 6) % 60);
}

// Whether a finger at `finger` (0..59) is in reach of a press at `press`:
// within kReach positions, not across 12 o'clock (a press at 1 does not
// reach a finger at 59).
constexpr bool TakesFinger(int press, int finger)
{
	return press - kReach <= finger && finger <= press + kReach;
}

constexpr std::int32_t SecondsOf(int hour, int minute, int second)
{
	return hour * 3600 + minute * 60 + second;
}
constexpr int HourOf(std::int32_t seconds)
{
	return int(seconds / 3600);
}
constexpr int MinuteOf(std::int32_t seconds)
{
	return int(seconds / 60 % 60);
}
constexpr int SecondOf(std::int32_t seconds)
{
	return int(seconds % 60);
}

// The dial position of the hour finger at hour:minute: it moves on a mark
// every 12 minutes.
constexpr int HourPosition(int hour, int minute)
{
	return hour % 12 * 5 + minute / 12;
}

// The dial position of each finger at `seconds`.
constexpr int PositionOf(std::int32_t seconds, Finger finger)
{
	switch (finger) {
	case Finger::Hour:
		return HourPosition(HourOf(seconds), MinuteOf(seconds));
	case Finger::Minute:
		return MinuteOf(seconds);
	case Finger::Second:
		return SecondOf(seconds);
	case Finger::None:
		break;
	}
	return 0;
}

// The hour the hour finger sets pointing at `position` (0..59): the one
// whose five marks hold it, 0..11, or 12..23 in the afternoon.
constexpr int HourAt(int position, bool pm)
{
	return position / 5 + (pm ? 12 : 0);
}

// The time once `finger` points at `position` (0..59): the minute or the
// second becomes the position; the hour becomes HourAt() in the half of
// the day the time is in.
constexpr std::int32_t WithFinger(std::int32_t seconds, Finger finger, int position)
{
	const int h = HourOf(seconds), m = MinuteOf(seconds), s = SecondOf(seconds);
	switch (finger) {
	case Finger::Hour:
		return SecondsOf(HourAt(position, h >= 12), m, s);
	case Finger::Minute:
		return SecondsOf(h, position, s);
	case Finger::Second:
		return SecondsOf(h, m, position);
	case Finger::None:
		break;
	}
	return seconds;
}

// Any count of seconds, wrapped around midnight into 0..86399: a minute
// after 23:59:30 is 0:00:30.
constexpr std::int32_t WrapDay(std::int64_t seconds)
{
	const std::int64_t day = seconds % kDaySeconds;
	return std::int32_t(day < 0 ? day + kDaySeconds : day);
}

// The other half of the day: 9:30 becomes 21:30 and back.
constexpr std::int32_t OtherHalf(std::int32_t seconds)
{
	return WrapDay(std::int64_t(seconds) + 12 * 3600);
}

// The keys of the clock, as each host names them.
enum class Key { Up, Down, Left, Right, PageUp, PageDown };

// What a key does with Shift and Control held or not: the seconds it
// steps the time by, wrapping round midnight. An arrow is a minute, an
// hour with Shift, a second with Control (Control winning over Shift);
// Page Up and Page Down are five minutes whatever is held.
//
//   Key            none   Shift   Control   Control+Shift
//   Up, Right       +60   +3600        +1              +1
//   Down, Left      -60   -3600        -1              -1
//   Page Up        +300    +300      +300            +300
//   Page Down      -300    -300      -300            -300
constexpr std::int32_t StepOf(Key key, bool shift, bool control)
{
	const std::int32_t arrow = control ? 1 : shift ? 3600 : 60;
	switch (key) {
	case Key::Up:
	case Key::Right:
		return arrow;
	case Key::Down:
	case Key::Left:
		return -arrow;
	case Key::PageUp:
		return 300;
	case Key::PageDown:
		return -300;
	}
	return 0;
}

// The step of an accessible increase or decrease.
inline constexpr std::int32_t kAccessibleStep = 60;

// The wheel: a notch (120 eighths of a degree) is a minute. Turns smaller
// than a notch, as a touchpad gives them, add up until the wheel turns the
// other way; any delta is summed without overflow, the rest kept within a
// notch.
inline constexpr std::int32_t kWheelNotch = 120;
inline constexpr std::int32_t kWheelStep = 60;

class WheelSum {
public:
	// The whole notches the rest and `delta` make, signed; the rest keeps
	// what is left of a notch.
	std::int64_t Notches(std::int32_t delta)
	{
		if ((fRest > 0 && delta < 0) || (fRest < 0 && delta > 0))
			fRest = 0;
		const std::int64_t sum = std::int64_t(fRest) + delta;
		const std::int64_t notches = sum / kWheelNotch;
		fRest = std::int32_t(sum - notches * kWheelNotch);
		return notches;
	}
	// The seconds the notches of `delta` step the time by, wrapped within
	// a day.
	std::int32_t Step(std::int32_t delta)
	{
		return WrapDay(Notches(delta) % kDaySeconds * kWheelStep);
	}
	void Reset() { fRest = 0; }

private:
	std::int32_t fRest = 0; // -119..119
};

// The time's text, as it is dragged out, copied and read by every
// control: "9:05:07" (the hour without a leading zero), as the template
// kTimeTemplate writes it.
inline constexpr const char* kTimeTemplate = "%hour24%:%minute%:%second%";

struct TimeText {
	char text[9] = {}; // "H:MM:SS" or "HH:MM:SS", zero bytes after it
	int length = 0;
};

constexpr TimeText TextOf(std::int32_t seconds)
{
	const std::int32_t s = WrapDay(seconds);
	TimeText out;
	const int h = HourOf(s), m = MinuteOf(s), sec = SecondOf(s);
	int i = 0;
	if (h >= 10)
		out.text[i++] = char('0' + h / 10);
	out.text[i++] = char('0' + h % 10);
	out.text[i++] = ':';
	out.text[i++] = char('0' + m / 10);
	out.text[i++] = char('0' + m % 10);
	out.text[i++] = ':';
	out.text[i++] = char('0' + sec / 10);
	out.text[i++] = char('0' + sec % 10);
	out.length = i;
	return out;
}

} // namespace dvclock

#endif // DORVANE_CLOCK_MODEL_H
