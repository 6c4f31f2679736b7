#pragma once
// From a point of the shown frame back to the earth, through the view values of app::GeoState.
// Used by the position readouts, which must not report a place while the image has no
// geo-reference.
#include <QString>
#include <optional>

#include "app/state/geo_state.h"
#include "platform/system/types.h"

namespace geo {

// What the position readout says while the image has no geo-reference.
inline constexpr char kNoGeoReferenceText[] = "No Position Data";

struct LatLon {
  Single Lat = 0;
  Single Lon = 0;
};

// The position of the point X, Y (twips over the shown frame, at zoom factor Zoom):
// ViewTopLat - (Y / 15) x ViewLatPerPixel / Zoom, ViewLeftLon + (X / 15) x ViewLonPerPixel / Zoom.
// Nothing while GeoValid is false, for a zoom not above 0, or when the result is not finite.
std::optional<LatLon> ViewPointLatLon(const app::GeoState& geo, Single X, Single Y, Single Zoom);

// The centre of the shown image (ImgWidth x ImgHeight twips at zoom factor Zoom), as the centre
// readout computes it: the middle pixel ((ImgWidth / 15 - 1) / 2, (ImgHeight / 15 - 1) / 2).
// Nothing while GeoValid is false, for a zoom not above 0, or when the result is not finite.
std::optional<LatLon> ImageCenterLatLon(const app::GeoState& geo, Single ImgWidth, Single ImgHeight,
                                        Single Zoom);

// The readout of that point: FormatLatLon in the given format, or kNoGeoReferenceText.
QString PositionReadout(const app::GeoState& geo, Single X, Single Y, Single Zoom, Integer Format);

}  // namespace geo
