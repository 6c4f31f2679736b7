/*
 * Computes the frame's extent in degrees, parses polyline text into GeoLines with bounding boxes,
 * and gives great-circle distance.
 */
#include "geo_frame.h"

#include <QList>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace radar_server {

// y is the southern edge, topLat - h, so the rect grows upward in latitude; at 0.01 degrees per
// pixel a 600 x 550 frame spans 6 by 5.5 degrees before the margin.
QRectF GeoFrame::Bounds(double marginDeg) const {
  const double w = width * geometry.degPerPixel;
  const double h = height * geometry.degPerPixel;
  return QRectF(geometry.leftLon - marginDeg, geometry.topLat - h - marginDeg, w + 2 * marginDeg,
                h + 2 * marginDeg);
}

std::vector<GeoLine> ParseGeoLines(const QByteArray& text) {
  std::vector<GeoLine> lines;
  for (const QByteArray& raw : text.split('\n')) {
    const QByteArray line = raw.trimmed();
    if (line.isEmpty() || line.startsWith('#')) continue;
    GeoLine g;
    // Sentinels that the first point replaces; the box is kept only for lines with two or more
    // points.
    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
    for (const QByteArray& pair : line.split(' ')) {
      const int comma = static_cast<int>(pair.indexOf(','));
      // A pair with no comma, or nothing before it, is skipped.
      if (comma <= 0) continue;
      bool okX = false, okY = false;
      const double x = pair.left(comma).toDouble(&okX);
      const double y = pair.mid(comma + 1).toDouble(&okY);
      if (!okX || !okY || !std::isfinite(x) || !std::isfinite(y)) continue;
      g.points.emplace_back(x, y);
      minX = std::min(minX, x), maxX = std::max(maxX, x);
      minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    if (g.points.size() < 2) continue;
    g.bounds = QRectF(QPointF(minX, minY), QPointF(maxX, maxY));
    lines.push_back(std::move(g));
  }
  return lines;
}

double DistanceKm(double lat1, double lon1, double lat2, double lon2) {
  constexpr double kRad = std::numbers::pi / 180.0;
  const double dLat = (lat2 - lat1) * kRad, dLon = (lon2 - lon1) * kRad;
  const double a =
      std::sin(dLat / 2) * std::sin(dLat / 2) +
      std::cos(lat1 * kRad) * std::cos(lat2 * kRad) * std::sin(dLon / 2) * std::sin(dLon / 2);
  // Haversine form; the max with 0 keeps rounding from taking the square root of a negative number
  // when a comes out slightly over 1.
  return 6371.0 * 2 * std::atan2(std::sqrt(a), std::sqrt(std::max(0.0, 1 - a)));
}

}  // namespace radar_server
