// Bitmap.h - BBitmap, a picture in memory.
//
// A bitmap of bounds (0, 0, 83, 83) has 84 x 84 pixels. A new bitmap's
// pixels are white (B_CMAP8_WHITE for B_CMAP8, opaque white otherwise).
// Rows are BytesPerRow() apart, a multiple of 4. A bitmap that could not
// be made (invalid bounds, an unknown colour space, more than kMaxPixels
// pixels) has InitCheck() B_BAD_VALUE or B_NO_MEMORY, no bits and the
// bounds it was asked for.
#ifndef DORVANE_BITMAP_H
#define DORVANE_BITMAP_H

#include "GraphicsDefs.h"
#include "Rect.h"

class DV_API BBitmap {
public:
	static constexpr int64 kMaxPixels = int64(16384) * 16384;

	// `acceptsViews` (views drawing into the bitmap) is not supported: such
	// a bitmap is made like any other. `needsContiguous` is ignored.
	BBitmap(BRect bounds, color_space space, bool acceptsViews = false,
	        bool needsContiguous = false);
	BBitmap(const BBitmap& other);
	BBitmap& operator=(const BBitmap&) = delete;
	virtual ~BBitmap();

	status_t InitCheck() const;
	bool IsValid() const;
	BRect Bounds() const;
	color_space ColorSpace() const;
	void* Bits();
	const void* Bits() const;
	int32 BitsLength() const;
	int32 BytesPerRow() const;

	// The colour of one pixel, B_BAD_VALUE outside the bitmap.
	status_t GetPixel(int32 x, int32 y, rgb_color* color) const;

private:
	friend struct BBitmapPrivate;
	struct Data;
	Data* fData;
};

#endif // DORVANE_BITMAP_H
