// Rect.h - BRect, an axis-parallel rectangle given by its four edges.
//
// The edges are inclusive: BRect(0, 0, 82, 82) covers 83 x 83 pixels and
// Contains() is true on every edge. A rectangle whose right edge lies left
// of its left edge (or bottom above top) is invalid and contains no point;
// the default rectangle (0, 0, -1, -1) is such a one.
//
//   BRect r(-10, -10, 10, 10);
//   r.Contains(BPoint(10, -10));   // true: edges belong to it
//   r.Contains(BPoint(10.5, 0));   // false
//   BRect().IsValid();             // false
//   r.Width();                     // 20 (right - left; 21 pixels wide)
#ifndef DORVANE_RECT_H
#define DORVANE_RECT_H

#include "Point.h"

class DV_API BRect {
public:
	float left;
	float top;
	float right;
	float bottom;

	constexpr BRect() : left(0), top(0), right(-1), bottom(-1) {}
	constexpr BRect(float l, float t, float r, float b) : left(l), top(t), right(r), bottom(b) {}
	constexpr BRect(BPoint leftTop, BPoint rightBottom)
	    : left(leftTop.x), top(leftTop.y), right(rightBottom.x), bottom(rightBottom.y)
	{
	}

	void Set(float l, float t, float r, float b)
	{
		left = l;
		top = t;
		right = r;
		bottom = b;
	}

	constexpr bool IsValid() const { return left <= right && top <= bottom; }
	constexpr float Width() const { return right - left; }
	constexpr float Height() const { return bottom - top; }
	// Whole pixels covered: Width() + 1, or 0 for an invalid rectangle.
	int32 IntegerWidth() const;
	int32 IntegerHeight() const;

	constexpr BPoint LeftTop() const { return BPoint(left, top); }
	constexpr BPoint RightBottom() const { return BPoint(right, bottom); }
	constexpr BPoint RightTop() const { return BPoint(right, top); }
	constexpr BPoint LeftBottom() const { return BPoint(left, bottom); }

	// True when the point lies inside or on an edge.
	constexpr bool Contains(BPoint p) const
	{
		return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
	}
	// True when every point of `r` lies in this rectangle; false when
	// either is invalid.
	constexpr bool Contains(const BRect& r) const
	{
		return IsValid() && r.IsValid() && r.left >= left && r.right <= right && r.top >= top &&
		       r.bottom <= bottom;
	}
	// True when the two share at least one point.
	constexpr bool Intersects(const BRect& r) const
	{
		return IsValid() && r.IsValid() && r.left <= right && r.right >= left && r.top <= bottom &&
		       r.bottom >= top;
	}

	BRect& OffsetBy(float dx, float dy);
	BRect& OffsetBy(BPoint delta) { return OffsetBy(delta.x, delta.y); }
	BRect& OffsetTo(float x, float y) { return OffsetBy(x - left, y - top); }
	BRect& OffsetTo(BPoint p) { return OffsetTo(p.x, p.y); }
	BRect OffsetByCopy(float dx, float dy) const { return BRect(*this).OffsetBy(dx, dy); }
	BRect OffsetByCopy(BPoint delta) const { return OffsetByCopy(delta.x, delta.y); }
	// Moves every edge inwards by dx and dy (outwards for negative values).
	BRect& InsetBy(float dx, float dy);
	BRect InsetByCopy(float dx, float dy) const { return BRect(*this).InsetBy(dx, dy); }

	// Intersection (may be invalid) and the smallest rectangle holding both.
	BRect operator&(const BRect& r) const;
	BRect operator|(const BRect& r) const;

	constexpr bool operator==(const BRect& r) const
	{
		return left == r.left && top == r.top && right == r.right && bottom == r.bottom;
	}
	constexpr bool operator!=(const BRect& r) const { return !(*this == r); }
};

#endif // DORVANE_RECT_H
