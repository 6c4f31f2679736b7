/*
 * Checks that a line draws in its border colour from X1 to X2 along Y1. A click sent to the line
 * raises no Click of the button under it, while a click on the button at a point of the line does.
 */
#include "platform/forms/line.h"

#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "platform/forms/command_button.h"
#include "platform/forms/form.h"

namespace platform {

TEST(Line, DrawsBetweenItsEndsAndLetsTheMouseThrough) {
  Form form;
  form.setClientSize(3000, 3000);
  CommandButton button(form);
  button.Move(0, 0, 3000, 3000);
  int clicks = 0;
  button.Click = [&] { ++clicks; };
  Line line(form);
  line.setBorderColor(0x0000FF);  // red in BGR
  line.setEnds(300, 1500, 2700, 1500);
  form.Show();
  const QImage shot = form.grab().toImage();
  // The ends in twips, 300 and 2700 along 1500, become 20 to 180 along 100 in pixels.
  EXPECT_EQ(QColor(shot.pixel(100, 100)), QColor(255, 0, 0));
  EXPECT_NE(QColor(shot.pixel(100, 110)), QColor(255, 0, 0));
  EXPECT_NE(QColor(shot.pixel(15, 100)), QColor(255, 0, 0));  // before X1
  QTest::mouseClick(line.widget(), Qt::LeftButton, {}, line.widget()->rect().center());
  QTest::mouseClick(button.widget(), Qt::LeftButton, {}, QPoint(100, 100));
  EXPECT_EQ(clicks, 1);
}

}  // namespace platform
