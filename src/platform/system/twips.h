#pragma once
// Twips, the unit of every window and control geometry and of the loop's image sizes: fifteen to
// a pixel (1440 twips per inch at 96 logical dpi).

namespace platform {

inline constexpr float TwipsPerPixel = 15.0f;

// A length of `pixels` in twips.
constexpr float PixelsToTwips(int pixels) { return static_cast<float>(pixels) * TwipsPerPixel; }

// The pixel on which an edge at `twips` falls (rounded to the nearest pixel).
int TwipsToPixels(float twips);

}  // namespace platform
