/*
 * Pure functions on the 600 x 550 city overlay. They round pointer positions to whole pixels, copy
 * marker pictures and erase areas within the overlay's bounds, and build outline rectangles. They
 * also convert pixels to latitude and longitude, and turn GeoDistance's north and west components
 * into a compass heading and a readout line. WholePixel is the shared rounding step for the marker
 * and outline functions.
 */
#include "geo/logic/city_markers.h"

#include <algorithm>
#include <cmath>

#include "platform/system/numbers.h"

namespace geo {

namespace {

int WholePixel(Single v) {
  // Rounds halves to even, so 2.5 gives 2 and 3.5 gives 4. A NaN or infinite value gives 0, and
  // the clamp keeps the cast to int in range.
  const double r = platform::RoundHalfEven(static_cast<double>(v));
  if (!std::isfinite(r)) return 0;
  return static_cast<int>(std::clamp(r, -1.0e6, 1.0e6));
}

}  // namespace

QPoint MarkerOrigin(Single X, Single Y) {
  // A press at (10.5, 5) rounds to (10, 5), which gives (8, -3) and then (8, 0).
  return {std::max(0, WholePixel(X) - 2), std::max(0, WholePixel(Y) - 8)};
}

void StampMarker(QImage& overlay, const QImage& marker, QPoint origin) {
  // The intersection limits the loops to overlay pixels; an empty intersection copies nothing. The
  // marker is indexed relative to origin, and its black pixels are copied too.
  const QRect target = QRect(origin, marker.size()).intersected(overlay.rect());
  for (int y = target.top(); y <= target.bottom(); ++y) {
    for (int x = target.left(); x <= target.right(); ++x) {
      overlay.setPixel(x, y, marker.pixel(x - origin.x(), y - origin.y()));
    }
  }
}

void EraseArea(QImage& overlay, const QRect& area) {
  const QRect target = area.intersected(overlay.rect());
  for (int y = target.top(); y <= target.bottom(); ++y) {
    // Black is the overlay's "no marker" colour.
    for (int x = target.left(); x <= target.right(); ++x) overlay.setPixel(x, y, qRgb(0, 0, 0));
  }
}

OutlineBox OutlineBetween(Single startX, Single startY, Single X, Single Y, int mapWidth,
                          int mapHeight) {
  // Only the pointer is clamped, not the start. A start of (100, 50) and a pointer at (-20, 80)
  // give Left 0, Top 50, Width 100, Height 30.
  const Single x = std::clamp(X, Single{0}, static_cast<Single>(mapWidth));
  const Single y = std::clamp(Y, Single{0}, static_cast<Single>(mapHeight));
  return {std::min(startX, x), std::min(startY, y), std::abs(x - startX), std::abs(y - startY)};
}

QRect OutlinePixels(const OutlineBox& box) {
  // Each field is rounded on its own, so the right edge is not rounded from Left plus Width.
  const QRect r(WholePixel(box.Left), WholePixel(box.Top), WholePixel(box.Width),
                WholePixel(box.Height));
  return r.intersected(QRect(0, 0, kOverlayWidth, kOverlayHeight));
}

// y grows downward, so latitude falls as y grows; longitude grows with x.
Single PixelLat(const WorldGrid& world, Single y) { return world.TopLat - y * world.DegPerPixel; }

Single PixelLon(const WorldGrid& world, Single x) { return world.LeftLon + x * world.DegPerPixel; }

Integer CityDistanceHeading(const WorldGrid& world, const DegAdjust& adjust, Single x1, Single y1,
                            Single x2, Single y2, double& ExactDeg) {
  Single N = 0;
  Single W = 0;
  (void)GeoDistance(PixelLat(world, y1), PixelLon(world, x1), PixelLat(world, y2),
                    PixelLon(world, x2), N, W, adjust);
  // Coinciding positions return -1 before ExactDeg is written.
  if (N == 0 && W == 0) return -1;
  double deg;
  if (N == 0) {
    // A positive W counts as west, so pure W gives 270 and pure negative W gives 90.
    deg = W >= 0 ? 270 : 90;
  } else if (W == 0) {
    deg = N >= 0 ? 0 : 180;
  } else {
    // For N 1 and W -1, a is -45, which gives 45 (north-east). For N 1 and W 1, a is 45, which
    // gives 315. For N -1 and W 1, a is -45, which gives 225.
    const double a = std::atan(static_cast<double>(W) / static_cast<double>(N)) * 180 / 3.141592;
    if (W < 0) {
      deg = N < 0 ? 180 - a : -a;
    } else {
      deg = N < 0 ? 180 - a : 360 - a;
    }
  }
  ExactDeg = deg;
  // Rounding can give 360, for example from 359.6.
  return static_cast<Integer>(platform::RoundHalfEven(deg));
}

QString CityReadoutText(Single miles, Single unitFactor, const QString& unitAbbrev, Integer heading,
                        const QString& compassName) {
  // Half-even rounding is applied to the tenths: 7.64 miles with factor 1 gives 76.4, then 76,
  // then 7.6.
  const double d = platform::RoundHalfEven(static_cast<double>(miles * unitFactor) * 10) / 10;
  // Out-of-range headings, -1 and 360 among them, are shown as 0.
  const Integer h = heading < 0 || heading > 359 ? 0 : heading;
  return ReadoutNumber(d) + u' ' + unitAbbrev + QStringLiteral("  ") + QString::number(h) +
         QChar(kDegreeSign) + u' ' + compassName;
}

}  // namespace geo
