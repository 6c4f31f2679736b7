#include "platform/system/record_file.h"

#include <QDir>

#include <algorithm>

#include "platform/system/bounded_read.h"

namespace platform {

Result<QByteArray> ReadRecordFile(const QString& path, int recordSize, const QString& what,
                                  bool* wrongLength) {
  if (wrongLength) *wrongLength = false;
  // One byte more than a record tells a longer file from a whole one without reading it all.
  Result<FileStart> read = ReadFileStart(path, qint64{recordSize} + 1);
  if (!read) return Failure{read.error()};
  if (read->bytes.size() != recordSize) {
    if (wrongLength) *wrongLength = true;
    return Failure{QStringLiteral("\"%1\" is not %2: it holds %3 bytes, %2 %4.")
                       .arg(QDir::toNativeSeparators(path), what)
                       .arg(std::max(read->size, qint64{read->bytes.size()}))
                       .arg(recordSize)};
  }
  return read->bytes;
}

}  // namespace platform
