/*
 * Tests conversion both ways between a BGR Long, with red in the low byte, and QColor. Also tests
 * how system colour constants resolve against the Active group of a given palette.
 */
#include "platform/forms/colors.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

namespace platform {

TEST(Colors, BgrLongRoundTripsThroughQColor) {
  struct Case {
    Long bgr;
    QColor color;
  };
  // For example, 0x00123456 gives red 0x56, green 0x34 and blue 0x12.
  const Case cases[] = {
      {0x000000FF, QColor(255, 0, 0)},     {0x0000FF00, QColor(0, 255, 0)},
      {0x00FF0000, QColor(0, 0, 255)},     {0x00123456, QColor(0x56, 0x34, 0x12)},
      {0x00FFFFFF, QColor(255, 255, 255)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BgrToColor(c.bgr), c.color) << std::hex << c.bgr;
    EXPECT_EQ(ColorToBgr(c.color), c.bgr) << std::hex << c.bgr;
  }
}

TEST(Colors, SystemColoursComeFromThePalette) {
  QPalette palette;
  palette.setColor(QPalette::Active, QPalette::Button, QColor(1, 2, 3));
  palette.setColor(QPalette::Active, QPalette::Base, QColor(4, 5, 6));
  palette.setColor(QPalette::Active, QPalette::ButtonText, QColor(7, 8, 9));
  EXPECT_TRUE(IsSystemColor(SysButtonFace));
  EXPECT_FALSE(IsSystemColor(0x00FFFFFF));
  // Button face, window and button text map to the Button, Base and ButtonText roles set above.
  EXPECT_EQ(ResolveColor(SysButtonFace, palette), QColor(1, 2, 3));
  EXPECT_EQ(ResolveColor(SysWindow, palette), QColor(4, 5, 6));
  EXPECT_EQ(ResolveColor(SysButtonText, palette), QColor(7, 8, 9));
  // An index beyond the table still gives a colour, never a crash.
  EXPECT_TRUE(ResolveColor(static_cast<Long>(0x800000FF), palette).isValid());
}

}  // namespace platform
