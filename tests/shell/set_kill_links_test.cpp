// The kill table's rows for targets that are not the program's sets: Save As onto a link (to a
// saved set, to an empty folder) and onto folders of look-alike user files, and the open, the
// save over and the delete of a set received with links inside it, or with a pipe and a device.
// Each change runs in a child killed before each of its file operations in turn (and half way
// through each copy and write), then the program's own start: the store and the sets are as before
// the change or as after it, byte for byte, and what the links lead to and the user's files never
// change at all.
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include "sets/logic/set_layout.h"
#include "sets/logic/set_list.h"
#include "sets/logic/set_open.h"
#include "sets/logic/set_record.h"
#include "sets/set_tree.h"
#include "set_kill_harness.h"

namespace app {

namespace {

using setstest::KillingFileSystem;
using setstest::Link;
using setstest::Put;

class SetKillLinksTest : public SetKillFixture {
 protected:
  static void Loop(const QString& dir, const QString& tag, int frames, const QString& record) {
    setstest::PutLoop(dir, tag, frames, record, sets::EncodeSetRecord(Record(frames)));
  }

  // The disk before each change: a loop of four frames, the set "Storm" (three frames), the set
  // "received" whose first frame folder is a link to Storm's and whose topography is a link to
  // the user's notes, and the user's own folders: a link to Storm, a link to an empty folder,
  // pictures named like a set's, another program's record of a set's name.
  void Lay() {
    QDir(userDir()).removeRecursively();
    QDir(home()).removeRecursively();
    for (int n = 1; n <= 20; ++n) QDir().mkpath(store() + QStringLiteral("/Set%1").arg(n));
    Loop(store(), "LOOP", 4, sets::CurrSetRecName());
    Loop(sets() + "/Storm", "STORM", 3, "Storm.sis");
    Loop(sets() + "/received", "RECEIVED", 2, "received.sis");
    QDir(sets() + "/received/Set1").removeRecursively();
    QFile::remove(sets() + "/received/file0.jpg");
    Put(home() + "/notes.txt", "mine");
    ASSERT_TRUE(Link("../Storm/Set1", sets() + "/received/Set1"));
    ASSERT_TRUE(Link(home() + "/notes.txt", sets() + "/received/file0.jpg"));
    ASSERT_TRUE(Link(sets() + "/Storm", home() + "/Storm"));
    QDir().mkpath(home() + "/emptydir");
    ASSERT_TRUE(Link(home() + "/emptydir", home() + "/empty"));
    Put(home() + "/pics/file0.jpg", "the user's photo");
    Put(home() + "/pics/Set1/file5.gif", "the user's drawing");
    Put(home() + "/game/game.sis", "another program's saved game");
    // The set "piped", received with a pipe in the place of its first radar picture and (where
    // one may be made) a device in the place of its second frame's warnings.
    Loop(sets() + "/piped", "PIPED", 2, "piped.sis");
    QFile::remove(sets() + "/piped/Set1/file5.gif");
    ASSERT_EQ(::mkfifo(QFile::encodeName(sets() + "/piped/Set1/file5.gif").constData(), 0600), 0);
    QFile::remove(sets() + "/piped/Set2/file6.gif");
    if (::mknod(QFile::encodeName(sets() + "/piped/Set2/file6.gif").constData(), S_IFCHR | 0600,
                makedev(1, 3)) != 0)
      Put(sets() + "/piped/Set2/file6.gif", "PIPED-2-file6.gif");
  }

  // What no change may touch: Storm's folder and the user's folder.
  static Trees Kept(const Trees& t) {
    Trees kept;
    kept["home"] = t.at("home");
    for (const auto& [rel, bytes] : t.at("sets"))
      if (rel.startsWith("Storm")) kept["storm"][rel] = bytes;
    return kept;
  }

  struct Change {
    const char* what;
    bool refused;                                   // nothing may change
    std::function<bool(sets::SetFileSystem&)> run;  // true when it reports success
  };

  std::vector<Change> Changes() {
    const sets::ChangePlaces places{userDir(), store(), sets()};
    return {
        {"save as onto a link to a set", true,
         [=, this](sets::SetFileSystem& fs) { return Save(fs, home(), "Storm"); }},
        {"save as onto a link to an empty folder", true,
         [=, this](sets::SetFileSystem& fs) { return Save(fs, home(), "empty"); }},
        {"save as onto the user's pictures", true,
         [=, this](sets::SetFileSystem& fs) { return Save(fs, home(), "pics"); }},
        {"save as onto another program's record", true,
         [=, this](sets::SetFileSystem& fs) { return Save(fs, home(), "game"); }},
        {"save over a set with links", true,
         [=, this](sets::SetFileSystem& fs) { return Save(fs, sets(), "received"); }},
        {"open a set with links", true,
         [=, this](sets::SetFileSystem& fs) {
           return ThenRemoval(fs, sets::OpenSet(fs, sets() + "/received/received.sis", store(),
                                                userDir(), KnownSite)
                                      .ok());
         }},
        {"delete a set with links", false,
         [=, this](sets::SetFileSystem& fs) {
           return sets::DeleteSet(fs, places, sets() + "/received").ok();
         }},
        {"save over a set with a pipe", true,
         [=, this](sets::SetFileSystem& fs) { return Save(fs, sets(), "piped"); }},
        {"open a set with a pipe", true,
         [=, this](sets::SetFileSystem& fs) {
           return ThenRemoval(
               fs,
               sets::OpenSet(fs, sets() + "/piped/piped.sis", store(), userDir(), KnownSite).ok());
         }},
        {"delete a set with a pipe", false,
         [=, this](sets::SetFileSystem& fs) {
           return sets::DeleteSet(fs, places, sets() + "/piped").ok();
         }},
    };
  }
};

}  // namespace

TEST_F(SetKillLinksTest, LinksAndLookAlikeFoldersAreNeverFollowedOrReplacedAtAnyKill) {
  for (const Change& change : Changes()) {
    SCOPED_TRACE(change.what);
    Lay();
    StartAndClose();
    const Trees before = Read();
    KillingFileSystem counting;
    EXPECT_EQ(change.run(counting), !change.refused);
    StartAndClose();
    const Trees after = Read();
    if (change.refused) {
      EXPECT_EQ(after, before);
    } else {
      EXPECT_NE(after, before);
    }
    EXPECT_EQ(Kept(after), Kept(before));
    EXPECT_TRUE(after.at("user").empty());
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
        ASSERT_TRUE(KilledIn(change.run, at, where));
        StartAndClose();
        const Trees now = Read();
        EXPECT_TRUE(now == before || now == after);
        EXPECT_EQ(Kept(now), Kept(before));
        ++points;
      }
      SCOPED_TRACE(QStringLiteral("failing change %1").arg(at).toStdString());
      Lay();
      sets::DiskFileSystem disk;
      sets::FailingFileSystem failing(disk, at);
      change.run(failing);
      StartAndClose();
      const Trees now = Read();
      EXPECT_TRUE(now == before || now == after);
      EXPECT_EQ(Kept(now), Kept(before));
    }
    std::cout << "[ kills    ] " << change.what << ": " << steps.size() << " file operations, "
              << points << " kill points\n";
  }
}

}  // namespace app
