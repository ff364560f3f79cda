// The Clock's drawing, grabbed from its window at the device pixel ratio
// the environment sets (QT_SCALE_FACTOR 1, 2 and 3 run this program), at
// two sizes.
#include "QuickScene.h"

#include <QFile>
#include <QSignalSpy>

#include <algorithm>
#include <vector>

namespace {

bool Near(const QColor& a, const QColor& b, int tolerance = 12)
{
	return std::abs(a.red() - b.red()) <= tolerance &&
	       std::abs(a.green() - b.green()) <= tolerance &&
	       std::abs(a.blue() - b.blue()) <= tolerance;
}

bool Ink(const QColor& c)
{
	return std::max({c.red(), c.green(), c.blue()}) < 90;
}

bool Accent(const QColor& c)
{
	// Blue, also where a thin finger is half blended with the backdrop.
	return c.blue() > c.green() + 20 && c.blue() > c.red() + 60;
}

QColor Pixel(const QImage& image, QPoint p)
{
	return image.pixelColor(p);
}

// The device pixels along a ray from `from` to `to` parts of the radius,
// each once, in order.
std::vector<QColor> Ray(const QuickScene& scene, const QImage& image, double angle, double from,
                        double to)
{
	std::vector<QColor> out;
	QPoint last(-1, -1);
	for (double d = from; d <= to; d += 0.001) {
		const QPoint p = scene.At(image, angle, d);
		if (p != last)
			out.push_back(Pixel(image, p));
		last = p;
	}
	return out;
}

// The farthest distance along `angle`, up to `to`, where `is` holds.
template <class Test>
double Reach(const QuickScene& scene, const QImage& image, double angle, double to, Test is)
{
	double reach = 0;
	for (double d = 0.1; d <= to; d += 0.002)
		if (is(Pixel(image, scene.At(image, angle, d))))
			reach = d;
	return reach;
}

// The process's peak resident memory, in MiB.
double PeakMiB()
{
	QFile status(QStringLiteral("/proc/self/status"));
	if (!status.open(QIODevice::ReadOnly))
		return 0;
	for (const QByteArray& line : status.readAll().split('\n'))
		if (line.startsWith("VmHWM:"))
			return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
	return 0;
}

double Ratio()
{
	return qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
}

class Drawing : public ::testing::TestWithParam<int> {};

// At 9:00:30 the hour finger points to 270 degrees, the minute finger to
// 0, the second finger to 180.
TEST_P(Drawing, FillsTheItemAtTheDeviceResolutionOnATransparentBackground)
{
	const int side = GetParam();
	QuickScene scene(side);
	scene.Set(9, 0, 30);
	const QImage image = scene.Grab();
	EXPECT_EQ(scene.Window()->effectiveDevicePixelRatio(), Ratio());
	EXPECT_EQ(image.size(), scene.Window()->size() * Ratio());

	// Outside the dial and in its empty parts, the window shows through.
	const double dpr = image.devicePixelRatio();
	EXPECT_EQ(Pixel(image, QPoint(int(22 * dpr), int(22 * dpr))), kBackdrop);
	EXPECT_EQ(Pixel(image, scene.At(image, 135, 0.3)), kBackdrop);
	EXPECT_EQ(Pixel(image, scene.At(image, 45, 0.6)), kBackdrop);
	// The rim reaches the item's edges: the face fills it.
	EXPECT_TRUE(Ink(Pixel(image, scene.At(image, 90, 0.995))));
	EXPECT_EQ(Pixel(image, scene.At(image, 90, 1.03)), kBackdrop);
}

TEST_P(Drawing, FingersHaveDistinctLengthsAndColours)
{
	QuickScene scene(GetParam(), "numerals: false");
	scene.Set(9, 0, 30);
	const QImage image = scene.Grab();
	const double hour = Reach(scene, image, 270, 0.83, Ink);
	const double minute = Reach(scene, image, 0, 0.83, Ink);
	const double second = Reach(scene, image, 180, 0.83, Accent);
	EXPECT_NEAR(hour, 0.52, 0.06);
	EXPECT_NEAR(minute, 0.79, 0.04);
	EXPECT_GE(second, 0.82);
	EXPECT_TRUE(Ink(Pixel(image, scene.At(image, 45, 0.045)))) << "the hub";
	EXPECT_TRUE(Accent(Pixel(image, scene.At(image, 45, 0.01)))) << "the hub's middle";
}

TEST_P(Drawing, RimIsSharpAndAntialiased)
{
	// Between the ticks for 12 and 1, across the rim: the solid part is as
	// thick as the rim is at this ratio, with at most a pixel or two of
	// blend on each side, as a picture drawn at the device's resolution
	// has (an enlarged one would blur over the ratio's number of pixels).
	const int side = GetParam();
	QuickScene scene(side);
	const QImage image = scene.Grab();
	const double dpr = image.devicePixelRatio();
	const double expected = 0.02 * side / 2 * 0.92 * dpr;
	int ink = 0, blend = 0;
	for (const QColor& c : Ray(scene, image, 3, 0.9, 1.04)) {
		if (Ink(c))
			ink++;
		else if (!Near(c, kBackdrop, 4))
			blend++;
	}
	EXPECT_GE(ink, int(expected) - 1);
	EXPECT_LE(ink, int(expected) + 1);
	EXPECT_LE(blend, 4);
	// Antialiased: round the rim, some pixels are blends.
	int blends = 0;
	for (int angle = 1; angle < 360; angle += 7)
		for (const QColor& c : Ray(scene, image, angle + 0.5, 0.97, 1.03))
			blends += !Ink(c) && !Near(c, kBackdrop, 4) ? 1 : 0;
	EXPECT_GT(blends, 10);
}

TEST_P(Drawing, TurnedFingersAreSolidWithAntialiasedEdges)
{
	// At 10:10:30 the minute finger points to 60 degrees. Across it, on
	// arcs round the centre, its ink adds up to its pen's width, and its
	// edges blend into the backdrop.
	const int side = GetParam();
	QuickScene scene(side, "numerals: false");
	scene.Set(10, 10, 30);
	const QImage image = scene.Grab();
	const double dpr = image.devicePixelRatio();
	int blends = 0;
	for (double d = 0.3; d <= 0.7; d += 0.05) {
		SCOPED_TRACE(d);
		double ink = 0;
		QPoint last(-1, -1);
		for (double a = 45; a <= 75; a += 0.005) {
			const QPoint p = scene.At(image, a, d);
			if (p == last)
				continue;
			last = p;
			// How much of the pixel the black finger covers.
			const double cover = 1 - Pixel(image, p).greenF() / kBackdrop.greenF();
			ink += cover;
			blends += cover > 0.15 && cover < 0.85 ? 1 : 0;
		}
		// The arc's pixels step across and down, through cos 30 + sin 30
		// pixels for each pixel of the finger's width.
		const double pen = 0.05 * side / 2 * 0.92 * dpr;
		EXPECT_NEAR(ink, pen * (std::cos(M_PI / 6) + 0.5), 0.15 * pen + 0.5);
	}
	EXPECT_GE(blends, 9) << "hard edges";
}

INSTANTIATE_TEST_SUITE_P(Sizes, Drawing, ::testing::Values(100, 300),
                         [](const auto& info) { return "side" + std::to_string(info.param); });

TEST(DrawingState, DisabledIsDrawnInTheDisabledColours)
{
	QuickScene scene(200, "enabled: false");
	scene.Set(9, 0, 30);
	const QImage image = scene.Grab();
	const QColor disabled = TestPalette().color(QPalette::Disabled, QPalette::WindowText);
	EXPECT_TRUE(Near(Pixel(image, scene.At(image, 0, 0.6)), disabled)) << "minute finger";
	EXPECT_TRUE(Near(Pixel(image, scene.At(image, 180, 0.7)), disabled)) << "second finger";
	EXPECT_TRUE(Near(Pixel(image, scene.At(image, 3, 0.995)), disabled, 60)) << "rim";
}

TEST(DrawingState, ColoursFollowThePalette)
{
	// The item's own palette, as QML sets it, and a change of the
	// application's palette.
	{
		QuickScene scene(200, "palette.windowText: '#ff0000'");
		scene.Set(9, 0, 30);
		const QImage image = scene.Grab();
		EXPECT_TRUE(Near(Pixel(image, scene.At(image, 0, 0.6)), QColor(0xff, 0, 0)));
	}
	QuickScene scene(200);
	scene.Set(9, 0, 30);
	QPalette dark = TestPalette();
	dark.setColor(QPalette::WindowText, QColor(0xf0, 0xf0, 0xf0));
	QGuiApplication::setPalette(dark);
	QCoreApplication::processEvents();
	const QImage image = scene.Grab();
	EXPECT_TRUE(Near(Pixel(image, scene.At(image, 0, 0.6)), QColor(0xf0, 0xf0, 0xf0)));
	QGuiApplication::setPalette(TestPalette());
}

TEST(DrawingState, FocusRingAndHalfOfTheDayMark)
{
	QuickScene scene(200);
	scene.Set(9, 0, 0);
	const QImage am = scene.Grab();
	EXPECT_EQ(Pixel(am, scene.At(am, 3, 1.054)), kBackdrop) << "no ring without the focus";
	scene.Clock()->forceActiveFocus();
	scene.Set(21, 0, 0);
	const QImage pm = scene.Grab();
	EXPECT_TRUE(Accent(Pixel(pm, scene.At(pm, 3, 1.054)))) << "the focus ring";

	// The mark, 0.36 by 0.2 radii round 0.42 radii below the centre.
	const double r = 100 * 0.92 * am.devicePixelRatio();
	const QPoint centre = scene.At(am, 180, 0.42);
	const QRect mark(centre - QPoint(int(0.15 * r), int(0.08 * r)),
	                 centre + QPoint(int(0.15 * r), int(0.08 * r)));
	int differ = 0;
	for (int y = mark.top(); y <= mark.bottom(); y++)
		for (int x = mark.left(); x <= mark.right(); x++)
			differ += am.pixel(x, y) != pm.pixel(x, y) ? 1 : 0;
	EXPECT_GT(differ, mark.width() * mark.height() / 50) << "AM and PM look alike";
	EXPECT_TRUE(Ink(Pixel(am, centre + QPoint(0, int(0.1 * r))))) << "the mark's frame";
}

TEST(DrawingState, AHugeClockTakesBoundedMemory)
{
	// Its centre in the middle of the window, which shows the hub.
	QuickScene scene(200);
	scene.Set(9, 0, 30);
	scene.Grab();
	const double before = PeakMiB();
	QQuickItem* clock = scene.Clock();
	clock->setSize(QSizeF(30000, 30000));
	clock->setPosition(QPointF(120 - 15000, 120 - 15000));
	const QImage image = scene.Grab();
	const double grown = PeakMiB() - before;
	EXPECT_LT(grown, 200) << "MiB more at 30000 x 30000 units";
	const double dpr = image.devicePixelRatio();
	// The hub's middle, 380 units across, fills the window.
	for (const QPoint p : {QPoint(120, 120), QPoint(5, 5), QPoint(235, 235)})
		EXPECT_TRUE(Accent(image.pixelColor(p * dpr))) << p.x() << ", " << p.y();
}

// The mark's square, 0.15 by 0.08 radii either side of its centre.
QRect MarkSquare(const QuickScene& scene, const QImage& image)
{
	const double r = scene.Clock()->width() / 2 * 0.92 * image.devicePixelRatio();
	const QPoint centre = scene.At(image, 180, 0.42);
	return QRect(centre - QPoint(int(0.15 * r), int(0.08 * r)),
	             centre + QPoint(int(0.15 * r), int(0.08 * r)));
}

int Differing(const QImage& a, const QImage& b, const QRect& area)
{
	int differ = 0;
	for (int y = area.top(); y <= area.bottom(); y++)
		for (int x = area.left(); x <= area.right(); x++)
			differ += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
	return differ;
}

TEST(DrawingState, NoFingerCoversTheMark)
{
	QuickScene scene(200);
	scene.Set(21, 15, 0); // no finger near the mark
	const QImage clear = scene.Grab();
	// Each finger in its turn over the mark, in the same half of the day.
	const int times[][3] = {{17, 45, 30}, {12, 30, 10}, {18, 10, 31}};
	for (const auto& t : times) {
		SCOPED_TRACE(t[0] * 10000 + t[1] * 100 + t[2]);
		scene.Set(t[0], t[1], t[2]);
		const QImage covered = scene.Grab();
		EXPECT_EQ(Differing(clear, covered, MarkSquare(scene, clear)), 0);
	}
}

TEST(DrawingState, AMarkTooSmallToReadIsLeftOutAndTheKeysStillSwitch)
{
	QuickScene scene(80);
	scene.Set(9, 15, 0);
	const QImage am = scene.Grab();
	scene.Set(21, 15, 0);
	const QImage pm = scene.Grab();
	EXPECT_EQ(Differing(am, pm, MarkSquare(scene, am)), 0) << "a mark is drawn";
	scene.Clock()->forceActiveFocus();
	QTest::keyClick(scene.Window(), Qt::Key_Menu);
	EXPECT_EQ(scene.Clock()->property("hours").toInt(), 9);
}

} // namespace
