/*
 * Replaces a file in one step. The bytes are written to a fresh temporary file in the same folder,
 * which takes the old file's permissions, is closed and is renamed over the target, so the target
 * never holds a partial write.
 */
#include "display/logic/replace_file.h"

#include <QFile>
#include <QRandomGenerator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace display {

namespace {

bool WriteAllTo(int fd, const QByteArray& bytes) {
  const char* p = bytes.constData();
  qsizetype left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, static_cast<std::size_t>(left));
    // Interrupted writes are retried; a short write moves on by what was written, and a zero count
    // fails.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    left -= n;
  }
  return true;
}

}  // namespace

bool ReplaceFileContents(const QString& path, const QByteArray& bytes) {
  const QByteArray target = QFile::encodeName(path);
  struct stat existing {};
  const bool exists = ::stat(target.constData(), &existing) == 0;
  if (target.isEmpty() || (exists && !S_ISREG(existing.st_mode))) return false;

  QByteArray temp;
  int fd = -1;
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    temp = target + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 16) + ".tmp";
    // O_EXCL refuses a name already taken, so only a name clash retries, with up to 16 random
    // names.
    fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;
  bool ok = WriteAllTo(fd, bytes);
  if (ok && exists) ok = ::fchmod(fd, existing.st_mode & 07777) == 0;
  if (::close(fd) != 0) ok = false;
  if (ok) ok = std::rename(temp.constData(), target.constData()) == 0;
  if (!ok) ::unlink(temp.constData());
  return ok;
}

}  // namespace display
