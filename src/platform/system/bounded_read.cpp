#include "platform/system/bounded_read.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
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

Result<FileStart> ReadFileStart(const QString& path, qint64 most, AtLink atLink) {
  auto unreadable = [&path](const QString& why) {
    return Failure{
        QStringLiteral("\"%1\" could not be read: %2").arg(QDir::toNativeSeparators(path), why)};
  };
  const QByteArray name = QFile::encodeName(path);
  const bool follow = atLink == AtLink::Follow;
  // Looked at before it is opened: opening a pipe or a device can itself hold up or do something.
  struct stat st {};
  const int looked = follow ? ::stat(name.constData(), &st) : ::lstat(name.constData(), &st);
  if (looked == 0 && !S_ISREG(st.st_mode)) return unreadable(NotAFile(st));
  const int fd =
      ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | (follow ? 0 : O_NOFOLLOW));
  if (fd < 0) {
    const int error = errno;
    return unreadable(error == ELOOP && !follow ? QStringLiteral("it is a link")
                                                : SystemError(error));
  }
  // What was opened is what counts: the entry may have been swapped since it was looked at.
  QString why;
  if (::fstat(fd, &st) != 0) {
    why = SystemError(errno);
  } else if (!S_ISREG(st.st_mode)) {
    why = NotAFile(st);
  }
  FileStart start;
  if (why.isEmpty()) {
    start.size = static_cast<qint64>(st.st_size);
    const qint64 wanted = std::max<qint64>(0, std::min(most, start.size + 1));
    start.bytes.resize(static_cast<qsizetype>(wanted));
    qsizetype got = 0;
    while (got < start.bytes.size()) {
      const ssize_t n =
          ::read(fd, start.bytes.data() + got, static_cast<size_t>(start.bytes.size() - got));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) why = SystemError(errno);
      if (n <= 0) break;
      got += n;
    }
    start.bytes.truncate(got);
  }
  ::close(fd);
  if (!why.isEmpty()) return unreadable(why);
  return start;
}

}  // namespace platform
