#include "sets/logic/set_recovery.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "sets/logic/frame_pack.h"
#include "sets/logic/loop_name.h"
#include "sets/logic/set_journal.h"
#include "sets/logic/set_list.h"
#include "sets/logic/set_open.h"
#include "sets/logic/set_save.h"

namespace sets {

namespace {

QString Native(const QString& path) { return QDir::toNativeSeparators(path); }

QString ChangeName(const QString& kind) {
  if (kind == QLatin1String("open")) return QStringLiteral("The Opening Of A Saved Image Set");
  if (kind == QLatin1String("save")) return QStringLiteral("The Saving Of An Image Set");
  if (kind == QLatin1String("pack")) return QStringLiteral("The Deleting Of Checked Images");
  if (kind == QLatin1String("rename")) return QStringLiteral("The Renaming Of A Saved Image Set");
  if (kind == QLatin1String("delete")) return QStringLiteral("The Deleting Of A Saved Image Set");
  return kind;
}

}  // namespace

QStringList UnreadableJournals(const SetFileSystem& fs, const QString& journalDir) {
  QStringList unreadable;
  for (JournalStage stage : {JournalStage::Change, JournalStage::CleanUp})
    for (const Journal& journal : ReadJournals(fs, journalDir, stage))
      if (!journal.readable) unreadable << journal.path;
  return unreadable;
}

QString UnreadableJournalsText(const SetFileSystem& fs, const QStringList& journals,
                               const QString& storeDir, const QString& setsRoot) {
  // A journal cut short may still say which change it was.
  static const QRegularExpression kindIn(QStringLiteral("\"kind\":\"([a-z]+)\""));
  QStringList names;
  for (const QString& journal : journals) {
    const QRegularExpressionMatch kind = kindIn.match(QString::fromUtf8(fs.read(journal)));
    names << (kind.hasMatch() ? ChangeName(kind.captured(1)) + QStringLiteral(": ") : QString()) +
                 QStringLiteral("\"%1\"").arg(Native(journal));
  }
  QString text = QStringLiteral(
                     "A Change Of The Working Image Store Or Of A Saved Image Set Was Not "
                     "Finished, And Its Journal Cannot Be Read:\r\n%1\r\n\r\n")
                     .arg(names.join(QStringLiteral("\r\n")));
  text += QStringLiteral(
              "Nothing Was Put Right Or Cleaned Up: The Working Image Store \"%1\" "
              "And The Saved Image Sets In \"%2\" Are As The Change Left Them.\r\n"
              "Check What They Hold, Then Remove The Journal; Until Then This Message "
              "Comes At Every Start.")
              .arg(Native(storeDir), Native(setsRoot));
  return text;
}

SetRecovery RecoverSetChanges(SetFileSystem& fs, const QString& journalDir, const QString& storeDir,
                              const QString& setsRoot) {
  SetRecovery recovery;
  QStringList& done = recovery.done;
  // A journal that did not reach the disk whole says nothing of what its change did: no step
  // of any change, nor any clean-up, can be taken safely beside it.
  if (const QStringList unreadable = UnreadableJournals(fs, journalDir); !unreadable.isEmpty()) {
    for (const QString& journal : unreadable)
      done << QStringLiteral("the journal %1 cannot be read; nothing was put right").arg(journal);
    recovery.message = UnreadableJournalsText(fs, unreadable, storeDir, setsRoot);
    return recovery;
  }
  bool unfinished = false;
  QStringList kinds;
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
      kinds << QStringLiteral("%1 (Its Journal \"%2\" Stays)")
                   .arg(ChangeName(kind), Native(journal.path));
      done << QStringLiteral("an interrupted %1 could not be finished; its journal %2 stays")
                  .arg(kind, journal.path);
      continue;
    }
    done << QStringLiteral("an interrupted %1 was finished").arg(kind);
    if (auto r = fs.removeFile(journal.path); !r) done << r.error();
  }
  // The work folders of a change whose journal stays are that change's, not an older version's;
  // the same for a finished change's whose removal failed.
  if (unfinished) {
    recovery.message =
        QStringLiteral(
            "A Change Of The Working Image Store Or Of A Saved Image Set Could Not "
            "Be Finished:\r\n%1\r\n\r\nThe Working Image Store Is \"%2\", The "
            "Saved Image Sets Are In \"%3\".\r\nIt Is Tried Again When Cumulor Starts "
            "Again.")
            .arg(kinds.join(QStringLiteral("\r\n")), Native(storeDir), Native(setsRoot));
    return recovery;
  }
  done << RemoveFinishedWork(fs, journalDir);
  if (!ReadJournals(fs, journalDir, JournalStage::CleanUp).empty()) return recovery;
  if (!storeDir.isEmpty()) {
    for (const QString& dir :
         RecoverOldOpenFolders(fs, storeDir) + RemoveOldPackFolders(fs, storeDir))
      done << QStringLiteral("taken up: %1").arg(dir);
  }
  if (!setsRoot.isEmpty()) {
    for (const QString& dir : RecoverOldSaveFolders(fs, setsRoot))
      done << QStringLiteral("taken up: %1").arg(dir);
    // A set of the sets folder that is gone (a delete without a journal, its loop name not yet
    // written) names the loop no more.
    if (!storeDir.isEmpty()) {
      const std::optional<LoopName> shown = ReadLoopName(fs, storeDir);
      if (shown && !shown->path.isEmpty() &&
          QDir::cleanPath(QFileInfo(shown->setDir()).path()) == QDir::cleanPath(setsRoot) &&
          !fs.isDir(shown->setDir()))
        if (auto r = WriteLoopName(fs, storeDir, {}); !r) done << r.error();
    }
  }
  return recovery;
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
