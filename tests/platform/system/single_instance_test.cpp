#include "platform/system/single_instance.h"

#include <QSysInfo>
#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace platform {

TEST(SingleInstanceLock, OnlyOneHolderAtATime) {
  testsupport::TempDir dir;
  SingleInstanceLock first(dir.path());
  SingleInstanceLock second(dir.path());
  EXPECT_TRUE(first.tryLock());
  EXPECT_TRUE(first.tryLock());  // held already
  EXPECT_FALSE(second.tryLock());
  {
    SingleInstanceLock third(dir.path());
    EXPECT_FALSE(third.tryLock());
  }
  EXPECT_TRUE(first.isLocked());
}

TEST(SingleInstanceLock, ReleasedWhenTheHolderEnds) {
  testsupport::TempDir dir;
  {
    SingleInstanceLock first(dir.path());
    ASSERT_TRUE(first.tryLock());
  }
  SingleInstanceLock next(dir.path());
  EXPECT_TRUE(next.tryLock());
}

TEST(SingleInstanceLock, ALockLeftByADeadProgramIsTakenOver) {
  testsupport::TempDir dir;
  // The lock file of a program that no longer runs: a process id that cannot be alive.
  dir.write("cumulor.lock", "2147483646\ncumulor\n" + QSysInfo::machineHostName().toUtf8() + "\n");
  SingleInstanceLock next(dir.path());
  EXPECT_TRUE(next.tryLock());
}

}  // namespace platform
