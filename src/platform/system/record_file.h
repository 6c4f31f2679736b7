#pragma once
// Reading a file that holds exactly one fixed-length record.
#include <QByteArray>
#include <QString>

#include "platform/system/result.h"

namespace platform {

// The record's bytes, or why not, naming the file. `what` names the record in the message ("a
// settings file", "a set record"). *wrongLength (when given) tells whether the file was read but
// is not exactly one record long.
Result<QByteArray> ReadRecordFile(const QString& path, int recordSize, const QString& what,
                                  bool* wrongLength = nullptr);

}  // namespace platform
