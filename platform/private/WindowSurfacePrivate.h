// WindowSurfacePrivate.h - what WindowSurface.cpp provides to the other
// kits: the window's drawing surface, which it alone writes, and the
// pending Draw() calls. All of it with the window locked.
#ifndef DORVANE_WINDOW_SURFACE_PRIVATE_H
#define DORVANE_WINDOW_SURFACE_PRIVATE_H

#include <Point.h>
#include <Rect.h>
#include <View.h>
#include <Window.h>

#include <QImage>
#include <QPainter>
#include <QRectF>

namespace platform_internal {

// The window's part that WindowSurface.cpp owns: the backing store, at the
// screen's pixel ratio, and the painter that stays open on it between
// repaints.
struct SurfaceState {
	QImage store;
	QPainter painter;
	const BView* painterView = nullptr;
	BPoint painterOrigin;
	uint64 painterGeneration = 0;
	bool updatePosted = false;
};

void EnsureStore(BWindow* window); // sized to the frame at the widget's pixel ratio
void EndPainting(BWindow* window); // closes the painter, flushing what it drew
QPainter* PainterFor(BView* view); // null when nothing to draw on
void ScheduleRepaint(BWindow* window, const QRectF& windowRect);
void MarkDirty(BView* view);      // Draw() from the event loop
void RunUpdates(BWindow* window); // the pending Draw() calls
// Fills `area` (window coordinates) with the ground, once shown.
void PaintGround(BWindow* window, const BRect& area);
// Repaints what lay under `oldFrame` after the view moved or went.
void Uncover(BView* view, const BRect& oldFrame);
// The device pixels per unit: the store's, else the widget's screen's.
qreal PixelRatio(BWindow* window);
// The store, whose pixels LineRaster.cpp writes by hand; WritablePixels()
// gives them for writing in place, ending first a painter open on a store
// that is shared (the write copies it).
const QImage& Store(BWindow* window);
uchar* WritablePixels(BWindow* window);
void PainterViewDetached(BWindow* window, BView* view);

// For the tests: the backing store with all drawing flushed. Main thread.
const QImage& BackingStore(BWindow* window);

} // namespace platform_internal

#endif // DORVANE_WINDOW_SURFACE_PRIVATE_H
