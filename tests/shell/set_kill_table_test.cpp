// Every change of the working store or of a saved set, killed at each of its file operations in
// turn (and half way through each copy and write), then the program's own start: the store and
// the sets are as before the change or as after it, byte for byte, and nothing is left of the
// change's work. The same with each operation failing in turn.
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <iostream>
#include <ostream>

#include "sets/logic/frame_pack.h"
#include "sets/logic/set_layout.h"
#include "sets/logic/set_list.h"
#include "sets/logic/set_open.h"
#include "sets/logic/set_record.h"
#include "sets/logic/set_recovery.h"
#include "sets/set_tree.h"
#include "set_kill_harness.h"

namespace app {

namespace {

using setstest::KillingFileSystem;
using setstest::Put;

class SetKillTableTest : public SetKillFixture {
 protected:
  static sets::SetRecord Record(const QString& tag, int frames) {
    sets::SetRecord r = SetKillFixture::Record(frames);
    r.Carry20 = static_cast<Long>(tag.size());
    return r;
  }
  // A loop tagged `tag` in dir: overlays, frames 1..frames (frame 2 lacks its warnings) and
  // the record named `record`.
  static void Loop(const QString& dir, const QString& tag, int frames, const QString& record) {
    for (const QString& name : sets::OverlayFileNames())
      Put(dir + "/" + name, (tag + name).toUtf8());
    for (int n = 1; n <= frames; ++n)
      for (const QString& name : sets::FrameFileNames())
        if (!(n == 2 && name == "file6.gif"))
          Put(dir + QStringLiteral("/Set%1/").arg(n) + name,
              QStringLiteral("%1-%2-%3").arg(tag).arg(n).arg(name).toUtf8());
    Put(dir + "/" + record, sets::EncodeSetRecord(Record(tag, frames)));
  }

  // The disk before each change: a loop of four frames named after the set "Storm", the sets
  // "Storm" (three frames, with a note of the user's when `userFile`) and "Small" (two), and the
  // user's own folder.
  void Lay(bool userFile = false) {
    QDir(userDir()).removeRecursively();
    QDir(home()).removeRecursively();
    for (int n = 1; n <= 20; ++n) QDir().mkpath(store() + QStringLiteral("/Set%1").arg(n));
    Loop(store(), "LOOP", 4, sets::CurrSetRecName());
    Put(store() + "/" + sets::LoopNameFileName(),
        sets::EncodeLoopName({sets() + "/Storm.sis", "Storm.sis"}));
    Loop(sets() + "/Storm", "STORM", 3, "Storm.sis");
    Loop(sets() + "/Small", "SMALL", 2, "Small.sis");
    Put(home() + "/notes.txt", "mine");
    if (userFile) Put(sets() + "/Storm/mynote.txt", "the user's note");
  }

  using Space = KillingFileSystem::Space;
  struct Change {
    std::string what;
    std::function<bool(sets::SetFileSystem&)> run;  // true when it reports success
    Space space = Space::Free;                      // the disk it runs on
    bool userFile = false;                          // the set holds a file of the user's
  };

  std::vector<Change> Changes() {
    const sets::ChangePlaces places{userDir(), store(), sets()};
    app::FrameArray<Integer> used, ticked;
    for (int n = 1; n <= 4; ++n) used[n] = 1;
    ticked[2] = ticked[3] = 1;
    sets::SetRecord packed = Record("LOOP", 2);
    packed.TabTimes[2] = 45000 + 4 / 24.0;
    sets::SetRecord above = Record("LOOP", 3);
    auto deleteSet = [=, this](sets::SetFileSystem& fs) {
      return sets::DeleteSet(fs, places, sets() + "/Storm").ok();
    };
    return {
        {"open",
         [=, this](sets::SetFileSystem& fs) {
           return ThenRemoval(
               fs,
               sets::OpenSet(fs, sets() + "/Small/Small.sis", store(), userDir(), KnownSite).ok());
         }},
        {"save over", [=, this](sets::SetFileSystem& fs) { return Save(fs, sets(), "Storm"); }},
        {"save as", [=, this](sets::SetFileSystem& fs) { return Save(fs, home(), "Gale"); }},
        {"delete and pack",
         [=, this](sets::SetFileSystem& fs) {
           return sets::CarryOutPack(fs, store(), sets::PlanPack(used, ticked),
                                     sets::EncodeSetRecord(packed), userDir())
               .ok();
         }},
        {"delete above",
         [=, this](sets::SetFileSystem& fs) {
           return fs.writeFile(store() + "/" + sets::CurrSetRecName(), sets::EncodeSetRecord(above))
               .ok();
         }},
        {"rename",
         [=, this](sets::SetFileSystem& fs) {
           return sets::RenameSet(fs, places, sets(), sets() + "/Storm", "Gust").ok();
         }},
        {"delete a set", deleteSet},
        // No block for a journal: the set goes by renames and removals alone.
        {"delete a set on a full disk", deleteSet, Space::Full},
        // The set's folder stays for the user's note, under its own name.
        {"delete a set holding a user's file", deleteSet, Space::Free, true},
        {"delete a set holding a user's file on a full disk", deleteSet, Space::Full, true},
    };
  }
  Change ChangeNamed(const std::string& what) {
    for (Change& change : Changes())
      if (change.what == what) return change;
    ADD_FAILURE() << "no change " << what;
    return {};
  }

  // Runs the change in a child that the file system kills; true when the kill came.
  static bool KilledIn(const Change& change, int at, KillingFileSystem::At where) {
    return app::KilledIn(change.run, at, where, change.space);
  }
  // The paths that two readings of the trees differ in, for a failure's message.
  static std::string Differences(const Trees& a, const Trees& b) {
    std::string out;
    for (const auto& [tree, files] : a)
      for (const auto& [rel, bytes] : files) {
        const auto other = b.find(tree);
        if (other == b.end() || !other->second.count(rel) || other->second.at(rel) != bytes)
          out += " " + (tree + "/" + rel).toStdString();
      }
    for (const auto& [tree, files] : b)
      for (const auto& [rel, bytes] : files)
        if (!a.count(tree) || !a.at(tree).count(rel))
          out += " +" + (tree + "/" + rel).toStdString();
    return out;
  }
  // The journals of changes in the user's data folder.
  QStringList Journals() const {
    QStringList out;
    for (const QString& name : QDir(userDir()).entryList({"*.journal"}, QDir::Files))
      out << userDir() + "/" + name;
    return out;
  }
};

// A row of the table: one change, and which of its kill points this row tries (every
// `slices`-th from `slice`), so that ctest runs the parts of a long change side by side.
struct KillRow {
  const char* change;
  int slice = 0;
  int slices = 1;
};

class EachKill : public SetKillTableTest, public ::testing::WithParamInterface<KillRow> {
 protected:
  bool Mine(int point) const { return point % GetParam().slices == GetParam().slice; }
};

void PrintTo(const KillRow& row, std::ostream* os) {
  *os << row.change << " (part " << row.slice + 1 << " of " << row.slices << ")";
}

std::string RowName(const ::testing::TestParamInfo<KillRow>& info) {
  std::string name;
  for (const char* c = info.param.change; *c; ++c)
    if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
  if (info.param.slices > 1)
    name +=
        "_part" + std::to_string(info.param.slice + 1) + "of" + std::to_string(info.param.slices);
  return name;
}

}  // namespace

// Each change killed before each of its file operations and half way through each copy and
// write, or with that operation failing, then the program's start: the trees are as before the
// change or as after it.
TEST_P(EachKill, KilledOrFailingAtEachStepIsOldOrNewAfterTheStart) {
  const Change change = ChangeNamed(GetParam().change);
  Lay(change.userFile);
  StartAndClose();
  const Trees before = Read();
  KillingFileSystem counting(0, KillingFileSystem::At::Before, change.space);
  ASSERT_TRUE(change.run(counting));
  StartAndClose();
  const Trees after = Read();
  ASSERT_NE(after, before);
  if (change.userFile) {
    EXPECT_EQ(after.at("sets").count("Storm/mynote.txt"), 1u);
    EXPECT_EQ(after.at("sets").count("Storm/Storm.sis"), 0u);
  }
  const std::vector<bool> steps = counting.changes();
  int points = 0, failures = 0, point = 0;
  for (int at = 1; at <= static_cast<int>(steps.size()); ++at) {
    for (auto where : {KillingFileSystem::At::Before, KillingFileSystem::At::HalfWay}) {
      if (where == KillingFileSystem::At::HalfWay && !steps[static_cast<std::size_t>(at - 1)])
        continue;
      if (!Mine(point++)) continue;
      SCOPED_TRACE(QStringLiteral("killed %1 change %2")
                       .arg(where == KillingFileSystem::At::Before ? "before" : "half way in")
                       .arg(at)
                       .toStdString());
      Lay(change.userFile);
      ASSERT_TRUE(KilledIn(change, at, where));
      StartAndClose();
      const Trees now = Read();
      EXPECT_TRUE(now == before || now == after) << "from before:" << Differences(before, now)
                                                 << "\nfrom after:" << Differences(after, now);
      ++points;
    }
    if (!Mine(point++)) continue;
    // The same change failing there, then the start.
    SCOPED_TRACE(QStringLiteral("failing change %1").arg(at).toStdString());
    Lay(change.userFile);
    KillingFileSystem disk(0, KillingFileSystem::At::Before, change.space);
    sets::FailingFileSystem failing(disk, at);
    const bool ok = change.run(failing);
    StartAndClose();
    const Trees now = Read();
    if (ok) {
      EXPECT_TRUE(now == after) << Differences(after, now);
    } else {
      EXPECT_TRUE(now == before || now == after) << "from before:" << Differences(before, now)
                                                 << "\nfrom after:" << Differences(after, now);
    }
    ++failures;
  }
  std::cout << "[ kills    ] " << change.what << ": " << steps.size() << " file operations, "
            << points << " kill points and " << failures << " failures in this part\n";
}

// Each change killed before each of its file operations, and its journal found empty at the
// start (written but not on the disk at a power cut): the start takes no step at all, and tells
// the user which journal it could not read and which folders it left as they were.
TEST_P(EachKill, AJournalThatCannotBeReadIsLeftWithEverythingElse) {
  const Change change = ChangeNamed(GetParam().change);
  Lay(change.userFile);
  KillingFileSystem counting(0, KillingFileSystem::At::Before, change.space);
  ASSERT_TRUE(change.run(counting));
  int points = 0;
  for (int at = 1; at <= static_cast<int>(counting.changes().size()); ++at) {
    if (!Mine(at)) continue;
    SCOPED_TRACE(QStringLiteral("killed before change %1").arg(at).toStdString());
    Lay(change.userFile);
    ASSERT_TRUE(KilledIn(change, at, KillingFileSystem::At::Before));
    const QStringList journals = Journals();
    if (journals.isEmpty()) continue;  // no change under way at this point
    for (const QString& journal : journals) QFile(journal).resize(0);
    const Trees killed = Read();
    const std::size_t shown = messages_.calls().size();
    StartAndClose();
    // Nothing is removed, moved or written; the start makes the store's empty frame folders as
    // it always does.
    Trees now = Read();
    std::erase_if(now["store"], [&](const auto& entry) {
      return entry.second == "<dir>" && !killed.at("store").count(entry.first) &&
             !entry.first.contains('/');
    });
    EXPECT_TRUE(now == killed) << Differences(killed, now);
    ASSERT_GT(messages_.calls().size(), shown);
    const QString text = messages_.calls()[shown].text;
    EXPECT_TRUE(text.contains(journals.first())) << text.toStdString();
    EXPECT_TRUE(text.contains(store())) << text.toStdString();
    EXPECT_TRUE(text.contains(sets())) << text.toStdString();
    ++points;
  }
  std::cout << "[ kills    ] " << change.what << ": " << points
            << " kill points with an empty journal in this part\n";
}

INSTANTIATE_TEST_SUITE_P(SetKillTableTest, EachKill,
                         ::testing::Values(KillRow{"open", 0, 3}, KillRow{"open", 1, 3},
                                           KillRow{"open", 2, 3}, KillRow{"save over", 0, 2},
                                           KillRow{"save over", 1, 2}, KillRow{"save as", 0, 2},
                                           KillRow{"save as", 1, 2}, KillRow{"delete and pack"},
                                           KillRow{"delete above"}, KillRow{"rename"},
                                           KillRow{"delete a set"},
                                           KillRow{"delete a set on a full disk"},
                                           KillRow{"delete a set holding a user's file"},
                                           KillRow{"delete a set holding a user's file on a "
                                                   "full disk"}),
                         RowName);

}  // namespace app

namespace app {

// Work folders that older versions left without a journal, piled up with "-2", "-3": the start
// puts back what they held of the store or of a set and removes them; the user's files stay.
TEST_F(SetKillTableTest, TheStartTakesUpWorkFoldersOlderVersionsLeft) {
  Lay();
  StartAndClose();
  const Trees before = Read();
  // An open killed half way through its swap: the loop's overlays and first frame aside, the
  // set's copies of them already in.
  const QString opening = store() + "/.opening", previous = store() + "/.previous";
  for (const QString& rel :
       {QString("file0.jpg"), QString("file1.gif"), QString("Set1/file5.gif")}) {
    Put(previous + "/" + rel, testsupport::readAll(store() + "/" + rel));
    Put(store() + "/" + rel, "from the set");
  }
  Put(opening + "/Set2/file5.gif", "SMALL-2-file5.gif");
  Put(opening + "/CurrSetRec.sis", "record of the set");
  QDir().mkpath(store() + "/.opening-2/Set1");
  Put(store() + "/.deleting/3-file5.gif", "a deleted frame");
  Put(store() + "/.deleting-2/4-file6.gif-2", "another");
  // A save over "Storm" killed between its renames; older leftovers of "Small" beside.
  QDir(sets()).rename("Storm", ".Storm.old");
  Loop(sets() + "/.Storm.saving", "STORM", 3, "Storm.sis");
  Loop(sets() + "/.Small.old-2", "OLDSMALL", 1, "Small.sis");
  Loop(sets() + "/.Small.deleting-3", "GONE", 1, "Small.sis");
  Put(sets() + "/.Small.deleting/keep.txt", "the user's");

  const std::size_t shown = messages_.calls().size();
  StartAndClose();
  Trees now = Read();
  Trees want = before;
  // The user's file is not hidden under a work name: its folder takes the set's name, or the
  // first free one like it, and the user is told.
  want["sets"]["Small-2"] = "<dir>";
  want["sets"]["Small-2/keep.txt"] = "the user's";
  EXPECT_EQ(now, want);
  ASSERT_GT(messages_.calls().size(), shown);
  const QString text = messages_.calls()[shown].text;
  EXPECT_TRUE(text.contains(sets() + "/Small-2")) << text.toStdString();
}

}  // namespace app
