#pragma once
// Twips, the unit of every window and control geometry, and their conversion to pixels.
#include <QRect>

namespace platform {

inline constexpr float TwipsPerPixel = 15.0f;  // 1440 twips per inch at 96 logical dpi

// The pixel on which an edge at `twips` falls (rounded to the nearest pixel).
int TwipsToPixels(float twips);
float PixelsToTwips(int pixels);

// The pixel rectangle of a box given in twips. Both edges are converted and the size is
// their difference, so that boxes that touch in twips also touch in pixels.
QRect TwipsRectToPixels(float left, float top, float width, float height);

}  // namespace platform
