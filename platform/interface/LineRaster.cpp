// Lines, rasterised by hand on the backing store's device pixels so that
// they keep exactly to the rules in View.h.
#include "LineRasterPrivate.h"

#include "ViewPrivate.h"
#include "ViewTreePrivate.h"
#include "WindowSurfacePrivate.h"

#include <algorithm>
#include <cmath>

namespace platform_internal {

namespace {

// Lines are rasterised here, on the backing store's device pixels, so
// that they keep exactly to the rule in View.h: a point's device position
// is (window coordinate + 1/2) * ratio, and it names the device pixel
// holding that position. The pen is a square of n device pixels, reaching
// n / 2 pixels left of and above the pixel it is drawn at and the rest
// right of and below it. A line is that square swept along the Bresenham
// path from the pixel one end names to the pixel the other names, worked
// out row by row: each row of the band is one span.

// End points farther out than this many device pixels are first brought
// in along the line, which keeps all the integer work within int64.
constexpr double kFar = double(1 << 28);
// A pen wider than this covers any backing store from any point within
// kFar, so wider pens draw as this wide.
constexpr double kWidestPen = double(1 << 30);

// floor(a / b) for b > 0.
constexpr int64 FloorDiv(int64 a, int64 b)
{
	return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// num / den rounded to the nearest whole number, halves downwards; den > 0.
constexpr int64 RoundHalfDown(int64 num, int64 den)
{
	return -FloorDiv(den - 2 * num, 2 * den); // ceil(num / den - 1/2)
}

// The Bresenham path between two pixels: one pixel for each whole step
// along the longer axis, the other axis taking the exact line's value
// there rounded to the nearest, halves to the lower coordinate, so that
// the path is the same whichever end it starts from.
class LinePath {
public:
	LinePath(int64 x0, int64 y0, int64 x1, int64 y1)
	{
		if (y1 < y0) {
			std::swap(x0, x1);
			std::swap(y0, y1);
		}
		fX = x0;
		fTop = y0;
		fBottom = y1;
		fDx = x1 - x0;
		fDy = y1 - y0;
		fSteep = fDy > 0 && fDy >= (fDx < 0 ? -fDx : fDx);
		fSteps = fDx < 0 ? -fDx : fDx;
	}

	int64 Top() const { return fTop; }
	int64 Bottom() const { return fBottom; }

	// The leftmost and rightmost pixel of the path in rows `top` to
	// `bottom`, which lie within Top() and Bottom().
	void Columns(int64 top, int64 bottom, int64* left, int64* right) const
	{
		int64 a, b; // the x of the path's first pixel in `top`, of its last in `bottom`
		if (fSteep) {
			a = fX + RoundHalfDown((top - fTop) * fDx, fDy);
			b = top == bottom ? a : fX + RoundHalfDown((bottom - fTop) * fDx, fDy);
		} else {
			const int64 sign = fDx < 0 ? -1 : 1;
			a = fX + sign * FirstStep(top - fTop);
			b = fX + sign * (bottom == fBottom ? fSteps : FirstStep(bottom - fTop + 1) - 1);
		}
		*left = std::min(a, b);
		*right = std::max(a, b);
	}

private:
	// A flat path's first step in its row `k` (0..fDy): the least i with
	// RoundHalfDown(i * fDy, fSteps) >= k.
	int64 FirstStep(int64 k) const
	{
		return k <= 0 ? 0 : FloorDiv((2 * k - 1) * fSteps, 2 * fDy) + 1;
	}

	int64 fX, fTop, fBottom, fDx, fDy, fSteps;
	bool fSteep;
};

// Inclusive device pixel bounds.
struct DeviceRect {
	int64 left, top, right, bottom;
};

// Calls span(y, left, right) for each row of the pen square of `n`
// pixels swept along `path` (its top-left pixel on the path), clipped.
template <typename Span>
void SweepSquare(const LinePath& path, int64 n, const DeviceRect& clip, Span span)
{
	const int64 top = std::max(path.Top(), clip.top);
	const int64 bottom = std::min(path.Bottom() + n - 1, clip.bottom);
	for (int64 y = top; y <= bottom; y++) {
		int64 left, right;
		path.Columns(std::max(path.Top(), y - n + 1), std::min(path.Bottom(), y), &left, &right);
		left = std::max(left, clip.left);
		right = std::min(right + n - 1, clip.right);
		if (left <= right)
			span(int(y), int(left), int(right));
	}
}

// Brings the segment a-b into the square of +-kFar; false when it misses
// the square altogether. A coordinate cut by a side of the square takes
// that side's value exactly, and an end inside the square stays as it is.
bool BringIn(double* ax, double* ay, double* bx, double* by)
{
	const double dx = *bx - *ax, dy = *by - *ay;
	// Liang and Barsky: each side of the square cuts the parameter range.
	const double p[4] = {-dx, dx, -dy, dy};
	const double q[4] = {*ax + kFar, kFar - *ax, *ay + kFar, kFar - *ay};
	const double side[4] = {-kFar, kFar, -kFar, kFar};
	double t0 = 0, t1 = 1;
	int cut0 = -1, cut1 = -1;
	for (int i = 0; i < 4; i++) {
		if (p[i] == 0) {
			if (q[i] < 0)
				return false;
			continue;
		}
		const double t = q[i] / p[i];
		if (p[i] < 0 && t > t0) {
			t0 = t;
			cut0 = i;
		} else if (p[i] > 0 && t < t1) {
			t1 = t;
			cut1 = i;
		}
	}
	if (t0 > t1)
		return false;
	const auto cut = [&](int by, double t, double* x, double* y) {
		if (by < 0)
			return;
		const double cx = by < 2 ? side[by] : *ax + t * dx;
		const double cy = by >= 2 ? side[by] : *ay + t * dy;
		*x = std::clamp(cx, -kFar, kFar);
		*y = std::clamp(cy, -kFar, kFar);
	};
	double x0 = *ax, y0 = *ay;
	cut(cut0, t0, &x0, &y0);
	cut(cut1, t1, bx, by);
	*ax = x0;
	*ay = y0;
	return true;
}

uint32 Blend(uint32 under, rgb_color c)
{
	const uint32 a = c.alpha;
	const auto mix = [a](uint32 over, uint32 below) {
		return (over * a + below * (255 - a) + 127) / 255;
	};
	return 0xff000000u | mix(c.red, (under >> 16) & 0xff) << 16 |
	       mix(c.green, (under >> 8) & 0xff) << 8 | mix(c.blue, under & 0xff);
}

// Sets one pixel of an RGB32 store to `c`, blending by its alpha.
inline void Put(uint32* pixel, rgb_color c)
{
	if (c.alpha == 255)
		*pixel = 0xff000000u | uint32(c.red) << 16 | uint32(c.green) << 8 | c.blue;
	else if (c.alpha != 0)
		*pixel = Blend(*pixel, c);
}

} // namespace

// Draws the line from `from` to `to`, in `view`'s drawing coordinates,
// into the backing store of its window, which is locked and has one.
void StrokeDeviceLine(BView* view, BPoint from, BPoint to, const pattern& pat)
{
	const ViewData* d = BViewPrivate::D(view);
	BWindow* window = view->Window();
	const QImage& store = Store(window);
	const double ratio = store.devicePixelRatio();
	const QPointF offset = ViewOffset(view);
	const double ox = offset.x() + double(d->origin.x), oy = offset.y() + double(d->origin.y);
	double ax = (ox + double(from.x) + 0.5) * ratio, ay = (oy + double(from.y) + 0.5) * ratio;
	double bx = (ox + double(to.x) + 0.5) * ratio, by = (oy + double(to.y) + 0.5) * ratio;
	if (!std::isfinite(ax) || !std::isfinite(ay) || !std::isfinite(bx) || !std::isfinite(by))
		return;
	if (!BringIn(&ax, &ay, &bx, &by))
		return;
	const double width = std::floor(double(std::max(1.0f, d->penSize)) * ratio + 0.5);
	const int64 n = std::max<int64>(1, int64(std::min(width, kWidestPen)));
	// The path of the pen square's top-left pixel.
	const auto first = [n](double c) { return int64(std::floor(c)) - n / 2; };
	const LinePath path(first(ax), first(ay), first(bx), first(by));

	// The clip: the device pixels whose middles lie in the visible part of
	// the view.
	const QRectF visible = VisibleRect(view);
	const auto edge = [ratio](double c) { return int64(std::ceil(c * ratio - 0.5)); };
	const DeviceRect clip{std::max<int64>(0, edge(visible.left())),
	                      std::max<int64>(0, edge(visible.top())),
	                      std::min<int64>(store.width() - 1, edge(visible.right()) - 1),
	                      std::min<int64>(store.height() - 1, edge(visible.bottom()) - 1)};
	if (clip.left > clip.right || clip.top > clip.bottom)
		return;

	uchar* bits = WritablePixels(window);
	const qsizetype stride = store.bytesPerLine();
	const auto row = [bits, stride](int y) { return reinterpret_cast<uint32*>(bits + y * stride); };

	const bool high = IsSolid(pat, 0xff);
	if (high || IsSolid(pat, 0x00)) {
		const rgb_color c = high ? d->high : d->low;
		if (c.alpha == 255) {
			const uint32 value = 0xff000000u | uint32(c.red) << 16 | uint32(c.green) << 8 | c.blue;
			SweepSquare(path, n, clip, [&](int y, int left, int right) {
				std::fill(row(y) + left, row(y) + right + 1, value);
			});
		} else {
			SweepSquare(path, n, clip, [&](int y, int left, int right) {
				for (uint32* p = row(y) + left; p <= row(y) + right; p++)
					Put(p, c);
			});
		}
		return;
	}
	// A pattern is laid from the drawing origin, one bit per unit.
	const auto unit = [ratio](int device, double originAt) {
		return int64(std::floor((device + 0.5) / ratio - originAt));
	};
	SweepSquare(path, n, clip, [&](int y, int left, int right) {
		const uint8 bits8 = pat.data[unit(y, oy) & 7];
		for (int x = left; x <= right; x++)
			Put(row(y) + x, (bits8 >> (7 - (unit(x, ox) & 7))) & 1 ? d->high : d->low);
	});
}

} // namespace platform_internal
