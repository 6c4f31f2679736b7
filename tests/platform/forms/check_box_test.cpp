/*
 * Checks a check box's three values through a fixture that records the Value seen at each Click. A
 * change made by code runs Click just as a user click does. A user click toggles between 0 and 1,
 * and turns a grey 2 into 1. A disabled box keeps its value.
 */
#include "platform/forms/check_box.h"

#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "platform/forms/form.h"

namespace platform {

namespace {
struct CheckFixture : ::testing::Test {
  CheckFixture() : box(form) {
    box.Move(0, 0, 2000, 300);
    box.setCaption("Tick");
    // Reading Value inside Click shows that the new value is stored before the handler runs.
    box.Click = [this] { clicks.push_back(box.Value()); };
    form.Show();
  }
  Form form;
  CheckBox box;
  std::vector<Integer> clicks;  // Value seen by each Click
};
}  // namespace

TEST_F(CheckFixture, ValueSetByCodeRunsClickLikeTheUser) {
  box.setValue(1);
  box.setValue(1);  // no change: no Click
  box.setValue(2);
  box.setValue(0);
  box.setValue(3);  // refused
  box.setValue(-1);
  EXPECT_EQ(clicks, (std::vector<Integer>{1, 2, 0}));
  EXPECT_EQ(box.Value(), 0);
}

TEST_F(CheckFixture, UserClickTicksUnticksAndLeavesGreyForTicked) {
  const QPoint indicator(8, 10);
  QTest::mouseClick(box.widget(), Qt::LeftButton, {}, indicator);
  QTest::mouseClick(box.widget(), Qt::LeftButton, {}, indicator);
  box.setValue(2);
  QTest::mouseClick(box.widget(), Qt::LeftButton, {}, indicator);
  EXPECT_EQ(clicks, (std::vector<Integer>{1, 0, 2, 1}));
  EXPECT_EQ(box.Value(), 1);
}

TEST_F(CheckFixture, DisabledBoxIgnoresTheUser) {
  box.setEnabled(false);
  QTest::mouseClick(box.widget(), Qt::LeftButton, {}, QPoint(8, 10));
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(box.Value(), 0);
}

}  // namespace platform
