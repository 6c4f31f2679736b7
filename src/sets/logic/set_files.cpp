#include "sets/logic/set_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/system/atomic_file.h"
#include "platform/system/record_file.h"

namespace sets {

namespace {

QString Native(const QString& path) { return QDir::toNativeSeparators(path); }

platform::Failure WriteFailed(const QString& path, const QString& why) {
  return {QStringLiteral("\"%1\" could not be written: %2").arg(Native(path), why)};
}

}  // namespace

SetRecordRead ReadSetRecordFile(const QString& path) {
  SetRecordRead result;
  const platform::RecordFileRead read =
      platform::ReadRecordFile(path, kSetRecordSize, QStringLiteral("a set record"));
  if (!read) {
    result.error = read.error;
    result.wrongLength = read.wrongLength;
    return result;
  }
  auto decoded = DecodeSetRecord(read.bytes);
  if (!decoded) {
    result.error = QStringLiteral("\"%1\": %2").arg(Native(path), decoded.error);
    return result;
  }
  result.record = std::move(decoded.record);
  return result;
}

platform::Result<> WriteSetRecordFile(const QString& path, const SetRecord& record) {
  if (path.isEmpty())
    return platform::Failure{QStringLiteral("no file name was given for the set record")};
  const platform::Result<> written = platform::WriteFileAtomically(path, EncodeSetRecord(record));
  if (!written) return WriteFailed(path, written.error());
  return platform::Ok();
}

}  // namespace sets
