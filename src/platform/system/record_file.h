#pragma once
// Reading a file that holds exactly one fixed-length record.
#include <QByteArray>
#include <QString>

namespace platform {

struct RecordFileRead {
  QByteArray bytes;          // the record; empty when it could not be had
  QString error;             // why not, naming the file; empty on success
  bool wrongLength = false;  // the file was read but is not exactly one record long
  explicit operator bool() const { return error.isEmpty(); }
};

// `what` names the record in the message ("a settings file", "a set record").
RecordFileRead ReadRecordFile(const QString& path, int recordSize, const QString& what);

}  // namespace platform
