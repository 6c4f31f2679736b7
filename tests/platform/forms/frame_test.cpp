/*
 * Checks that a control's Left and Top are measured from its container's outer corner, through a
 * frame holding a picture box that holds a button. Moving the frame moves its controls but leaves
 * their own coordinates unchanged.
 */
#include "platform/forms/frame.h"

#include <gtest/gtest.h>

#include "platform/forms/command_button.h"
#include "platform/forms/form.h"
#include "platform/forms/picture_box.h"

namespace platform {

TEST(Frame, ControlsAreMeasuredFromTheContainersOuterCorner) {
  Form form;
  Frame frame(form);
  frame.Move(300, 600, 3000, 1500);
  PictureBox bar(frame);
  bar.Move(150, 300, 2000, 600);
  CommandButton button(bar);
  button.Move(150, 150, 1245, 330);
  form.Show();
  const QPoint inForm = button.widget()->mapTo(&form, QPoint(0, 0));
  // 300 + 150 + 150 = 600 twips gives 40 pixels; 600 + 300 + 150 = 1050 twips gives 70.
  EXPECT_EQ(inForm, QPoint((300 + 150 + 150) / 15, (600 + 300 + 150) / 15));
  // Moving the frame carries its controls; their own Left and Top stay.
  frame.setLeft(1500);
  EXPECT_EQ(button.widget()->mapTo(&form, QPoint(0, 0)).x(), (1500 + 150 + 150) / 15);
  EXPECT_EQ(button.Left(), 150.0f);
}

}  // namespace platform
