// The face geometry: dial positions of points (CalcMinute), the strokes of
// the fingers as they land in the backing store, and their colours and pen
// sizes. The face is plain white, so every other pixel is a finger.
#include "ClockTest.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double kDegree = 3.14159265358979323846 / 180;

// The point at `radius` from the centre, `degrees` clockwise from 12 o'clock.
BPoint Polar(double degrees, double radius)
{
	return BPoint(float(radius * std::sin(degrees * kDegree)),
	              float(-radius * std::cos(degrees * kDegree)));
}

TEST(ClockGeometry, CalcMinuteWorkedPoints)
{
	struct Row {
		const char* name;
		BPoint p;
		short expected;
	} rows[] = {
	    {"straight up", {0, -30}, 0},
	    {"right", {30, 0}, 15},
	    {"straight down", {0, 30}, 30},
	    {"left", {-30, 0}, 45},
	    {"the centre counts as up", {0, 0}, 0},
	    {"up right diagonal", {30, -30}, 8},
	    {"down right diagonal", {30, 30}, 23},
	    {"down left diagonal", {-30, 30}, 38},
	    {"up left diagonal", {-30, -30}, 53},
	    {"a hair right of 12", {0.001f, -30}, 1},
	    {"a hair left of 12", {-0.001f, -30}, 0},
	    {"60 degrees", {10, -17.32f}, 6},
	    {"just right of up", {5, -40}, 2},
	    {"just left of up", {-5, -40}, 59},
	    {"just above right", {40, -5}, 14},
	    {"just below right", {40, 5}, 17},
	    {"a hair below right", {30, 0.0001f}, 15},
	    {"a hair above right", {30, -0.0001f}, 15},
	};
	TestClock clock;
	for (const Row& row : rows) {
		SCOPED_TRACE(row.name);
		EXPECT_EQ(clock.CalcMinute(row.p), row.expected);
	}
}

TEST(ClockGeometry, CalcMinuteMapsEveryStepOfTheDial)
{
	// Position p takes the six degrees that end at p's own line, so the
	// middle of that step, at any distance, gives p.
	TestClock clock;
	for (double radius : {1.5, 20.0, 37.0, 60.0}) {
		for (int p = 0; p < 60; p++) {
			SCOPED_TRACE(::testing::Message() << "position " << p << ", radius " << radius);
			EXPECT_EQ(clock.CalcMinute(Polar(p * 6 - 3, radius)), p);
		}
	}
	// And nothing anywhere lies outside 0..59, on the axes included.
	for (int tenth = 0; tenth < 3600; tenth++) {
		const short p = clock.CalcMinute(Polar(tenth / 10.0, 30));
		ASSERT_GE(p, 0) << tenth / 10.0 << " degrees";
		ASSERT_LE(p, 59) << tenth / 10.0 << " degrees";
	}
}

// A shown window whose clock stands on a freshly drawn white face.
class ClockDrawing : public ::testing::Test {
protected:
	void SetUp() override { w.window->Lock(); }
	void TearDown() override { w.window->Unlock(); }

	void BlankFace() { w.clock->DrawBitmap(TestClock::clockbmp, BPoint(-41, -41)); }

	// The face-centred pixels that are not white.
	std::vector<BPoint> Inked()
	{
		const QImage store = dvtest::Snapshot(w.window);
		std::vector<BPoint> inked;
		for (int y = -41; y <= 41; y++)
			for (int x = -41; x <= 41; x++)
				if (store.pixel(x + 51, y + 51) != 0xffffffffu)
					inked.emplace_back(float(x), float(y));
		return inked;
	}

	// How many pixels across a finger at a face-centred point: counted
	// along x for a vertical finger, along y for a horizontal one.
	int Width(BPoint at, bool vertical)
	{
		int n = 0;
		for (int d = -3; d <= 3; d++) {
			const BPoint p = vertical ? at + BPoint(float(d), 0) : at + BPoint(0, float(d));
			if (w.Pixel(p) != kWhite)
				n++;
		}
		return n;
	}

	ClockWindow w;
};

// A stroke sets the pixels its end points name (the nearest to each) and
// the Bresenham steps between them, so every inked pixel lies within half
// a pixel of the line between those two pixels, and that line within
// sqrt(1/2) of the ideal segment (a finger one position off misses its end
// by 2.7 pixels): the pixel of each end point is inked, and the stroke
// reaches from radius 4 to its length.
constexpr double kEndGive = 0.70710678118654752; // sqrt(1/2): an end point to its pixel

struct Stroke {
	std::vector<BPoint> inked;
	double nearest = 1e9, farthest = 0, offLine = 0;
	bool Inked(BPoint p) const
	{
		for (const BPoint& q : inked)
			if (q == p)
				return true;
		return false;
	}
};

Stroke Measure(const std::vector<BPoint>& inked, BPoint from, BPoint to)
{
	Stroke s;
	s.inked = inked;
	const double dx = to.x - from.x, dy = to.y - from.y;
	for (const BPoint& p : inked) {
		const double r = std::hypot(p.x, p.y);
		s.nearest = std::min(s.nearest, r);
		s.farthest = std::max(s.farthest, r);
		double t = ((p.x - from.x) * dx + (p.y - from.y) * dy) / (dx * dx + dy * dy);
		t = std::clamp(t, 0.0, 1.0);
		s.offLine = std::max(s.offLine, std::hypot(from.x + t * dx - p.x, from.y + t * dy - p.y));
	}
	return s;
}

void ExpectStroke(const Stroke& s, BPoint from, BPoint to, float length)
{
	EXPECT_LE(s.offLine, 0.5 + kEndGive);
	EXPECT_TRUE(s.Inked(BPoint(std::round(from.x), std::round(from.y)))) << "at the start";
	EXPECT_TRUE(s.Inked(BPoint(std::round(to.x), std::round(to.y)))) << "at the end";
	EXPECT_GE(s.nearest, 4 - kEndGive) << "no finger reaches the centre";
	EXPECT_LE(s.nearest, 4 + kEndGive);
	EXPECT_GE(s.farthest, length - kEndGive);
	EXPECT_LE(s.farthest, length + kEndGive);
}

TEST_F(ClockDrawing, FingerStrokesRunFromRadius4ToTheirLength)
{
	struct Row {
		const char* name;
		short position;
		float length;
		BPoint from, to;
	} rows[] = {
	    {"12 o'clock, hour length", 0, 16, {0, -4}, {0, -16}},
	    {"3 o'clock", 15, 26, {4, 0}, {26, 0}},
	    {"6 o'clock", 30, 26, {0, 4}, {0, 26}},
	    {"9 o'clock", 45, 26, {-4, 0}, {-26, 0}},
	    {"position 7", 7, 26, {2.677f, -2.973f}, {17.397f, -19.322f}},
	};
	for (const Row& row : rows) {
		SCOPED_TRACE(row.name);
		BlankFace();
		w.clock->DrawFinger(row.position, row.length, false, false);
		ExpectStroke(Measure(Inked(), row.from, row.to), row.from, row.to, row.length);
	}
	// Lines on an axis land on exact pixels.
	BlankFace();
	w.clock->DrawFinger(0, 16, false, false);
	EXPECT_EQ(w.Pixel(BPoint(0, -4)), kBlack);
	EXPECT_EQ(w.Pixel(BPoint(0, -16)), kBlack);
	EXPECT_EQ(w.Pixel(BPoint(0, -3)), kWhite);
	EXPECT_EQ(w.Pixel(BPoint(0, -17)), kWhite);
}

TEST_F(ClockDrawing, EveryPositionPointsItsOwnWay)
{
	for (short position = 0; position < 60; position++) {
		for (float length : {16.0f, 26.0f}) {
			SCOPED_TRACE(::testing::Message() << "position " << position << ", length " << length);
			BlankFace();
			w.clock->DrawFinger(position, length, false, false);
			const BPoint from = Polar(position * 6, 4), to = Polar(position * 6, length);
			const std::vector<BPoint> inked = Inked();
			// A connected line: a pixel per unit of its longer axis at least.
			const float span = std::max(std::fabs(to.x - from.x), std::fabs(to.y - from.y));
			EXPECT_GE(inked.size(), size_t(std::floor(span)));
			ExpectStroke(Measure(inked, from, to), from, to, length);
		}
	}
}

TEST_F(ClockDrawing, FingerColoursAndPens)
{
	// At 3:00:30 the hour finger points right, the minute finger up and the
	// second finger down, each on an axis where its width can be counted.
	struct Look {
		rgb_color colour;
		int pen;
	};
	struct Row {
		const char* name;
		int16 dragged;
		bool preview;
		Look hour, minute, second;
	} rows[] = {
	    {"nothing held", 0, false, {kBlack, 1}, {kBlack, 1}, {kRed, 1}},
	    {"hour held", 1, false, {kBlue, 2}, {kBlack, 1}, {kRed, 1}},
	    {"minute held", 2, false, {kBlack, 1}, {kBlue, 2}, {kRed, 1}},
	    {"second held: blue wins over red", 3, false, {kBlack, 1}, {kBlack, 1}, {kBlue, 2}},
	    {"preview", 0, true, {kGreen, 2}, {kGreen, 2}, {kGreen, 2}},
	    {"preview wins over a held finger", 2, true, {kGreen, 2}, {kGreen, 2}, {kGreen, 2}},
	};
	w.clock->Show(CTime(0, 3, 0, 30));
	for (const Row& row : rows) {
		SCOPED_TRACE(row.name);
		w.clock->dragged_finger = row.dragged;
		w.clock->drop_preview = row.preview;
		w.clock->Draw(w.clock->Bounds());
		EXPECT_EQ(w.Pixel(BPoint(10, 0)), row.hour.colour);
		EXPECT_EQ(Width(BPoint(10, 0), false), row.hour.pen);
		EXPECT_EQ(w.Pixel(BPoint(0, -15)), row.minute.colour);
		EXPECT_EQ(Width(BPoint(0, -15), true), row.minute.pen);
		EXPECT_EQ(w.Pixel(BPoint(0, 15)), row.second.colour);
		EXPECT_EQ(Width(BPoint(0, 15), true), row.second.pen);
	}
}

TEST_F(ClockDrawing, DrawPutsEachFingerAtItsPositionSecondOnTop)
{
	// Draw must give exactly the picture of the face and the three fingers
	// drawn one by one, hour, minute, second, at the positions of the row.
	struct Row {
		const char* name;
		CTime time;
		short hour; // (hour % 12) * 5 + minute / 12
	} rows[] = {
	    {"midnight", CTime(0, 0, 0, 0), 0},
	    {"3 o'clock", CTime(0, 3, 0, 17), 15},
	    {"12:59, the hour finger near 1", CTime(0, 12, 59, 40), 4},
	    {"15:45", CTime(0, 15, 45, 5), 18},
	    {"23:30", CTime(0, 23, 30, 30), 57},
	};
	for (const Row& row : rows) {
		SCOPED_TRACE(row.name);
		w.clock->Show(row.time);
		const QImage drawn = dvtest::Snapshot(w.window);

		BlankFace();
		w.clock->DrawFinger(row.hour, 16, false, false);
		w.clock->DrawFinger(short(row.time.Minute()), 26, false, false);
		w.clock->DrawFinger(short(row.time.Second()), 26, false, true);
		EXPECT_TRUE(dvtest::Snapshot(w.window) == drawn);
	}
}

} // namespace
