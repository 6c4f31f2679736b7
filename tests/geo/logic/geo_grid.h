#pragma once
// A synthetic geo-referenced frame for the measurement tests: 0.01 degree per display pixel
// from 40 N, 100 W.
#include "app/state/geo_state.h"

namespace geo {

inline app::GeoState Grid() {
  app::GeoState geo;
  geo.ViewTopLat = 40;
  geo.ViewLeftLon = -100;
  geo.ViewLatPerPixel = 0.01f;
  geo.ViewLonPerPixel = 0.01f;
  geo.GeoValid = true;
  return geo;
}

}  // namespace geo
