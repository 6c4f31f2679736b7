/*
 * Reads a plain file opened by PlainFile under a byte bound, turning an open or read failure into
 * a message naming the file and a file over the bound into one giving its size and the bound.
 */
#include "platform/system/bounded_read.h"

#include <QDir>

#include <algorithm>
#include <limits>

namespace platform {

namespace {

Failure Unreadable(const QString& path, const QString& why) {
  return {QStringLiteral("\"%1\" could not be read: %2").arg(QDir::toNativeSeparators(path), why)};
}

Failure TooLarge(const QString& path, qint64 size, qint64 most, qint64* refusedSize) {
  if (refusedSize) *refusedSize = size;
  return {QStringLiteral("\"%1\" is too large: it holds %2 bytes, %3 at most")
              .arg(QDir::toNativeSeparators(path))
              .arg(size)
              .arg(most)};
}

}  // namespace

Result<FileStart> ReadFileStart(const QString& path, qint64 most, AtLink atLink) {
  PlainFile file(path, atLink);
  if (file.handle() < 0) return Unreadable(path, file.why());
  FileStart start;
  start.size = file.size();
  start.bytes = file.read(most);
  if (!file.why().isEmpty()) return Unreadable(path, file.why());
  return start;
}

Result<QByteArray> ReadWholeFile(const QString& path, qint64 most, AtLink atLink,
                                 qint64* refusedSize) {
  if (refusedSize) *refusedSize = 0;
  PlainFile file(path, atLink);
  if (file.handle() < 0) return Unreadable(path, file.why());
  if (file.size() > most) return TooLarge(path, file.size(), most, refusedSize);
  // A byte more than the bound: a file that grows meanwhile is seen to.
  QByteArray bytes = file.read(most < std::numeric_limits<qint64>::max() ? most + 1 : most);
  if (!file.why().isEmpty()) return Unreadable(path, file.why());
  if (bytes.size() > most)
    return TooLarge(path, std::max<qint64>(bytes.size(), file.size()), most, refusedSize);
  return bytes;
}

}  // namespace platform
