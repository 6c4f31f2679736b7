#include "sets/logic/set_files.h"
#include "platform/system/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace sets {

namespace {

QString Native(const QString& path) { return QDir::toNativeSeparators(path); }

SetRecordWrite WriteFailed(const QString& path, const QString& why) {
  return {false, QStringLiteral("\"%1\" could not be written: %2").arg(Native(path), why)};
}

}  // namespace

SetRecordRead ReadSetRecordFile(const QString& path) {
  SetRecordRead result;
  QFile file(path);
  const bool isDir = QFileInfo(path).isDir();
  if (isDir || !file.open(QIODevice::ReadOnly)) {
    result.error = QStringLiteral("\"%1\" could not be read: %2")
                       .arg(Native(path), isDir ? QStringLiteral("it is a directory")
                                                : file.errorString());
    return result;
  }
  // One byte more than a record tells a longer file from a whole one without reading it all.
  const QByteArray bytes = file.read(kSetRecordSize + 1);
  if (bytes.size() != kSetRecordSize) {
    const qint64 size = file.size() > 0 ? file.size() : bytes.size();
    result.wrongLength = true;
    result.error = QStringLiteral("\"%1\" is not a set record: it holds %2 bytes, a record %3.")
                       .arg(Native(path))
                       .arg(size)
                       .arg(kSetRecordSize);
    return result;
  }
  auto decoded = DecodeSetRecord(bytes);
  if (!decoded) {
    result.error = QStringLiteral("\"%1\": %2").arg(Native(path), decoded.error);
    return result;
  }
  result.record = std::move(decoded.record);
  return result;
}

SetRecordWrite WriteSetRecordFile(const QString& path, const SetRecord& record) {
  if (path.isEmpty()) return {false, QStringLiteral("no file name was given for the set record")};
  const QString why = platform::WriteFileAtomically(path, EncodeSetRecord(record));
  if (!why.isEmpty()) return WriteFailed(path, why);
  return {true, QString()};
}

}  // namespace sets
