/*
 * Tests how a command button inside a picture box reports mouse events. Positions come in twips,
 * fifteen per pixel here, measured from the button's own corner, so its place in the box does not
 * enter them. Also checks that a control keeps its own Visible flag and BackColor apart from its
 * container.
 */
#include "platform/forms/command_button.h"

#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "platform/forms/form.h"
#include "platform/forms/picture_box.h"

namespace platform {

TEST(CommandButton, MouseEventsGiveButtonShiftAndTwipsInTheControl) {
  Form form;
  PictureBox bar(form);
  bar.Move(300, 300, 3000, 600);
  CommandButton button(bar);
  button.Move(150, 0, 1245, 330);
  struct Seen {
    Integer button, shift;
    Single x, y;
  };
  std::vector<Seen> downs, ups;
  int clicks = 0;
  button.MouseDown = [&](Integer b, Integer s, Single x, Single y) {
    downs.push_back({b, s, x, y});
  };
  button.MouseUp = [&](Integer b, Integer s, Single x, Single y) { ups.push_back({b, s, x, y}); };
  button.Click = [&] { ++clicks; };
  form.Show();

  struct Case {
    Qt::MouseButton qt;
    Qt::KeyboardModifiers mods;
    Integer button, shift;
  };
  // Left, right and middle map to buttons 1, 2 and 4; Shift is 1, Ctrl 2 and Alt 4, so Shift with
  // Alt gives 5.
  const Case cases[] = {
      {Qt::LeftButton, Qt::NoModifier, 1, 0},
      {Qt::RightButton, Qt::ControlModifier, 2, 2},
      {Qt::MiddleButton, Qt::ShiftModifier | Qt::AltModifier, 4, 5},
  };
  for (const auto& c : cases) {
    QTest::mouseClick(button.widget(), c.qt, c.mods, QPoint(10, 4));
  }
  ASSERT_EQ(downs.size(), 3u);
  ASSERT_EQ(ups.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(downs[i].button, cases[i].button);
    EXPECT_EQ(downs[i].shift, cases[i].shift);
    EXPECT_EQ(ups[i].button, cases[i].button);
    EXPECT_FLOAT_EQ(downs[i].x, 150.0f);  // 10 pixels, measured inside the button
    // 4 pixels down times 15 twips.
    EXPECT_FLOAT_EQ(downs[i].y, 60.0f);
  }
  EXPECT_EQ(clicks, 1);  // only the left button clicks
}

TEST(Control, OwnFlagsAndColoursWhateverTheContainerShows) {
  Form form;
  PictureBox box(form);
  CommandButton button(box);
  box.setVisible(false);
  EXPECT_TRUE(button.Visible());  // its own flag, although nothing of it is on screen
  button.setVisible(false);
  box.setVisible(true);
  EXPECT_FALSE(button.Visible());
  // Hidden by its own flag, the widget stays hidden after the container is shown again.
  EXPECT_TRUE(button.widget()->isHidden());

  button.setBackColor(0x000000FF);
  EXPECT_EQ(button.BackColor(), 0x000000FF);
  EXPECT_EQ(button.widget()->palette().color(QPalette::Button), QColor(255, 0, 0));
  // A picture box shows its colour in the Window role, a button in the Button role.
  box.setBackColor(0x00FF0000);
  EXPECT_EQ(box.widget()->palette().color(QPalette::Window), QColor(0, 0, 255));
}

}  // namespace platform
