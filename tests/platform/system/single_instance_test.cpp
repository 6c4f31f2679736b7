#include "platform/system/single_instance.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "support/lock_holder.h"
#include "support/temp_dir.h"
#include "support/tied_child.h"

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

// A copy of the program in another process holds the folder while it runs; killed, with no
// chance to give the lock up, it blocks no later start.
TEST(SingleInstanceLock, AnotherProcessHoldsItUntilItIsKilled) {
  testsupport::TempDir dir;
  testsupport::LockHolder other(dir.path());
  ASSERT_TRUE(other.locked());
  SingleInstanceLock next(dir.path());
  EXPECT_FALSE(next.tryLock());
  EXPECT_TRUE(next.failure().isEmpty()) << next.failure().toStdString();
  other.kill();
  EXPECT_TRUE(next.tryLock(0));
}

// A program the holder started (a browser it opened for the user) outlives it without keeping
// the lock.
TEST(SingleInstanceLock, AProgramStartedByTheHolderDoesNotKeepIt) {
  testsupport::TempDir dir;
  auto holder = std::make_unique<SingleInstanceLock>(dir.path());
  ASSERT_TRUE(holder->tryLock());
  QProcess started;
  testsupport::TieToThisProcess(started);
  started.start(QStringLiteral("sleep"), {QStringLiteral("30")});
  ASSERT_TRUE(started.waitForStarted(5000));
  holder.reset();
  SingleInstanceLock next(dir.path());
  EXPECT_TRUE(next.tryLock(0));
  started.kill();
  started.waitForFinished(5000);
}

}  // namespace platform

namespace platform {

// A start while the holder finishes its close waits for the lock; a start while the holder
// simply runs is refused at once.
TEST(SingleInstanceLock, AStartWaitsOnlyForAHolderThatIsClosing) {
  struct Case {
    const char* name;
    bool markClosing;
    bool gets;
    qint64 minMs, maxMs;
  };
  const Case cases[] = {
      {"holder closing", true, true, 250, 2500},
      {"holder running", false, false, 0, 200},
  };
  for (const Case& c : cases) {
    testsupport::TempDir dir;
    auto holder = std::make_unique<SingleInstanceLock>(dir.path());
    ASSERT_TRUE(holder->tryLock()) << c.name;
    if (c.markClosing) holder->markClosing();
    std::thread closer([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      holder->release();
    });
    SingleInstanceLock starter(dir.path());
    QElapsedTimer t;
    t.start();
    const bool got = starter.tryLock(3000);
    const qint64 waited = t.elapsed();
    closer.join();
    EXPECT_EQ(got, c.gets) << c.name;
    EXPECT_GE(waited, c.minMs) << c.name;
    EXPECT_LE(waited, c.maxMs) << c.name;
    EXPECT_FALSE(QFile::exists(holder->path() + QStringLiteral(".closing"))) << c.name;
  }
}

}  // namespace platform
