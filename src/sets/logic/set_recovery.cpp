#include "sets/logic/set_recovery.h"

#include "sets/logic/frame_pack.h"
#include "sets/logic/set_journal.h"
#include "sets/logic/set_list.h"
#include "sets/logic/set_open.h"
#include "sets/logic/set_save.h"

namespace sets {

QStringList RecoverSetChanges(SetFileSystem& fs, const QString& journalDir, const QString& storeDir,
                              const QString& setsRoot) {
  QStringList done;
  bool unfinished = false;
  for (const Journal& journal : ReadJournals(fs, journalDir)) {
    const QString kind = journal.data.value(QStringLiteral("kind")).toString();
    bool finished = false;
    if (kind == QLatin1String("open")) {
      finished = RecoverOpen(fs, journal);
    } else if (kind == QLatin1String("save")) {
      finished = RecoverSave(fs, journal);
    } else if (kind == QLatin1String("pack")) {
      finished = RecoverPack(fs, journal);
    } else if (kind == QLatin1String("rename")) {
      finished = RecoverRename(fs, journal);
    } else if (kind == QLatin1String("delete")) {
      finished = RecoverDelete(fs, journal);
    } else {
      finished = true;  // nothing this version knows to do
    }
    if (!finished) {
      unfinished = true;
      done << QStringLiteral("an interrupted %1 could not be finished; its journal %2 stays")
                  .arg(kind, journal.path);
      continue;
    }
    done << QStringLiteral("an interrupted %1 was finished").arg(kind);
    if (auto r = fs.removeFile(journal.path); !r) done << r.error();
  }
  // The work folders of a change whose journal stays are that change's, not an older version's;
  // the same for a finished change's whose removal failed.
  if (unfinished) return done;
  done << RemoveFinishedWork(fs, journalDir);
  if (!ReadJournals(fs, journalDir, JournalStage::CleanUp).empty()) return done;
  if (!storeDir.isEmpty()) {
    for (const QString& dir :
         RecoverOldOpenFolders(fs, storeDir) + RemoveOldPackFolders(fs, storeDir))
      done << QStringLiteral("taken up: %1").arg(dir);
  }
  if (!setsRoot.isEmpty()) {
    for (const QString& dir : RecoverOldSaveFolders(fs, setsRoot))
      done << QStringLiteral("taken up: %1").arg(dir);
  }
  return done;
}

QStringList RemoveFinishedWork(SetFileSystem& fs, const QString& journalDir) {
  QStringList done;
  if (!ReadJournals(fs, journalDir).empty()) return done;
  for (const Journal& journal : ReadJournals(fs, journalDir, JournalStage::CleanUp)) {
    const QString kind = journal.data.value(QStringLiteral("kind")).toString();
    bool removed = true;  // nothing this version knows to remove
    if (kind == QLatin1String("open")) {
      removed = RemoveOpenWork(fs, journal);
    } else if (kind == QLatin1String("save")) {
      removed = RemoveSaveWork(fs, journal);
    }
    if (!removed) {
      done << QStringLiteral("the work folders of a finished %1 stay for the next time").arg(kind);
      continue;
    }
    done << QStringLiteral("the work folders of a finished %1 were removed").arg(kind);
    if (auto r = fs.removeFile(journal.path); !r) done << r.error();
  }
  return done;
}

}  // namespace sets
