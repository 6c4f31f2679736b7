#pragma once
// A set record file: one 508-byte record and nothing else. A write goes through a temporary file
// in the same directory that replaces the old file only when complete, so a failed write leaves
// the old file as it was.
#include <QString>

#include "platform/system/result.h"

#include "sets/logic/set_record.h"

namespace sets {

// Reads the record; a file that cannot be opened, that is no plain file (a link, a pipe or a
// device: none is followed, waited on or read) or that holds any other number of bytes than 508
// gives no record and says why. *wrongLength (when given) tells whether the file was read
// but is not exactly one record long.
platform::Result<SetRecord> ReadSetRecordFile(const QString& path, bool* wrongLength = nullptr);

// Writes the record, creating the file when it is missing. The folder must exist.
platform::Result<> WriteSetRecordFile(const QString& path, const SetRecord& record);

}  // namespace sets
