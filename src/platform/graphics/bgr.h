#pragma once
// Colours as the program's procedures pass them: a Long &H00BBGGRR (red in the lowest byte),
// against Qt's 0xAARRGGBB pixels.
#include <QColor>

#include "platform/system/types.h"

namespace platform {

inline constexpr Long kBgrWhite = 0xFFFFFF;
inline constexpr Long kBgrBlack = 0;

// The opaque pixel of a BGR colour; the high byte of `bgr` is ignored.
inline constexpr QRgb BgrToRgb(Long bgr) {
  const auto v = static_cast<std::uint32_t>(bgr);
  return 0xFF000000u | ((v & 0xFFu) << 16) | (v & 0xFF00u) | ((v >> 16) & 0xFFu);
}

// The BGR colour of a pixel; alpha is dropped.
inline constexpr Long RgbToBgr(QRgb rgb) {
  return static_cast<Long>(((rgb >> 16) & 0xFFu) | (rgb & 0xFF00u) | ((rgb & 0xFFu) << 16));
}

}  // namespace platform
