/*
 * Turns a rectangle, a time and a palette into QPainter strokes, and turns points back into dial
 * angles, distances and fingers with the same geometry. Sizes start from FaceSquare, whose half
 * side times kDial gives the radius R that the other proportions multiply. The table kFingers
 * feeds both the drawing and FingerAt, so a change there moves the picture and the hit test
 * together. The dial, hand and mark layers each go through Prepare, which works out centre, radius
 * and colours and saves the painter, and each restores it when done.
 */
#include "VectorFace.h"

#include <QLocale>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace VectorFace {

namespace {

// The geometry, in parts of half the face square (the dial's radius R is
// kDial of it) or of R.
constexpr double kDial = 0.92;        // R, of half the square
// With its pen the ring covers 0.95 to 0.99 of half the square, which keeps it outside the dial at
// 0.92 and inside the square.
constexpr double kFocusRadius = 0.97; // the focus ring's middle, of half the square
constexpr double kFocusPen = 0.04;
constexpr double kRimPen = 0.02; // of R from here on
constexpr double kMajorTickFrom = 0.84;
constexpr double kMinorTickFrom = 0.91;
constexpr double kMajorTickPen = 0.035;
constexpr double kMinorTickPen = 0.012;
constexpr double kTail = 0.10; // every finger starts this far behind the centre

struct FingerSpec {
	Finger finger;
	double length; // of R
	double pen;    // of R
};
// Shortest first; the lengths are the clock model's.
constexpr FingerSpec kFingers[] = {
    {Finger::Hour, dvclock::kVectorFace.hourLength, 0.075},
    {Finger::Minute, dvclock::kVectorFace.minuteLength, 0.050},
    {Finger::Second, dvclock::kVectorFace.secondLength, 0.020},
};
constexpr double kHeldScale = 1.5; // a held finger's pen, of its own
constexpr double kHubRadius = 0.055;
constexpr double kReach = 18; // degrees: 3 minute marks either side
constexpr double kInnerDead = dvclock::kVectorFace.innerDead;

constexpr double kMarkCentre = 0.42; // below the centre
constexpr double kMarkWidth = 0.36;
constexpr double kMarkHeight = 0.20;
constexpr double kMarkFont = 0.13;
constexpr double kMarkPen = 0.015;
constexpr double kMarkLeastFont = 6; // units: a smaller mark cannot be read, and is left out

constexpr double kNumeralAt = 0.68;     // the numerals' middles, from the centre
constexpr double kNumeralFont = 0.14;   // their text's pixel height
constexpr double kReadablePixels = 9.0; // smaller text is left out

// Takes a square, not raw bounds: only the width is read, so a wide rectangle would give too large
// a radius.
double Radius(const QRectF& square)
{
	return square.width() / 2 * kDial;
}

// The angular distance of two dial angles, 0..180.
double Apart(double a, double b)
{
	// Folds the difference the short way round: 350 and 10 differ by 340, which becomes 20, so
	// reach works across 12 o'clock.
	const double d = std::fmod(std::fabs(a - b), 360.0);
	return d > 180 ? 360 - d : d;
}

void DrawFinger(QPainter& p, const QPointF& centre, double r, Finger finger, const QTime& t,
                const QColor& colour, bool held)
{
	const FingerShape shape = ShapeOf(finger, held);
	const double a = FingerAngle(finger, t) * std::numbers::pi / 180;
	// Angles run clockwise from 12 while y grows downwards, hence sine for x and minus cosine for
	// y: 90 degrees gives (1, 0), towards 3 o'clock.
	const QPointF direction(std::sin(a), -std::cos(a));
	p.setPen(QPen(colour, shape.pen * r, Qt::SolidLine, Qt::RoundCap));
	p.drawLine(centre - direction * (shape.tail * r), centre + direction * (shape.length * r));
}

} // namespace

double FingerAngle(Finger finger, const QTime& t)
{
	switch (finger) {
	case Finger::Hour:
		// The hour finger creeps half a degree a minute: 19:45 gives 7 * 30 + 22.5 = 232.5.
		// Seconds move neither it nor the minute finger.
		return (t.hour() % 12) * 30.0 + t.minute() * 0.5;
	case Finger::Minute:
		return t.minute() * 6.0;
	case Finger::Second:
		return t.second() * 6.0;
	case Finger::None:
		break;
	}
	return 0;
}

FingerShape ShapeOf(Finger finger, bool held)
{
	// Holding changes the pen alone: the hour finger's goes from 0.075 to 0.1125 of R.
	// Finger::None matches no row and gets the zero shape.
	for (const FingerSpec& spec : kFingers)
		if (spec.finger == finger)
			return {spec.length, kTail, spec.pen * (held ? kHeldScale : 1.0)};
	return {};
}

double DialRadius(const QRectF& bounds)
{
	return Radius(FaceSquare(bounds));
}

double MarkTextHeight(const QRectF& bounds)
{
	return kMarkFont * DialRadius(bounds);
}

QRectF FaceSquare(const QRectF& bounds)
{
	const double side = std::min(bounds.width(), bounds.height());
	// The negated test also catches a NaN side. The empty square has radius 0, which Prepare and
	// DialDistance test for.
	if (!(side > 0))
		return QRectF(bounds.center(), QSizeF(0, 0));
	return QRectF(bounds.center().x() - side / 2, bounds.center().y() - side / 2, side, side);
}

double DialAngle(const QRectF& bounds, QPointF point)
{
	const QPointF d = point - FaceSquare(bounds).center();
	// Without this, atan2 of 0 and minus 0 would give 180 degrees for the centre.
	if (d.isNull())
		return 0;
	double angle = std::atan2(d.x(), -d.y()) * 180 / std::numbers::pi;
	if (angle < 0)
		angle += 360;
	// A tiny negative angle plus 360 can round to 360 itself; folding it to 0 keeps the range half
	// open.
	return angle >= 360 ? 0 : angle;
}

double DialDistance(const QRectF& bounds, QPointF point)
{
	const double r = Radius(FaceSquare(bounds));
	// An empty face gives 0 instead of a division by zero; FingerAt then takes the press as lying
	// in the inner dead zone.
	if (!(r > 0))
		return 0;
	const QPointF d = point - FaceSquare(bounds).center();
	return std::hypot(d.x(), d.y()) / r;
}

Finger FingerAt(const QRectF& bounds, QPointF point, const QTime& time)
{
	if (!time.isValid())
		return Finger::None;
	const double distance = DialDistance(bounds, point);
	if (distance < kInnerDead || distance > 1.0)
		return Finger::None;
	const double angle = DialAngle(bounds, point);
	// Indexed by the finger's enumerator value, so those values must stay below 4. Only the tip's
	// direction counts: a press on the tail is 180 degrees off and out of reach.
	bool reach[4] = {};
	for (const FingerSpec& spec : kFingers)
		reach[int(spec.finger)] = Apart(angle, FingerAngle(spec.finger, time)) <= kReach;
	return dvclock::ChooseFinger(dvclock::kVectorFace, reach, distance);
}

bool MarkShown(const QRectF& bounds)
{
	return MarkTextHeight(bounds) >= kMarkLeastFont;
}

QRectF MarkRect(const QRectF& bounds)
{
	if (!MarkShown(bounds))
		return QRectF();
	const QRectF square = FaceSquare(bounds);
	const double r = Radius(square);
	const QPointF at = square.center() + QPointF(0, kMarkCentre * r);
	return QRectF(at.x() - kMarkWidth * r / 2, at.y() - kMarkHeight * r / 2, kMarkWidth * r,
	              kMarkHeight * r);
}

namespace {

// The colours of a state.
struct Colours {
	QPalette::ColorGroup group = QPalette::Active;
	QColor ink, accent, faint, ground;
};

Colours ColoursOf(const State& state, const QPalette& palette)
{
	Colours c;
	c.group = state.enabled ? palette.currentColorGroup() : QPalette::Disabled;
	c.ink = palette.color(c.group, QPalette::WindowText);
	// A face that is not enabled is all in the disabled text colour, the
	// second finger too.
	c.accent = state.enabled ? palette.color(c.group, QPalette::Highlight) : c.ink;
	c.faint = c.ink;
	c.faint.setAlphaF(c.ink.alphaF() * 0.6f);
	c.ground = palette.color(c.group, QPalette::Window);
	return c;
}

// What both halves of the drawing need.
struct Frame {
	QPointF centre;
	double r = 0;
	double half = 0;
	Colours colours;
};

// On true the painter has been saved and the caller owes exactly one restore; on false it is
// untouched and must not be restored.
bool Prepare(QPainter& p, const QRectF& bounds, const State& state, const QPalette& palette,
             Frame* f)
{
	const QRectF square = FaceSquare(bounds);
	f->r = Radius(square);
	if (!(f->r > 0))
		return false;
	f->centre = square.center();
	f->half = square.width() / 2;
	f->colours = ColoursOf(state, palette);
	p.save();
	p.setRenderHint(QPainter::Antialiasing, true);
	p.setRenderHint(QPainter::TextAntialiasing, true);
	p.setBrush(Qt::NoBrush);
	return true;
}

// Changes the painter's font and pen without saving them; the restore at the end of DrawDial
// undoes that.
void DrawNumerals(QPainter& p, const Frame& f)
{
	const double pixels = kNumeralFont * f.r;
	if (pixels < kReadablePixels)
		return;
	QFont font = p.font();
	font.setPixelSize(int(std::lround(pixels)));
	p.setFont(font);
	p.setPen(f.colours.ink);
	const QSizeF box(pixels * 2, pixels * 1.4);
	for (int hour = 1; hour <= 12; hour++) {
		const double a = hour * 30 * std::numbers::pi / 180;
		const QPointF at = f.centre + QPointF(std::sin(a), -std::cos(a)) * (kNumeralAt * f.r);
		p.drawText(QRectF(at - QPointF(box.width() / 2, box.height() / 2), box), Qt::AlignCenter,
		           QString::number(hour));
	}
}

} // namespace

QColor FingerColour(Finger finger, const State& state, const QPalette& palette)
{
	const Colours c = ColoursOf(state, palette);
	const bool held = state.held == finger;
	return state.preview || held || finger == Finger::Second ? c.accent : c.ink;
}

void DrawDial(QPainter& p, const QRectF& bounds, const State& state, const QPalette& palette)
{
	Frame f;
	if (!Prepare(p, bounds, state, palette, &f))
		return;
	const QPointF centre = f.centre;
	const double r = f.r;
	if (state.focus && state.enabled) {
		p.setPen(QPen(f.colours.accent, kFocusPen * f.half));
		p.drawEllipse(centre, kFocusRadius * f.half, kFocusRadius * f.half);
	}

	p.setPen(QPen(f.colours.ink, kRimPen * r));
	// The pen straddles the path, so the radius is drawn in by half a pen: with R 100 the line, 2
	// wide, runs from 98 to 100 and stays inside the dial.
	p.drawEllipse(centre, r - kRimPen * r / 2, r - kRimPen * r / 2);

	for (int i = 0; i < 60; i++) {
		const bool major = i % 5 == 0;
		const double a = i * 6 * std::numbers::pi / 180;
		const QPointF direction(std::sin(a), -std::cos(a));
		p.setPen(QPen(major ? f.colours.ink : f.colours.faint,
		              (major ? kMajorTickPen : kMinorTickPen) * r, Qt::SolidLine, Qt::FlatCap));
		// Ends at the rim's inner edge, 0.98 R; flat caps add no length, so the fainter ticks do
		// not run into the rim.
		p.drawLine(centre + direction * ((major ? kMajorTickFrom : kMinorTickFrom) * r),
		           centre + direction * ((1 - kRimPen) * r));
	}
	if (state.numerals)
		DrawNumerals(p, f);
	p.restore();
}

void DrawMark(QPainter& p, const QRectF& bounds, const State& state, const QPalette& palette)
{
	Frame f;
	// Prepare must come last: it saves the painter, and an early return after it succeeded would
	// leave that save unmatched.
	if (!state.time.isValid() || !MarkShown(bounds) || !Prepare(p, bounds, state, palette, &f))
		return;
	// The mark of the half of the day, drawn above the fingers, so that no
	// finger covers it.
	const bool pm = state.time.hour() >= 12;
	QString mark = pm ? state.pmText : state.amText;
	if (mark.isEmpty())
		mark = pm ? QLocale().pmText() : QLocale().amText();
	const QRectF markRect = MarkRect(bounds);
	p.setPen(QPen(f.colours.ink, kMarkPen * f.r));
	p.setBrush(f.colours.ground);
	p.drawRoundedRect(markRect, markRect.height() / 3, markRect.height() / 3);
	QFont font = p.font();
	font.setPixelSize(std::max(1, int(std::lround(kMarkFont * f.r))));
	font.setBold(true);
	p.setFont(font);
	p.setPen(f.colours.ink);
	p.drawText(markRect, Qt::AlignCenter, mark);
	p.restore();
}

// Takes a plain centre and radius without Prepare, so it sets antialiasing and pairs save and
// restore itself.
void DrawHub(QPainter& p, QPointF centre, double r, const State& state, const QPalette& palette)
{
	const Colours c = ColoursOf(state, palette);
	p.save();
	p.setRenderHint(QPainter::Antialiasing, true);
	p.setPen(Qt::NoPen);
	p.setBrush(c.ink);
	p.drawEllipse(centre, kHubRadius * r, kHubRadius * r);
	p.setBrush(c.accent);
	p.drawEllipse(centre, kHubRadius * r / 2, kHubRadius * r / 2);
	p.restore();
}

void DrawHands(QPainter& p, const QRectF& bounds, const State& state, const QPalette& palette)
{
	Frame f;
	if (!state.time.isValid() || !Prepare(p, bounds, state, palette, &f))
		return;
	// The table runs from hour to second, so the longer, thinner fingers lie on top; the hub
	// follows to cover where they cross.
	for (const FingerSpec& spec : kFingers)
		DrawFinger(p, f.centre, f.r, spec.finger, state.time,
		           FingerColour(spec.finger, state, palette), state.held == spec.finger);
	DrawHub(p, f.centre, f.r, state, palette);
	p.restore();
}

// Later layers paint over earlier ones, so the order of the calls matters. With an invalid time
// the hands and the mark return at once, and the dial alone appears.
void Draw(QPainter& p, const QRectF& bounds, const State& state, const QPalette& palette)
{
	DrawDial(p, bounds, state, palette);
	DrawHands(p, bounds, state, palette);
	DrawMark(p, bounds, state, palette);
}

} // namespace VectorFace
