#include "retrieval/logic/site_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace retrieval {

// The site lies at the image centre, the corner of pixel (300, 275), for both ranges; the long
// range spans twice the degrees of the short range.
TEST(GeometryFor, PutsEverySiteAtTheImageCentre) {
  for (const RadarSite& site : RadarSiteTable()) {
    SCOPED_TRACE(site.id.toStdString());
    const SiteImageGeometry shortRange = GeometryFor(site, false);
    const SiteImageGeometry longRange = GeometryFor(site, true);
    EXPECT_DOUBLE_EQ(longRange.degPerPixel, 2 * shortRange.degPerPixel);
    for (const SiteImageGeometry& g : {shortRange, longRange}) {
      ASSERT_GT(g.degPerPixel, 0.0);
      EXPECT_NEAR((site.lon - g.leftLon) / g.degPerPixel, kRadarImageWidth / 2, 1e-3);
      EXPECT_NEAR((g.topLat - site.lat) / g.degPerPixel, kRadarImageHeight / 2, 1e-3);
    }
  }
}

TEST(GeometryFor, IsTheSameOnEveryCall) {
  const RadarSite site{QStringLiteral("atx"), QStringLiteral("ATX - Seattle/Tacoma, WA"), 48.194611,
                       -122.49569};
  const SiteImageGeometry a = GeometryFor(site, false);
  const SiteImageGeometry b = GeometryFor(site, false);
  EXPECT_EQ(a.degPerPixel, b.degPerPixel);
  EXPECT_EQ(a.topLat, b.topLat);
  EXPECT_EQ(a.leftLon, b.leftLon);
  // Corners are whole millionths of a degree, so their decimal text reads back exactly.
  EXPECT_EQ(a.topLat, std::round(a.topLat * 1e6) / 1e6);
  EXPECT_EQ(a.leftLon, std::round(a.leftLon * 1e6) / 1e6);
}

}  // namespace retrieval
