#pragma once
// The date-time strip of a frame: the 119 x 15 pixel piece at (332, 2) of the frame's legend
// image, copied without scaling.
#include <QImage>
#include <QRect>
#include <QString>

#include "platform/system/result.h"

namespace display {

inline constexpr QRect kStampStripRect{332, 2, 119, 15};

// Loads the legend file over a 600 x 550 white work surface and cuts the strip (119 x 15,
// Format_RGB32) from it. A missing or undecodable file is a failure with its reason.
platform::Result<QImage> CutStampStrip(const QString& legendPath);

}  // namespace display
