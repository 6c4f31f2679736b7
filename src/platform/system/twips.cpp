#include "platform/system/twips.h"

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

}  // namespace platform
