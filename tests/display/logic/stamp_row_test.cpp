/*
 * Tests PlaceStampRow, which places the stamp text boxes and the strip box in one row from the
 * frame's width and the widths of its parts. For frame widths below 9840 the strip is hidden. At
 * 9840 or above it is 1785 wide and placed 1905 from the right edge.
 */
#include "display/logic/stamp_row.h"

#include <gtest/gtest.h>

namespace display {

TEST(PlaceStampRow, BoxesAndStripBox) {
  const struct {
    const char* name;
    StampRowInput in;
    Single text3Left, text1Left;
    std::optional<bool> stripVisible;
    std::optional<Single> stripLeft;
  } cases[] = {
      {"design frame",
       {9795, 1800, 2445, 1995, 0},
       7875,
       120 + 2445 + 2655.0f - 997.5f,
       std::nullopt,
       std::nullopt},
      {"wide enough",
       {9840, 1800, 2445, 1995, 0},
       7920,
       120 + 2445 + 2677.5f - 997.5f,
       true,
       9840 - 1905},
      {"wide, strip box turned off",
       {12000, 1800, 2445, 1995, 1},
       10080,
       120 + 2445 + 3757.5f - 997.5f,
       std::nullopt,
       12000 - 1905},
  };
  for (const auto& c : cases) {
    const StampRow row = PlaceStampRow(c.in);
    EXPECT_EQ(row.text3Left, c.text3Left) << c.name;
    EXPECT_EQ(row.text7Left, 120) << c.name;
    EXPECT_FLOAT_EQ(row.text1Left, c.text1Left) << c.name;
    EXPECT_EQ(row.height, 210) << c.name;
    EXPECT_EQ(row.stripLeft, c.stripLeft) << c.name;
    // Below 9840 the row always hides the strip. At or above it, visibility is left unset when the
    // last input turns the strip box off.
    if (c.in.frameWidth < 9840) {
      EXPECT_EQ(row.stripVisible, std::optional<bool>(false)) << c.name;
    } else {
      EXPECT_EQ(row.stripVisible, c.stripVisible) << c.name;
      EXPECT_EQ(row.stripWidth, std::optional<Single>(1785)) << c.name;
    }
  }
}

}  // namespace display
