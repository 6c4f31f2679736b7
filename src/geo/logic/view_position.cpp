#include "geo/logic/view_position.h"

#include "geo/logic/display_crop.h"
#include "geo/logic/geodesy.h"
#include "geo/logic/single_store.h"

namespace geo {

std::optional<LatLon> ViewPointLatLon(const app::GeoState& geo, Single X, Single Y, Single Zoom) {
  if (!geo.GeoValid || !(Zoom > 0.0f)) return std::nullopt;
  const auto lat = StoreSingle(geo.ViewTopLat - (static_cast<double>(Y) / kTwipsPerPixel) *
                                                    geo.ViewLatPerPixel / Zoom);
  const auto lon = StoreSingle(geo.ViewLeftLon + (static_cast<double>(X) / kTwipsPerPixel) *
                                                     geo.ViewLonPerPixel / Zoom);
  if (!lat || !lon) return std::nullopt;
  return LatLon{*lat, *lon};
}

QString PositionReadout(const app::GeoState& geo, Single X, Single Y, Single Zoom, Integer Format) {
  const auto point = ViewPointLatLon(geo, X, Y, Zoom);
  if (!point) return QLatin1String(kNoGeoReferenceText);
  const QString text = FormatLatLon(point->Lat, point->Lon, Format);
  return text.isEmpty() ? QLatin1String(kNoGeoReferenceText) : text;
}

}  // namespace geo
