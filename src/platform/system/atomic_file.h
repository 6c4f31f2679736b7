#pragma once
// Writes a whole file through a temporary file in the same directory and renames it over the
// target, so that a reader sees the old file or the new one, never a part.
#include <QByteArray>
#include <QString>

#include "platform/system/result.h"

namespace platform {

enum class SyncToDisk {
  Yes,  // the data reaches the disk before the rename (records the user cannot lose)
  No,   // cheaper: the rename still gives old-or-new on the usual file systems
};

// On failure the old file, if any, is left as it was, no temporary file stays behind, and the
// answer says why. An existing file's permission bits carry over to the new one; a new file
// gets the user's default mode. osError, when given, receives the system's error number of a
// failure (0 when there was none or it was not the system's).
Result<> WriteFileAtomically(const QString& path, const QByteArray& bytes,
                             SyncToDisk sync = SyncToDisk::Yes, int* osError = nullptr);

// The name of a temporary file that a whole-file write of `fileName` goes through: the name, a
// dot, a random hexadecimal number and ".tmp" ("CurrSetRec.sis.1a2b3c.tmp"). It lies beside the
// target, so a kill can leave it there.
QString TemporaryNameFor(const QString& fileName);

// The file a temporary of the whole-file write stands for ("CurrSetRec.sis" for
// "CurrSetRec.sis.1a2b3c.tmp"); empty for any other name.
QString TargetOfTemporaryName(const QString& name);

// Renames `from` over `to` in one step (an existing `to` is replaced, never first removed), so
// that a kill leaves one of the two whole in its place.
Result<> RenameOver(const QString& from, const QString& to);

}  // namespace platform
