// BitmapPrivate.h - what Bitmap.cpp provides to the other kits: a bitmap's
// pixels as the toolkit's image, and the way back.
#ifndef DORVANE_BITMAP_PRIVATE_H
#define DORVANE_BITMAP_PRIVATE_H

#include <Bitmap.h>

#include <QImage>

namespace platform_internal {

const QImage& ImageOf(const BBitmap* bitmap);
BBitmap* BitmapFromImage(const QImage& image);

} // namespace platform_internal

#endif // DORVANE_BITMAP_PRIVATE_H
