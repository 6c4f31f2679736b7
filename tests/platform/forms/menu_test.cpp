#include "platform/forms/menu.h"

#include <gtest/gtest.h>

namespace platform {

TEST(PopupMenu, EntriesKeepTheirCaptionsTicksAndClicks) {
  PopupMenu menu;
  MenuItem& save = menu.Add("&Save");
  MenuItem& sep = menu.Add("-");
  MenuItem& auto_ = menu.Add("&Auto Connect && Hang-Up");
  int saves = 0;
  save.Click = [&] { ++saves; };
  EXPECT_TRUE(sep.IsSeparator());
  EXPECT_FALSE(save.IsSeparator());
  // "&&" shows one "&"; the access key is the letter after the single "&".
  EXPECT_EQ(auto_.action()->text(), QString("&Auto Connect && Hang-Up"));
  EXPECT_EQ(auto_.action()->iconText(), QString("Auto Connect & Hang-Up"));

  save.Trigger();
  save.setEnabled(false);
  save.Trigger();  // a disabled entry does nothing
  EXPECT_EQ(saves, 1);

  // The tick follows Checked only; picking a ticked entry leaves it ticked.
  auto_.setChecked(true);
  auto_.Trigger();
  EXPECT_TRUE(auto_.Checked());
  EXPECT_TRUE(auto_.action()->isChecked());
  auto_.setChecked(false);
  EXPECT_FALSE(auto_.action()->isChecked());
  auto_.setVisible(false);
  EXPECT_FALSE(auto_.action()->isVisible());
  EXPECT_EQ(menu.Count(), 3);
}

}  // namespace platform

namespace platform {

// A "-" entry is a plain line: a separator with text is drawn as a labelled section, so it
// carries none; it keeps its caption.
TEST(PopupMenu, SeparatorsShowNoText) {
  PopupMenu menu;
  MenuItem& before = menu.Add(QStringLiteral("&Refresh"));
  MenuItem& line = menu.Add(QStringLiteral("-"));
  EXPECT_TRUE(line.IsSeparator());
  EXPECT_TRUE(line.action()->text().isEmpty());
  EXPECT_EQ(line.Caption(), QStringLiteral("-"));
  EXPECT_EQ(before.action()->text(), QStringLiteral("&Refresh"));
}

}  // namespace platform
