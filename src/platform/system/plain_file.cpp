#include "platform/system/plain_file.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

// Why an entry that is no plain file is not read.
QString NotAFile(const struct stat& st) {
  if (S_ISLNK(st.st_mode)) return QStringLiteral("it is a link");
  if (S_ISDIR(st.st_mode)) return QStringLiteral("it is a directory");
  return QStringLiteral("it is not a plain file");
}

QString SystemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

}  // namespace

PlainFile::PlainFile(const QString& path, AtLink atLink) { open(AT_FDCWD, path, atLink); }

PlainFile::PlainFile(int folder, const QString& name) { open(folder, name, AtLink::Refuse); }

void PlainFile::open(int folder, const QString& path, AtLink atLink) {
  const QByteArray name = QFile::encodeName(path);
  const bool follow = atLink == AtLink::Follow;
  // Looked at before it is opened: opening a pipe or a device can itself hold up or do
  // something.
  if (::fstatat(folder, name.constData(), &st_, follow ? 0 : AT_SYMLINK_NOFOLLOW) != 0) {
    why_ = SystemError(errno);
    return;
  }
  if (!S_ISREG(st_.st_mode)) {
    why_ = NotAFile(st_);
    return;
  }
  const int fd = ::openat(folder, name.constData(),
                          O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | (follow ? 0 : O_NOFOLLOW));
  if (fd < 0) {
    why_ = errno == ELOOP && !follow ? QStringLiteral("it is a link") : SystemError(errno);
    return;
  }
  // What was opened is what counts: the entry may have been swapped since it was looked at.
  if (::fstat(fd, &st_) != 0) {
    why_ = SystemError(errno);
  } else if (!S_ISREG(st_.st_mode)) {
    why_ = NotAFile(st_);
  }
  if (!why_.isEmpty()) {
    ::close(fd);
    return;
  }
  // A plain file: reads wait for the disk as they always do.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  fd_ = fd;
}

int PlainFile::release() {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

PlainFile::~PlainFile() {
  if (fd_ >= 0) ::close(fd_);
}

QByteArray PlainFile::read(qint64 most) {
  if (fd_ < 0) return {};
  // No more room than the file holds (and a byte to see it grow), however much is asked for.
  QByteArray bytes(static_cast<qsizetype>(std::max<qint64>(0, std::min(most, size() + 1))), '\0');
  qsizetype got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd_, bytes.data() + got, static_cast<size_t>(bytes.size() - got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) why_ = SystemError(errno);
    if (n <= 0) break;
    got += n;
  }
  bytes.truncate(got);
  return bytes;
}

}  // namespace platform
