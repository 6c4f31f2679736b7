#include "platform/web/regular_file.h"

#include <algorithm>

#include "platform/system/bounded_read.h"

namespace platform {
namespace {

RegularFileRead Unreadable(const QString& path, const QString& why) {
  RegularFileRead out;
  out.reason = QStringLiteral("cannot read %1: %2").arg(path, why);
  return out;
}

RegularFileRead TooLarge(const QString& path, qint64 size, qint64 maxBytes) {
  RegularFileRead out;
  out.outcome = RegularFileRead::Outcome::TooLarge;
  out.size = size;
  out.reason = QStringLiteral("%1 is larger than %2 bytes").arg(path).arg(maxBytes);
  return out;
}

}  // namespace

RegularFileRead ReadRegularFile(const QString& path, qint64 maxBytes, FinalLink link) {
  const AtLink atLink = link == FinalLink::Follow ? AtLink::Follow : AtLink::Refuse;
  // What lies there first, nothing of it read: a file known too large is never read.
  const Result<FileStart> looked = ReadFileStart(path, 0, atLink);
  if (!looked) return Unreadable(path, looked.error());
  if (looked->size > maxBytes) return TooLarge(path, looked->size, maxBytes);
  // One byte more than the bound is asked for: a file that grows meanwhile is seen to.
  const Result<FileStart> read = ReadFileStart(path, maxBytes + 1, atLink);
  if (!read) return Unreadable(path, read.error());
  const auto got = static_cast<qint64>(read->bytes.size());
  if (got > maxBytes) return TooLarge(path, std::max(got, read->size), maxBytes);
  RegularFileRead out;
  out.outcome = RegularFileRead::Outcome::Read;
  out.bytes = read->bytes;
  out.size = got;
  return out;
}

}  // namespace platform
