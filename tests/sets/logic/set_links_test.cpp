// Sets that come from elsewhere: folders with symbolic links inside, links in the place of a set,
// folders that only look like sets, and records far bigger than a record. No operation reads,
// copies or removes through a link, nothing of the user's is replaced, and nothing reads more of
// a record file than a record can be.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "sets/logic/set_file_system.h"
#include "sets/logic/set_layout.h"
#include "sets/logic/set_list.h"
#include "sets/logic/set_open.h"
#include "sets/logic/set_record.h"
#include "sets/logic/set_recovery.h"
#include "sets/logic/set_save.h"
#include "sets/bounded_child.h"
#include "sets/record_faults.h"
#include "sets/set_folders.h"
#include "sets/set_tree.h"
#include "support/temp_dir.h"

namespace sets {
namespace {

using setstest::Files;
using setstest::Link;
using setstest::Put;
using setstest::Tree;

class SetLinksTest : public ::testing::Test, protected setstest::SetFolders {
 protected:
  void SetUp() override { Loop(store, "LOOP", 4, CurrSetRecName()); }

  // A loop tagged `tag` in dir: overlays, frames 1..frames and the record named `record`.
  static void Loop(const QString& dir, const QString& tag, int frames, const QString& record) {
    setstest::PutLoop(dir, tag, frames, record, EncodeSetRecord(setstest::LoopRecord(frames)));
  }
  void Set(const QString& parent, const QString& name, int frames) {
    Loop(parent + "/" + name, name.toUpper(), frames, name + ".sis");
  }

  SaveContent Content() const {
    return setstest::ContentOf(store, root, journals,
                               testsupport::readAll(store + "/" + CurrSetRecName()));
  }
  platform::Result<> SaveAs(const QString& parent, const QString& name) {
    return SaveSet(disk, {parent, name, name + ".sis", false}, Content());
  }
  // Everything a test lays out, links as links.
  std::map<QString, QByteArray> All() const { return Tree(tmp.path()); }
  QStringList Journals() const {
    return QDir(journals).entryList(QDir::Files | QDir::Hidden | QDir::System);
  }

  setstest::QuickDisk disk;
};

// A set received from someone else whose frame folder is a link to another set's, and whose
// radar picture is a link to a file of the user's elsewhere: listed as damaged, refused on open
// and on a save over it, and deleted as links: the other set and the file stay byte for byte.
TEST_F(SetLinksTest, AReceivedSetWithLinksIsNeverReadCopiedOrRemovedThrough) {
  Set(root, "mine", 3);
  Set(root, "received", 3);
  QDir(root + "/received/Set1").removeRecursively();
  ASSERT_TRUE(Link("../mine/Set1", root + "/received/Set1"));
  QFile::remove(root + "/received/Set3/file5.gif");
  Put(home + "/.secret", "the user's secret");
  ASSERT_TRUE(Link(home + "/.secret", root + "/received/Set3/file5.gif"));
  QFile::remove(root + "/received/Set2/file6.gif");
  ASSERT_TRUE(Link(home + "/gone", root + "/received/Set2/file6.gif"));  // leads nowhere
  const auto mine = Tree(root + "/mine");
  const auto homeBefore = Tree(home);
  const auto received = Tree(root + "/received");
  const auto storeBefore = Tree(store);

  const std::vector<SetRow> rows = ListSets(disk, root, {}, {});
  ASSERT_EQ(rows.size(), 2u);
  for (const SetRow& row : rows) {
    SCOPED_TRACE(row.name.toStdString());
    EXPECT_EQ(row.damaged(), row.name == "received") << row.damage.toStdString();
  }
  for (const SetRow& row : rows)
    if (row.name == "received") {
      EXPECT_TRUE(row.damage.contains("Set1")) << row.damage.toStdString();
      EXPECT_TRUE(row.damage.contains("Set3/file5.gif")) << row.damage.toStdString();
      EXPECT_TRUE(row.damage.contains("Set2/file6.gif")) << row.damage.toStdString();
    }

  // Open: refused before anything is copied; nothing of the secret reaches the store.
  const auto checked = CheckSetToOpen(disk, root + "/received/received.sis", setstest::KnownSite);
  ASSERT_FALSE(checked);
  EXPECT_TRUE(checked.error().contains("Link")) << checked.error().toStdString();
  EXPECT_FALSE(
      OpenSet(disk, root + "/received/received.sis", store, journals, setstest::KnownSite));
  EXPECT_EQ(Tree(store), storeBefore);

  // A save over it: refused, the links and what they lead to as they were.
  const auto saved = SaveAs(root, "received");
  ASSERT_FALSE(saved);
  EXPECT_TRUE(saved.error().contains(QDir::toNativeSeparators(root + "/received")))
      << saved.error().toStdString();
  EXPECT_EQ(Tree(root + "/received"), received);
  EXPECT_TRUE(Journals().isEmpty()) << Journals().join(' ').toStdString();

  // Delete: the links go, never what they lead to; no journal stays for the next start.
  const auto deleted = DeleteSet(disk, {journals, store, root}, root + "/received");
  ASSERT_TRUE(deleted) << deleted.error().toStdString();
  EXPECT_TRUE(*deleted);
  EXPECT_FALSE(QFileInfo(root + "/received").exists());
  EXPECT_FALSE(QFileInfo(root + "/received").isSymLink());
  EXPECT_EQ(Tree(root + "/mine"), mine);
  EXPECT_EQ(Tree(home), homeBefore);
  EXPECT_TRUE(Journals().isEmpty()) << Journals().join(' ').toStdString();
  RecoverSetChanges(disk, journals, store, root);
  EXPECT_EQ(Tree(root + "/mine"), mine);
  EXPECT_EQ(Tree(home), homeBefore);
  EXPECT_EQ(Tree(store), storeBefore);
}

// A set's folder in the sets folder that is itself a link to a set elsewhere: listed as damaged,
// not opened, and its delete removes the link, never the set it leads to.
TEST_F(SetLinksTest, ASetFolderThatIsALinkIsDamagedAndItsDeleteRemovesOnlyTheLink) {
  Set(home, "away", 2);
  ASSERT_TRUE(Link(home + "/away", root + "/away"));
  Set(root, "here", 2);
  const auto homeBefore = Tree(home);
  const std::vector<SetRow> rows = ListSets(disk, root, {}, {});
  ASSERT_EQ(rows.size(), 2u);
  for (const SetRow& row : rows)
    EXPECT_EQ(row.damaged(), row.name == "away") << row.name.toStdString();
  EXPECT_FALSE(CheckSetToOpen(disk, root + "/away/away.sis", setstest::KnownSite));
  const auto storeBefore = Tree(store);
  EXPECT_FALSE(OpenSet(disk, root + "/away/away.sis", store, journals, setstest::KnownSite));
  EXPECT_EQ(Tree(store), storeBefore);
  const auto deleted = DeleteSet(disk, {journals, store, root}, root + "/away");
  ASSERT_TRUE(deleted) << deleted.error().toStdString();
  EXPECT_FALSE(QFileInfo(root + "/away").isSymLink());
  EXPECT_EQ(Tree(home), homeBefore);
  EXPECT_TRUE(Journals().isEmpty());
}

// Save As onto a link (to a saved set, to an empty folder, to nothing) or onto a folder that
// holds a link: refused with a message naming it, and nothing anywhere changes: the link, the set
// it leads to, the sets folder, the journals.
TEST_F(SetLinksTest, SaveAsOntoALinkOrAFolderHoldingOneIsRefused) {
  ASSERT_TRUE(SaveAs(root, "alpha"));
  RemoveFinishedWork(disk, journals);
  QDir().mkpath(home + "/emptydir");
  ASSERT_TRUE(Link(root + "/alpha", home + "/alpha"));
  ASSERT_TRUE(Link(home + "/emptydir", home + "/empty"));
  ASSERT_TRUE(Link(home + "/nothing", home + "/dangling"));
  Loop(home + "/holder", "HOLDER", 2, "holder.sis");
  QDir(home + "/holder/Set2").removeRecursively();
  ASSERT_TRUE(Link(root + "/alpha/Set2", home + "/holder/Set2"));
  Loop(home + "/pointer", "POINTER", 1, "pointer.sis");
  QFile::remove(home + "/pointer/file0.jpg");
  ASSERT_TRUE(Link(root + "/alpha/file0.jpg", home + "/pointer/file0.jpg"));
  const auto before = All();
  for (const QString name : {"alpha", "empty", "dangling", "holder", "pointer"}) {
    SCOPED_TRACE(name.toStdString());
    const auto saved = SaveAs(home, name);
    ASSERT_FALSE(saved);
    EXPECT_TRUE(saved.error().contains(QDir::toNativeSeparators(home + "/" + name)))
        << saved.error().toStdString();
    EXPECT_TRUE(saved.error().contains("Link")) << saved.error().toStdString();
    EXPECT_EQ(All(), before);
  }
  // Saving over the set itself, where it is, still works.
  ASSERT_TRUE(SaveAs(root, "alpha"));
}

// Save As onto folders that hold files named like a set's but are not the program's sets: the
// user's pictures, another program's record of the same name, a record of the right length that
// is no set record, frame folders without a record. Refused before anything changes, naming the
// folder and its first files; every byte stays.
TEST_F(SetLinksTest, SaveAsOntoALookAlikeFolderKeepsEveryFile) {
  Put(home + "/pics/file0.jpg", "the user's photo");
  Put(home + "/game/game.sis", "another program's saved game");
  Put(home + "/exact/exact.sis", QByteArray(kSetRecordSize, 'x'));
  Put(home + "/exact/file1.gif", "a picture");
  Put(home + "/frames/Set1/file5.gif", "the user's frame");
  const auto before = All();
  struct Case {
    const char* name;
    const char* first;  // a file the message names
  };
  for (const Case& k : {Case{"pics", "file0.jpg"}, Case{"game", "game.sis"},
                        Case{"exact", "exact.sis"}, Case{"frames", "Set1"}}) {
    SCOPED_TRACE(k.name);
    const auto saved = SaveAs(home, k.name);
    ASSERT_FALSE(saved);
    EXPECT_TRUE(saved.error().contains(QDir::toNativeSeparators(home + "/" + k.name)))
        << saved.error().toStdString();
    EXPECT_TRUE(saved.error().contains(k.first)) << saved.error().toStdString();
    EXPECT_EQ(All(), before);
    EXPECT_TRUE(Journals().isEmpty());
  }
  EXPECT_EQ(testsupport::readAll(home + "/pics/file0.jpg"), "the user's photo");
  EXPECT_EQ(testsupport::readAll(home + "/game/game.sis"), "another program's saved game");
}

// A record of 6 GiB (sparse; see kHugeFileBytes) among the sets: the list, the open and the
// checks of a save read no more than a record can be, and call it a damaged set; in a child that
// may take 1 GiB more.
TEST_F(SetLinksTest, AHugeRecordIsADamagedSetAndIsNeverReadWhole) {
  Set(root, "fine", 2);
  QDir().mkpath(root + "/big");
  ASSERT_TRUE(setstest::Sparse(root + "/big/big.sis", setstest::kHugeFileBytes,
                               EncodeSetRecord(setstest::LoopRecord(2))));
  const auto fine = Tree(root + "/fine");
  const auto storeBefore = Tree(store);
  const int rc = setstest::InBoundedChild([this]() -> int {
    const std::vector<SetRow> rows = ListSets(disk, root, {}, {});
    if (rows.size() != 2u) return 1;
    for (const SetRow& row : rows)
      if (row.damaged() != (row.name == "big")) return 2;
    if (CheckSetToOpen(disk, root + "/big/big.sis", setstest::KnownSite)) return 3;
    if (OpenSet(disk, root + "/big/big.sis", store, journals, setstest::KnownSite)) return 4;
    if (WhyNotReplaced(disk, root + "/big", "big").isEmpty()) return 5;
    if (SaveAs(root, "big")) return 6;
    return 0;
  });
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(Tree(root + "/fine"), fine);
  EXPECT_EQ(Tree(store), storeBefore);
  EXPECT_EQ(QFileInfo(root + "/big/big.sis").size(), setstest::kHugeFileBytes);
  EXPECT_EQ(QDir(root + "/big").entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            QStringList{"big.sis"});
  EXPECT_TRUE(Journals().isEmpty());
}

}  // namespace
}  // namespace sets
