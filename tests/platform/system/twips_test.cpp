/*
 * Checks that twips become pixels at 15 twips per pixel, rounded to the nearest pixel, and that
 * huge, infinite or NaN inputs are bounded before converting, with NaN giving 0.
 */
#include "platform/system/twips.h"

#include <gtest/gtest.h>

#include <limits>

namespace platform {

TEST(TwipsToPixels, RoundsToTheNearestPixel) {
  EXPECT_EQ(TwipsToPixels(0), 0);
  // 7/15 is about 0.47 and rounds to 0, while 8/15 is about 0.53 and rounds to 1.
  EXPECT_EQ(TwipsToPixels(7), 0);
  EXPECT_EQ(TwipsToPixels(8), 1);
  EXPECT_EQ(TwipsToPixels(-8), -1);
  EXPECT_EQ(TwipsToPixels(4950), 330);
  EXPECT_EQ(PixelsToTwips(330), 4950.0f);
}

TEST(TwipsToPixels, BoundsHugeAndInvalidValuesBeforeConverting) {
  struct Case {
    float twips;
    int pixels;
  };
  const Case cases[] = {
      {1e30f, 16777215},
      {-1e30f, -16777215},
      {1e7f * 15, 10000000},
      {std::numeric_limits<float>::infinity(), 16777215},
      {std::numeric_limits<float>::quiet_NaN(), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(TwipsToPixels(c.twips), c.pixels) << c.twips;
}

}  // namespace platform
