#include "retrieval/logic/nav_window_steps.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace retrieval {
namespace {

TEST(NavWindowSteps, StartImagesStayWithinOneToTwenty) {
  struct Case {
    Long value;
    bool up;
    Long expected;
  };
  const Case cases[] = {
      {5, true, 6},
      {5, false, 4},
      {20, true, 20},
      {1, false, 1},
      {19, true, 20},
      {2, false, 1},
      // A value from a damaged settings file comes back into the range.
      {0, true, 1},
      {-7, false, 1},
      {25, true, 20},
      {25, false, 20},
      {INT32_MAX, true, 20},
      {INT32_MIN, false, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StepStartImages(c.value, c.up), c.expected) << c.value << (c.up ? " up" : " down");
  }
}

TEST(NavWindowSteps, IntervalStepsAndTheCountDownThatKeepsThirtySeconds) {
  struct Case {
    Long interval, countDown;
    bool up;
    Long newInterval, newCountDown;
  };
  const Case cases[] = {
      {10, 560, false, 9, 510},  // 540 - 560 < 30: 30 seconds left
      {10, 509, false, 9, 509},  // 540 - 509 = 31: unchanged
      {10, 510, false, 9, 510},  // exactly 30 left
      {10, 511, false, 9, 510},
      {1, 50, false, 1, 30},  // already at the bottom: still no less than 30 s left
      {1, 10, false, 1, 10},
      {2, 0, false, 1, 0},
      {180, 9000, true, 180, 9000},  // the top; raising never moves the count-down
      {5, 299, true, 6, 299},
      {0, 0, true, 1, 0},  // out of range comes back
      {500, 0, false, 180, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.interval << " " << c.countDown << (c.up ? " up" : " down"));
    const IntervalStep s = StepRefreshInterval(c.interval, c.countDown, c.up);
    EXPECT_EQ(s.interval, c.newInterval);
    EXPECT_EQ(s.countDown, c.newCountDown);
  }
}

}  // namespace
}  // namespace retrieval
