/*
 * Builds the cube's colour table as written in the file and maps pixels onto cube entries; each of
 * the two lookup tables is built once, on first use.
 */
#include "platform/graphics/gif_color_cube.h"

#include "platform/graphics/bgr.h"

namespace platform {

const std::array<std::uint8_t, 768>& CubeColorTable() {
  static const std::array<std::uint8_t, 768> table = [] {
    std::array<std::uint8_t, 768> t{};
    for (int i = 0; i < 125; ++i) {
      // Entry i holds red level i mod 5, green (i / 5) mod 5 and blue i / 25: entry 93 gives 3, 3,
      // 3, a grey of 192.
      t[3 * i] = static_cast<std::uint8_t>(kCubeLevels[i % 5]);
      t[3 * i + 1] = static_cast<std::uint8_t>(kCubeLevels[(i / 5) % 5]);
      t[3 * i + 2] = static_cast<std::uint8_t>(kCubeLevels[i / 25]);
    }
    return t;
  }();
  return table;
}

std::uint8_t CubeIndexOfBgr(Long bgr) { return CubeIndex(platform::BgrToRgb(bgr)); }

void CubeIndexRow(const QRgb* pixels, int count, std::uint8_t* indices) {
  // Each channel's share of the index: red level x 1, green x 5, blue x 25.
  static const auto table = [] {
    std::array<std::array<std::uint8_t, 256>, 3> t{};
    for (int v = 0; v < 256; ++v) {
      const auto level = CubeLevelOf(v);
      t[0][static_cast<std::size_t>(v)] = level;
      t[1][static_cast<std::size_t>(v)] = static_cast<std::uint8_t>(level * 5);
      t[2][static_cast<std::size_t>(v)] = static_cast<std::uint8_t>(level * 25);
    }
    return t;
  }();
  for (int x = 0; x < count; ++x) {
    const QRgb p = pixels[x];
    // The three shares add up to the same value CubeIndex gives, at most 4 + 20 + 100 = 124: a
    // pixel of red 255 alone gives 4 + 0 + 0.
    indices[x] = static_cast<std::uint8_t>(table[0][(p >> 16) & 0xFFu] +
                                           table[1][(p >> 8) & 0xFFu] + table[2][p & 0xFFu]);
  }
}

}  // namespace platform
