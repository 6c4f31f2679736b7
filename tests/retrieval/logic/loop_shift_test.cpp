// Moving the directories of a full loop down by one, and undoing it when a rename fails.
#include "retrieval/logic/loop_shift.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/system/atomic_file.h"
#include "sets/bounded_child.h"
#include "support/temp_dir.h"
#include "support/tied_child.h"

namespace retrieval {
namespace {

class LoopShiftTest : public ::testing::Test {
 protected:
  void SetUp() override {
    base_ = dir_.file(QStringLiteral("Loop Images/Set"));
    record_ = dir_.file(QStringLiteral("CurrSetRec.sis"));
    for (int n = 1; n <= 20; ++n) {
      QDir().mkpath(base_ + QString::number(n));
      for (int k = 5; k <= 7; ++k) {
        dir_.write(QStringLiteral("Loop Images/Set%1/file%2.gif").arg(n).arg(k),
                   QByteArray::number(n * 10 + k));
      }
    }
    dir_.write(QStringLiteral("CurrSetRec.sis"), "the record of frames 1 to 20");
  }
  QByteArray Content(int n, int k) const {
    return testsupport::readAll(base_ + QString::number(n) + QStringLiteral("/file%1.gif").arg(k));
  }
  QStringList Entries() const {
    return QDir(dir_.file(QStringLiteral("Loop Images")))
        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
  }
  QStringList Temps() const {
    return QDir(dir_.file(QStringLiteral("Loop Images")))
        .entryList({QStringLiteral("Set-shift-*")}, QDir::Dirs);
  }

  testsupport::TempDir dir_;
  QString base_, record_;
};

TEST_F(LoopShiftTest, FramesMoveDownTheLastSlotIsNewAndTheOldFirstWaitsForTheRecord) {
  const platform::Result<> r = ShiftLoopDirs(base_, record_);
  ASSERT_TRUE(r.ok()) << r.error().toStdString();
  for (int n = 1; n <= 19; ++n) {
    for (int k = 5; k <= 7; ++k) EXPECT_EQ(Content(n, k), QByteArray::number((n + 1) * 10 + k));
  }
  EXPECT_TRUE(QDir(base_ + QStringLiteral("20")).exists());
  EXPECT_TRUE(QDir(base_ + QStringLiteral("20")).entryList(QDir::Files).isEmpty());
  // The old first frame stays aside, whole, until the record has been written.
  ASSERT_EQ(Temps().size(), 1);
  const QString temp = dir_.file(QStringLiteral("Loop Images/") + Temps()[0]);
  EXPECT_EQ(testsupport::readAll(temp + QStringLiteral("/file5.gif")), QByteArray("15"));
  RemoveFinishedShifts(base_, record_);
  EXPECT_EQ(Temps().size(), 1);
  dir_.write(QStringLiteral("CurrSetRec.sis"), "the record of the shifted loop");
  RemoveFinishedShifts(base_, record_);
  EXPECT_EQ(Entries().size(), 20);  // no temporary directory stays
}

TEST_F(LoopShiftTest, AStrayBareSetDirectoryCannotCollide) {
  // A leftover "Set" directory (as an interrupted older shift could leave) is not touched.
  QDir().mkpath(base_);
  dir_.write(QStringLiteral("Loop Images/Set/keep.txt"), "x");
  ASSERT_TRUE(ShiftLoopDirs(base_, record_).ok());
  EXPECT_EQ(Content(1, 5), QByteArray("25"));
  EXPECT_TRUE(QFile::exists(base_ + QStringLiteral("/keep.txt")));
}

TEST_F(LoopShiftTest, AFailedRenameUndoesEverything) {
  // Set12 missing: the move of Set12 to Set11 fails half-way.
  QDir(base_ + QStringLiteral("12")).removeRecursively();
  const platform::Result<> r = ShiftLoopDirs(base_, record_);
  EXPECT_FALSE(r.ok());
  EXPECT_FALSE(r.error().isEmpty());
  for (int n = 1; n <= 20; ++n) {
    if (n == 12) continue;
    for (int k = 5; k <= 7; ++k) EXPECT_EQ(Content(n, k), QByteArray::number(n * 10 + k)) << n;
  }
  EXPECT_EQ(Entries().size(), 19);
}

TEST_F(LoopShiftTest, NoFirstFrameDirectoryIsRefused) {
  QDir(base_ + QStringLiteral("1")).removeRecursively();
  EXPECT_FALSE(ShiftLoopDirs(base_, record_).ok());
  EXPECT_EQ(Content(2, 5), QByteArray("25"));
}

// The pass of a full loop in a child killed before each file operation in turn: the shift, the
// new frame's files, the one write of the record, the removal of the old first frame. The start's
// part then leaves the frames moved down, the record told whether it must still follow, and the
// last frame holding the new files only when the record names them.
TEST_F(LoopShiftTest, APassKilledAtEachStepIsFinishedAtTheNextStart) {
  int step = 0;
  int killAt = 0;
  const ShiftStepHook hook = [&] {
    if (++step == killAt) raise(SIGKILL);
  };
  const auto pass = [&] {
    if (!ShiftLoopDirs(base_, record_, 20, hook)) return;
    for (int k = 5; k <= 7; ++k) {
      hook();
      dir_.write(QStringLiteral("Loop Images/Set20/file%1.gif").arg(k),
                 QByteArray::number(210 + k));
    }
    hook();
    ASSERT_TRUE(platform::WriteFileAtomically(record_, "the record with the new frame"));
    RemoveFinishedShifts(base_, record_, hook);
  };
  pass();
  const int steps = step;
  ASSERT_GT(steps, 25);
  for (killAt = 1; killAt <= steps + 1; ++killAt) {
    SCOPED_TRACE(killAt);
    QDir(dir_.file(QStringLiteral("Loop Images"))).removeRecursively();
    SetUp();
    const pid_t child = testsupport::ForkTied();
    if (child == 0) {
      step = 0;
      pass();
      _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_EQ(WIFSIGNALED(status), killAt <= steps);

    const platform::Result<ShiftFinished> r = FinishInterruptedShift(base_, record_);
    ASSERT_TRUE(r.ok()) << r.error().toStdString();
    const bool written = testsupport::readAll(record_) == "the record with the new frame";
    EXPECT_EQ(r->recordBefore, !written && r->found);
    // Killed before the first rename: nothing moved.
    const int moved = r->found || written ? 1 : 0;
    for (int n = 1; n <= 19; ++n)
      EXPECT_EQ(Content(n, 5), QByteArray::number((n + moved) * 10 + 5)) << n;
    const QStringList last = QDir(base_ + QStringLiteral("20")).entryList(QDir::Files);
    if (written) {
      EXPECT_EQ(last.size(), 3);
      EXPECT_EQ(Content(20, 5), QByteArray("215"));
    } else if (moved) {
      EXPECT_TRUE(last.isEmpty()) << last.join(u' ').toStdString();
    }
    EXPECT_EQ(Entries().size(), 20) << Entries().join(u' ').toStdString();
  }
}

// A shift an older version left: no tag in its directory's name, and the record rewritten or not
// while the directory existed (the record tells by its last frame).
TEST_F(LoopShiftTest, AnOlderVersionsShiftKilledAnywhereIsFinishedAtTheNextStart) {
  // The store as a kill leaves it after `moved` of the 19 moves down (frame 1 already aside),
  // with or without the old first frame's files gone.
  const struct {
    int moved;
    bool emptied;
  } cases[] = {{0, false}, {1, false}, {7, false}, {19, false}, {19, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.moved);
    SetUp();
    const QString temp = base_ + QStringLiteral("-shift-0a1b");
    ASSERT_TRUE(QDir().rename(base_ + QStringLiteral("1"), temp));
    for (int j = 1; j <= c.moved; ++j)
      ASSERT_TRUE(QDir().rename(base_ + QString::number(j + 1), base_ + QString::number(j)));
    if (c.emptied) QDir(temp).removeRecursively(), QDir().mkpath(temp);

    const platform::Result<ShiftFinished> r = FinishInterruptedShift(base_, record_);
    ASSERT_TRUE(r.ok()) << r.error().toStdString();
    EXPECT_TRUE(r->found);
    EXPECT_TRUE(r->recordBefore);
    for (int n = 1; n <= 19; ++n)
      EXPECT_EQ(Content(n, 5), QByteArray::number((n + 1) * 10 + 5)) << n;
    EXPECT_TRUE(QDir(base_ + QStringLiteral("20")).exists());
    EXPECT_TRUE(QDir(base_ + QStringLiteral("20")).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(Entries().size(), 20);
    QDir(dir_.file(QStringLiteral("Loop Images"))).removeRecursively();
  }
}

// A record grown huge (a damaged disk) is tagged by its start: neither the shift nor the start
// that finishes it reads it whole, in a child that may take little more memory than it holds.
TEST_F(LoopShiftTest, AHugeRecordIsNeverReadWhole) {
  ASSERT_TRUE(setstest::Sparse(record_, setstest::kHugeFileBytes, "the record of frames 1 to 20"));
  const int rc = setstest::InBoundedChild([this] {
    if (!ShiftLoopDirs(base_, record_)) return 1;
    const platform::Result<ShiftFinished> finished = FinishInterruptedShift(base_, record_, 20);
    return finished && finished->found && finished->recordBefore ? 0 : 2;
  });
  EXPECT_EQ(rc, 0) << "99: out of memory";
  EXPECT_TRUE(Temps().isEmpty());
  EXPECT_EQ(Content(1, 5), QByteArray::number(2 * 10 + 5));
}

TEST_F(LoopShiftTest, AWholeLoopHasNoShiftToFinish) {
  const platform::Result<ShiftFinished> r = FinishInterruptedShift(base_, record_);
  ASSERT_TRUE(r.ok());
  EXPECT_FALSE(r->found);
  EXPECT_EQ(Content(1, 5), QByteArray("15"));
  EXPECT_EQ(Entries().size(), 20);
}

}  // namespace
}  // namespace retrieval
