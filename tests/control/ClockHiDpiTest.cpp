// The clock at two device pixels per unit (QT_SCALE_FACTOR=2): the face is
// drawn from the picture made for that ratio, one picture pixel to one
// device pixel, and the fingers are lines at the device's resolution, while
// the control's geometry in units stays that of an 83 x 83 face. Which
// picture is drawn depends on the files beside the face, and the face is
// read once per process, so each case runs in a process of its own (a
// death-test child) with a settings directory and data folders of its own.
#include "ClockTest.h"

#include <View.h>

#include <QColor>
#include <QImage>
#include <QPainter>

#include <gmock/gmock.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr int kRatio = 2;
// The control sits at (10, 10) of the window: its face square is device
// pixels 20 .. 185 on both axes, centred on the point (103, 103).
constexpr int kFaceLeft = 10 * kRatio;
constexpr int kFacePixels = 83 * kRatio;
constexpr double kCentre = kFaceLeft + kFacePixels / 2.0;
// Fingers reach 26 units from the centre (and the pen one more): beyond 28
// the store shows nothing but the face.
constexpr double kFingerReach = 28 * kRatio;

constexpr rgb_color kThree = {0x30, 0x60, 0x90, 255}; // the colour of a plain @3x picture

// A picture no enlargement of a smaller one can give: neighbouring pixels
// differ everywhere.
QImage Detailed(int width, int height)
{
	QImage image(width, height, QImage::Format_RGB32);
	for (int y = 0; y < height; y++)
		for (int x = 0; x < width; x++)
			image.setPixel(x, y, qRgb((x * 7) & 255, (y * 5) & 255, (x + y) % 2 * 255));
	return image;
}

void WriteDetailed(const std::string& path)
{
	Detailed(kFacePixels, kFacePixels).save(QString::fromStdString(path), "PNG");
}

// What the store must show around the fingers: every pixel of a picture
// one to one, or one colour.
struct Expect {
	const char* picture; // a file, or "detailed" for Detailed(); null: `colour`
	rgb_color colour;
};

// A face file as the store must show it, pixel for pixel: its transparent
// corners over the control's ground, white.
QImage OverGround(QImage face)
{
	face.setDevicePixelRatio(1); // as read from "@2x", it would be drawn halved
	QImage out(face.size(), QImage::Format_RGB32);
	out.fill(Qt::white);
	QPainter p(&out);
	p.drawImage(0, 0, face);
	return out;
}

std::string Check(const QImage& store, const Expect& expect)
{
	QImage picture;
	if (expect.picture != nullptr)
		picture = std::string(expect.picture) == "detailed"
		              ? Detailed(kFacePixels, kFacePixels)
		              : OverGround(QImage(QString(expect.picture)));
	int wrong = 0;
	std::string first;
	for (int y = kFaceLeft; y < kFaceLeft + kFacePixels; y++) {
		for (int x = kFaceLeft; x < kFaceLeft + kFacePixels; x++) {
			if (std::hypot(x + 0.5 - kCentre, y + 0.5 - kCentre) < kFingerReach)
				continue;
			const QRgb want =
			    expect.picture != nullptr
			        ? picture.pixel(x - kFaceLeft, y - kFaceLeft)
			        : qRgb(expect.colour.red, expect.colour.green, expect.colour.blue);
			const QRgb got = store.pixel(x, y);
			if (qRed(got) == qRed(want) && qGreen(got) == qGreen(want) && qBlue(got) == qBlue(want))
				continue;
			if (wrong++ == 0)
				first = "device pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
				        QColor(got).name().toStdString() + ", expected " +
				        QColor(want).name().toStdString();
		}
	}
	return wrong == 0 ? "" : std::to_string(wrong) + " face pixels differ; " + first;
}

// Fingers drawn at device resolution cross the 2 x 2 blocks of device
// pixels that make up one unit: some block holds finger and face pixels at
// once. An enlarged picture of fingers drawn in units has no such block.
std::string CheckFingers(const QImage& store)
{
	const auto finger = [&](int x, int y) {
		const QRgb p = store.pixel(x, y);
		return qGreen(p) == 0 && qBlue(p) == 0 && (qRed(p) == 0 || qRed(p) == 0xcc);
	};
	int fingerPixels = 0, split = 0;
	for (int y = kFaceLeft; y < kFaceLeft + kFacePixels; y += kRatio) {
		for (int x = kFaceLeft; x < kFaceLeft + kFacePixels; x += kRatio) {
			const double r = std::hypot(x + 1 - kCentre, y + 1 - kCentre);
			if (r < 6 * kRatio || r > 24 * kRatio)
				continue;
			const int n = finger(x, y) + finger(x + 1, y) + finger(x, y + 1) + finger(x + 1, y + 1);
			fingerPixels += n;
			split += n != 0 && n != 4;
		}
	}
	if (fingerPixels < 100)
		return "only " + std::to_string(fingerPixels) + " finger pixels";
	if (split == 0)
		return "the fingers are made of whole 2 x 2 blocks: drawn in units, then enlarged";
	return "";
}

[[noreturn]] void RunCase(void (*place)(const SettingsGuard&), Expect expect, bool fingers)
{
	alarm(10);
	SettingsGuard guard;
	place(guard);
	std::string failure;
	{
		ClockWindow w;
		w.window->Lock();
		w.clock->SetTime(CTime(0, 10, 10, 40));
		float width = 0, height = 0;
		w.clock->GetPreferredSize(&width, &height);
		if (w.clock->DevicePixelRatio() != kRatio)
			failure += "device pixel ratio " + std::to_string(w.clock->DevicePixelRatio()) + "; ";
		// The geometry in units is that of the 83 x 83 face (or the blank one).
		const bool blank = width == 84;
		if (w.clock->Bounds() != BRect(0, 0, 82, 82) ||
		    w.clock->Origin() != (blank ? BPoint(41.5f, 41.5f) : BPoint(41, 41)) ||
		    height != width || (!blank && width != 83))
			failure += "geometry changed; ";
		const QImage store = dvtest::Snapshot(w.window);
		w.window->Unlock();
		failure += Check(store, expect);
		if (fingers && failure.empty())
			failure += CheckFingers(store);
	}
	if (!failure.empty())
		std::fprintf(stderr, "%s\n", failure.c_str());
	std::fflush(stderr);
	std::_Exit(failure.empty() ? 0 : 1);
}

class ClockHiDpi : public ChildCaseTest {};

#define EXPECT_CASE(place, expect, fingers)                                                        \
	EXPECT_EXIT(RunCase(place, expect, fingers), ::testing::ExitedWithCode(0),                     \
	            ::testing::Truly(Silent))

TEST_F(ClockHiDpi, TheDefaultFaceIsDrawnFromItsTwicePictureWithSharpFingers)
{
	EXPECT_CASE(
	    [](const SettingsGuard& g) {
		    for (const char* suffix : {"", "@2x", "@3x"})
			    fs::copy_file(std::string(DORVANE_DEFAULT_FACE) + suffix, g.FacePath() + suffix);
	    },
	    (Expect{DORVANE_DEFAULT_FACE "@2x", {}}), true);
}

TEST_F(ClockHiDpi, TheBestVariantBesideTheFaceReadIsDrawn)
{
	struct Row {
		const char* name;
		void (*place)(const SettingsGuard&);
		Expect expect;
	} rows[] = {
	    {"@2x before @3x at ratio 2",
	     [](const SettingsGuard& g) {
		     g.WritePlainFace(83, 83, kGrey);
		     WriteDetailed(g.FacePath() + "@2x");
		     SettingsGuard::WritePicture(g.FacePath() + "@3x", 249, 249, kThree);
	     },
	     {"detailed", {}}},
	    {"only @3x: drawn from it",
	     [](const SettingsGuard& g) {
		     g.WritePlainFace(83, 83, kGrey);
		     SettingsGuard::WritePicture(g.FacePath() + "@3x", 249, 249, kThree);
	     },
	     {nullptr, kThree}},
	    {"an unreadable @2x is passed over",
	     [](const SettingsGuard& g) {
		     g.WritePlainFace(83, 83, kGrey);
		     std::ofstream(g.FacePath() + "@2x") << "not a picture";
		     SettingsGuard::WritePicture(g.FacePath() + "@3x", 249, 249, kThree);
	     },
	     {nullptr, kThree}},
	    {"a @2x not twice the face's size is passed over",
	     [](const SettingsGuard& g) {
		     g.WritePlainFace(83, 83, kGrey);
		     SettingsGuard::WritePicture(g.FacePath() + "@2x", 165, 166, kThree);
	     },
	     {nullptr, kGrey}},
	    {"no variant: the face enlarged",
	     [](const SettingsGuard& g) { g.WritePlainFace(83, 83, kGrey); },
	     {nullptr, kGrey}},
	    {"the installed face brings its own variants",
	     [](const SettingsGuard& g) {
		     SettingsGuard::WritePicture(g.InstalledFacePath(1), 83, 83, kGrey);
		     WriteDetailed(g.InstalledFacePath(1) + "@2x");
	     },
	     {"detailed", {}}},
	    {"the user's face takes no variant of the installed one",
	     [](const SettingsGuard& g) {
		     g.WritePlainFace(83, 83, kGrey);
		     SettingsGuard::WritePicture(g.InstalledFacePath(1), 83, 83, kGrey);
		     WriteDetailed(g.InstalledFacePath(1) + "@2x");
	     },
	     {nullptr, kGrey}},
	    {"the blank face has no variants",
	     [](const SettingsGuard& g) {
		     mkdir(g.FacePath().c_str(), 0700);
		     WriteDetailed(g.FacePath() + "@2x");
	     },
	     {nullptr, kWhite}},
	};
	for (const Row& row : rows) {
		SCOPED_TRACE(row.name);
		EXPECT_CASE(row.place, row.expect, false);
	}
}

} // namespace
