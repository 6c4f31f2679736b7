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

platform::Result<SetRecord> ReadSetRecordFile(const QString& path, bool* wrongLength) {
  const platform::Result<QByteArray> read =
      platform::ReadRecordFile(path, kSetRecordSize, QStringLiteral("a set record"), wrongLength);
  if (!read) return platform::Failure{read.error()};
  platform::Result<SetRecord> decoded = DecodeSetRecord(*read);
  if (!decoded)
    return platform::Failure{QStringLiteral("\"%1\": %2").arg(Native(path), decoded.error())};
  return decoded;
}

platform::Result<> WriteSetRecordFile(const QString& path, const SetRecord& record) {
  if (path.isEmpty())
    return platform::Failure{QStringLiteral("no file name was given for the set record")};
  const platform::Result<> written = platform::WriteFileAtomically(path, EncodeSetRecord(record));
  if (!written) return WriteFailed(path, written.error());
  return platform::Ok();
}

}  // namespace sets
