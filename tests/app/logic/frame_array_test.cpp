#include "app/state/frames.h"

#include <gtest/gtest.h>

namespace app {

TEST(FrameArray, IndexedByFrameNumberFromOne) {
  FrameArray<int> a;
  for (int n = 1; n <= MaxFrames; ++n) a[n] = n * 10;
  EXPECT_EQ(*a.begin(), 10);
  EXPECT_EQ(*(a.end() - 1), MaxFrames * 10);
}

// A frame outside 1 to MaxFrames stops the program in every build, the tests' too: the check is
// not an assert that a release build leaves out.
TEST(FrameArrayDeathTest, AFrameOutsideTheLoopStopsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  FrameArray<int> a;
  const FrameArray<int>& c = a;
  for (const int frame : {0, -1, MaxFrames + 1}) {
    SCOPED_TRACE(frame);
    EXPECT_DEATH(a[frame] = 1, "frame -?[0-9]+ is outside 1 to 20");
    EXPECT_DEATH((void)c[frame], "frame -?[0-9]+ is outside 1 to 20");
  }
}

}  // namespace app
