#pragma once
// Positions on the server's images: the images are plate carree, one degree step per pixel in
// both axes, so a latitude and longitude map linearly to pixel coordinates.
#include <QByteArray>
#include <QPointF>
#include <QRectF>

#include <vector>

#include "retrieval/logic/site_geometry.h"

namespace radar_server {

struct GeoFrame {
  retrieval::SiteImageGeometry geometry;
  int width = retrieval::kRadarImageWidth;
  int height = retrieval::kRadarImageHeight;

  // Pixel coordinates (x right, y down; pixel centres at .5) of a point.
  QPointF ToPixel(double lat, double lon) const {
    return {(lon - geometry.leftLon) / geometry.degPerPixel,
            (geometry.topLat - lat) / geometry.degPerPixel};
  }
  double LatAt(double y) const { return geometry.topLat - y * geometry.degPerPixel; }
  double LonAt(double x) const { return geometry.leftLon + x * geometry.degPerPixel; }
  // The frame's extent in degrees: x = longitude, y = latitude (bottom), grown by `margin`.
  QRectF Bounds(double marginDeg = 0) const;
};

// A polyline in degrees (x = longitude, y = latitude) with its bounding box.
struct GeoLine {
  std::vector<QPointF> points;
  QRectF bounds;
};

// Reads lines of "lon,lat lon,lat ..." pairs; "#" lines and broken pairs are passed over, and a
// line with fewer than two points is dropped.
std::vector<GeoLine> ParseGeoLines(const QByteArray& text);

// Great-circle distance in kilometres (spherical earth).
double DistanceKm(double lat1, double lon1, double lat2, double lon2);

}  // namespace radar_server
