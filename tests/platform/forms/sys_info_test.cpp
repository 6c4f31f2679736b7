/*
 * Checks that a ScopedScreen makes WorkArea and ScreenArea report its rectangles while it lives,
 * and that the real work area returns afterwards.
 */
#include "platform/forms/sys_info.h"

#include <gtest/gtest.h>

namespace platform {

TEST(SysInfo, AScreenPutInPlaceAnswersUntilItGoes) {
  const auto real = WorkArea();
  {
    ScopedScreen screen(QRectF(1500, 0, 19200, 15360), QRectF(0, 0, 20700, 15360));
    ASSERT_TRUE(WorkArea().has_value());
    EXPECT_EQ(*WorkArea(), QRectF(1500, 0, 19200, 15360));
    EXPECT_EQ(ScreenArea(), QRectF(0, 0, 20700, 15360));
    // A nested screen with no work area overrides the outer one.
    ScopedScreen none(std::nullopt, QRectF(0, 0, 15360, 11520));
    EXPECT_FALSE(WorkArea().has_value());
  }
  EXPECT_EQ(WorkArea(), real);
}

}  // namespace platform
