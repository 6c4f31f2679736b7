#include "platform/forms/units.h"

#include <algorithm>
#include <cmath>

namespace platform {

int TwipsToPixels(float twips) {
  // Clamped before the conversion: a stored value of 1e30 or NaN must not become an undefined
  // integer. The bound is the largest size a window system takes.
  constexpr float kLimit = 16777215.0f;
  const float pixels = twips / TwipsPerPixel;
  if (std::isnan(pixels)) return 0;
  return static_cast<int>(std::lround(std::clamp(pixels, -kLimit, kLimit)));
}

float PixelsToTwips(int pixels) { return static_cast<float>(pixels) * TwipsPerPixel; }

QRect TwipsRectToPixels(float left, float top, float width, float height) {
  const int x0 = TwipsToPixels(left);
  const int y0 = TwipsToPixels(top);
  const int x1 = TwipsToPixels(left + width);
  const int y1 = TwipsToPixels(top + height);
  return QRect(x0, y0, x1 > x0 ? x1 - x0 : 0, y1 > y0 ? y1 - y0 : 0);
}

}  // namespace platform
