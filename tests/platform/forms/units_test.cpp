/*
 * Checks that TwipsRectToPixels converts a twip rectangle to pixels so that adjacent boxes meet
 * exactly, and that it bounds huge values.
 */
#include "platform/forms/units.h"

#include <gtest/gtest.h>

namespace platform {

TEST(TwipsRectToPixels, ConvertsEdgesSoThatTouchingBoxesTouch) {
  struct Case {
    float left, top, width, height;
    QRect px;
  };
  // The edges are rounded, not the width. At 15 twips per pixel, 1000 to 2000 twips is 66.7 to
  // 133.3, which rounds to 67 to 133 and gives a width of 66.
  const Case cases[] = {
      {0, 0, 1245, 330, QRect(0, 0, 83, 22)},
      {1410, 0, 1245, 330, QRect(94, 0, 83, 22)},
      {1000, 1000, 1000, 1000, QRect(67, 67, 66, 66)},  // 66.7 .. 133.3
      {2000, 2000, 1000, 1000, QRect(133, 133, 67, 67)},
      {7, 7, 0, 0, QRect(0, 0, 0, 0)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TwipsRectToPixels(c.left, c.top, c.width, c.height), c.px)
        << c.left << "," << c.top << " " << c.width << "x" << c.height;
  }
  // Three boxes of 1000 twips side by side cover exactly 200 pixels with no gap or overlap.
  int right = 0;
  for (int i = 0; i < 3; ++i) {
    const QRect r = TwipsRectToPixels(1000.0f * static_cast<float>(i), 0, 1000, 10);
    EXPECT_EQ(r.left(), right);
    right = r.left() + r.width();
  }
  // The edges fall at 0, 67, 133 and 200 pixels, so the widths are 67, 66 and 67.
  EXPECT_EQ(right, 200);
}

TEST(TwipsRectToPixels, BoundsHugeValuesBeforeConverting) {
  // With 1e30 everywhere, the left edge stops at 16777215 and the width comes out as 0.
  const QRect r = TwipsRectToPixels(1e30f, 1e30f, 1e30f, 1e30f);
  EXPECT_EQ(r.left(), 16777215);
  EXPECT_EQ(r.width(), 0);
}

}  // namespace platform
