// The start beside a change that cannot be finished: only that change's own folders wait.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "sets/logic/set_file_system.h"
#include "sets/logic/set_journal.h"
#include "sets/logic/set_layout.h"
#include "sets/logic/set_record.h"
#include "sets/logic/set_recovery.h"
#include "sets/logic/set_save.h"
#include "sets/set_tree.h"
#include "support/temp_dir.h"

namespace sets {
namespace {

using setstest::Put;
using setstest::PutLoop;
using setstest::Tree;

// The quick disk, on which no folder can be renamed to `blocked` (the name of a set whose
// folder cannot be put back, as on a mount point).
class NoRenameTo : public setstest::QuickDisk {
 public:
  explicit NoRenameTo(QString blocked) : blocked_(std::move(blocked)) {}
  platform::Result<> rename(const QString& from, const QString& to) override {
    if (to == blocked_) return platform::Failure{QStringLiteral("Renaming failed: Device busy")};
    return DiskFileSystem::rename(from, to);
  }
  platform::Result<> renameIn(const OpenFolder& from, const QString& name, const OpenFolder& to,
                              const QString& newName) override {
    if (to.pathOf(newName) == blocked_)
      return platform::Failure{QStringLiteral("Renaming failed: Device busy")};
    return DiskFileSystem::renameIn(from, name, to, newName);
  }

 private:
  QString blocked_;
};

// A save over "Storm" that cannot be finished (its new copy cannot take the set's place, nor its
// old copy go back), and beside it: the old copy a finished save of "Other" left to its
// clean-up journal, and work folders an older version left in the sets folder and the store.
// The start finishes what does not touch Storm's folders, and leaves Storm's change, all its
// folders and its journal for the next start, where it is finished.
TEST(SetRecovery, AChangeThatCannotBeFinishedHoldsBackOnlyItsOwnFolders) {
  testsupport::TempDir tmp;
  const QString root = tmp.file("Saved Image Sets"), store = tmp.file("Loop Images");
  const QString journals = tmp.file("data");
  QDir().mkpath(journals);
  const QByteArray storm = EncodeSetRecord(setstest::LoopRecord(3));
  const QByteArray loop = EncodeSetRecord(setstest::LoopRecord(2));
  PutLoop(root + "/Storm", "STORM", 3, "Storm.sis", storm);
  PutLoop(root + "/Other", "OTHER", 3, "Other.sis", storm);
  PutLoop(store, "LOOP", 2, CurrSetRecName(), loop);
  const SaveContent content = setstest::ContentOf(store, root, journals, loop);
  NoRenameTo stuck(root + "/Storm");
  ASSERT_TRUE(SaveSet(stuck, {root, "Other", "Other.sis", true}, content));
  ASSERT_TRUE(QFileInfo(root + "/.Other.old").isDir());
  const auto saving = SaveSet(stuck, {root, "Storm", "Storm.sis", true}, content);
  ASSERT_FALSE(saving);
  const QStringList changes = JournalFiles(stuck, journals);
  ASSERT_EQ(changes.size(), 1);
  Put(root + "/.Other.saving-2/file0.jpg", "a copy an older version began");
  Put(store + "/.deleting/Set3/file5.gif", "a frame an older version deleted");
  const auto other = Tree(root + "/Other");
  const auto stormNew = Tree(root + "/.Storm.saving"), stormOld = Tree(root + "/.Storm.old");

  const SetRecovery recovery = RecoverSetChanges(stuck, journals, store, root);
  // Storm's change, its two copies and its journal wait.
  EXPECT_EQ(JournalFiles(stuck, journals), changes);
  EXPECT_EQ(Tree(root + "/.Storm.saving"), stormNew);
  EXPECT_EQ(Tree(root + "/.Storm.old"), stormOld);
  EXPECT_TRUE(recovery.message.contains(QDir::toNativeSeparators(changes[0])))
      << recovery.message.toStdString();
  // The rest was done.
  EXPECT_TRUE(JournalFiles(stuck, journals, JournalStage::CleanUp).isEmpty());
  EXPECT_EQ(QDir(root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList({".Storm.old", ".Storm.saving", "Other"}));
  EXPECT_EQ(Tree(root + "/Other"), other);
  EXPECT_FALSE(QFileInfo(store + "/.deleting").exists());

  // Where the set's folder can be renamed again, the next start finishes the save.
  setstest::QuickDisk disk;
  const SetRecovery next = RecoverSetChanges(disk, journals, store, root);
  EXPECT_TRUE(next.message.isEmpty()) << next.message.toStdString();
  EXPECT_EQ(Tree(root + "/Storm"), stormNew);
  EXPECT_EQ(QDir(root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList({"Other", "Storm"}));
  EXPECT_TRUE(QDir(journals).entryList(QDir::Files).isEmpty());
}

}  // namespace
}  // namespace sets
