#include "platform/system/single_instance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/system/platform_log.h"

namespace platform {

namespace {

QString SystemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

QByteArray OwnPid() { return QByteArray::number(static_cast<qint64>(::getpid())); }

// The holder's process id as it wrote it into the lock file.
QByteArray HolderPid(int fd) {
  char text[32] = {};
  const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
  return n > 0 ? QByteArray(text, n).trimmed() : QByteArray();
}

}  // namespace

SingleInstanceLock::SingleInstanceLock(const QString& directory)
    : path_(QDir(directory).filePath(QStringLiteral("cumulor.lock"))) {}

SingleInstanceLock::~SingleInstanceLock() { release(); }

int SingleInstanceLock::takeOnce(int fd) {
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return 1;
    if (errno == EINTR) continue;
    if (errno == EWOULDBLOCK) return 0;
    failure_ = QStringLiteral("%1 could not be locked: %2").arg(path_, SystemError(errno));
    return -1;
  }
}

bool SingleInstanceLock::tryLock(int closingWaitMs) {
  if (fd_ >= 0) return true;
  failure_.clear();
  const QByteArray name = QFile::encodeName(path_);
  // The file stays in the folder from start to start: removing it would let a start lock a file
  // that a newer start has already replaced. A file made by another user is locked read-only.
  bool writable = true;
  int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
    writable = false;
    fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
  }
  if (fd < 0) {
    failure_ = QStringLiteral("%1 could not be opened: %2").arg(path_, SystemError(errno));
    return false;
  }
  int taken = takeOnce(fd);
  if (taken == 0 && closingWaitMs > 0) {
    // The holder is finishing its close: its lock goes in a moment.
    QFile mark(closingPath());
    const QByteArray holder = HolderPid(fd);
    if (!holder.isEmpty() && mark.open(QIODevice::ReadOnly) && mark.readAll().trimmed() == holder) {
      QElapsedTimer waited;
      waited.start();
      while (taken == 0 && waited.elapsed() < closingWaitMs) {
        QThread::msleep(20);
        taken = takeOnce(fd);
      }
    }
  }
  if (taken != 1) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  // Only a start that waits for a closing holder reads the id.
  const QByteArray pid = OwnPid() + '\n';
  if (writable && (::ftruncate(fd, 0) != 0 ||
                   ::pwrite(fd, pid.constData(), static_cast<size_t>(pid.size()), 0) < 0))
    qCWarning(lcPlatform).noquote() << path_ << "holds no process id:" << SystemError(errno);
  return true;
}

void SingleInstanceLock::markClosing() {
  if (fd_ < 0) return;
  QFile mark(closingPath());
  if (mark.open(QIODevice::WriteOnly | QIODevice::Truncate)) mark.write(OwnPid());
}

void SingleInstanceLock::release() {
  if (fd_ < 0) return;
  QFile::remove(closingPath());
  // Closing the file gives the lock up.
  ::close(fd_);
  fd_ = -1;
}

}  // namespace platform
