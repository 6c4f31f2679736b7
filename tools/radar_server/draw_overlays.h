#pragma once
// The five overlays of a site and range, each 600 x 550: the topography (opaque, shaded
// relief), and on a background of the compositor's transparent key the rivers, the counties
// with the state lines, the highways (white background) and the cities (black background).
#include <QImage>

#include <vector>

#include "geo_frame.h"
#include "retrieval/logic/site_table.h"

namespace radar_server {

// Boundary lines the counties overlay draws.
struct BoundaryLines {
  std::vector<GeoLine> counties;
  std::vector<GeoLine> states;
};

QImage DrawTopography(const GeoFrame& frame);
QImage DrawRivers(const GeoFrame& frame);
QImage DrawCounties(const GeoFrame& frame, const BoundaryLines& lines);
QImage DrawHighways(const GeoFrame& frame, const std::vector<retrieval::RadarSite>& sites);
QImage DrawCities(const GeoFrame& frame, const std::vector<retrieval::RadarSite>& sites);

// The place of a site caption: "Seattle/Tacoma" of "ATX - Seattle/Tacoma, WA".
QString PlaceOfCaption(const QString& caption);

// Ground height in metres at a point (made up, but with the great mountain ranges in place).
double GroundHeight(double lat, double lon);

}  // namespace radar_server
