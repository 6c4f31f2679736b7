#pragma once
// The legend image of one image time, 600 x 550, opaque white: a title bar with the site, the
// date-time strip at (332, 2), 119 x 15, and the product name; on the right edge the product's
// colour scale, inside x 562 to 597 from y 242 (the reflectivity products) or y 327 (the others)
// down to y 547, where the program cuts it. The pixel (596, 546) is the white background, so
// the legend is never taken for a message picture.
#include <QDateTime>
#include <QImage>
#include <QRect>
#include <QString>

namespace radar_server {

inline constexpr QRect kLegendStampRect{332, 2, 119, 15};

// The strip of the colour scale of a product, as the program cuts it.
QRect LegendScaleRect(const QString& productCode);

// "10/15/2006 14:32 UTC": the text of the date-time strip.
QString LegendStampText(const QDateTime& utc);

QImage DrawLegendImage(const QString& siteCaption, const QString& productCode,
                       const QDateTime& time);

// A message picture in place of a legend: black, with a line of white text. The program shows
// such a picture in a window of its own.
QImage DrawLegendMessage(const QString& message);

}  // namespace radar_server
