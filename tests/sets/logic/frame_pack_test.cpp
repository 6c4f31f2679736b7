#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>

#include "sets/logic/frame_pack.h"
#include "sets/logic/set_recovery.h"
#include "sets/logic/set_file_system.h"
#include "sets/logic/set_journal.h"
#include "sets/logic/set_layout.h"
#include "sets/bounded_child.h"
#include "sets/set_tree.h"
#include "support/temp_dir.h"

namespace sets {
namespace {

using setstest::Files;
using setstest::Put;

app::FrameArray<Integer> Flags(std::initializer_list<int> frames) {
  app::FrameArray<Integer> f;
  for (int n : frames) f[n] = 1;
  return f;
}

TEST(PlanPack, TicksTakenFromTheLoopAndTheRestMovedDown) {
  const PackPlan p = PlanPack(Flags({1, 2, 3, 4, 5}), Flags({2, 4, 9}));
  EXPECT_EQ(p.deleted, (std::vector<int>{2, 4}));
  EXPECT_EQ(p.remaining, 3);
  ASSERT_EQ(p.moves.size(), 2u);
  EXPECT_EQ(p.moves[0].from, 3);
  EXPECT_EQ(p.moves[0].to, 2);
  EXPECT_EQ(p.moves[1].from, 5);
  EXPECT_EQ(p.moves[1].to, 3);
  EXPECT_EQ(p.source[1], 1);
  EXPECT_EQ(p.source[2], 3);
  EXPECT_EQ(p.source[3], 5);

  const PackPlan last = PlanPack(Flags({1, 2, 3}), Flags({3}));
  EXPECT_TRUE(last.moves.empty());
  EXPECT_EQ(last.remaining, 2);
  EXPECT_EQ(PlanPack(Flags({1, 2}), Flags({1, 2})).remaining, 0);
}

class PackOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    store = tmp.file("Loop Images");
    for (int n = 1; n <= 20; ++n) QDir().mkpath(store + "/Set" + QString::number(n));
  }
  // Frames 1..count, each file naming its frame; frame 3 lacks its warnings file.
  void Fill(int count) {
    for (int n = 1; n <= 20; ++n)
      for (const QString& name : FrameFileNames()) {
        const QString path = store + "/" + FrameDirName(n) + "/" + name;
        QFile::remove(path);
        if (n <= count && !(n == 3 && name == "file6.gif"))
          Put(path, QStringLiteral("frame%1 %2").arg(n).arg(name).toUtf8());
      }
  }
  testsupport::TempDir tmp;
  QString store;
  setstest::QuickDisk disk;
};

TEST_F(PackOnDisk, FilesFollowTheirFrames) {
  Fill(5);
  const auto before = Files(store);
  const PackPlan plan = PlanPack(Flags({1, 2, 3, 4, 5}), Flags({2, 4}));
  ASSERT_TRUE(CarryOutPack(disk, store, plan, "packed", tmp.path()));
  // New frame k holds the files of old frame source[k]; nothing else is left.
  std::map<QString, QByteArray> want;
  for (int k = 1; k <= plan.remaining; ++k)
    for (const QString& name : FrameFileNames()) {
      const auto it = before.find(FrameDirName(plan.source[k]) + "/" + name);
      if (it != before.end()) want[FrameDirName(k) + "/" + name] = it->second;
    }
  want["CurrSetRec.sis"] = "packed";
  EXPECT_EQ(Files(store), want);
  EXPECT_EQ(QDir(store).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot).size(), 20);
  EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files).size(), 0);  // no journal stays
}

// The store's record is read back to see whether a step was taken: a huge file planted there is
// read no further than a record, in a child that may take little more memory than it holds.
TEST_F(PackOnDisk, AHugeRecordInTheStoreIsNotReadWhole) {
  Fill(5);
  const QString record = store + "/CurrSetRec.sis";
  ASSERT_TRUE(setstest::Sparse(record, setstest::kHugeFileBytes, "packed"));
  const PackPlan plan = PlanPack(Flags({1, 2, 3, 4, 5}), Flags({2, 4}));
  const int rc = setstest::InBoundedChild(
      [&] { return CarryOutPack(disk, store, plan, "packed", tmp.path()) ? 0 : 1; },
      rlim_t{64} << 20);
  EXPECT_EQ(rc, 0) << "99: out of memory";
  ASSERT_EQ(QFileInfo(record).size(), 6);
  EXPECT_EQ(Files(store)["CurrSetRec.sis"], "packed");
}

// A delete of frames cut short and finished at the next start: when a link to another folder
// took the place of the folder the frames go aside to, no frame is moved through it, and the
// store keeps every file (the link, a name of the store's own, may go; what it led to stays).
TEST_F(PackOnDisk, ALinkInPlaceOfTheAsideFolderTakesNoFrameOutside) {
  Fill(5);
  const auto before = Files(store);
  const QString outside = tmp.file("outside");
  ASSERT_TRUE(QDir().mkpath(outside));
  const QString aside = store + "/.deleting";
  ASSERT_TRUE(QFile::link(outside, aside));
  Journal journal;
  journal.data.insert(QStringLiteral("kind"), QStringLiteral("pack"));
  journal.data.insert(QStringLiteral("store"), store);
  journal.data.insert(QStringLiteral("aside"), aside);
  journal.data.insert(QStringLiteral("vacate"), QJsonArray{2});
  journal.data.insert(QStringLiteral("moves"), QJsonArray{QJsonArray{3, 2}});
  journal.data.insert(QStringLiteral("record"), HexOf("packed"));
  RecoverPack(disk, journal);
  EXPECT_TRUE(QDir(outside).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
      << "a frame went through the link";
  EXPECT_EQ(Files(store), before);
  EXPECT_TRUE(QFileInfo(outside).isDir());
}

TEST_F(PackOnDisk, AFailureAtAnyStepLeavesTheStoreAsItWas) {
  const PackPlan plan = PlanPack(Flags({1, 2, 3, 4, 5, 6}), Flags({1, 4}));
  for (int failAt = 1;; ++failAt) {
    SCOPED_TRACE(failAt);
    Fill(6);
    const auto before = Files(store);
    FailingFileSystem failing(disk, failAt);
    const auto done = CarryOutPack(failing, store, plan, "packed", tmp.path());
    if (!done) {
      EXPECT_EQ(Files(store), before);
    } else {
      EXPECT_EQ(Files(store).count(FrameDirName(4) + "/file7.gif"), 1u);
      EXPECT_EQ(Files(store)["CurrSetRec.sis"], "packed");
    }
    // What a failure in the clean-up leaves, the next start takes up.
    RecoverSetChanges(disk, tmp.path(), store, {});
    EXPECT_EQ(QDir(tmp.path()).entryList(QDir::Files).size(), 0);  // no journal stays
    QFile::remove(store + "/CurrSetRec.sis");
    for (const QString& name :
         QDir(store).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
      EXPECT_FALSE(name.startsWith('.')) << name.toStdString();
    if (!failing.failed()) break;
  }
}

}  // namespace
}  // namespace sets
