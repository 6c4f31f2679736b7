#include "retrieval/logic/site_geometry.h"

#include <cmath>

namespace retrieval {

namespace {

// Degrees per pixel of the images: the long range covers twice the span of the short range.
constexpr double kShortDegPerPixel = 0.011;
constexpr double kLongDegPerPixel = 0.022;

// Corners are kept to a millionth of a degree (about 0.1 m), so that the decimal text written
// into the data and world files reads back as the same number.
double RoundMicro(double degrees) { return std::round(degrees * 1e6) / 1e6; }

}  // namespace

SiteImageGeometry GeometryFor(const RadarSite& site, bool longRange) {
  const double perPixel = longRange ? kLongDegPerPixel : kShortDegPerPixel;
  return {perPixel, RoundMicro(site.lat + perPixel * (kRadarImageHeight / 2)),
          RoundMicro(site.lon - perPixel * (kRadarImageWidth / 2))};
}

}  // namespace retrieval
