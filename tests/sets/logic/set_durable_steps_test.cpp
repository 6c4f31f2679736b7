// The steps of a change reach the disk in the order a power cut needs: a journal whole before it
// takes its name, a set's new place before its old copy goes; a flush that fails fails the change;
// and the disk's answers are honest: a rename never replaces what lies at its target, a removal
// of a folder never takes a file for one.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <string>
#include <sys/stat.h>

#include "sets/logic/frame_pack.h"
#include "sets/logic/set_file_system.h"
#include "sets/logic/set_journal.h"
#include "sets/logic/set_layout.h"
#include "sets/logic/set_list.h"
#include "sets/logic/set_open.h"
#include "sets/logic/set_record.h"
#include "sets/logic/set_save.h"
#include "sets/record_faults.h"
#include "sets/set_tree.h"
#include "support/temp_dir.h"

namespace sets {
namespace {

using setstest::Put;
using setstest::Tree;

// The quick disk, noting every change and every flush in order ("<step> <path>").
class NotingDisk : public setstest::SteppedDisk {
 public:
  QStringList steps;
  platform::Result<> flush(const QString& dir) override {
    steps << "flush tree " + dir;
    return platform::Ok();
  }
  platform::Result<> flushFile(const QString& path) override {
    steps << "flush " + path;
    return platform::Ok();
  }
  platform::Result<> writeFile(const QString& path, const QByteArray& bytes) override {
    steps << "write " + path;
    return DiskFileSystem::writeFile(path, bytes);
  }
  platform::Result<> rename(const QString& from, const QString& to) override {
    steps << "rename " + from + " -> " + to;
    return DiskFileSystem::rename(from, to);
  }
  platform::Result<> renameIn(const OpenFolder& from, const QString& name, const OpenFolder& to,
                              const QString& newName) override {
    steps << "rename " + from.pathOf(name) + " -> " + to.pathOf(newName);
    return DiskFileSystem::renameIn(from, name, to, newName);
  }
  platform::Result<> removeFile(const QString& path) override {
    steps << "remove " + path;
    return DiskFileSystem::removeFile(path);
  }
  platform::Result<> removeIn(const OpenFolder& in, const QString& name) override {
    steps << "remove " + in.pathOf(name);
    return DiskFileSystem::removeIn(in, name);
  }
  platform::Result<> removeDirIn(const OpenFolder& in, const QString& name) override {
    steps << "remove " + in.pathOf(name);
    return DiskFileSystem::removeDirIn(in, name);
  }

 protected:
  void step() override {}
};

class DurableSteps : public ::testing::Test {
 protected:
  void SetUp() override {
    store = tmp.file("Loop Images");
    root = tmp.file("Saved Image Sets");
    journals = tmp.file("data");
    QDir().mkpath(journals);
    for (int n = 1; n <= 20; ++n) QDir().mkpath(store + "/Set" + QString::number(n));
    setstest::PutLoop(store, "LOOP", 3, CurrSetRecName(), Record(3));
    setstest::PutLoop(root + "/Storm", "STORM", 2, "Storm.sis", Record(2));
  }
  static QByteArray Record(int frames) { return EncodeSetRecord(setstest::LoopRecord(frames)); }
  SaveContent Content() const { return setstest::ContentOf(store, root, journals, Record(3)); }
  platform::Result<> SaveOverStorm(SetFileSystem& fs) const {
    return SaveSet(fs, {root, "Storm", "Storm.sis", true}, Content());
  }

  testsupport::TempDir tmp;
  QString store, root, journals;
};

// Each change writes its journal under another name, flushes it, and only then gives it its
// own name, which is flushed too before the change's first step: a power cut finds no journal or
// the whole one, never an empty one that the start cannot read.
TEST_F(DurableSteps, AJournalIsOnTheDiskBeforeItTakesItsName) {
  const ChangePlaces places{journals, store, root};
  const struct {
    const char* change;
    std::function<bool(SetFileSystem&)> run;
  } changes[] = {
      {"save over", [&](SetFileSystem& fs) { return SaveOverStorm(fs).ok(); }},
      {"open",
       [&](SetFileSystem& fs) {
         return OpenSet(fs, root + "/Storm/Storm.sis", store, journals, setstest::KnownSite).ok();
       }},
      {"rename",
       [&](SetFileSystem& fs) { return RenameSet(fs, places, root, root + "/Storm", "B").ok(); }},
      {"delete a set",
       [&](SetFileSystem& fs) { return DeleteSet(fs, places, root + "/Storm").ok(); }},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.change);
    QDir(root).removeRecursively();
    setstest::PutLoop(root + "/Storm", "STORM", 2, "Storm.sis", Record(2));
    NotingDisk disk;
    ASSERT_TRUE(c.run(disk));
    // The journal's name is the one its first flush of a "SetChange-" file by that name shows.
    int named = -1;
    for (int i = 0; i < disk.steps.size() && named < 0; ++i)
      if (disk.steps[i].startsWith("rename " + journals + "/SetChange-") &&
          disk.steps[i].section(" -> ", 1).startsWith(journals + "/SetChange-"))
        named = i;
    ASSERT_GE(named, 2) << disk.steps.join('\n').toStdString();
    const QString part = disk.steps[named].section(' ', 1, 1);
    const QString journal = disk.steps[named].section(" -> ", 1);
    EXPECT_NE(part, journal);
    // Before its name: written and flushed under the other name, and nothing else done.
    EXPECT_EQ(disk.steps.mid(0, named), QStringList({"write " + part, "flush " + part}))
        << disk.steps.join('\n').toStdString();
    ASSERT_GT(disk.steps.size(), named + 1);
    EXPECT_EQ(disk.steps[named + 1], "flush " + journal);
    // No leftover of the write beside the journals.
    EXPECT_TRUE(QDir(journals).entryList({"*.tmp"}, QDir::Files | QDir::Hidden).isEmpty());
  }
}

// A save over a set: the set's new folder takes its place, and that rename is flushed (the set's
// folder and the folder that holds it) before the old copy is left to its removal and before
// anything of it goes.
TEST_F(DurableSteps, ASavesRenamesAreOnTheDiskBeforeTheOldCopyGoes) {
  NotingDisk disk;
  ASSERT_TRUE(SaveOverStorm(disk));
  const QStringList& steps = disk.steps;
  int placed = -1;
  for (int i = 0; i < steps.size(); ++i)
    if (steps[i].startsWith("rename " + root + "/.Storm.saving") &&
        steps[i].endsWith(" -> " + root + "/Storm"))
      placed = i;
  ASSERT_GE(placed, 0) << steps.join('\n').toStdString();
  int flushed = -1;
  for (int i = placed + 1; i < steps.size() && flushed < 0; ++i)
    if (steps[i] == "flush " + root + "/Storm") flushed = i;
  ASSERT_GE(flushed, 0) << steps.join('\n').toStdString();
  for (int i = placed + 1; i < flushed; ++i) {
    EXPECT_FALSE(steps[i].startsWith("remove ")) << steps[i].toStdString();
    EXPECT_FALSE(steps[i].startsWith("rename ")) << steps[i].toStdString();
  }
  EXPECT_EQ(Tree(root + "/Storm").count("Set3/file5.gif"), 1u);
}

// The real disk whose flush of a staging folder fails, as on a disk that reports a write error.
class FailingFlush : public setstest::QuickDisk {
 public:
  platform::Result<> flush(const QString& dir) override {
    return platform::Failure{
        QStringLiteral("Bringing \"%1\" to the disk failed: Input/output error").arg(dir)};
  }
};

// A save whose flush fails says so and changes nothing: the set is the old one byte for byte, and
// nothing of the save is left beside it or among the journals.
TEST_F(DurableSteps, ASaveWhoseFlushFailsFailsAndKeepsTheOldSet) {
  const auto before = Tree(root);
  FailingFlush disk;
  const platform::Result<> saved = SaveOverStorm(disk);
  ASSERT_FALSE(saved);
  EXPECT_TRUE(saved.error().contains("Input/output error")) << saved.error().toStdString();
  EXPECT_EQ(Tree(root), before);
  EXPECT_TRUE(QDir(journals).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// A rename of a file or of a folder never replaces what lies at its target: a link (one that
// leads nowhere too) or a file. Both stay as they were, and the answer says why.
TEST_F(DurableSteps, ARenameOntoAnythingThatLiesThereFails) {
  const struct {
    const char* what;
    std::function<void(const QString& at)> lay;
  } targets[] = {
      {"a link that leads nowhere",
       [&](const QString& at) { ASSERT_TRUE(setstest::Link(tmp.file("nowhere"), at)); }},
      {"a link to a file",
       [&](const QString& at) { ASSERT_TRUE(setstest::Link(store + "/file0.jpg", at)); }},
      {"a file", [&](const QString& at) { Put(at, "the user's"); }},
  };
  for (const bool folder : {false, true}) {
    for (const auto& t : targets) {
      SCOPED_TRACE(std::string(folder ? "a folder onto " : "a file onto ") + t.what);
      const QString from = tmp.file("from"), at = tmp.file("at");
      Put(folder ? from + "/note.txt" : from, "moved?");
      t.lay(at);
      const auto before = Tree(tmp.path());
      DiskFileSystem disk;
      const platform::Result<> renamed = disk.rename(from, at);
      EXPECT_FALSE(renamed);
      EXPECT_TRUE(renamed.ok() || renamed.error().contains("exists"))
          << renamed.error().toStdString();
      EXPECT_EQ(Tree(tmp.path()), before);
      QDir(from).removeRecursively();
      QFile::remove(from);
      QFile::remove(at);
    }
  }
}

// A removal of a folder and all it holds, asked of what is no folder (a plain file, a pipe):
// it stays, and the answer says so.
TEST_F(DurableSteps, RemovingATreeThatIsNoFolderFailsAndKeepsIt) {
  const QString file = tmp.file("notes.txt"), pipe = tmp.file("pipe");
  Put(file, "the user's notes");
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  const auto before = Tree(tmp.path());
  setstest::QuickDisk disk;
  for (const QString& path : {file, pipe}) {
    SCOPED_TRACE(path.toStdString());
    const platform::Result<> removed = RemoveTree(disk, path);
    ASSERT_FALSE(removed);
    EXPECT_TRUE(removed.error().contains(path)) << removed.error().toStdString();
  }
  EXPECT_EQ(Tree(tmp.path()), before);
}

}  // namespace
}  // namespace sets
