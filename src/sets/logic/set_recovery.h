#pragma once
// What a kill can leave of a change of the working store or of a saved set, put right at start
// before anything reads the store or the sets: each change a journal names is finished (or
// undone where it cannot be), and the work folders older versions left are taken up.
#include <QString>
#include <QStringList>

#include "sets/logic/set_file_system.h"

namespace sets {

struct SetRecovery {
  QStringList done;  // what was done, one line each, for the log
  QString message;   // for the user: the changes that could not be finished; empty when none
};

// journalDir: the user's data folder; storeDir: "Loop Images"; setsRoot: "Saved Image Sets".
// The finished changes' work folders (RemoveFinishedWork) go too.
// A journal that cannot be read is not guessed at: nothing is changed, no other step is taken,
// and the message names the journal and the folders the change may have left half done.
SetRecovery RecoverSetChanges(SetFileSystem& fs, const QString& journalDir, const QString& storeDir,
                              const QString& setsRoot);

// The journals of changes and of clean-ups in journalDir that cannot be read.
QStringList UnreadableJournals(const SetFileSystem& fs, const QString& journalDir);

// What the user is told of journals that cannot be read: the journals (with the change, where
// what is left of one names it), and the folders left as they are.
QString UnreadableJournalsText(const SetFileSystem& fs, const QStringList& journals,
                               const QString& storeDir, const QString& setsRoot);

// Removes the work folders that finished changes left to their clean-up journals in journalDir,
// and those journals. Nothing while a change's own journal lies there: that change comes first
// (at the next start). A journal whose removals failed stays for the next time. Answers what was
// done, one line each, for the log.
QStringList RemoveFinishedWork(SetFileSystem& fs, const QString& journalDir);

}  // namespace sets
