/*
 * Checks where a Shape draws its outline, that it can be filled, and that mouse clicks pass
 * through it to a control underneath. The form is grabbed as an image, and the colours are read
 * back pixel by pixel.
 */
#include "platform/forms/shape.h"

#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "platform/forms/command_button.h"
#include "platform/forms/form.h"

namespace platform {

TEST(Shape, DrawsItsBorderInsideTheBoxAndLetsTheMouseThrough) {
  Form form;
  form.setClientSize(3000, 3000);
  CommandButton button(form);
  button.Move(0, 0, 3000, 3000);
  int clicks = 0;
  button.Click = [&] { ++clicks; };
  Shape shape(form);
  shape.setBorderColor(0x0000FF);   // red in BGR
  shape.Move(300, 600, 1500, 750);  // pixels 20..119 across, 40..89 down
  form.Show();
  const QImage shot = form.grab().toImage();
  const QColor red(255, 0, 0);
  EXPECT_EQ(QColor(shot.pixel(20, 60)), red);   // left edge
  EXPECT_EQ(QColor(shot.pixel(119, 60)), red);  // right edge
  EXPECT_EQ(QColor(shot.pixel(70, 40)), red);   // top edge
  EXPECT_EQ(QColor(shot.pixel(70, 89)), red);   // bottom edge
  // The last pixels of the box, 119 and 89, are red while 120 and 90 are not, so the border lies
  // inside the box.
  EXPECT_NE(QColor(shot.pixel(70, 60)), red);   // inside: not filled
  EXPECT_NE(QColor(shot.pixel(120, 60)), red);  // outside the box
  EXPECT_NE(QColor(shot.pixel(70, 90)), red);

  // With fill style 0 the inside takes the fill colour; it was unfilled before.
  shape.setFillStyle(0);
  shape.setFillColor(0x00FF00);
  const QImage filled = form.grab().toImage();
  EXPECT_EQ(QColor(filled.pixel(70, 60)), QColor(0, 255, 0));

  // The button covers the whole form. A click at the shape's centre still reaches it and runs its
  // Click.
  QTest::mouseClick(button.widget(), Qt::LeftButton, {}, QPoint(70, 60));
  EXPECT_EQ(clicks, 1);
}

}  // namespace platform
