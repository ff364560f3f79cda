// VectorFace.h - the clock face drawn as vectors with QPainter.
//
// One drawing for every Qt host of the clock: the Qt Quick item and the
// widget's vector face style. The face fills the largest square that fits
// the rectangle it is given, centred in it, and is drawn at whatever
// resolution the painter's device has: a painter on an image of device
// pixel ratio 2 gets twice the detail, never a scaled picture. Nothing is
// drawn outside the dial's circle, and nothing fills the square behind it:
// the background stays what it was.
//
//   VectorFace::State state;
//   state.time = QTime(10, 10, 30);
//   state.focus = hasFocus();
//   QPainter painter(this);
//   VectorFace::Draw(painter, rect(), state, palette());
//
// The colours come from the palette: the ticks and the hour and minute
// fingers in WindowText, the second finger, a held finger, the focus ring
// and a previewed time in Highlight, the am/pm mark in WindowText on
// Window. A face that is not enabled is drawn all in the Disabled group's
// WindowText (the second finger too), on its Window, without the focus
// ring.
//
// Geometry, in parts of the dial's radius R: the hour finger reaches
// 0.50 R, the minute finger 0.78 R, the second finger 0.90 R; the am/pm mark
// sits at 0.42 R below the centre, above the fingers. The hour numerals
// stand at 0.68 R, in WindowText, when their text would be at least 9
// pixels high (a dial of about 140 units and more) and state.numerals asks
// for them. FingerAt() and the Dial*() functions measure a point the same
// way, so that a host takes a finger where it is drawn.
#ifndef DORVANE_VECTOR_FACE_H
#define DORVANE_VECTOR_FACE_H

#include <QColor>
#include <QPalette>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTime>

#include "ClockModel.h"

class QPainter;

namespace VectorFace {

// The fingers, as the clock's model names them.
using Finger = dvclock::Finger;

// What the face shows.
struct State {
	QTime time = QTime(0, 0);   // a valid time of day; an invalid one draws no fingers
	Finger held = Finger::None; // drawn thicker, in Highlight
	bool focus = false;         // a ring along the dial
	bool enabled = true;        // false: the Disabled colours, no focus ring
	bool preview = false;       // a time dragged over the face: every finger in Highlight
	bool numerals = true;       // the hour numerals, where the face is large enough to read them
	QString amText;             // the mark's texts; empty: the default locale's
	QString pmText;
};

// Draws the face, its ticks, the am/pm mark, the focus ring and the three
// fingers into the square of `bounds` (see above). Leaves the painter as
// it found it.
void Draw(QPainter& painter, const QRectF& bounds, const State& state, const QPalette& palette);

// Draw() in three layers, for a host that keeps the first in a picture:
// the dial (the rim, the ticks, the numerals and the focus ring; it does
// not depend on the time), over it the hands (the fingers and the hub),
// and over them the am/pm mark in MarkRect(bounds), which no finger
// covers; it is left out where MarkShown() says so.
void DrawDial(QPainter& painter, const QRectF& bounds, const State& state, const QPalette& palette);
void DrawHands(QPainter& painter, const QRectF& bounds, const State& state,
               const QPalette& palette);
void DrawMark(QPainter& painter, const QRectF& bounds, const State& state, const QPalette& palette);

// The parts of Draw() for a host that keeps each in a picture of its own
// and moves the fingers itself (the Qt Quick item's scene graph).
//
// A finger's shape, in parts of the dial's radius: it reaches `length`
// from the centre towards its dial angle and `tail` behind the centre, a
// line `pen` wide with round ends.
struct FingerShape {
	double length = 0;
	double tail = 0;
	double pen = 0;
};
FingerShape ShapeOf(Finger finger, bool held);
// The dial angle of `finger` at `time`, in degrees clockwise from 12.
double FingerAngle(Finger finger, const QTime& time);
// The colour `finger` is drawn in.
QColor FingerColour(Finger finger, const State& state, const QPalette& palette);
// The dial's radius and centre for `bounds`.
double DialRadius(const QRectF& bounds);
// The hub over the fingers' ends, centred on `centre`.
void DrawHub(QPainter& painter, QPointF centre, double radius, const State& state,
             const QPalette& palette);
// The height of the mark's text at `bounds`, in the units of `bounds`.
double MarkTextHeight(const QRectF& bounds);

// The square the face fills: the largest one centred in `bounds`.
QRectF FaceSquare(const QRectF& bounds);

// The dial angle of `point`, in degrees clockwise from 12 o'clock,
// 0 <= angle < 360; the centre itself gives 0.
double DialAngle(const QRectF& bounds, QPointF point);

// The distance of `point` from the centre, in parts of the dial's radius.
double DialDistance(const QRectF& bounds, QPointF point);

// The finger a press at `point` takes on a face showing `time`. The
// fingers within 3 minute marks of the press's direction are in reach
// (across 12 o'clock too); of them, the press's distance from the centre
// chooses as the clock's model has it (dvclock::ChooseFinger: up to
// 0.64 R the hour finger, then up to 0.84 R the minute finger, beyond it
// the second finger, where all three lie together), and a finger alone
// in reach is taken along its whole line. None beyond the rim, within
// 0.08 R of the centre, or with no finger in reach.
Finger FingerAt(const QRectF& bounds, QPointF point, const QTime& time);

// Whether the am/pm mark is drawn: not on a face so small that its text
// would be under 6 units high (a face square under about 100 units). The
// keys and the accessible actions switch the half of the day all the same.
bool MarkShown(const QRectF& bounds);

// Where the am/pm mark is drawn, empty where it is left out; a host
// switches the half of the day on a press there, whatever finger lies
// over it.
QRectF MarkRect(const QRectF& bounds);

} // namespace VectorFace

#endif // DORVANE_VECTOR_FACE_H
