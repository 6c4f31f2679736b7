#pragma once
// Reading a file that holds exactly one fixed-length record.
#include <QByteArray>
#include <QString>

#include "platform/system/result.h"

namespace platform {

// The record's bytes, or why not, naming the file. `what` names the record in the message ("a
// settings file", "a set record"). *wrongLength (when given) tells whether the file was read but
// is not exactly one record long. At most one byte more than a record is read, however long the
// file; a link is not followed, and a pipe, a device or a folder is not read.
Result<QByteArray> ReadRecordFile(const QString& path, int recordSize, const QString& what,
                                  bool* wrongLength = nullptr);

}  // namespace platform
