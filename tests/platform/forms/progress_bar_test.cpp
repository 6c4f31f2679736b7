#include "platform/forms/progress_bar.h"

#include <gtest/gtest.h>

#include "platform/forms/form.h"

namespace platform {

TEST(ProgressBar, RefusesValuesOutsideItsRange) {
  Form form;
  ProgressBar bar(form);
  bar.setValue(50);
  bar.setValue(101);
  bar.setValue(-1);
  EXPECT_EQ(bar.Value(), 50.0f);
  EXPECT_EQ(static_cast<QProgressBar*>(bar.widget())->value(), 500);
  bar.setMax(40);  // the range pulls the value in
  EXPECT_EQ(bar.Value(), 40.0f);
  bar.setMax(0);  // no empty range
  EXPECT_EQ(bar.Max(), 40.0f);
}

}  // namespace platform
