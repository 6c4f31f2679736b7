#include "platform/forms/tab_strip.h"

#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "platform/forms/form.h"

namespace platform {

namespace {
struct TabFixture : ::testing::Test {
  TabFixture() : strip(form) {
    strip.Move(0, 0, 9000, 3000);
    strip.setTabsLeft(60);
    strip.setTabFixedWidth(390);
    strip.setTabFixedHeight(285);
    for (int n = 1; n <= 20; ++n) strip.AddTab(QString::number(n));
    strip.Click = [this] { clicks.push_back(strip.SelectedIndex()); };
    form.Show();
  }
  Form form;
  TabStrip strip;
  std::vector<int> clicks;
};
}  // namespace

TEST_F(TabFixture, TabsHaveTheirFixedWidth) {
  EXPECT_EQ(strip.TabAt(59, 100), 0);
  EXPECT_EQ(strip.TabAt(60, 100), 1);
  EXPECT_EQ(strip.TabAt(449, 100), 1);
  EXPECT_EQ(strip.TabAt(450, 100), 2);
  EXPECT_EQ(strip.TabAt(60 + 390 * 20 - 1, 100), 20);
  EXPECT_EQ(strip.TabAt(60 + 390 * 20, 100), 0);
  EXPECT_EQ(strip.TabAt(500, 300), 0);  // below the tab row: the body
}

TEST_F(TabFixture, SelectionByCodeRunsClickEvenForTheSelectedTab) {
  strip.setSelectedIndex(3);
  strip.setSelectedIndex(3);
  strip.setSelectedIndex(0);   // refused
  strip.setSelectedIndex(21);  // refused
  EXPECT_EQ(clicks, (std::vector<int>{3, 3}));
  EXPECT_EQ(strip.SelectedIndex(), 3);
}

TEST_F(TabFixture, UserClickSelectsTheTabUnderThePointer) {
  QTest::mouseClick(strip.widget(), Qt::LeftButton, {}, QPoint((60 + 390 * 4 + 100) / 15, 8));
  QTest::mouseClick(strip.widget(), Qt::LeftButton, {}, QPoint(100, 100));  // body: nothing
  EXPECT_EQ(clicks, (std::vector<int>{5}));
}

}  // namespace platform
