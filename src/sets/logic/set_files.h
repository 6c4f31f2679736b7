#pragma once
// A set record file: one 508-byte record and nothing else. A write goes through a temporary file
// in the same directory that replaces the old file only when complete, so a failed write leaves
// the old file as it was.
#include <QString>

#include "platform/system/result.h"

#include <optional>

#include "sets/logic/set_record.h"

namespace sets {

struct SetRecordRead {
  std::optional<SetRecord> record;
  QString error;  // why there is no record; empty when there is one
  // True when the file was read but is not exactly one record long.
  bool wrongLength = false;
  explicit operator bool() const { return record.has_value(); }
};

// Reads the record; a file that cannot be opened, or that holds any other number of bytes than
// 508, gives no record and says why.
SetRecordRead ReadSetRecordFile(const QString& path);

// Writes the record, creating the file when it is missing. The folder must exist.
platform::Result<> WriteSetRecordFile(const QString& path, const SetRecord& record);

}  // namespace sets
