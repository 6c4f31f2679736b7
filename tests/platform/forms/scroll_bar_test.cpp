/*
 * Checks that a scroll bar refuses values outside its range and raises Change for changes made by
 * code, by a lower maximum and by the user's step. The fixture's bar has a maximum of 100 and
 * records each Value it sees when Change runs.
 */
#include "platform/forms/scroll_bar.h"

#include <gtest/gtest.h>

#include "platform/forms/form.h"

namespace platform {

namespace {
struct ScrollFixture : ::testing::Test {
  ScrollFixture() : bar(form), vbar(form) {
    bar.Move(0, 0, 3000, 240);
    bar.setMax(100);
    bar.Change = [this] { changes.push_back(bar.Value()); };
    form.Show();
  }
  Form form;
  HScrollBar bar;
  VScrollBar vbar;
  std::vector<Integer> changes;
};
}  // namespace

TEST_F(ScrollFixture, OutOfRangeValuesAreRefusedAndChangesByCodeRaiseChange) {
  bar.setValue(40);
  bar.setValue(40);   // no change
  bar.setValue(101);  // refused
  bar.setValue(-1);   // refused
  EXPECT_EQ(bar.Value(), 40);
  // A lower maximum pulls the value down, and says so.
  bar.setMax(30);
  EXPECT_EQ(bar.Value(), 30);
  bar.setMax(200);  // the value stays
  // 40 comes from the first setValue and 30 from the lowered maximum; the repeated value, the
  // refused ones and the raised maximum add nothing.
  EXPECT_EQ(changes, (std::vector<Integer>{40, 30}));
}

TEST_F(ScrollFixture, TheUsersStepRaisesChange) {
  bar.setSmallChange(5);
  // One single step from 0 lands on 5, so the small change is the step the widget uses.
  static_cast<QScrollBar*>(bar.widget())->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(bar.Value(), 5);
  EXPECT_EQ(changes, (std::vector<Integer>{5}));
  EXPECT_EQ(static_cast<QScrollBar*>(vbar.widget())->orientation(), Qt::Vertical);
}

}  // namespace platform
