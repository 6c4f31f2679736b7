// A change's journal on the disk before its first step, and the changes of the sets on a disk
// with no free block.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <functional>
#include <sys/mount.h>
#include <unistd.h>

#include "sets/logic/frame_pack.h"
#include "sets/logic/loop_name.h"
#include "sets/logic/set_file_system.h"
#include "sets/logic/set_journal.h"
#include "sets/logic/set_layout.h"
#include "sets/logic/set_list.h"
#include "sets/logic/set_record.h"
#include "sets/logic/set_recovery.h"
#include "sets/set_tree.h"
#include "support/flush_spy.h"
#include "support/temp_dir.h"

namespace sets {
namespace {

using setstest::Files;
using setstest::Put;
using setstest::Tree;

// The quick disk, noting every change and every flush of one file in order.
class NotingDisk : public setstest::QuickDisk {
 public:
  QStringList steps;
  platform::Result<> flushFile(const QString& path) override {
    steps << "flush " + path;
    return platform::Ok();
  }
  platform::Result<> makeDir(const QString& path) override {
    steps << "mkdir " + path;
    return DiskFileSystem::makeDir(path);
  }
  platform::Result<> writeFile(const QString& path, const QByteArray& bytes) override {
    steps << "write " + path;
    return DiskFileSystem::writeFile(path, bytes);
  }
  platform::Result<> removeFile(const QString& path) override {
    steps << "remove " + path;
    return DiskFileSystem::removeFile(path);
  }
  platform::Result<> removeDir(const QString& path) override {
    steps << "rmdir " + path;
    return DiskFileSystem::removeDir(path);
  }
  platform::Result<> rename(const QString& from, const QString& to) override {
    steps << "rename " + from;
    return DiskFileSystem::rename(from, to);
  }
};

SetRecord RecordOf(int frames) {
  SetRecord r;
  r.SiteUrl = QStringLiteral("http://h/ridge/?product=N0R&site=ABC");
  r.SiteId = QStringLiteral("ABC");
  r.ImageCount = static_cast<Integer>(frames);
  r.ProcStage = static_cast<Integer>(frames);
  for (int n = 1; n <= frames; ++n) {
    r.TabUsed[n] = 1;
    r.TabTimes[n] = 45000 + n / 24.0;
  }
  return r;
}

// A set of `frames` frames in root/name, and a loop of four frames in store.
void MakeSet(const QString& root, const QString& name, int frames) {
  for (int n = 1; n <= frames; ++n)
    for (const QString& file : FrameFileNames())
      Put(root + "/" + name + "/" + FrameDirName(n) + "/" + file, (name + file).toUtf8());
  Put(root + "/" + name + "/" + name + ".sis", EncodeSetRecord(RecordOf(frames)));
}
void MakeLoop(const QString& store) {
  for (int n = 1; n <= 20; ++n) QDir().mkpath(store + "/" + FrameDirName(n));
  for (int n = 1; n <= 4; ++n)
    for (const QString& file : FrameFileNames())
      Put(store + "/" + FrameDirName(n) + "/" + file, QByteArray::number(n) + file.toUtf8());
  Put(store + "/" + CurrSetRecName(), EncodeSetRecord(RecordOf(4)));
}

PackPlan PackOfFramesTwoAndThree() {
  app::FrameArray<Integer> used, ticked;
  for (int n = 1; n <= 4; ++n) used[n] = 1;
  ticked[2] = ticked[3] = 1;
  return PlanPack(used, ticked);
}

TEST(SetJournal, EachChangeBringsItsJournalToTheDiskBeforeItsFirstStep) {
  testsupport::TempDir tmp;
  const QString root = tmp.file("Saved Image Sets"), store = tmp.file("Loop Images");
  const ChangePlaces places{tmp.path(), store, root};
  const struct {
    const char* change;
    std::function<bool(SetFileSystem&)> run;
  } changes[] = {
      {"rename",
       [&](SetFileSystem& fs) { return RenameSet(fs, places, root, root + "/A", "B").ok(); }},
      {"delete a set", [&](SetFileSystem& fs) { return DeleteSet(fs, places, root + "/A").ok(); }},
      {"delete and pack",
       [&](SetFileSystem& fs) {
         return CarryOutPack(fs, store, PackOfFramesTwoAndThree(), EncodeSetRecord(RecordOf(2)),
                             tmp.path())
             .ok();
       }},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.change);
    QDir(root).removeRecursively();
    QDir(store).removeRecursively();
    MakeSet(root, "A", 2);
    MakeLoop(store);
    NotingDisk disk;
    ASSERT_TRUE(c.run(disk));
    ASSERT_GE(disk.steps.size(), 3);
    ASSERT_TRUE(disk.steps[0].startsWith("write " + tmp.path() + "/SetChange-"))
        << disk.steps[0].toStdString();
    EXPECT_EQ(disk.steps[1], "flush " + disk.steps[0].mid(6));
  }
}

TEST(SetJournal, AJournalAndTheFolderThatNamesItAreFlushed) {
  testsupport::TempDir tmp;
  DiskFileSystem disk;
  const testsupport::FlushSpy spy;
  const platform::Result<Journal> journal =
      WriteJournal(disk, tmp.path(), QJsonObject{{"kind", "delete"}});
  ASSERT_TRUE(journal) << journal.error().toStdString();
  EXPECT_TRUE(spy.paths().contains(journal->path)) << spy.paths().join(' ').toStdString();
  EXPECT_TRUE(spy.paths().contains(tmp.path())) << spy.paths().join(' ').toStdString();
  EXPECT_EQ(spy.wholeFileSystems(), 0);
}

TEST(SetJournal, AJournalThatCannotBeReadIsToldApart) {
  testsupport::TempDir tmp;
  Put(tmp.file("SetChange-1.journal"), "");
  Put(tmp.file("SetChange-2.journal"), R"({"kind":"rename","fr)");
  Put(tmp.file("SetChange-3.journal"), R"(["kind"])");
  Put(tmp.file("SetChange-4.journal"), R"({"kind":"of a later version","dir":"/x"})");
  Put(tmp.file("SetCleanUp-5.journal"), "\x01\x02");
  const DiskFileSystem disk;
  std::vector<JournalLeft> left = JournalsNotCarriedOut(disk, tmp.path(), tmp.file("store"), {});
  QStringList paths;
  for (const JournalLeft& journal : left) paths << journal.path;
  EXPECT_EQ(paths,
            QStringList({tmp.file("SetChange-1.journal"), tmp.file("SetChange-2.journal"),
                         tmp.file("SetChange-3.journal"), tmp.file("SetCleanUp-5.journal")}));
  // The message names each journal, and the change where what is left of it says so.
  const QString text = JournalsNotCarriedOutText(disk, left, "/data/Loop Images", "/data/Sets");
  for (const QString& journal : paths) EXPECT_TRUE(text.contains(journal));
  EXPECT_TRUE(
      text.contains("The Renaming Of A Saved Image Set: \"" + tmp.file("SetChange-2.journal")))
      << text.toStdString();
  EXPECT_TRUE(text.contains("\"/data/Loop Images\"") && text.contains("\"/data/Sets\""));
}

// The sets on a disk with no free block: on a small tmpfs where the test may mount one, else
// on a disk whose writes fail as a full one's do.
class FullDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    top = tmp.path() + "/disk";
    QDir().mkpath(top);
    root = top + "/Saved Image Sets";
    store = top + "/Loop Images";
    places = {top, store, root};
  }
  void TearDown() override {
    if (mounted) ::umount2(QFile::encodeName(top).constData(), MNT_DETACH);
  }
  // Mounts a 512 KiB tmpfs on the folder; false where the test may not mount.
  bool Mount() {
    mounted = ::mount("tmpfs", QFile::encodeName(top).constData(), "tmpfs", 0,
                      "size=512k,mode=0700") == 0;
    return mounted;
  }
  // Fills the mounted disk: no file can get a block any more.
  void Fill() {
    if (!mounted) return;
    QFile big(top + "/filler");
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    const QByteArray block(4096, 'x');
    while (big.write(block) == block.size() && big.flush()) {}
    big.close();
    for (int n = 0;; ++n) {
      QFile small(top + QStringLiteral("/filler%1").arg(n));
      if (!small.open(QIODevice::WriteOnly) || small.write("x") != 1 || !small.flush()) break;
    }
    ASSERT_FALSE(platform::WriteFileAtomically(top + "/probe", "x", platform::SyncToDisk::No));
  }
  // The three changes on the full disk: the delete of a set works, the rename of a set and the
  // delete of checked frames fail with the system's reason and change nothing.
  void DeleteRenameAndPack(SetFileSystem& fs) {
    const auto otherBefore = Tree(root + "/Other");
    const platform::Result<bool> deleted = DeleteSet(fs, places, root + "/Storm");
    ASSERT_TRUE(deleted) << deleted.error().toStdString();
    EXPECT_TRUE(*deleted);
    EXPECT_EQ(QDir(root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"Other"});
    // The loop named the deleted set: it names none now, in the space the set freed.
    if (mounted) {
      EXPECT_EQ(ReadLoopName(fs, store).value_or(LoopName{"x", "x"}), LoopName{});
    }

    Fill();
    const auto storeBefore = Tree(store);
    const platform::Result<QString> renamed =
        RenameSet(fs, places, root, root + "/Other", "Renamed");
    ASSERT_FALSE(renamed);
    EXPECT_TRUE(renamed.error().contains(setstest::kNoSpace)) << renamed.error().toStdString();
    EXPECT_EQ(Tree(root + "/Other"), otherBefore);
    const platform::Result<> packed =
        CarryOutPack(fs, store, PackOfFramesTwoAndThree(), EncodeSetRecord(RecordOf(2)), top);
    ASSERT_FALSE(packed);
    EXPECT_TRUE(packed.error().contains(setstest::kNoSpace)) << packed.error().toStdString();
    EXPECT_EQ(Tree(store), storeBefore);
    for (const QString& name : QDir(top).entryList({"*.journal"}, QDir::Files))
      ADD_FAILURE() << "left: " << name.toStdString();
  }
  void Lay() {
    MakeSet(root, "Storm", 3);
    MakeSet(root, "Other", 1);
    MakeLoop(store);
    Put(store + "/" + LoopNameFileName(), EncodeLoopName({root + "/Storm.sis", "Storm.sis"}));
  }

  testsupport::TempDir tmp;
  QString top, root, store;
  ChangePlaces places;
  bool mounted = false;
};

TEST_F(FullDisk, OnARealFullFileSystemASetIsDeletedAndTheRestFailWithTheReason) {
  if (!Mount()) GTEST_SKIP() << "no tmpfs may be mounted here: " << std::strerror(errno);
  Lay();
  Fill();
  DiskFileSystem disk;
  DeleteRenameAndPack(disk);
}

TEST_F(FullDisk, WhereWritesFailAsOnAFullDiskASetIsDeletedAndTheRestFailWithTheReason) {
  Lay();
  setstest::KillingFileSystem full(0, setstest::KillingFileSystem::At::Before,
                                   setstest::KillingFileSystem::Space::Full);
  DeleteRenameAndPack(full);
}

}  // namespace
}  // namespace sets
