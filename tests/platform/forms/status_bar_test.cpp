/*
 * Checks how a status bar maps positions to panels laid out from the left by width, and which
 * panel its click and double-click events name. The fixture fills a 6000-twip bar with panels of
 * 1500, 1500 and 3000 twips and records the panel number each event passes.
 */
#include "platform/forms/status_bar.h"

#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "platform/forms/form.h"

namespace platform {

namespace {
struct StatusBarFixture : ::testing::Test {
  StatusBarFixture() : bar(form) {
    bar.Move(0, 0, 6000, 270);
    bar.AddPanel(1500, "one");
    bar.AddPanel(1500);
    bar.AddPanel(3000).setToolTipText("Clock");
    bar.PanelClick = [this](int n) { clicks.push_back(n); };
    bar.PanelDblClick = [this](int n) { dblClicks.push_back(n); };
    form.Show();
  }
  Form form;
  StatusBar bar;
  std::vector<int> clicks, dblClicks;
};
}  // namespace

TEST_F(StatusBarFixture, PanelsLieFromTheLeftByTheirWidths) {
  // PanelAt takes twips from the left and gives a 1-based panel number, or 0 past the last panel.
  // 0 to 1499 is panel 1 and 1500 to 2999 is panel 2.
  EXPECT_EQ(bar.PanelAt(0), 1);
  EXPECT_EQ(bar.PanelAt(1499), 1);
  EXPECT_EQ(bar.PanelAt(1500), 2);
  EXPECT_EQ(bar.PanelAt(5999), 3);
  EXPECT_EQ(bar.PanelAt(6000), 0);
  // Panel 1 follows the window: the panels after it move with it.
  bar.Panels(1).setWidth(2250);
  // Panel 1 now ends at 2249, and panel 2 spans 2250 to 3749.
  EXPECT_EQ(bar.PanelAt(2249), 1);
  EXPECT_EQ(bar.PanelAt(3749), 2);
  bar.Panels(1).setWidth(-10);
  // A negative width is stored as 0.
  EXPECT_EQ(bar.Panels(1).Width(), 0.0f);
  // Only panels 1 to 3 exist.
  EXPECT_THROW(bar.Panels(4), std::out_of_range);
}

TEST_F(StatusBarFixture, ClickAndDoubleClickNameThePanel) {
  // At 15 twips per pixel, pixel 300 is 4500 twips, inside panel 3.
  QTest::mouseClick(bar.widget(), Qt::LeftButton, {}, QPoint(120, 8));   // 1800 twips: panel 2
  QTest::mouseDClick(bar.widget(), Qt::LeftButton, {}, QPoint(300, 8));  // panel 3
  QTest::mouseClick(bar.widget(), Qt::RightButton, {}, QPoint(10, 8));   // no panel click
  ASSERT_FALSE(clicks.empty());
  EXPECT_EQ(clicks.front(), 2);
  EXPECT_EQ(clicks.back(), clicks.size() == 1 ? 2 : 3);  // a double click may begin with a click
  EXPECT_EQ(dblClicks, (std::vector<int>{3}));
}

}  // namespace platform
