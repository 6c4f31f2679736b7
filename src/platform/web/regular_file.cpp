#include "platform/web/regular_file.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

RegularFileRead Unreadable(const QString& path, const QString& why) {
  RegularFileRead out;
  out.reason = QStringLiteral("cannot read %1: %2").arg(path, why);
  return out;
}

QString SystemWhy(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

}  // namespace

RegularFileRead ReadRegularFile(const QString& path, qint64 maxBytes, FinalLink link) {
  // O_NONBLOCK: the open of a pipe with no writer, or of a device, returns at once.
  int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
  if (link == FinalLink::Refuse) flags |= O_NOFOLLOW;
  const int fd = ::open(QFile::encodeName(path).constData(), flags);
  if (fd < 0) return Unreadable(path, SystemWhy(errno));

  RegularFileRead out;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    out = Unreadable(path, SystemWhy(errno));
  } else if (!S_ISREG(st.st_mode)) {
    out = Unreadable(path, QStringLiteral("not a regular file"));
  } else if (st.st_size > maxBytes) {
    out.outcome = RegularFileRead::Outcome::TooLarge;
    out.size = st.st_size;
    out.reason = QStringLiteral("%1 is larger than %2 bytes").arg(path).arg(maxBytes);
  } else {
    // One byte more than the bound is asked for: a file that grows meanwhile is seen to.
    QByteArray bytes(static_cast<qsizetype>(st.st_size) + 1, '\0');
    qsizetype got = 0;
    int error = 0;
    while (got < bytes.size()) {
      const ssize_t n =
          ::read(fd, bytes.data() + got, static_cast<std::size_t>(bytes.size() - got));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) error = errno;
      if (n <= 0) break;
      got += n;
    }
    if (error != 0) {
      out = Unreadable(path, SystemWhy(error));
    } else if (got > maxBytes) {
      out.outcome = RegularFileRead::Outcome::TooLarge;
      out.size = got;
      out.reason = QStringLiteral("%1 is larger than %2 bytes").arg(path).arg(maxBytes);
    } else {
      bytes.truncate(got);
      out.outcome = RegularFileRead::Outcome::Read;
      out.bytes = std::move(bytes);
      out.size = got;
    }
  }
  ::close(fd);
  return out;
}

}  // namespace platform
