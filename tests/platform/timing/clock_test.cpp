/*
 * Checks that clock() is the real clock by default, that each ScopedClock installs its clock while
 * it lives, and that closing nested scopes restores each previous clock in turn.
 */
#include "platform/timing/clock.h"

#include "platform/timing/virtual_clock.h"

#include <gtest/gtest.h>

namespace platform {

TEST(ScopedClock, InstallsForItsLifetimeAndNests) {
  EXPECT_EQ(&clock(), &realClock());
  {
    VirtualClock outer;
    ScopedClock useOuter(outer);
    EXPECT_EQ(&clock(), &outer);
    {
      VirtualClock inner;
      ScopedClock useInner(inner);
      EXPECT_EQ(&clock(), &inner);
    }
    EXPECT_EQ(&clock(), &outer);
  }
  EXPECT_EQ(&clock(), &realClock());
}

}  // namespace platform
