/*
 * Checks that SetTopMost puts a form on top for a positive flag but not for zero or a negative
 * one, always shows it, keeps its position and size, and passes over a null form.
 */
#include "app/windows/set_top_most.h"

#include <gtest/gtest.h>

#include "platform/forms/form.h"

namespace app {

TEST(SetTopMost, PutsTheWindowAboveOrBackWithoutMovingItAndShowsIt) {
  struct Case {
    Integer flag;
    bool onTop;
  };
  const Case cases[] = {{1, true}, {0, false}, {5, true}, {-1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flag);
    platform::Form form;
    form.Move(1500, 900, 4800, 3600);
    SetTopMost(&form, c.flag);
    EXPECT_EQ(form.TopMost(), c.onTop);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.Left(), 1500.0f);
    EXPECT_EQ(form.Top(), 900.0f);
    EXPECT_EQ(form.Width(), 4800.0f);
    EXPECT_EQ(form.Height(), 3600.0f);
  }
  SetTopMost(nullptr, 1);  // passed over
}

}  // namespace app
