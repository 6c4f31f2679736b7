/*
 * Checks that option buttons in one container keep only one on, while a button in another
 * container stays apart. Turning a button on, by code or by a mouse click, runs its Click only
 * when its value changes.
 */
#include "platform/forms/option_button.h"

#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "platform/forms/form.h"
#include "platform/forms/picture_box.h"

namespace platform {

TEST(OptionButton, OneOnPerContainerAndSettingByCodeRunsClick) {
  Form form;
  PictureBox panel(form);
  panel.Move(0, 0, 3000, 1500);
  // Positions are in twips at 15 per pixel, so a and b are 100 by 20 pixels and a's box covers
  // pixel (6, 10).
  OptionButton a(panel), b(panel), c(form);  // c lies in another container
  a.Move(0, 0, 1500, 300);
  b.Move(0, 300, 1500, 300);
  c.Move(0, 1600, 1500, 300);
  std::vector<char> clicks;
  a.Click = [&] { clicks.push_back('a'); };
  b.Click = [&] { clicks.push_back('b'); };
  c.Click = [&] { clicks.push_back('c'); };
  form.Show();
  a.setValue(true);
  b.setValue(true);
  b.setValue(true);  // already on: no Click
  c.setValue(true);
  EXPECT_FALSE(a.Value());
  EXPECT_TRUE(b.Value());
  EXPECT_TRUE(c.Value());  // not in b's container
  QTest::mouseClick(a.widget(), Qt::LeftButton, {}, QPoint(6, 10));
  EXPECT_TRUE(a.Value());
  EXPECT_FALSE(b.Value());
  // Three Clicks come from code and one from the mouse; buttons switched off by another never add
  // one.
  EXPECT_EQ(clicks, (std::vector<char>{'a', 'b', 'c', 'a'}));
}

}  // namespace platform
