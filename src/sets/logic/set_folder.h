#pragma once
// What a set's folder may hold, and removing only that. The program writes a record, the five
// overlays and the frame folders "Set1" to "Set20" with their three files (and, while a write is
// under way, the temporaries of its writers); nothing else in a folder is the program's, so no
// command removes anything else.
#include <QString>
#include <QStringList>

#include "platform/system/result.h"
#include "sets/logic/set_file_system.h"

namespace sets {

// True for a file name that a loop's folder holds beside its records: an overlay, or a writer's
// temporary of an overlay or of one of the records.
bool IsLoopFileName(const QString& name, const QStringList& recordNames);

// What dir holds that is no part of a loop whose records are named recordNames (a saved set:
// "<name>.sis"; the working store: "CurrSetRec.sis" and the loop's name file), relative to dir,
// folders with a trailing "/". Empty for a folder that holds a loop and nothing else, or nothing.
QStringList ForeignEntries(const SetFileSystem& fs, const QString& dir,
                           const QStringList& recordNames);

// Removes the files of a loop from dir (see ForeignEntries), the frame folders that are empty
// then, and dir itself when it is empty then; a missing dir is no failure. Answers whether dir
// is gone: false when it keeps files that are not the program's. Stops at the first failure.
platform::Result<bool> RemoveLoopFiles(SetFileSystem& fs, const QString& dir,
                                       const QStringList& recordNames);

// The record names of a saved set's folder: "<name>.sis".
inline QStringList SetRecordNames(const QString& name) { return {name + QStringLiteral(".sis")}; }

}  // namespace sets
