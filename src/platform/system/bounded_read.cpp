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

Failure Unreadable(const QString& path, const QString& why) {
  return {QStringLiteral("\"%1\" could not be read: %2").arg(QDir::toNativeSeparators(path), why)};
}

// The plain file at `path`, open for reading, with what the system says of it.
class PlainFile {
 public:
  PlainFile(const QString& path, AtLink atLink) {
    const QByteArray name = QFile::encodeName(path);
    const bool follow = atLink == AtLink::Follow;
    // Looked at before it is opened: opening a pipe or a device can itself hold up or do
    // something.
    const int looked = follow ? ::stat(name.constData(), &st_) : ::lstat(name.constData(), &st_);
    if (looked == 0 && !S_ISREG(st_.st_mode)) {
      why_ = NotAFile(st_);
      return;
    }
    fd_ = ::open(name.constData(),
                 O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | (follow ? 0 : O_NOFOLLOW));
    if (fd_ < 0) {
      why_ = errno == ELOOP && !follow ? QStringLiteral("it is a link") : SystemError(errno);
      return;
    }
    // What was opened is what counts: the entry may have been swapped since it was looked at.
    if (::fstat(fd_, &st_) != 0) {
      why_ = SystemError(errno);
    } else if (!S_ISREG(st_.st_mode)) {
      why_ = NotAFile(st_);
    }
  }
  ~PlainFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  PlainFile(const PlainFile&) = delete;
  PlainFile& operator=(const PlainFile&) = delete;

  // Empty when the file is open.
  const QString& why() const { return why_; }
  qint64 size() const { return static_cast<qint64>(st_.st_size); }

  // Up to `most` bytes from the start; empty with why() set on a failure.
  QByteArray read(qint64 most) {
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

 private:
  struct stat st_ {};
  int fd_ = -1;
  QString why_;
};

}  // namespace

Result<FileStart> ReadFileStart(const QString& path, qint64 most, AtLink atLink) {
  PlainFile file(path, atLink);
  if (!file.why().isEmpty()) return Unreadable(path, file.why());
  FileStart start;
  start.size = file.size();
  start.bytes = file.read(most);
  if (!file.why().isEmpty()) return Unreadable(path, file.why());
  return start;
}

Result<QByteArray> ReadWholeFile(const QString& path, qint64 most, AtLink atLink) {
  PlainFile file(path, atLink);
  if (!file.why().isEmpty()) return Unreadable(path, file.why());
  if (file.size() > most) {
    return Failure{QStringLiteral("\"%1\" is too large: it holds %2 bytes, %3 at most")
                       .arg(QDir::toNativeSeparators(path))
                       .arg(file.size())
                       .arg(most)};
  }
  // A file that grows meanwhile is cut at the bound.
  QByteArray bytes = file.read(most);
  if (!file.why().isEmpty()) return Unreadable(path, file.why());
  return bytes;
}

}  // namespace platform
