/*
 * Reads and writes files that hold exactly one set record. Reading takes at most one byte beyond a
 * record's size, rejects any other length, then decodes; writing encodes the record and writes the
 * file atomically. Every failure names the path with native separators.
 */
#include "sets/logic/set_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include "platform/system/atomic_file.h"
#include "platform/system/bounded_read.h"
#include "sets/logic/set_file_system.h"

namespace sets {

namespace {

QString Native(const QString& path) { return QDir::toNativeSeparators(path); }

platform::Failure WriteFailed(const QString& path, const QString& why) {
  return {QStringLiteral("\"%1\" could not be written: %2").arg(Native(path), why)};
}

}  // namespace

platform::Result<SetRecord> ReadSetRecordFile(const QString& path, bool* wrongLength) {
  // Cleared first, so a caller sees true only for a length mismatch, not for an unreadable file or
  // a failed decode.
  if (wrongLength) *wrongLength = false;
  // One byte more than a record tells a longer file from a whole one without reading it all.
  const platform::Result<platform::FileStart> start =
      platform::ReadFileStart(path, kSetRecordSize + 1);
  if (!start) return platform::Failure{start.error()};
  const qint64 size = start->size;
  const QByteArray* read = &start->bytes;
  // Both a short file and one that gave the extra byte land here; the count reported is the larger
  // of the file's size and the bytes read.
  if (read->size() != kSetRecordSize) {
    if (wrongLength) *wrongLength = true;
    return platform::Failure{
        QStringLiteral("\"%1\" is not a set record: it holds %2 bytes, a set record %3.")
            .arg(Native(path))
            .arg(std::max(size, static_cast<qint64>(read->size())))
            .arg(kSetRecordSize)};
  }
  platform::Result<SetRecord> decoded = DecodeSetRecord(*read);
  if (!decoded)
    return platform::Failure{QStringLiteral("\"%1\": %2").arg(Native(path), decoded.error())};
  return decoded;
}

platform::Result<> WriteSetRecordFile(const QString& path, const SetRecord& record) {
  // Refused before anything is encoded or written.
  if (path.isEmpty())
    return platform::Failure{QStringLiteral("no file name was given for the set record")};
  const platform::Result<> written = platform::WriteFileAtomically(path, EncodeSetRecord(record));
  if (!written) return WriteFailed(path, written.error());
  return platform::Ok();
}

}  // namespace sets
