// make-face - writes the default clock face, an 83 x 83 PNG picture, or
// the same face for a screen with 2 or 3 device pixels per unit.
//
//   make-face [--scale 2|3] <output file>
//
// At scale n the picture has 83n x 83n pixels and shows the same dial in
// the same place, drawn at n times the resolution: pixel (i, j) of the
// plain face covers pixels (ni .. ni + n - 1, nj .. nj + n - 1) of the
// scaled one. The clock control installs the scaled faces beside the
// plain one as default_face@2x and default_face@3x.
//
// The face is a round dial on a transparent ground: a dark bezel, sixty minute
// ticks, twelve longer hour marks (the quarters heavier) and a small centre
// cap. It leaves the ring from radius 4 to 26, where the control draws its
// fingers, plain ivory so that black, red, blue and green fingers all read
// well against it. Outside the bezel the picture is transparent, so that
// whatever lies behind the clock shows in its corners, a dark window too;
// the bezel's outer edge is antialiased into that transparency.
//
// The output is the same byte for byte on every run and every host: the
// picture is computed with + - * / and sqrt only (IEEE-exact operations, no
// libm trigonometry), and the PNG is written uncompressed (stored deflate
// blocks), so no compression library's version can change it.
//
// Geometry is in pixel-centre coordinates of the plain face: its pixel
// (i, j) is the point (i, j), and the dial's centre is pixel (41, 41),
// where the control's drawing origin lies. Every sample point of a scaled
// face is a small multiple of 1/16 before the one division by the scale,
// so the plain face comes out exactly as it always has.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int kSize = 83;        // the plain face is kSize x kSize pixels
constexpr double kCentre = 41.0; // dial centre, in pixel-centre coordinates
constexpr int kSamples = 8;      // kSamples x kSamples samples per pixel, at any scale

struct Rgb {
	double r, g, b;
};

// The palette.
constexpr Rgb kBezel = {0x3b, 0x44, 0x55}; // the outer ring
constexpr Rgb kDial = {0xfb, 0xf8, 0xef};  // the dial: ivory
constexpr Rgb kMinuteTick = {0x7c, 0x82, 0x8c};
constexpr Rgb kHourMark = {0x2a, 0x2f, 0x3a};

// Radii, in pixels from the centre.
constexpr double kBezelOuter = 40.6; // the dial disc, bezel included
constexpr double kBezelInner = 38.4; // the ivory dial inside the bezel
constexpr double kTickOuter = 37.0;  // ticks and marks start here...
constexpr double kMinuteTickInner = 34.0;
constexpr double kHourMarkInner = 30.0; // ...and hour marks reach in to here
constexpr double kQuarterMarkInner = 29.0;
constexpr double kCapRadius = 2.2; // centre cap, inside the fingers' radius 4

// Widths of the marks, in pixels.
constexpr double kMinuteTickWidth = 0.9;
constexpr double kHourMarkWidth = 1.9;
constexpr double kQuarterMarkWidth = 2.9;

// sin and cos of 6 degrees times k, from a Taylor series, so that no libm
// implementation decides the last bits.
double Sine(double x)
{
	double term = x, sum = x;
	for (int n = 1; n < 12; n++) {
		term *= -x * x / ((2 * n) * (2 * n + 1));
		sum += term;
	}
	return sum;
}

struct Direction {
	double x, y; // unit vector, y downwards
};

// The direction of dial position k (0..59): 0 straight up, clockwise.
Direction DialDirection(int k)
{
	const double pi = 3.14159265358979323846;
	// Reduce to -pi..pi so that the series converges quickly.
	int deg = k * 6;
	if (deg > 180)
		deg -= 360;
	const double a = deg * pi / 180.0;
	const double half = a / 2;
	const double s = Sine(a);
	const double sh = Sine(half);
	const double c = 1 - 2 * sh * sh; // cos a
	return {s, -c};
}

// One mark: a bar along a direction, from radius `inner` to `outer`,
// `width` pixels wide.
struct Mark {
	Direction dir;
	double inner, outer, width;
	Rgb colour;
};

std::vector<Mark> Marks()
{
	std::vector<Mark> marks;
	for (int k = 0; k < 60; k++) {
		const Direction d = DialDirection(k);
		if (k % 15 == 0)
			marks.push_back({d, kQuarterMarkInner, kTickOuter, kQuarterMarkWidth, kHourMark});
		else if (k % 5 == 0)
			marks.push_back({d, kHourMarkInner, kTickOuter, kHourMarkWidth, kHourMark});
		else
			marks.push_back({d, kMinuteTickInner, kTickOuter, kMinuteTickWidth, kMinuteTick});
	}
	return marks;
}

// Whether the sample point (x, y), relative to the centre, is on the dial.
bool OnDial(double x, double y)
{
	return x * x + y * y <= kBezelOuter * kBezelOuter;
}

// The colour of one sample point (x, y) on the dial, relative to the centre.
Rgb Sample(double x, double y, const std::vector<Mark>& marks)
{
	const double r2 = x * x + y * y;
	if (r2 > kBezelInner * kBezelInner)
		return kBezel;
	if (r2 <= kCapRadius * kCapRadius)
		return kHourMark;
	// Every mark lies beyond the innermost one's radius.
	if (r2 < kQuarterMarkInner * kQuarterMarkInner)
		return kDial;
	for (const Mark& m : marks) {
		const double along = x * m.dir.x + y * m.dir.y;
		const double across = x * m.dir.y - y * m.dir.x;
		if (along >= m.inner && along <= m.outer && across * across * 4 <= m.width * m.width)
			return m.colour;
	}
	return kDial;
}

// The face at `scale` pixels per plain pixel: (kSize * scale)^2 RGBA
// quadruples, the colour not premultiplied (as PNG stores it): the mean of
// the samples on the dial, and the share of them as the alpha.
std::vector<uint8_t> Render(int scale)
{
	const std::vector<Mark> marks = Marks();
	const int size = kSize * scale;
	// The centre of the plain face's pixel 41 in the scaled face's pixel
	// corners: scaled pixel i spans i .. i + 1.
	const double centre = (kCentre + 0.5) * scale;
	std::vector<uint8_t> rgba;
	rgba.reserve(size_t(size) * size * 4);
	for (int j = 0; j < size; j++) {
		for (int i = 0; i < size; i++) {
			double r = 0, g = 0, b = 0;
			int on = 0;
			for (int sj = 0; sj < kSamples; sj++) {
				for (int si = 0; si < kSamples; si++) {
					const double x = (i + (si + 0.5) / kSamples - centre) / scale;
					const double y = (j + (sj + 0.5) / kSamples - centre) / scale;
					if (!OnDial(x, y))
						continue;
					const Rgb c = Sample(x, y, marks);
					r += c.r;
					g += c.g;
					b += c.b;
					on++;
				}
			}
			const double n = on > 0 ? on : 1;
			rgba.push_back(static_cast<uint8_t>(r / n + 0.5));
			rgba.push_back(static_cast<uint8_t>(g / n + 0.5));
			rgba.push_back(static_cast<uint8_t>(b / n + 0.5));
			rgba.push_back(static_cast<uint8_t>(255.0 * on / (kSamples * kSamples) + 0.5));
		}
	}
	return rgba;
}

// PNG writing: chunks with their CRC, and a zlib stream of stored blocks.
uint32_t Crc32(const uint8_t* data, size_t n, uint32_t crc = 0)
{
	crc = ~crc;
	for (size_t i = 0; i < n; i++) {
		crc ^= data[i];
		for (int k = 0; k < 8; k++)
			crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
	}
	return ~crc;
}

uint32_t Adler32(const std::vector<uint8_t>& data)
{
	uint32_t a = 1, b = 0;
	for (uint8_t byte : data) {
		a = (a + byte) % 65521;
		b = (b + a) % 65521;
	}
	return (b << 16) | a;
}

void PutBe32(std::vector<uint8_t>& out, uint32_t v)
{
	out.push_back(static_cast<uint8_t>(v >> 24));
	out.push_back(static_cast<uint8_t>(v >> 16));
	out.push_back(static_cast<uint8_t>(v >> 8));
	out.push_back(static_cast<uint8_t>(v));
}

void PutChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& body)
{
	PutBe32(out, static_cast<uint32_t>(body.size()));
	std::vector<uint8_t> typed(type, type + 4);
	typed.insert(typed.end(), body.begin(), body.end());
	out.insert(out.end(), typed.begin(), typed.end());
	PutBe32(out, Crc32(typed.data(), typed.size()));
}

std::vector<uint8_t> EncodePng(const std::vector<uint8_t>& rgba, int size)
{
	std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

	std::vector<uint8_t> ihdr;
	PutBe32(ihdr, uint32_t(size));
	PutBe32(ihdr, uint32_t(size));
	ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0}); // 8-bit RGBA, no interlace
	PutChunk(png, "IHDR", ihdr);

	std::vector<uint8_t> raw; // each row: filter type 0, then its pixels
	const size_t row = size_t(size) * 4;
	for (size_t j = 0; j < size_t(size); j++) {
		raw.push_back(0);
		raw.insert(raw.end(), rgba.begin() + long(j * row), rgba.begin() + long((j + 1) * row));
	}
	std::vector<uint8_t> z = {0x78, 0x01};
	for (size_t pos = 0; pos < raw.size() || pos == 0;) {
		const size_t len = raw.size() - pos < 65535 ? raw.size() - pos : 65535;
		const bool last = pos + len == raw.size();
		z.push_back(last ? 1 : 0);
		z.push_back(static_cast<uint8_t>(len));
		z.push_back(static_cast<uint8_t>(len >> 8));
		z.push_back(static_cast<uint8_t>(~len));
		z.push_back(static_cast<uint8_t>(~len >> 8));
		z.insert(z.end(), raw.begin() + pos, raw.begin() + pos + len);
		pos += len;
		if (last)
			break;
	}
	PutBe32(z, Adler32(raw));
	PutChunk(png, "IDAT", z);
	PutChunk(png, "IEND", {});
	return png;
}

} // namespace

int main(int argc, char** argv)
{
	int scale = 1;
	if (argc == 4 && std::strcmp(argv[1], "--scale") == 0 &&
	    (std::strcmp(argv[2], "2") == 0 || std::strcmp(argv[2], "3") == 0)) {
		scale = argv[2][0] - '0';
	} else if (argc != 2) {
		std::fprintf(stderr, "usage: make-face [--scale 2|3] <output file>\n");
		return 2;
	}
	const char* output = argv[argc - 1];
	const std::vector<uint8_t> png = EncodePng(Render(scale), kSize * scale);
	std::FILE* f = std::fopen(output, "wb");
	if (f == nullptr) {
		std::perror(output);
		return 1;
	}
	const bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
	if (std::fclose(f) != 0 || !ok) {
		std::perror(output);
		return 1;
	}
	return 0;
}
