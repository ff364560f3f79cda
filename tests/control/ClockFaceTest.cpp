// The face file: what the control makes of each kind of file at the face's
// place, and the installed face it takes when nothing is there. The face is
// read once per process, so each case runs in a process of its own (a
// death-test child) with a settings directory and data folders of its own.
// An installed face of 91 x 77 pixels waits in the first data folder in
// every case, so that each case also shows whether it was passed over.
#include "ClockTest.h"

#include <Bitmap.h>

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>

#include <gmock/gmock.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What the child reports, on stderr, when the control did not do as
// expected; nothing at all when it did.
struct Expect {
	float width, height; // GetPreferredSize
	BPoint origin;       // after AttachedToWindow
};

// Builds the case, makes a control in a window, checks it and exits: 0 when
// all is as expected, 1 otherwise. A hang is ended by the alarm.
[[noreturn]] void RunFaceCase(void (*place)(const SettingsGuard&), Expect expect)
{
	alarm(10);
	bool ok = true;
	{
		// Gone, with its directory, before the child exits: std::_Exit
		// runs no destructors.
		SettingsGuard guard;
		SettingsGuard::WritePicture(guard.InstalledFacePath(1), 91, 77, kGrey);
		place(guard);
		ClockWindow w;
		float width = 0, height = 0;
		w.clock->GetPreferredSize(&width, &height);
		const BPoint origin = w.clock->Origin();
		if (width != expect.width || height != expect.height || origin != expect.origin) {
			std::fprintf(stderr, "size %g x %g, origin (%g, %g)\n", width, height, origin.x,
			             origin.y);
			ok = false;
		}
		// The control works over whatever face it has: the minute finger
		// at 0 stands 20 pixels above the origin (give or take the pixel an
		// origin between two pixels rounds to).
		w.window->Lock();
		w.clock->SetTime(CTime(0, 3, 0, 30));
		bool finger = false;
		for (int dx = -1; dx <= 1; dx++)
			finger |= dvtest::Pixel(w.clock, BPoint(std::round(origin.x) + float(dx),
			                                        std::round(origin.y - 20))) == kBlack;
		if (!finger) {
			std::fprintf(stderr, "no minute finger\n");
			ok = false;
		}
		w.window->Unlock();
	}
	std::fflush(stderr);
	std::_Exit(ok ? 0 : 1);
}

constexpr Expect kBlank = {84, 84, BPoint(41.5f, 41.5f)};
constexpr Expect kInstalled = {91, 77, BPoint(45, 38)};

std::string Png(int width, int height)
{
	// A pattern, so that the file is large enough to cut short anywhere.
	QImage image(width, height, QImage::Format_RGB32);
	for (int y = 0; y < height; y++)
		for (int x = 0; x < width; x++)
			image.setPixel(x, y, qRgb((x * 37 + y * 11) & 255, (x * y) & 255, (x ^ y) * 5 & 255));
	QByteArray bytes;
	QBuffer buffer(&bytes);
	buffer.open(QIODevice::WriteOnly);
	image.save(&buffer, "PNG");
	return bytes.toStdString();
}

uint32 Crc32(const std::string& bytes)
{
	uint32 crc = ~0u;
	for (unsigned char b : bytes) {
		crc ^= b;
		for (int k = 0; k < 8; k++)
			crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
	}
	return ~crc;
}

// A whole, small PNG whose header claims width x height pixels, with a
// header checksum that agrees, so that a reader believes the size.
std::string LyingPng(uint32 width, uint32 height)
{
	std::string png = Png(4, 4);
	// The signature, the IHDR chunk's length and type, its 13 bytes and its
	// checksum: 33 bytes at least.
	if (png.size() < 33 || png.compare(12, 4, "IHDR") != 0) {
		std::fprintf(stderr, "the PNG fixture has no IHDR chunk at its start\n");
		std::_Exit(2);
	}
	auto put = [&](size_t at, uint32 v) {
		for (int i = 0; i < 4; i++)
			png[at + i] = char(v >> (24 - 8 * i));
	};
	put(16, width);
	put(20, height);
	put(29, Crc32(png.substr(12, 17))); // "IHDR" and its 13 bytes
	return png;
}

class ClockFace : public ChildCaseTest {};

#define EXPECT_FACE(place, expect)                                                                 \
	EXPECT_EXIT(RunFaceCase(place, expect), ::testing::ExitedWithCode(0), ::testing::Truly(Silent))

TEST_F(ClockFace, AnUnreadableFaceGivesTheBlankFaceSilently)
{
	struct Row {
		const char* name;
		void (*place)(const SettingsGuard&);
	} rows[] = {
	    {"a directory", [](const SettingsGuard& g) { mkdir(g.FacePath().c_str(), 0700); }},
	    {"a FIFO, with no writer",
	     [](const SettingsGuard& g) { mkfifo(g.FacePath().c_str(), 0600); }},
	    {"empty", [](const SettingsGuard& g) { g.WriteFace(""); }},
	    {"a truncated PNG",
	     [](const SettingsGuard& g) { g.WriteFace(Png(83, 83).substr(0, 200)); }},
	    {"random bytes",
	     [](const SettingsGuard& g) {
		     std::mt19937 random(83);
		     std::string bytes(4096, '\0');
		     for (char& c : bytes)
			     c = char(random());
		     g.WriteFace(bytes);
	     }},
	    {"a PNG declaring 100000 x 100000 pixels",
	     [](const SettingsGuard& g) { g.WriteFace(LyingPng(100000, 100000)); }},
	    {"a dangling link",
	     [](const SettingsGuard& g) { symlink("nowhere", g.FacePath().c_str()); }},
	};
	for (const Row& row : rows) {
		SCOPED_TRACE(row.name);
		EXPECT_FACE(row.place, kBlank);
	}
}

TEST_F(ClockFace, AFaceWithoutReadPermissionGivesTheBlankFace)
{
	if (geteuid() == 0)
		GTEST_SKIP() << "root reads every file";
	EXPECT_FACE(
	    [](const SettingsGuard& g) {
		    g.WriteFace(Png(83, 83));
		    chmod(g.FacePath().c_str(), 0);
	    },
	    kBlank);
}

TEST_F(ClockFace, NothingAtTheUsersPathTakesTheFirstInstalledFace)
{
	struct Row {
		const char* name;
		void (*place)(const SettingsGuard&);
		Expect expect;
	} rows[] = {
	    {"nothing there", [](const SettingsGuard&) {}, kInstalled},
	    {"below a settings directory that is a file",
	     [](const SettingsGuard& g) {
		     std::filesystem::remove_all(g.FaceDirectory());
		     std::ofstream(g.FaceDirectory()) << "not a directory";
	     },
	     kInstalled},
	    {"a data folder without a face is passed over",
	     [](const SettingsGuard& g) {
		     std::filesystem::remove(g.InstalledFacePath(1));
		     SettingsGuard::WritePicture(g.InstalledFacePath(2), 60, 60, kGrey);
	     },
	     {60, 60, BPoint(29.5f, 29.5f)}},
	    {"relative entries are passed over",
	     [](const SettingsGuard& g) {
		     SettingsGuard::WritePicture(g.InstalledFacePath(2), 60, 60, kGrey);
		     const std::string data2 = std::filesystem::path(g.InstalledFacePath(2))
		                                   .parent_path()
		                                   .parent_path()
		                                   .parent_path();
		     setenv("XDG_DATA_DIRS", ("data1::" + data2).c_str(), 1);
		     if (chdir(std::filesystem::path(data2).parent_path().c_str()) != 0)
			     std::_Exit(3);
	     },
	     {60, 60, BPoint(29.5f, 29.5f)}},
	    {"the first folder with anything there decides, as the user's path does",
	     [](const SettingsGuard& g) {
		     std::filesystem::remove(g.InstalledFacePath(1));
		     mkdir(g.InstalledFacePath(1).c_str(), 0700);
		     SettingsGuard::WritePicture(g.InstalledFacePath(2), 60, 60, kGrey);
	     },
	     kBlank},
	};
	for (const Row& row : rows) {
		SCOPED_TRACE(row.name);
		EXPECT_FACE(row.place, row.expect);
	}
}

TEST_F(ClockFace, AReadableFaceIsUsedAsItIs)
{
	struct Row {
		const char* name;
		void (*place)(const SettingsGuard&);
		Expect expect;
	} rows[] = {
	    {"an 83 x 83 PNG",
	     [](const SettingsGuard& g) { g.WriteFace(Png(83, 83)); },
	     {83, 83, BPoint(41, 41)}},
	    {"another size is neither scaled nor refused",
	     [](const SettingsGuard& g) { g.WriteFace(Png(101, 61)); },
	     {101, 61, BPoint(50, 30)}},
	    {"the default face",
	     [](const SettingsGuard& g) {
		     std::filesystem::copy_file(DORVANE_DEFAULT_FACE, g.FacePath());
	     },
	     {83, 83, BPoint(41, 41)}},
	};
	for (const Row& row : rows) {
		SCOPED_TRACE(row.name);
		EXPECT_FACE(row.place, row.expect);
	}
}

} // namespace
