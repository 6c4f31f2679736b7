// Moving the directories of a full loop down by one, and undoing it when a rename fails.
#include "retrieval/logic/loop_shift.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace retrieval {
namespace {

class LoopShiftTest : public ::testing::Test {
 protected:
  void SetUp() override {
    base_ = dir_.file(QStringLiteral("Loop Images/Set"));
    for (int n = 1; n <= 20; ++n) {
      QDir().mkpath(base_ + QString::number(n));
      for (int k = 5; k <= 7; ++k) {
        dir_.write(QStringLiteral("Loop Images/Set%1/file%2.gif").arg(n).arg(k),
                   QByteArray::number(n * 10 + k));
      }
    }
  }
  QByteArray Content(int n, int k) const {
    return testsupport::readAll(base_ + QString::number(n) + QStringLiteral("/file%1.gif").arg(k));
  }
  QStringList Entries() const {
    return QDir(dir_.file(QStringLiteral("Loop Images")))
        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
  }

  testsupport::TempDir dir_;
  QString base_;
};

TEST_F(LoopShiftTest, FramesMoveDownAndTheLastSlotIsEmpty) {
  const platform::Result<> r = ShiftLoopDirs(base_);
  ASSERT_TRUE(r.ok()) << r.error().toStdString();
  for (int n = 1; n <= 19; ++n) {
    for (int k = 5; k <= 7; ++k) EXPECT_EQ(Content(n, k), QByteArray::number((n + 1) * 10 + k));
  }
  EXPECT_TRUE(QDir(base_ + QStringLiteral("20")).exists());
  EXPECT_TRUE(QDir(base_ + QStringLiteral("20")).entryList(QDir::Files).isEmpty());
  EXPECT_EQ(Entries().size(), 20);  // no temporary directory stays
}

TEST_F(LoopShiftTest, AStrayBareSetDirectoryCannotCollide) {
  // A leftover "Set" directory (as an interrupted older shift could leave) is not touched.
  QDir().mkpath(base_);
  dir_.write(QStringLiteral("Loop Images/Set/keep.txt"), "x");
  ASSERT_TRUE(ShiftLoopDirs(base_).ok());
  EXPECT_EQ(Content(1, 5), QByteArray("25"));
  EXPECT_TRUE(QFile::exists(base_ + QStringLiteral("/keep.txt")));
}

TEST_F(LoopShiftTest, AFailedRenameUndoesEverything) {
  // Set12 missing: the move of Set12 to Set11 fails half-way.
  QDir(base_ + QStringLiteral("12")).removeRecursively();
  const platform::Result<> r = ShiftLoopDirs(base_);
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
  EXPECT_FALSE(ShiftLoopDirs(base_).ok());
  EXPECT_EQ(Content(2, 5), QByteArray("25"));
}

TEST_F(LoopShiftTest, TheCallerRecordsTheShiftedLoopWhileTheOldFirstFrameIsAside) {
  bool ran = false;
  ASSERT_TRUE(ShiftLoopDirs(base_, 20, [&] {
                ran = true;
                // Every frame under its new name, the journal still there, emptied.
                EXPECT_EQ(Content(1, 5), QByteArray("25"));
                EXPECT_EQ(Content(19, 5), QByteArray("205"));
                EXPECT_FALSE(QDir(base_ + QStringLiteral("20")).exists());
                const QStringList temps =
                    QDir(dir_.file(QStringLiteral("Loop Images")))
                        .entryList({QStringLiteral("Set-shift-*")}, QDir::Dirs);
                ASSERT_EQ(temps.size(), 1);
                EXPECT_TRUE(QDir(dir_.file(QStringLiteral("Loop Images/") + temps[0]))
                                .entryList(QDir::Files)
                                .isEmpty());
              }).ok());
  EXPECT_TRUE(ran);
  EXPECT_EQ(Entries().size(), 20);
}

TEST_F(LoopShiftTest, AShiftKilledAnywhereIsFinishedAtTheNextStart) {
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

    const platform::Result<bool> r = FinishInterruptedShift(base_);
    ASSERT_TRUE(r.ok()) << r.error().toStdString();
    EXPECT_TRUE(*r);
    for (int n = 1; n <= 19; ++n)
      EXPECT_EQ(Content(n, 5), QByteArray::number((n + 1) * 10 + 5)) << n;
    EXPECT_TRUE(QDir(base_ + QStringLiteral("20")).exists());
    EXPECT_TRUE(QDir(base_ + QStringLiteral("20")).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(Entries().size(), 20);
    QDir(dir_.file(QStringLiteral("Loop Images"))).removeRecursively();
  }
}

TEST_F(LoopShiftTest, AWholeLoopHasNoShiftToFinish) {
  const platform::Result<bool> r = FinishInterruptedShift(base_);
  ASSERT_TRUE(r.ok());
  EXPECT_FALSE(*r);
  EXPECT_EQ(Content(1, 5), QByteArray("15"));
  EXPECT_EQ(Entries().size(), 20);
}

}  // namespace
}  // namespace retrieval
