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

namespace geo {

// The centre readout after a frame: the middle pixel of the shown image, or no position at all
// while the image has no geo-reference (never 0 N 0 E).
TEST(ImageCenterLatLon, MiddlePixelOrNothingWithoutGeoReference) {
  app::GeoState geo;
  geo.ViewTopLat = 49.25f;
  geo.ViewLeftLon = -125.5f;
  geo.ViewLatPerPixel = 0.01f;
  geo.ViewLonPerPixel = 0.02f;
  const struct {
    const char* name;
    bool valid;
    Single zoom;
    std::optional<LatLon> centre;
  } cases[] = {
      // 600 x 550 frame: pixel (299.5, 274.5).
      {"zoom 1", true, 1, LatLon{49.25f - 274.5f * 0.01f, 299.5f * 0.02f - 125.5f}},
      {"zoom 2", true, 2, LatLon{49.25f - 274.5f * 0.005f, 299.5f * 0.01f - 125.5f}},
      {"no geo-reference", false, 1, std::nullopt},
      {"no zoom", true, 0, std::nullopt},
  };
  for (const auto& c : cases) {
    geo.GeoValid = c.valid;
    const auto centre = ImageCenterLatLon(geo, 9000, 8250, c.zoom);
    ASSERT_EQ(centre.has_value(), c.centre.has_value()) << c.name;
    if (!centre) continue;
    EXPECT_FLOAT_EQ(centre->Lat, c.centre->Lat) << c.name;
    EXPECT_FLOAT_EQ(centre->Lon, c.centre->Lon) << c.name;
  }
}

}  // namespace geo
