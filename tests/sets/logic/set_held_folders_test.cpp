// The save and the open work from the folders they hold open: a link put at a save's work name,
// or a set's folder, a frame folder or the store's frame folder swapped for a link after the
// checks, never makes them write outside the sets or copy files from outside the set.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <map>
#include <utility>

#include "sets/logic/set_file_system.h"
#include "sets/logic/set_layout.h"
#include "sets/logic/set_open.h"
#include "sets/logic/set_record.h"
#include "sets/logic/set_save.h"
#include "sets/record_faults.h"
#include "sets/set_folders.h"
#include "sets/set_tree.h"
#include "support/temp_dir.h"

namespace sets {
namespace {

using setstest::Put;
using setstest::Tree;

// The quick disk that runs `hook` once, before the first folder a change makes.
class HookedDisk : public setstest::SteppedDisk {
 public:
  std::function<void()> hook;

 protected:
  void step() override {}

 public:
  platform::Result<> makeDir(const QString& path) override {
    once();
    return SteppedDisk::makeDir(path);
  }
  platform::Result<> makeDirIn(const OpenFolder& in, const QString& name) override {
    once();
    return SteppedDisk::makeDirIn(in, name);
  }

 private:
  void once() {
    if (hook) std::exchange(hook, nullptr)();
  }
};

class HeldFoldersTest : public ::testing::Test, protected setstest::SetFolders {
 protected:
  void SetUp() override {
    setstest::PutLoop(store, "LOOP", 3, CurrSetRecName(), Record(3));
    setstest::PutLoop(root + "/Storm", "STORM", 2, "Storm.sis", Record(2));
    // The user's folders: one holding a file named like the set's record, and one laid out as a
    // set whose every byte says it lies outside.
    Put(home + "/victim/Storm.sis", "the user's own file");
    setstest::PutLoop(home + "/outside", "OUTSIDE", 3, "Storm.sis", Record(3));
  }
  static QByteArray Record(int frames) { return EncodeSetRecord(setstest::LoopRecord(frames)); }
  // Where a file whose bytes come from outside lies, in the tree; empty when none does.
  static QString FromOutside(const std::map<QString, QByteArray>& tree) {
    for (const auto& [rel, bytes] : tree)
      if (bytes.contains("OUTSIDE") || bytes.contains("the user's")) return rel;
    return {};
  }
  // Swaps the entry at path for a link to target, keeping what it held under "moved".
  void SwapForLink(const QString& path, const QString& target) {
    ASSERT_TRUE(QDir().rename(path, tmp.file("moved")));
    ASSERT_TRUE(setstest::Link(target, path));
  }
};

// A save over "Storm" while, after its checks and before it makes its first folder, a link is put
// at its work name or the store's first frame folder is swapped for a link: nothing outside the
// sets changes, and the set is the old one or the new one, with no byte from outside.
TEST_F(HeldFoldersTest, ASaveNeverWritesOrReadsThroughALinkPutThereMeanwhile) {
  const struct {
    const char* what;
    std::function<void()> swap;
  } rows[] = {
      {"a link to the user's folder at the save's work name",
       [&] { ASSERT_TRUE(setstest::Link(home + "/victim", root + "/.Storm.saving")); }},
      {"the store's first frame folder swapped for a link",
       [&] { SwapForLink(store + "/Set1", home + "/outside/Set1"); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    const auto homeBefore = Tree(home);
    const auto old = Tree(root + "/Storm");
    HookedDisk disk;
    disk.hook = row.swap;
    const SaveContent content = setstest::ContentOf(store, root, journals, Record(3));
    (void)SaveSet(disk, {root, "Storm", "Storm.sis", true}, content);
    EXPECT_EQ(Tree(home), homeBefore);
    const auto now = Tree(root + "/Storm");
    EXPECT_EQ(FromOutside(now), QString()) << FromOutside(now).toStdString();
    EXPECT_TRUE(now == old || (now.count("Storm.sis") && now.at("Storm.sis") == Record(3)));
    // Back to the disk before the row.
    QFile::remove(root + "/.Storm.saving");
    if (QFileInfo(tmp.file("moved")).isDir()) {
      QFile::remove(store + "/Set1");
      ASSERT_TRUE(QDir().rename(tmp.file("moved"), store + "/Set1"));
    }
    QDir(root).removeRecursively();
    setstest::PutLoop(root + "/Storm", "STORM", 2, "Storm.sis", Record(2));
  }
}

// An open of "Storm" while, after its checks and before it makes its first folder, the set's
// folder or its first frame folder is swapped for a link to a folder outside laid out as a set:
// the store never gets a byte from outside; it holds the old loop or the set's own files.
TEST_F(HeldFoldersTest, AnOpenNeverCopiesFromALinkSwappedInMeanwhile) {
  const struct {
    const char* what;
    const char* swapped;
    const char* target;
  } rows[] = {
      {"the set's folder", "Storm", "outside"},
      {"its first frame folder", "Storm/Set1", "outside/Set1"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    const auto homeBefore = Tree(home);
    HookedDisk disk;
    disk.hook = [&] { SwapForLink(root + "/" + row.swapped, home + "/" + row.target); };
    (void)OpenSet(disk, root + "/Storm/Storm.sis", store, journals, setstest::KnownSite);
    const auto now = setstest::Files(store);
    EXPECT_EQ(FromOutside(now), QString()) << FromOutside(now).toStdString();
    EXPECT_EQ(Tree(home), homeBefore);
    // Back to the disk before the row.
    QFile::remove(root + "/" + row.swapped);
    QDir(tmp.file("moved")).removeRecursively();
    QDir(root).removeRecursively();
    setstest::PutLoop(root + "/Storm", "STORM", 2, "Storm.sis", Record(2));
    for (const QString& name : QDir(store).entryList(QDir::Dirs | QDir::Hidden))
      if (name.startsWith(".") && name != "." && name != "..")
        QDir(store + "/" + name).removeRecursively();
    for (const QString& name : QDir(journals).entryList(QDir::Files))
      QFile::remove(journals + "/" + name);
    setstest::PutLoop(store, "LOOP", 3, CurrSetRecName(), Record(3));
  }
}

}  // namespace
}  // namespace sets
