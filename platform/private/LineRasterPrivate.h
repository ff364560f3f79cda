// LineRasterPrivate.h - what LineRaster.cpp provides to the other kits.
#ifndef DORVANE_LINE_RASTER_PRIVATE_H
#define DORVANE_LINE_RASTER_PRIVATE_H

#include <GraphicsDefs.h>
#include <Point.h>
#include <View.h>

namespace platform_internal {

// Draws a line into the backing store by the rules in View.h; the painter
// for `view` is open.
void StrokeDeviceLine(BView* view, BPoint from, BPoint to, const pattern& pat);

} // namespace platform_internal

#endif // DORVANE_LINE_RASTER_PRIVATE_H
