/*
 * Turns a point of the shown frame, in twips at a zoom factor, into latitude and longitude from
 * the view values of the shared geo state, and formats it for the readouts.
 */
#include "geo/logic/view_position.h"

#include <cmath>

#include "geo/logic/display_crop.h"
#include "geo/logic/geodesy.h"
#include "geo/logic/single_store.h"
#include "platform/system/twips.h"

namespace geo {

std::optional<LatLon> ViewPointLatLon(const app::GeoState& geo, Single X, Single Y, Single Zoom) {
  // The negated test also turns away a zoom that is NaN.
  if (!geo.GeoValid || !(Zoom > 0.0f)) return std::nullopt;
  const auto lat = StoreSingle(geo.ViewTopLat - (static_cast<double>(Y) / platform::TwipsPerPixel) *
                                                    geo.ViewLatPerPixel / Zoom);
  const auto lon =
      StoreSingle(geo.ViewLeftLon +
                  (static_cast<double>(X) / platform::TwipsPerPixel) * geo.ViewLonPerPixel / Zoom);
  if (!lat || !lon) return std::nullopt;
  return LatLon{*lat, *lon};
}

std::optional<LatLon> ImageCenterLatLon(const app::GeoState& geo, Single ImgWidth, Single ImgHeight,
                                        Single Zoom) {
  if (!geo.GeoValid || !(Zoom > 0.0f)) return std::nullopt;
  const Single y = (ImgHeight / platform::TwipsPerPixel - 1) / 2;
  const Single x = (ImgWidth / platform::TwipsPerPixel - 1) / 2;
  const Single lat = geo.ViewTopLat - y * (geo.ViewLatPerPixel / Zoom);
  const Single lon = x * (geo.ViewLonPerPixel / Zoom) + geo.ViewLeftLon;
  if (!std::isfinite(lat) || !std::isfinite(lon)) return std::nullopt;
  return LatLon{lat, lon};
}

QString PositionReadout(const app::GeoState& geo, Single X, Single Y, Single Zoom, Integer Format) {
  const auto point = ViewPointLatLon(geo, X, Y, Zoom);
  if (!point) return QLatin1String(kNoGeoReferenceText);
  const QString text = FormatLatLon(point->Lat, point->Lon, Format);
  // An empty formatted text also falls back to the no-position text.
  return text.isEmpty() ? QLatin1String(kNoGeoReferenceText) : text;
}

}  // namespace geo
