/*
 * Checks the shared colour table and the mapping onto it: 125 cube colours followed by black up to
 * 768 bytes, and each channel value rounded to the nearest of five levels, with ties going down.
 */
#include "platform/graphics/gif_color_cube.h"

#include <gtest/gtest.h>

namespace platform {

TEST(CubeColorTable, HoldsTheCubeThenBlack) {
  const auto& t = CubeColorTable();
  struct Case {
    int index;
    int r, g, b;
  };
  // The index is the red level plus 5 times the green level plus 25 times the blue level: 93 = 3 +
  // 3*5 + 3*25, so all three levels are 3, which gives grey 192.
  const Case cases[] = {{0, 0, 0, 0},        {4, 255, 0, 0},   {20, 0, 255, 0},
                        {93, 192, 192, 192}, {100, 0, 0, 255}, {124, 255, 255, 255},
                        {1, 64, 0, 0},       {5, 0, 64, 0},    {25, 0, 0, 64}};
  for (const Case& c : cases) {
    EXPECT_EQ(t[3 * c.index], c.r) << c.index;
    EXPECT_EQ(t[3 * c.index + 1], c.g) << c.index;
    EXPECT_EQ(t[3 * c.index + 2], c.b) << c.index;
  }
  for (int i = 125 * 3; i < 768; ++i) EXPECT_EQ(t[i], 0) << i;
}

TEST(CubeIndex, NearestLevelPerChannelWithHalvesGoingDown) {
  struct Case {
    int channel;
    int level;
  };
  // The levels sit at 0, 64, 128, 192 and 255, and a value exactly halfway between two of them,
  // such as 32 or 96, takes the lower one.
  const Case cases[] = {{0, 0},   {32, 0},  {33, 1},  {64, 1},  {96, 1}, {97, 2},
                        {160, 2}, {161, 3}, {223, 3}, {224, 4}, {255, 4}};
  for (const Case& c : cases) EXPECT_EQ(CubeLevelOf(c.channel), c.level) << c.channel;
  // Every cube colour maps onto its own entry.
  const auto& t = CubeColorTable();
  for (int i = 0; i < 125; ++i) {
    EXPECT_EQ(CubeIndex(qRgb(t[3 * i], t[3 * i + 1], t[3 * i + 2])), i);
  }
  EXPECT_EQ(CubeIndexOfBgr(0xC0C0C0), 93);
}

}  // namespace platform
