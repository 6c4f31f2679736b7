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

}  // namespace
}  // namespace retrieval
