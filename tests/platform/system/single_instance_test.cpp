#include "platform/system/single_instance.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

#include "sets/bounded_child.h"
#include "support/lock_holder.h"
#include "support/unusual_entries.h"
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

namespace platform {
namespace {

// What the lock's words for each entry are.
QString KindWords(testsupport::Special kind) {
  switch (kind) {
    case testsupport::Special::Link:
    case testsupport::Special::LinkToNowhere:
      return QStringLiteral("is a link");
    case testsupport::Special::Pipe:
      return QStringLiteral("is a pipe");
    case testsupport::Special::Device:
      return QStringLiteral("is a device");
    case testsupport::Special::Folder:
      return QStringLiteral("is a folder");
    case testsupport::Special::OthersFile:
      return QStringLiteral("is a file of another user");
  }
  return {};
}

}  // namespace

// Whatever else lies at the lock's name is neither opened through, written, nor locked: the
// lock is refused, and the failure names the entry and says what it is. What a link leads to
// stays byte for byte (or stays missing).
TEST(SingleInstanceLock, AnEntryThatIsNoLockFileOfTheUsersIsLeftAloneAndNamed) {
  for (const testsupport::SpecialRow& row : testsupport::kSpecialRows) {
    SCOPED_TRACE(row.name);
    testsupport::TempDir dir;
    const QByteArray notes("the user's notes\n");
    const QString victim = row.kind == testsupport::Special::LinkToNowhere
                               ? dir.file(QStringLiteral("nowhere.txt"))
                               : dir.write(QStringLiteral("notes.txt"), notes);
    const QString at = dir.file(QStringLiteral("cumulor.lock"));
    if (!testsupport::MakeSpecial(row.kind, at, victim)) {
      std::printf("[ passed over ] %s: this user may not make one\n", row.name);
      continue;
    }
    const std::string entry = testsupport::EntryAt(at);
    SingleInstanceLock lock(dir.path());
    EXPECT_FALSE(lock.tryLock(0));
    EXPECT_FALSE(lock.isLocked());
    EXPECT_TRUE(lock.foreign());
    EXPECT_TRUE(lock.failure().contains(at)) << lock.failure().toStdString();
    EXPECT_TRUE(lock.failure().contains(KindWords(row.kind))) << lock.failure().toStdString();
    EXPECT_EQ(testsupport::EntryAt(at), entry);
    if (row.kind == testsupport::Special::LinkToNowhere) {
      EXPECT_EQ(testsupport::EntryAt(victim), "missing");
    } else {
      EXPECT_EQ(testsupport::readAll(victim), notes);
    }
  }
}

// Another name of a file of the user's at the lock's name (a hard link to their notes) is
// refused as a link is: the file is neither written nor made the user's alone, and the failure
// says what lies there.
TEST(SingleInstanceLock, AHardLinkToAFileOfTheUsersIsLeftAloneAndNamed) {
  testsupport::TempDir dir;
  const QByteArray notes("the user's notes\n");
  const QString victim = dir.write(QStringLiteral("notes.txt"), notes);
  ASSERT_EQ(::chmod(QFile::encodeName(victim).constData(), 0644), 0);
  const QString at = dir.file(QStringLiteral("cumulor.lock"));
  ASSERT_EQ(::link(QFile::encodeName(victim).constData(), QFile::encodeName(at).constData()), 0);
  SingleInstanceLock lock(dir.path());
  EXPECT_FALSE(lock.tryLock(0));
  EXPECT_FALSE(lock.isLocked());
  EXPECT_TRUE(lock.foreign());
  EXPECT_TRUE(lock.failure().contains(at)) << lock.failure().toStdString();
  EXPECT_TRUE(lock.failure().contains(QStringLiteral("hard link"))) << lock.failure().toStdString();
  EXPECT_EQ(testsupport::readAll(victim), notes);
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(victim).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0644u);
  EXPECT_EQ(st.st_nlink, 2u);
}

// The lock file is the user's alone, made so or left readable by others by an older version:
// nobody else can open it to hold its lock and keep the program from starting.
TEST(SingleInstanceLock, TheLockFileIsReadableByTheUserAlone) {
  struct Case {
    const char* name;
    bool leftByAnOlderVersion;
  };
  for (const Case& c : {Case{"made now", false}, Case{"left readable by all", true}}) {
    SCOPED_TRACE(c.name);
    testsupport::TempDir dir;
    const QString at = dir.file(QStringLiteral("cumulor.lock"));
    if (c.leftByAnOlderVersion) {
      dir.write(QStringLiteral("cumulor.lock"), "2147483646\n");
      ASSERT_EQ(::chmod(QFile::encodeName(at).constData(), 0644), 0);
    }
    SingleInstanceLock lock(dir.path());
    ASSERT_TRUE(lock.tryLock(0));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(at).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
  }
}

// The closing mark is made anew, never written through what lies at its name; a start never
// reads through it or waits on it. Each case runs in a child that a hold-up cannot keep.
TEST(SingleInstanceLock, TheClosingMarkIsNeverWrittenOrReadThroughWhatLiesThere) {
  const testsupport::Special kinds[] = {testsupport::Special::Link, testsupport::Special::Pipe};
  for (const testsupport::Special kind : kinds) {
    SCOPED_TRACE(kind == testsupport::Special::Link ? "a link" : "a pipe");
    testsupport::TempDir dir;
    const QByteArray notes("the user's notes\n");
    const QString victim = dir.write(QStringLiteral("notes.txt"), notes);
    const QString mark = dir.file(QStringLiteral("cumulor.lock.closing"));

    // A start while another copy holds the lock: refused at once, not held up by the mark.
    {
      testsupport::LockHolder other(dir.path());
      ASSERT_TRUE(other.locked());
      ASSERT_TRUE(testsupport::MakeSpecial(kind, mark, victim));
      const int rc = setstest::InBoundedChild([&dir] {
        ::alarm(20);
        SingleInstanceLock starter(dir.path());
        return starter.tryLock(3000) ? 1 : starter.failure().isEmpty() ? 0 : 2;
      });
      EXPECT_EQ(rc, 0) << "128 + 14: held up by the mark";
      EXPECT_EQ(testsupport::readAll(victim), notes);
    }

    // The holder's own close: the mark is a plain file of its own, then goes with the lock.
    const int rc = setstest::InBoundedChild([&dir, &mark] {
      ::alarm(20);
      SingleInstanceLock holder(dir.path());
      if (!holder.tryLock(0)) return 1;
      holder.markClosing();
      if (testsupport::EntryAt(mark).rfind("file of ", 0) != 0) return 2;
      if (testsupport::readAll(mark) != QByteArray::number(::getpid())) return 3;
      holder.release();
      return testsupport::EntryAt(mark) == "missing" ? 0 : 4;
    });
    EXPECT_EQ(rc, 0) << "128 + 14: held up by the mark";
    EXPECT_EQ(testsupport::readAll(victim), notes);
  }
}

}  // namespace platform
