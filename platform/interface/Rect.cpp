/*
 * Measures, moves and combines rectangles with inclusive edges; offsets and insets change the
 * object itself, the operators return a new one.
 */
#include "Rect.h"

#include <algorithm>
#include <cmath>

namespace {
int32 WholePixels(float low, float high)
{
	// Edges 0 and 82 give 83; 0 and -1 give 0.
	const double n = std::floor(double(high) - double(low)) + 1;
	// Written negated so that NaN edges also give 0.
	if (!(n > 0))
		return 0;
	return n > INT32_MAX ? INT32_MAX : int32(n);
}
} // namespace

int32 BRect::IntegerWidth() const
{
	return WholePixels(left, right);
}

int32 BRect::IntegerHeight() const
{
	return WholePixels(top, bottom);
}

BRect& BRect::OffsetBy(float dx, float dy)
{
	left += dx;
	right += dx;
	top += dy;
	bottom += dy;
	return *this;
}

BRect& BRect::InsetBy(float dx, float dy)
{
	left += dx;
	right -= dx;
	top += dy;
	bottom -= dy;
	return *this;
}

BRect BRect::operator&(const BRect& r) const
{
	// Rectangles that do not meet give crossed edges, hence an invalid result.
	return BRect(std::max(left, r.left), std::max(top, r.top), std::min(right, r.right),
	             std::min(bottom, r.bottom));
}

BRect BRect::operator|(const BRect& r) const
{
	if (!IsValid())
		return r;
	if (!r.IsValid())
		return *this;
	return BRect(std::min(left, r.left), std::min(top, r.top), std::max(right, r.right),
	             std::max(bottom, r.bottom));
}
