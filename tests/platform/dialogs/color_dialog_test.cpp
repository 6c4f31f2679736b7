#include "platform/dialogs/color_dialog.h"

#include <gtest/gtest.h>

namespace platform {

TEST(ColorDialog, ScriptAnswersInTurnAndCancelsWhenUsedUp) {
  ScopedColorDialogScript script{0x123456, std::nullopt};
  EXPECT_EQ(ChooseColor(0xC0C0C0), 0x123456);
  EXPECT_EQ(ChooseColor(0x123456), std::nullopt);
  EXPECT_EQ(ChooseColor(0), std::nullopt);  // used up: a cancel
  ASSERT_EQ(script.startColors().size(), 3u);
  EXPECT_EQ(script.startColors()[0], 0xC0C0C0);
  {
    ScopedColorDialogScript inner{0xFF};
    EXPECT_EQ(ChooseColor(0), 0xFF);
  }
  EXPECT_EQ(script.startColors().size(), 3u);  // the inner script took that one
}

}  // namespace platform
