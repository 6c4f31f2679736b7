#include "platform/system/record_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace platform {

Result<QByteArray> ReadRecordFile(const QString& path, int recordSize, const QString& what,
                                  bool* wrongLength) {
  if (wrongLength) *wrongLength = false;
  const QString native = QDir::toNativeSeparators(path);
  QFile file(path);
  const bool isDir = QFileInfo(path).isDir();
  if (isDir || !file.open(QIODevice::ReadOnly)) {
    return Failure{
        QStringLiteral("\"%1\" could not be read: %2")
            .arg(native, isDir ? QStringLiteral("it is a directory") : file.errorString())};
  }
  // One byte more than a record tells a longer file from a whole one without reading it all.
  QByteArray bytes = file.read(recordSize + 1);
  if (bytes.size() != recordSize) {
    const qint64 size = file.size() > 0 ? file.size() : bytes.size();
    if (wrongLength) *wrongLength = true;
    return Failure{QStringLiteral("\"%1\" is not %2: it holds %3 bytes, %2 %4.")
                       .arg(native, what)
                       .arg(size)
                       .arg(recordSize)};
  }
  return bytes;
}

}  // namespace platform
