// BitmapPrivate.h - what Bitmap.cpp provides to the other kits: a bitmap's
// pixels as the toolkit's image, and the way back.
#ifndef DORVANE_BITMAP_PRIVATE_H
#define DORVANE_BITMAP_PRIVATE_H

#include <Bitmap.h>

#include <QImage>

namespace dvp {

const QImage& ImageOf(const BBitmap* bitmap);
BBitmap* BitmapFromImage(const QImage& image);

} // namespace dvp

#endif // DORVANE_BITMAP_PRIVATE_H
