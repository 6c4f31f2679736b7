#pragma once
// The GIF writer's fixed colour table, a 5 x 5 x 5 colour cube, and the mapping of any colour
// onto it. Levels 0, 64, 128, 192, 255 per channel; entry = blue level x 25 + green level x 5 +
// red level (0 black, 4 red, 20 green, 93 light grey, 100 blue, 124 white); entries 125 to 255
// are black and never chosen.
#include <QColor>

#include <array>
#include <cstdint>

#include "platform/system/types.h"

namespace platform {

inline constexpr int kCubeLevels[5] = {0, 64, 128, 192, 255};

// The 256 table entries as written in the file: red, green, blue.
const std::array<std::uint8_t, 768>& CubeColorTable();

// Level number 0..4 of the cube level nearest to a channel value; a value halfway between two
// levels takes the lower one.
inline constexpr std::uint8_t CubeLevelOf(int channel) {
  return channel <= 32 ? 0 : channel <= 96 ? 1 : channel <= 160 ? 2 : channel <= 223 ? 3 : 4;
}

// The cube entry nearest to a pixel (per channel, which is the nearest by Euclidean distance in
// RGB). Black gives entry 0; the cube's own colours give their entries.
inline constexpr std::uint8_t CubeIndex(QRgb rgb) {
  return static_cast<std::uint8_t>(CubeLevelOf(qBlue(rgb)) * 25 + CubeLevelOf(qGreen(rgb)) * 5 +
                                   CubeLevelOf(qRed(rgb)));
}

// The same for a colour &H00BBGGRR (the high byte is ignored).
std::uint8_t CubeIndexOfBgr(Long bgr);

// CubeIndex of each pixel of a row, by table.
void CubeIndexRow(const QRgb* pixels, int count, std::uint8_t* indices);

}  // namespace platform
