// Point.h - BPoint, a point in a view's or the screen's coordinates.
//
// x grows to the right and y grows downwards. Coordinates are floats; a
// whole-number coordinate names the centre of a pixel, so the pixel (3, 4)
// is the square from (2.5, 3.5) to (3.5, 4.5).
//
//   BPoint p(10, 10);
//   p += BPoint(-41, -41);     // (-31, -31)
//   BPoint q = p - BPoint(1, 1);  // (-32, -32)
#ifndef DORVANE_POINT_H
#define DORVANE_POINT_H

#include "SupportDefs.h"

class DV_API BPoint {
public:
	float x;
	float y;

	constexpr BPoint() : x(0), y(0) {}
	constexpr BPoint(float px, float py) : x(px), y(py) {}

	void Set(float newX, float newY)
	{
		x = newX;
		y = newY;
	}

	constexpr BPoint operator+(const BPoint& o) const { return BPoint(x + o.x, y + o.y); }
	constexpr BPoint operator-(const BPoint& o) const { return BPoint(x - o.x, y - o.y); }
	constexpr BPoint operator-() const { return BPoint(-x, -y); }
	BPoint& operator+=(const BPoint& o)
	{
		x += o.x;
		y += o.y;
		return *this;
	}
	BPoint& operator-=(const BPoint& o)
	{
		x -= o.x;
		y -= o.y;
		return *this;
	}
	constexpr bool operator==(const BPoint& o) const { return x == o.x && y == o.y; }
	constexpr bool operator!=(const BPoint& o) const { return !(*this == o); }
};

#endif // DORVANE_POINT_H
