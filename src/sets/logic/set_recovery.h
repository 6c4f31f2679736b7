#pragma once
// What a kill can leave of a change of the working store or of a saved set, put right at start
// before anything reads the store or the sets: each change a journal names is finished (or
// undone where it cannot be), and the work folders older versions left are taken up.
#include <QString>
#include <QStringList>

#include "sets/logic/set_file_system.h"

namespace sets {

// journalDir: the user's data folder; storeDir: "Loop Images"; setsRoot: "Saved Image Sets".
// Answers what was done, one line each, for the log.
// The finished changes' work folders (RemoveFinishedWork) go too.
QStringList RecoverSetChanges(SetFileSystem& fs, const QString& journalDir, const QString& storeDir,
                              const QString& setsRoot);

// Removes the work folders that finished changes left to their clean-up journals in journalDir,
// and those journals. Nothing while a change's own journal lies there: that change comes first
// (at the next start). A journal whose removals failed stays for the next time. Answers what was
// done, one line each, for the log.
QStringList RemoveFinishedWork(SetFileSystem& fs, const QString& journalDir);

}  // namespace sets
