#pragma once
// What the kill tables share: the store, the sets and the user's own folder in the scratch
// world, a reading of them all, a save and the removal of work that follows it, the program's
// start and close, and a change run in a child that the file system kills.
#include <QDir>
#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sys/wait.h>
#include <unistd.h>

#include "retrieval/logic/site_table.h"
#include "sets/logic/loop_name.h"
#include "sets/logic/set_layout.h"
#include "sets/logic/set_record.h"
#include "sets/logic/set_recovery.h"
#include "sets/logic/set_save.h"
#include "sets/set_tree.h"
#include "sets/windows/work_removal.h"
#include "start_up_fixture.h"
#include "support/temp_dir.h"
#include "support/tied_child.h"

namespace app {

// Each tree ("user", "store", "sets", "home") by its files' paths.
using Trees = std::map<QString, std::map<QString, QByteArray>>;

inline bool KnownSite(const QString& id) { return retrieval::FindRadarSite(id) != nullptr; }

// Runs `run` in a child that the file system kills at change `at`; true when the kill came.
inline bool KilledIn(
    const std::function<bool(sets::SetFileSystem&)>& run, int at,
    setstest::KillingFileSystem::At where,
    setstest::KillingFileSystem::Space space = setstest::KillingFileSystem::Space::Free) {
  const pid_t child = testsupport::ForkTied();
  if (child == 0) {
    setstest::KillingFileSystem fs(at, where, space);
    run(fs);
    _exit(3);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return false;
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

class SetKillFixture : public StartUpFixture {
 protected:
  // The record of a loop of `frames` frames, its newest time the last frame's.
  static sets::SetRecord Record(int frames) {
    sets::SetRecord r = setstest::LoopRecord(frames);
    r.NewestTime = 45000 + frames / 24.0;
    return r;
  }

  QString store() const { return userDir() + QStringLiteral("/Loop Images"); }
  QString sets() const { return userDir() + QStringLiteral("/Saved Image Sets"); }
  QString home() const { return data_.path() + QStringLiteral("/home"); }

  // The journals and temporary files left in the user's data folder, the store, the sets and
  // the user's own folder.
  Trees Read() const {
    Trees t;
    t["user"] = {};
    for (const QString& name : QDir(userDir()).entryList(QDir::Files | QDir::Hidden))
      if (name.endsWith(".journal") || name.contains(".tmp")) t["user"][name] = "left";
    t["store"] = setstest::Tree(store());
    t["sets"] = setstest::Tree(sets());
    t["home"] = setstest::Tree(home());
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

  // An open or a save, and the removal of its work folders that follows a moment later, on the
  // removal's own thread, as the program does it.
  bool ThenRemoval(sets::SetFileSystem& fs, bool ok) const {
    sets::WorkRemoval removal;
    removal.Remove(fs, {userDir(), store(), sets()},
                   sets::JournalFiles(fs, userDir(), sets::JournalStage::CleanUp));
    removal.Wait();
    return ok;
  }
  // The loop saved as the set `name` in `parent`.
  bool Save(sets::SetFileSystem& fs, const QString& parent, const QString& name) const {
    sets::SaveContent c = Content();
    c.loopName = sets::LoopName{parent + "/" + name + ".sis", name + ".sis"};
    return ThenRemoval(fs, sets::SaveSet(fs, {parent, name, name + ".sis", false}, c).ok());
  }

  // The program's start, and its close.
  void StartAndClose() {
    fresh();
    ASSERT_EQ(start(), shell::MainResult::Shown);
    closeMainWindow();
  }
};

}  // namespace app
