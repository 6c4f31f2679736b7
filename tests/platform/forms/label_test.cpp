#include "platform/forms/label.h"

#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "platform/forms/form.h"

namespace platform {

TEST(Label, ClickRunsOnALeftPressAndReleaseOverIt) {
  Form form;
  form.setClientSize(3000, 3000);
  Label label(form);
  label.Move(150, 150, 1500, 300);
  label.setCaption("Apply");
  int clicks = 0;
  int downs = 0;
  label.Click = [&] { ++clicks; };
  label.MouseDown = [&](Integer, Integer, Single, Single) { ++downs; };
  form.Show();
  QTest::mouseClick(label.widget(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(downs, 1);
  QTest::mouseClick(label.widget(), Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
  EXPECT_EQ(clicks, 1);
  // Released away from the label: no click.
  QTest::mousePress(label.widget(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  QTest::mouseRelease(label.widget(), Qt::LeftButton, Qt::NoModifier, QPoint(500, 5));
  EXPECT_EQ(clicks, 1);
}

}  // namespace platform
