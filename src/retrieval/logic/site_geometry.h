#pragma once
// Where a site's radar images lie on the earth.
#include "retrieval/logic/site_table.h"

namespace retrieval {

constexpr int kRadarImageWidth = 600, kRadarImageHeight = 550;

struct SiteImageGeometry {
  double degPerPixel;  // degrees per pixel, the same in x and y (the images are plate carree)
  double topLat;       // latitude of the top edge of pixel row 0 (upper-left corner of pixel 0,0)
  double leftLon;      // longitude of the left edge of pixel column 0
};

// Short range (every product but N0Z) and long range (N0Z): the site sits at the image centre
// (pixel 300, 275). Deterministic; the same numbers go into "SiteDataMiLat.ini" and the ".gfw"
// world files.
SiteImageGeometry GeometryFor(const RadarSite& site, bool longRange);

}  // namespace retrieval
