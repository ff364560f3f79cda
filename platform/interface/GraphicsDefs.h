// GraphicsDefs.h - colours, patterns and colour spaces.
#ifndef DORVANE_GRAPHICS_DEFS_H
#define DORVANE_GRAPHICS_DEFS_H

#include "SupportDefs.h"

typedef unsigned char uchar;

// A colour of four bytes; alpha 255 is opaque.
struct rgb_color {
	uint8 red;
	uint8 green;
	uint8 blue;
	uint8 alpha;

	constexpr bool operator==(const rgb_color& o) const
	{
		return red == o.red && green == o.green && blue == o.blue && alpha == o.alpha;
	}
	constexpr bool operator!=(const rgb_color& o) const { return !(*this == o); }
};

// An 8 x 8 two-colour pattern, one byte per row, most significant bit on
// the left: a set bit paints the high colour, a clear bit the low colour.
struct pattern {
	uint8 data[8];
};

inline constexpr pattern B_SOLID_HIGH = {{0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}};
inline constexpr pattern B_SOLID_LOW = {{0, 0, 0, 0, 0, 0, 0, 0}};
inline constexpr pattern B_MIXED_COLORS = {{0xaa, 0x55, 0xaa, 0x55, 0xaa, 0x55, 0xaa, 0x55}};

// How a bitmap stores its pixels.
//   B_RGB32   4 bytes a pixel: blue, green, red, unused (reads as 255).
//   B_RGBA32  4 bytes a pixel: blue, green, red, alpha (not premultiplied).
//   B_CMAP8   1 byte a pixel: an index into the system colour map
//             (system_colors()); index B_CMAP8_WHITE is white.
//   B_GRAY8   1 byte a pixel: 0 black .. 255 white.
enum color_space : uint32 {
	B_NO_COLOR_SPACE = 0x0000,
	B_RGB32 = 0x0008,
	B_RGBA32 = 0x2008,
	B_CMAP8 = 0x0004,
	B_GRAY8 = 0x0002,
};

// The 256 colours a B_CMAP8 bitmap indexes: a 6 x 6 x 6 colour cube
// (index = 36 r + 6 g + b, each 0..5 stepping by 51), then 39 greys from
// dark to light, then transparent-white at 255.
struct color_map {
	rgb_color color_list[256];
};
DV_API const color_map* system_colors();
inline constexpr uint8 B_CMAP8_WHITE = 215; // cube corner (5, 5, 5)
inline constexpr uint8 B_CMAP8_BLACK = 0;

#endif // DORVANE_GRAPHICS_DEFS_H
