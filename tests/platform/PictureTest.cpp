// Reading pictures: the formats Qt's readers know, and files that are not
// pictures or not files at all.
#include "TempDir.h"

#include <Bitmap.h>
#include <TranslationUtils.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Hands files to BTranslationUtils::GetBitmap() and checks the bitmap or the null it returns, then
// checks new BBitmaps by themselves. The fixture encodes a known image in memory with Qt, writes
// the bytes to a temporary directory and passes the path on, so a test can damage the bytes in
// between. The checksum is the CRC-32 that PNG chunks carry: a header with changed sizes needs a
// matching one, or a reader could refuse it for the checksum and the size would go untested.
uint32 Crc32(const unsigned char* p, size_t n)
{
	uint32 c = 0xffffffffu;
	for (size_t i = 0; i < n; i++) {
		c ^= p[i];
		for (int k = 0; k < 8; k++)
			c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1)));
	}
	return ~c;
}

class PictureTest : public ::testing::Test {
protected:
	std::string Path(const std::string& name) { return (temp / name).string(); }
	std::string Write(const std::string& name, const std::string& bytes)
	{
		const std::string path = Path(name);
		// The stream is a temporary, closed at the end of this statement, so the file is complete
		// before its path is returned.
		std::ofstream(path, std::ios::binary) << bytes;
		return path;
	}
	// An 83 x 83 picture: red, with a blue pixel at (1, 2).
	static QImage Face(bool alpha = false)
	{
		QImage image(83, 83, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
		image.fill(alpha ? qRgba(255, 0, 0, 128) : qRgb(255, 0, 0));
		image.setPixel(1, 2, qRgb(0, 0, 255));
		return image;
	}
	// Gives an empty string when Qt cannot write the format; callers that depend on the bytes
	// should check for that.
	static std::string Encode(const QImage& image, const char* format)
	{
		QByteArray bytes;
		QBuffer buffer(&bytes);
		buffer.open(QIODevice::WriteOnly);
		QImageWriter writer(&buffer, format);
		// Full quality keeps JPEG within the tolerance used below and makes Qt write WebP without
		// loss, as its row expects.
		writer.setQuality(100);
		if (!writer.write(image))
			return std::string();
		return bytes.toStdString();
	}

	dvtest::TempDir temp{"picture"};
	// Set from temp, so it must stay declared after it: members are initialised in the order of
	// declaration.
	const std::string dir = temp.Path().string();
};

TEST_F(PictureTest, ReadsEveryFormatTheReadersKnowByContent)
{
	const QList<QByteArray> readable = QImageReader::supportedImageFormats();
	struct Row {
		const char* format;
		bool lossy;
	};
	const Row rows[] = {{"png", false}, {"jpeg", true},  {"bmp", false}, {"ppm", false},
	                    {"xpm", false}, {"webp", false}, {"tiff", false}};
	int read = 0;
	for (const Row& row : rows) {
		SCOPED_TRACE(row.format);
		// Some formats come from optional Qt plugins, so a missing reader skips the row. The count
		// at the end keeps the test from passing with nearly all of them skipped.
		if (!readable.contains(row.format)) {
			printf("no reader for %s here\n", row.format);
			continue;
		}
		const std::string bytes = Encode(Face(), row.format);
		ASSERT_FALSE(bytes.empty());
		// A misleading name: the content decides.
		std::unique_ptr<BBitmap> bitmap(BTranslationUtils::GetBitmap(
		    Write(std::string("face.") + (row.lossy ? "png" : "jpg"), bytes).c_str()));
		ASSERT_NE(bitmap, nullptr);
		read++;
		// Bounds are inclusive, so 83 pixels run from 0 to 82.
		EXPECT_EQ(bitmap->Bounds(), BRect(0, 0, 82, 82));
		EXPECT_EQ(bitmap->ColorSpace(), B_RGB32);
		rgb_color c;
		// The middle is far from the blue pixel, whose colour JPEG spreads over its neighbours.
		ASSERT_EQ(bitmap->GetPixel(40, 40, &c), B_OK);
		EXPECT_NEAR(c.red, 255, row.lossy ? 8 : 0);
		EXPECT_NEAR(c.blue, 0, row.lossy ? 8 : 0);
		// The single blue pixel is exact only without loss. Its unequal coordinates would also
		// reveal swapped rows and columns.
		if (!row.lossy) {
			ASSERT_EQ(bitmap->GetPixel(1, 2, &c), B_OK);
			EXPECT_EQ(c.blue, 255);
		}
	}
	EXPECT_GE(read, 5);
}

TEST_F(PictureTest, GifAndAlphaPictures)
{
	// A 1 x 1 GIF, white.
	const unsigned char gif[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01,
	                             0x00, 0x80, 0x00, 0x00, 0xff, 0xff, 0xff, 0x00, 0x00,
	                             0x00, 0x2c, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01,
	                             0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3b};
	std::unique_ptr<BBitmap> g(BTranslationUtils::GetBitmap(
	    Write("one.gif", std::string(reinterpret_cast<const char*>(gif), sizeof gif)).c_str()));
	ASSERT_NE(g, nullptr);
	EXPECT_EQ(g->Bounds(), BRect(0, 0, 0, 0));

	std::unique_ptr<BBitmap> a(
	    BTranslationUtils::GetBitmap(Write("alpha.png", Encode(Face(true), "png")).c_str()));
	ASSERT_NE(a, nullptr);
	// The alpha channel of the file selects the colour space; the opaque pictures above give
	// B_RGB32.
	EXPECT_EQ(a->ColorSpace(), B_RGBA32);
	rgb_color c;
	ASSERT_EQ(a->GetPixel(5, 5, &c), B_OK);
	EXPECT_EQ(c.alpha, 128);
}

TEST_F(PictureTest, AnythingThatIsNotAReadablePictureGivesNull)
{
	const std::string png = Encode(Face(), "png");
	// The PNG header's size fields, patched to 100000 x 100000 with a
	// correct checksum: a small file that claims a huge picture.
	std::string huge = png;
	// PNG stores its numbers with the high byte first, BMP (below) with the low byte first.
	auto put32be = [&](size_t at, uint32 v) {
		for (int i = 0; i < 4; i++)
			huge[at + size_t(i)] = char((v >> (24 - 8 * i)) & 0xff);
	};
	// After the 8 byte signature come the chunk's length and type, 4 bytes each, so the width is
	// at 16 and the height at 20. The 13 data bytes end at 29, where the checksum stands. It
	// covers type and data, 17 bytes from offset 12, and so must be computed after both sizes are
	// in place.
	put32be(16, 100000);
	put32be(20, 100000);
	put32be(29, Crc32(reinterpret_cast<const unsigned char*>(huge.data()) + 12, 17));
	// A BMP header claiming 50000 x 50000 pixels at 24 bits.
	std::string bmp(54, '\0');
	bmp[0] = 'B';
	bmp[1] = 'M';
	auto put32le = [&](size_t at, uint32 v) {
		for (int i = 0; i < 4; i++)
			bmp[at + size_t(i)] = char((v >> (8 * i)) & 0xff);
	};
	// The pixels start at 54, after a file header of 14 bytes and an info header of 40. Width and
	// height follow at 18 and 22, then one plane and the bits per pixel.
	put32le(10, 54);
	put32le(14, 40);
	put32le(18, 50000);
	put32le(22, 50000);
	bmp[26] = 1;
	bmp[28] = 24;
	// Just over the largest side let through.
	const std::string wide = Encode(QImage(4097, 1, QImage::Format_RGB32), "png");

	const std::string fifo = Path("fifo");
	ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
	const std::string big = Path("big.png");
	{
		const int fd = open(big.c_str(), O_CREAT | O_WRONLY, 0600);
		ASSERT_GE(fd, 0);
		ASSERT_EQ(write(fd, png.data(), png.size()), ssize_t(png.size()));
		// Extends the file past the limit without writing the bytes. It still begins with a whole
		// valid PNG, so its size is the only reason to refuse it.
		ASSERT_EQ(ftruncate(fd, BTranslationUtils::kMaxFileSize + 1), 0);
		close(fd);
	}
	const std::string unreadable = Write("secret.png", png);
	// Mode 0 does not stop root, which is why the row gets an empty path, and is skipped, for user
	// 0.
	chmod(unreadable.c_str(), 0);

	struct Row {
		const char* name;
		std::string path;
	};
	const Row rows[] = {
	    {"missing", dir + "/none.png"},
	    {"a directory", dir},
	    {"a FIFO with no writer", fifo},
	    {"a device", "/dev/zero"},
	    {"empty", Write("empty.png", "")},
	    {"truncated", Write("cut.png", png.substr(0, png.size() / 2))},
	    {"random bytes", Write("noise.png", std::string("\x13\x57\x9b\xdf\x02\x46\x8a\xce", 8) +
	                                            std::string(500, '\x5a'))},
	    {"text", Write("face.txt", "this is no picture\n")},
	    {"PNG claiming 100000 x 100000", Write("huge.png", huge)},
	    {"BMP claiming 50000 x 50000", Write("huge.bmp", bmp)},
	    {"wider than the limit", Write("wide.png", wide)},
	    {"a file over the size limit", big},
	    {"no read permission", getuid() == 0 ? std::string() : unreadable},
	};
	for (const Row& row : rows) {
		SCOPED_TRACE(row.name);
		if (row.path.empty())
			continue; // root reads everything
		const auto start = std::chrono::steady_clock::now();
		std::unique_ptr<BBitmap> bitmap(BTranslationUtils::GetBitmap(row.path.c_str()));
		EXPECT_EQ(bitmap, nullptr);
		// At once, not after a wait for a writer or a read of it all: the
		// bound is loose enough for a sanitizer build on a busy machine.
		EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
	}
	EXPECT_EQ(BTranslationUtils::GetBitmap(static_cast<const char*>(nullptr)), nullptr);
	EXPECT_EQ(BTranslationUtils::GetBitmap(""), nullptr);
}

TEST(Bitmap, NewBitmapsAreWhiteInEveryColourSpace)
{
	struct Row {
		const char* name;
		color_space space;
		int32 bytesPerPixel;
	};
	const Row rows[] = {{"cmap8", B_CMAP8, 1},
	                    {"rgb32", B_RGB32, 4},
	                    {"rgba32", B_RGBA32, 4},
	                    {"gray8", B_GRAY8, 1}};
	for (const Row& row : rows) {
		SCOPED_TRACE(row.name);
		// Inclusive edges again: 0 to 83 is 84 pixels a side, the number used in the size checks
		// below.
		BBitmap b(BRect(0, 0, 83, 83), row.space, false, false);
		ASSERT_EQ(b.InitCheck(), B_OK);
		EXPECT_EQ(b.Bounds(), BRect(0, 0, 83, 83));
		// A row may be padded, so this is a lower bound, while the total length must count whole
		// rows with their padding.
		EXPECT_GE(b.BytesPerRow(), 84 * row.bytesPerPixel);
		EXPECT_EQ(b.BitsLength(), b.BytesPerRow() * 84);
		for (int32 y : {0, 41, 83})
			for (int32 x : {0, 41, 83}) {
				rgb_color c;
				ASSERT_EQ(b.GetPixel(x, y, &c), B_OK);
				EXPECT_EQ(c, (rgb_color{255, 255, 255, 255})) << x << "," << y;
			}
		rgb_color c;
		// 84 is the first column outside, which catches a bound that is off by one.
		EXPECT_EQ(b.GetPixel(84, 0, &c), B_BAD_VALUE);
	}
	EXPECT_EQ(static_cast<const uint8*>(BBitmap(BRect(0, 0, 3, 3), B_CMAP8).Bits())[0],
	          B_CMAP8_WHITE);
	// A default BRect is empty, its right edge left of its left one, so there is nothing to
	// allocate.
	EXPECT_EQ(BBitmap(BRect(), B_RGB32).InitCheck(), B_BAD_VALUE);
	EXPECT_EQ(BBitmap(BRect(0, 0, 3, 3), color_space(0x1234)).InitCheck(), B_BAD_VALUE);
	// A million pixels a side at 4 bytes each is about 4 * 10^12 bytes, far more than a 32-bit
	// length can hold.
	EXPECT_EQ(BBitmap(BRect(0, 0, 1e6f, 1e6f), B_RGB32).InitCheck(), B_BAD_VALUE);
}

} // namespace
