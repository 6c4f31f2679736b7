#pragma once
// The pictures of one image time: the radar image of a product and the warnings image. Both are
// 600 x 550 with a white background, the colour the compositor treats as transparent.
#include <QDateTime>
#include <QImage>
#include <QString>

#include "geo_frame.h"
#include "retrieval/logic/site_table.h"

namespace radar_server {

// Echoes beyond this distance from the radar are not shown: the short range reaches 230 km, the
// long range 460 km.
double RadarReachKm(bool longRange);

// The radar image of `productCode` for `site` at `time`, in the product's colours.
QImage DrawRadarImage(const GeoFrame& frame, const retrieval::RadarSite& site,
                      const QString& productCode, const QDateTime& time);

// Warning polygons ahead of the strongest storms: red for a tornado warning, yellow for a
// severe thunderstorm, green for a flash flood; two pixels wide.
QImage DrawWarningsImage(const GeoFrame& frame, const QDateTime& time);

}  // namespace radar_server
