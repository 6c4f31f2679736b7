#include "geo/logic/view_position.h"

#include <gtest/gtest.h>

#include "geo/logic/geodesy.h"

namespace geo {

TEST(ViewPointLatLon, MapsTwipsAtTheZoomOrSaysThereIsNoPosition) {
  app::GeoState geo;
  geo.ViewTopLat = 49.25f;
  geo.ViewLeftLon = -125.5f;
  geo.ViewLatPerPixel = 0.01f;
  geo.ViewLonPerPixel = 0.02f;
  geo.GeoValid = true;
  const struct {
    Single x, y, zoom;
    Single lat, lon;
  } cases[] = {
      {0, 0, 1, 49.25f, -125.5f},
      {1500, 1500, 1, 48.25f, -123.5f},  // 100 display pixels
      {1500, 1500, 2, 48.75f, -124.5f},
  };
  for (const auto& c : cases) {
    const auto point = ViewPointLatLon(geo, c.x, c.y, c.zoom);
    ASSERT_TRUE(point);
    EXPECT_FLOAT_EQ(point->Lat, c.lat);
    EXPECT_FLOAT_EQ(point->Lon, c.lon);
  }
  EXPECT_EQ(PositionReadout(geo, 0, 0, 1, 0), FormatLatLon(49.25f, -125.5f, 0));
  EXPECT_FALSE(ViewPointLatLon(geo, 0, 0, 0));

  // No geo-reference: no position, rather than every point at 0, 0.
  geo.GeoValid = false;
  EXPECT_FALSE(ViewPointLatLon(geo, 1500, 1500, 1));
  EXPECT_EQ(PositionReadout(geo, 1500, 1500, 1, 0), QLatin1String(kNoGeoReferenceText));
}

}  // namespace geo
