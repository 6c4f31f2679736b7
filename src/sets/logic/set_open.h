#pragma once
// Opening a saved set: its files replace the loop's in the working image store. The set's record
// is checked first as a reload checks it; then the set is copied into a folder inside the store,
// a journal names every file that moves, the store's files are moved aside and the copies moved
// in, the record last. A failure undoes the moves and a kill is finished at the next start, so
// the store holds the old loop or the new one, never a mix. Frames the set lacks leave no file
// of an older loop behind.
#include <QString>

#include "platform/system/result.h"
#include "sets/logic/loop_name.h"
#include "sets/logic/reload_record.h"
#include "sets/logic/set_file_system.h"
#include "sets/logic/set_journal.h"
#include "sets/logic/set_record.h"

namespace sets {

// The set's record as an open takes it: it exists, is one record long (no more is read) and
// passes the reload's checks (isKnownSite: the site table, as CheckReloadRecord takes it), and
// neither the set's folder nor its files are links; else the reasons, one line each.
platform::Result<SetRecord> CheckSetToOpen(const SetFileSystem& fs, const QString& recordPath,
                                           const KnownSite& isKnownSite);

// recordPath is the set's record <dir>/<name>.sis; its folder is the set's folder. The loop
// takes the set's name (kept in the store with it). journalDir holds the journal meanwhile.
// The earlier loop's files are left aside for RemoveFinishedWork (set_recovery.h).
// Answers the set's record as it now stands in the store.
platform::Result<SetRecord> OpenSet(SetFileSystem& fs, const QString& recordPath,
                                    const QString& storeDir, const QString& journalDir,
                                    const KnownSite& isKnownSite);

// A start's part: finishes the open a journal describes (or undoes it where it cannot be
// finished) and removes its work folders. False when neither could be done.
bool RecoverOpen(SetFileSystem& fs, const Journal& journal);

// The work folders of a finished open (the earlier loop's files among them), named by its
// clean-up journal, go. False when a removal failed.
bool RemoveOpenWork(SetFileSystem& fs, const Journal& journal);

// A start's part for the work folders of an open that older versions left without a journal:
// a swap they left half done goes back to the store's own files. Answers the folders taken up.
QStringList RecoverOldOpenFolders(SetFileSystem& fs, const QString& storeDir);

}  // namespace sets
