#include "platform/forms/tab_strip.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "platform/forms/form.h"
#include "platform/forms/label.h"
#include "support/paint_log.h"

namespace platform {

namespace {
struct TabFixture : ::testing::Test {
  TabFixture() : strip(form) {
    form.setClientSize(9000, 3000);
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

TEST_F(TabFixture, ASelectionRepaintsTheTwoTabsAndNothingOverTheBody) {
  Label overBody(form);  // a control lying over the strip's body, as the loop's controls do
  overBody.Move(300, 600, 3000, 1500);
  overBody.setCaption("over the body");
  strip.setSelectedIndex(2);
  testsupport::PaintLog log;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(strip.widget()->window()));
  log.reset();
  strip.setSelectedIndex(5);
  log.settle();
  EXPECT_TRUE(log.painted(overBody.widget()).isEmpty());
  const QRegion painted = log.painted(strip.widget());
  const int rowBottom = 285 / 15;  // the tab row and the body's top line under it
  EXPECT_TRUE(painted.contains(QPoint((60 + 390 * 1 + 100) / 15, 10)));   // tab 2
  EXPECT_TRUE(painted.contains(QPoint((60 + 390 * 4 + 100) / 15, 10)));   // tab 5
  EXPECT_FALSE(painted.contains(QPoint((60 + 390 * 2 + 100) / 15, 10)));  // tab 3
  EXPECT_LE(painted.boundingRect().bottom(), rowBottom);

  // The tab selected again: its Click runs, nothing needs painting.
  log.reset();
  strip.setSelectedIndex(5);
  log.settle();
  EXPECT_TRUE(log.painted(strip.widget()).isEmpty());
  EXPECT_EQ(clicks.back(), 5);
}

// What the window shows now (its backing store), in the strip's pixels.
QImage OnScreen(const TabStrip& strip) {
  QWidget* window = strip.widget()->window();
  const QPoint at = strip.widget()->mapTo(window, QPoint(0, 0));
  return QGuiApplication::primaryScreen()
      ->grabWindow(window->winId(), at.x(), at.y(), strip.widget()->width(),
                   strip.widget()->height())
      .toImage();
}

TEST_F(TabFixture, TheSelectedTabIsDrawnRaisedAndOpenIntoTheBody) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(strip.widget()->window()));
  strip.setSelectedIndex(3);
  testsupport::PaintLog::settle();
  const QImage shot = OnScreen(strip);
  const QColor face = strip.widget()->palette().color(QPalette::Window);
  const QColor light = strip.widget()->palette().color(QPalette::Light);
  const int bodyTop = 285 / 15;
  const int mid3 = (60 + 390 * 2 + 195) / 15;
  const int mid5 = (60 + 390 * 4 + 195) / 15;
  // Under the selected tab the body's top line gives way; under another it runs on.
  EXPECT_EQ(QColor(shot.pixel(mid3, bodyTop)), face);
  EXPECT_EQ(QColor(shot.pixel(mid5, bodyTop)), light);
  // The selected tab reaches the top row; the others start lower.
  EXPECT_EQ(QColor(shot.pixel(mid3, 0)), light);
  EXPECT_NE(QColor(shot.pixel(mid5, 0)), light);

  // After a selection by code the window shows the old tab plain again, the new one raised.
  strip.setSelectedIndex(5);
  testsupport::PaintLog::settle();
  const QImage after = OnScreen(strip);
  EXPECT_EQ(QColor(after.pixel(mid3, bodyTop)), light);
  EXPECT_EQ(QColor(after.pixel(mid5, bodyTop)), face);
}

}  // namespace platform
