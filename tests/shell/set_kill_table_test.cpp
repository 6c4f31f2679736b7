// Every change of the working store or of a saved set, killed at each of its file operations in
// turn (and half way through each copy and write), then the program's own start: the store and
// the sets are as before the change or as after it, byte for byte, and nothing is left of the
// change's work. The same with each operation failing in turn.
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <sys/wait.h>
#include <unistd.h>

#include "sets/logic/frame_pack.h"
#include "sets/logic/loop_name.h"
#include "sets/logic/set_layout.h"
#include "sets/logic/set_list.h"
#include "sets/logic/set_open.h"
#include "sets/logic/set_record.h"
#include "sets/logic/set_recovery.h"
#include "sets/logic/set_save.h"
#include "sets/set_tree.h"
#include "start_up_fixture.h"

namespace app {

namespace {

using setstest::KillingFileSystem;
using setstest::Put;
using setstest::Tree;
using Trees = std::map<QString, std::map<QString, QByteArray>>;

class SetKillTableTest : public StartUpFixture {
 protected:
  QString store() const { return userDir() + QStringLiteral("/Loop Images"); }
  QString sets() const { return userDir() + QStringLiteral("/Saved Image Sets"); }
  QString home() const { return data_.path() + QStringLiteral("/home"); }

  static sets::SetRecord Record(const QString& tag, int frames) {
    sets::SetRecord r;
    r.SiteUrl = QStringLiteral("http://h/ridge/?product=N0R&site=ABC");
    r.SiteId = QStringLiteral("ABC");
    r.RefreshInterval = 7;
    r.ProcStage = static_cast<Integer>(frames);
    r.ImageCount = static_cast<Integer>(frames);
    r.NewestTime = 45000 + frames / 24.0;
    r.Carry20 = static_cast<Long>(tag.size());
    for (int n = 1; n <= frames; ++n) {
      r.TabUsed[n] = 1;
      r.TabTimes[n] = 45000 + n / 24.0;
    }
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
  // "Storm" (three frames) and "Small" (two), and the user's own folder.
  void Lay() {
    QDir(userDir()).removeRecursively();
    QDir(home()).removeRecursively();
    for (int n = 1; n <= 20; ++n) QDir().mkpath(store() + QStringLiteral("/Set%1").arg(n));
    Loop(store(), "LOOP", 4, sets::CurrSetRecName());
    Put(store() + "/" + sets::LoopNameFileName(),
        sets::EncodeLoopName({sets() + "/Storm.sis", "Storm.sis"}));
    Loop(sets() + "/Storm", "STORM", 3, "Storm.sis");
    Loop(sets() + "/Small", "SMALL", 2, "Small.sis");
    Put(home() + "/notes.txt", "mine");
  }

  Trees Read() const {
    Trees t;
    t["user"] = {};
    for (const QString& name : QDir(userDir()).entryList(QDir::Files | QDir::Hidden))
      if (name.endsWith(".journal") || name.contains(".tmp")) t["user"][name] = "left";
    t["store"] = Tree(store());
    t["sets"] = Tree(sets());
    t["home"] = Tree(home());
    return t;
  }

  sets::SaveContent Content() const {
    sets::SaveContent c;
    c.storeDir = store();
    c.setsRoot = sets();
    c.journalDir = userDir();
    const QByteArray bytes = testsupport::readAll(store() + "/" + sets::CurrSetRecName());
    c.record = bytes;
    c.tabUsed = sets::DecodeSetRecord(bytes).valueOr({}).TabUsed;
    return c;
  }

  struct Change {
    const char* what;
    std::function<bool(sets::SetFileSystem&)> run;  // true when it reports success
  };

  std::vector<Change> Changes() {
    const sets::ChangePlaces places{userDir(), store()};
    // An open or a save, and the removal of its work folders that follows a moment later.
    auto thenRemoval = [this](sets::SetFileSystem& fs, bool ok) {
      sets::RemoveFinishedWork(fs, userDir());
      return ok;
    };
    auto save = [=, this](sets::SetFileSystem& fs, const QString& parent, const QString& name) {
      sets::SaveContent c = Content();
      c.loopName = sets::LoopName{parent + "/" + name + ".sis", name + ".sis"};
      return thenRemoval(fs, sets::SaveSet(fs, {parent, name, name + ".sis", false}, c).ok());
    };
    app::FrameArray<Integer> used, ticked;
    for (int n = 1; n <= 4; ++n) used[n] = 1;
    ticked[2] = ticked[3] = 1;
    sets::SetRecord packed = Record("LOOP", 2);
    packed.TabTimes[2] = 45000 + 4 / 24.0;
    sets::SetRecord above = Record("LOOP", 3);
    return {
        {"open",
         [=, this](sets::SetFileSystem& fs) {
           return thenRemoval(
               fs, sets::OpenSet(fs, sets() + "/Small/Small.sis", store(), userDir()).ok());
         }},
        {"save over", [=, this](sets::SetFileSystem& fs) { return save(fs, sets(), "Storm"); }},
        {"save as", [=, this](sets::SetFileSystem& fs) { return save(fs, home(), "Gale"); }},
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
        {"delete a set",
         [=, this](sets::SetFileSystem& fs) {
           return sets::DeleteSet(fs, places, sets() + "/Storm").ok();
         }},
    };
  }

  // The program's start, and its close.
  void StartAndClose() {
    fresh();
    ASSERT_EQ(start(), shell::MainResult::Shown);
    closeMainWindow();
  }
  // Runs the change in a child that the file system kills; true when the kill came.
  static bool KilledIn(const Change& change, int at, KillingFileSystem::At where) {
    const pid_t child = fork();
    if (child == 0) {
      KillingFileSystem fs(at, where);
      change.run(fs);
      _exit(3);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return false;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  }
};

}  // namespace

TEST_F(SetKillTableTest, EachChangeKilledOrFailingAtEachStepIsOldOrNewAfterTheStart) {
  int tried = 0;
  for (const Change& change : Changes()) {
    SCOPED_TRACE(change.what);
    Lay();
    StartAndClose();
    const Trees before = Read();
    KillingFileSystem counting;
    ASSERT_TRUE(change.run(counting));
    StartAndClose();
    const Trees after = Read();
    ASSERT_NE(after, before);
    const std::vector<bool> steps = counting.changes();
    int points = 0;
    for (int at = 1; at <= static_cast<int>(steps.size()); ++at) {
      for (auto where : {KillingFileSystem::At::Before, KillingFileSystem::At::HalfWay}) {
        if (where == KillingFileSystem::At::HalfWay && !steps[static_cast<std::size_t>(at - 1)])
          continue;
        SCOPED_TRACE(QStringLiteral("killed %1 change %2")
                         .arg(where == KillingFileSystem::At::Before ? "before" : "half way in")
                         .arg(at)
                         .toStdString());
        Lay();
        ASSERT_TRUE(KilledIn(change, at, where));
        StartAndClose();
        const Trees now = Read();
        EXPECT_TRUE(now == before || now == after);
        ++points;
      }
      // The same change failing there, then the start.
      SCOPED_TRACE(QStringLiteral("failing change %1").arg(at).toStdString());
      Lay();
      sets::DiskFileSystem disk;
      sets::FailingFileSystem failing(disk, at);
      const bool ok = change.run(failing);
      StartAndClose();
      const Trees now = Read();
      if (ok) {
        EXPECT_EQ(now, after);
      } else {
        EXPECT_TRUE(now == before || now == after);
      }
    }
    std::cout << "[ kills    ] " << change.what << ": " << steps.size() << " file operations, "
              << points << " kill points, " << steps.size() << " failures\n";
    tried += points;
  }
  std::cout << "[ kills    ] in all " << tried << " kill points\n";
}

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

  StartAndClose();
  Trees now = Read();
  Trees want = before;
  want["sets"][".Small.deleting"] = "<dir>";
  want["sets"][".Small.deleting/keep.txt"] = "the user's";
  EXPECT_EQ(now, want);
}

}  // namespace app
