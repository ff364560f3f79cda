// ViewPrivate.h - the view's data, which View.cpp and ViewDrawing.cpp keep
// and the view tree, the surface and the line rasteriser read, with the
// small conversions the drawing shares.
#ifndef DORVANE_VIEW_PRIVATE_H
#define DORVANE_VIEW_PRIVATE_H

#include <GraphicsDefs.h>
#include <Rect.h>
#include <View.h>

#include <QRectF>

#include <vector>

struct BView::Data {
	BRect frame;
	uint32 resizingMode = 0;
	uint32 flags = 0;
	BWindow* window = nullptr;
	BView* parent = nullptr;
	std::vector<BView*> children;
	BPoint origin;
	rgb_color high{0, 0, 0, 255};
	rgb_color low{255, 255, 255, 255};
	rgb_color viewColor{255, 255, 255, 255};
	float penSize = 1;
	BPoint penLocation;
	bool hidden = false;
	bool dirty = false;
};

struct BViewPrivate {
	using Data = BView::Data;
	static BView::Data* D(const BView* v) { return v->fViewData; }
};

namespace platform_internal {

using ViewData = BViewPrivate::Data;

// The rectangle a BRect covers, its right and bottom pixels included.
inline QRectF ToQtRect(const BRect& r)
{
	return QRectF(r.left, r.top, r.Width() + 1, r.Height() + 1);
}

// true when all eight rows of `p` are `value`.
inline bool IsSolid(const pattern& p, uint8 value)
{
	for (uint8 row : p.data)
		if (row != value)
			return false;
	return true;
}

} // namespace platform_internal

#endif // DORVANE_VIEW_PRIVATE_H
