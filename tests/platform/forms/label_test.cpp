/*
 * Tests when a label raises Click, DblClick and MouseDown. Click needs a left press and a release
 * over the label, while every press raises MouseDown. A label placed on a picture box keeps its
 * mouse events from the box.
 */
#include "platform/forms/label.h"

#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "platform/forms/form.h"
#include "platform/forms/picture_box.h"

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
  // The label spans 100 pixels from x 10, so x 500 lies outside it.
  QTest::mouseRelease(label.widget(), Qt::LeftButton, Qt::NoModifier, QPoint(500, 5));
  EXPECT_EQ(clicks, 1);
}

// A label over a picture box takes its own clicks: the box under it hears nothing of them.
TEST(Label, ClicksGoToTheLabelNotToTheContainerUnderIt) {
  Form form;
  form.setClientSize(3000, 3000);
  PictureBox box(form);
  box.Move(0, 0, 3000, 3000);
  Label label(box);
  label.Move(150, 150, 1500, 300);
  label.setCaption(QStringLiteral("Copy"));
  int clicks = 0, doubles = 0, labelDowns = 0, boxDowns = 0;
  label.Click = [&] { ++clicks; };
  label.DblClick = [&] { ++doubles; };
  label.MouseDown = [&](Integer, Integer, Single, Single) { ++labelDowns; };
  box.MouseDown = [&](Integer, Integer, Single, Single) { ++boxDowns; };
  form.Show();
  QTest::mouseClick(label.widget(), Qt::LeftButton, {}, QPoint(5, 5));
  QTest::mouseClick(label.widget(), Qt::RightButton, {}, QPoint(5, 5));
  EXPECT_EQ(clicks, 1);
  // Both the left and the right press count as label downs; only the left one clicks.
  EXPECT_EQ(labelDowns, 2);
  QTest::mouseDClick(label.widget(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(doubles, 1);
  EXPECT_EQ(boxDowns, 0);
  // At 150, 150 pixels the box is clicked outside the label, which covers 10 to 110 across and 10
  // to 30 down.
  QTest::mouseClick(box.widget(), Qt::RightButton, {}, QPoint(150, 150));
  EXPECT_EQ(boxDowns, 1);
}

}  // namespace platform
