/*
 * Keeps a picture's pixels in a QImage, next to its bounds, colour space and a status. The
 * constructor sets B_OK as its last step, and the pixel accessors test that status first, so a
 * bitmap that could not be made yields null, 0 or an error. ImageOf() lends the image out, and
 * BitmapFromImage() wraps a converted copy of an existing one.
 */
#include "Bitmap.h"

#include "BitmapPrivate.h"

#include <QImage>

struct BBitmap::Data {
	QImage image;
	BRect bounds;
	color_space space = B_NO_COLOR_SPACE;
	status_t status = B_NO_MEMORY;
};

struct BBitmapPrivate {
	static BBitmap::Data* D(const BBitmap* b) { return b->fData; }
};

namespace {

QImage::Format FormatFor(color_space space)
{
	switch (space) {
	case B_RGB32:
		return QImage::Format_RGB32;
	case B_RGBA32:
		return QImage::Format_ARGB32;
	case B_CMAP8:
		return QImage::Format_Indexed8;
	case B_GRAY8:
		return QImage::Format_Grayscale8;
	default:
		return QImage::Format_Invalid;
	}
}

QList<QRgb> ColorTable()
{
	QList<QRgb> table;
	table.reserve(256);
	// Order matters: entry i is the colour that pixel value i stands for.
	for (const rgb_color& c : system_colors()->color_list)
		table.push_back(qRgba(c.red, c.green, c.blue, c.alpha));
	return table;
}

} // namespace

BBitmap::BBitmap(BRect bounds, color_space space, bool /*acceptsViews*/, bool /*needsContiguous*/)
    : fData(new Data)
{
	fData->bounds = bounds;
	fData->space = space;
	const QImage::Format format = FormatFor(space);
	// 64 bits keep the product exact: 65536 x 65536 would wrap to 0 in 32 bits and pass the limit.
	const int64 width = bounds.IntegerWidth();
	const int64 height = bounds.IntegerHeight();
	if (format == QImage::Format_Invalid || width < 1 || height < 1 ||
	    width * height > kMaxPixels) {
		fData->status = B_BAD_VALUE;
		return;
	}
	QImage image(int(width), int(height), format);
	if (image.isNull()) {
		fData->status = B_NO_MEMORY;
		return;
	}
	// QImage leaves new pixels uninitialised, hence a fill in each branch; the 8-bit formats take
	// a raw byte value, the others a colour.
	if (space == B_CMAP8) {
		image.setColorTable(ColorTable());
		image.fill(uint(B_CMAP8_WHITE));
	} else if (space == B_GRAY8) {
		image.fill(255u);
	} else {
		image.fill(qRgba(255, 255, 255, 255));
	}
	fData->image = std::move(image);
	fData->status = B_OK;
}

BBitmap::BBitmap(const BBitmap& other) : fData(new Data(*other.fData))
{
	// The copied QImage still shares its pixels. A pointer taken earlier from the original's
	// Bits() would write into both without this.
	fData->image.detach();
}

BBitmap::~BBitmap()
{
	delete fData;
}

status_t BBitmap::InitCheck() const
{
	return fData->status;
}

bool BBitmap::IsValid() const
{
	return fData->status == B_OK;
}

BRect BBitmap::Bounds() const
{
	return fData->bounds;
}

color_space BBitmap::ColorSpace() const
{
	return fData->space;
}

void* BBitmap::Bits()
{
	return IsValid() ? fData->image.bits() : nullptr;
}

const void* BBitmap::Bits() const
{
	return IsValid() ? fData->image.constBits() : nullptr;
}

int32 BBitmap::BitsLength() const
{
	return IsValid() ? int32(fData->image.sizeInBytes()) : 0;
}

int32 BBitmap::BytesPerRow() const
{
	return IsValid() ? int32(fData->image.bytesPerLine()) : 0;
}

status_t BBitmap::GetPixel(int32 x, int32 y, rgb_color* color) const
{
	if (color == nullptr || !IsValid() || !fData->image.valid(x, y))
		return B_BAD_VALUE;
	const QRgb p = fData->image.pixel(x, y);
	*color = rgb_color{uint8(qRed(p)), uint8(qGreen(p)), uint8(qBlue(p)), uint8(qAlpha(p))};
	return B_OK;
}

namespace platform_internal {

const QImage& ImageOf(const BBitmap* bitmap)
{
	return BBitmapPrivate::D(bitmap)->image;
}

BBitmap* BitmapFromImage(const QImage& source)
{
	const bool alpha = source.hasAlphaChannel();
	const color_space space = alpha ? B_RGBA32 : B_RGB32;
	QImage image = source.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
	if (image.isNull())
		return nullptr;
	// A 1 x 1 shell whose bounds and image are replaced at once. Bounds are inclusive, so an image
	// 84 pixels wide gets a right edge of 83.
	auto* bitmap = new BBitmap(BRect(0, 0, 0, 0), space);
	auto* d = BBitmapPrivate::D(bitmap);
	d->bounds = BRect(0, 0, float(image.width() - 1), float(image.height() - 1));
	d->image = std::move(image);
	d->status = B_OK;
	return bitmap;
}

} // namespace platform_internal
