#pragma once
// The legend pictures the program draws itself: the five built-in colour scales that the
// legend panel shows when no scale could be cut from a frame's legend, and the panel's own
// background. Drawn once on first use.
#include <QImage>

namespace display {

inline constexpr int kBuiltInLegendCount = 5;

// Image4(k): 0 reflectivity in dBZ (N0R, NCR, N0Z), 46 x 309 pixels; 1 storm-relative
// velocity, 2 base velocity (knots), 3 one-hour and 4 storm-total precipitation (inches),
// 38 x 222 pixels. A null image outside 0..4.
const QImage& BuiltInLegendImage(int k);

// The legend panel's background (149 x 324 pixels, the panel's size).
const QImage& LegendPanelBackground();

}  // namespace display
