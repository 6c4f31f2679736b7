#pragma once
// Bringing files and folders that were just written to the disk, so that a power cut after the
// call finds them whole: their data, and the entries of the folders that name them.
//
// Only the paths given are flushed, never the whole file system, so the time it takes does not
// depend on what other programs wrote. The writes of all of them are started together and
// their flushes run side by side, so a disk with a write cache empties it a few times, not
// once for every file.
#include <QString>
#include <QStringList>

#include "platform/system/result.h"

namespace platform {

// Every path, a file or a folder. Fails (after flushing the rest) with the reason of the first
// path that could not be opened or flushed.
Result<> FlushToDisk(const QStringList& paths);

// Every file and folder below `dir` (links are not followed), and `dir` itself.
Result<> FlushTreeToDisk(const QString& dir);

}  // namespace platform
