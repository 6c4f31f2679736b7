#include "platform/system/single_instance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/system/platform_log.h"

namespace platform {

namespace {

// Every file the lock uses: never through a link, never waiting on a pipe.
constexpr int kOpenFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
constexpr mode_t kUserOnly = S_IRUSR | S_IWUSR;

QString SystemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

QByteArray OwnPid() { return QByteArray::number(static_cast<qint64>(::getpid())); }

// What an entry is when it is not a plain file of this user's; empty when it is one.
QString ForeignKind(const struct stat& st) {
  if (S_ISLNK(st.st_mode)) return QStringLiteral("a link");
  if (S_ISDIR(st.st_mode)) return QStringLiteral("a folder");
  if (S_ISFIFO(st.st_mode)) return QStringLiteral("a pipe");
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return QStringLiteral("a device");
  if (S_ISSOCK(st.st_mode)) return QStringLiteral("a socket");
  if (!S_ISREG(st.st_mode)) return QStringLiteral("not a plain file");
  if (st.st_uid != ::geteuid()) return QStringLiteral("a file of another user");
  // Another name of the same file (a hard link to the user's notes): writing the lock would
  // change that file.
  if (st.st_nlink > 1) return QStringLiteral("a file with another name (a hard link)");
  return {};
}

// What lies at `name` when it is there and is not a plain file of this user's.
QString ForeignKindAt(const QByteArray& name) {
  struct stat st {};
  return ::lstat(name.constData(), &st) == 0 ? ForeignKind(st) : QString();
}

// The holder's process id as it wrote it into the lock file (or the closing mark).
QByteArray HolderPid(int fd) {
  char text[32] = {};
  const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
  return n > 0 ? QByteArray(text, n).trimmed() : QByteArray();
}

// The process id in the closing mark; empty when there is none, or when what lies at its name
// is not a plain file of this user's.
QByteArray ClosingMarkPid(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  // Looked at before it is opened: opening a device can itself do something.
  if (!ForeignKindAt(name).isEmpty()) return {};
  const int fd = ::open(name.constData(), O_RDONLY | kOpenFlags);
  if (fd < 0) return {};
  struct stat st {};
  QByteArray pid;
  if (::fstat(fd, &st) == 0 && ForeignKind(st).isEmpty()) pid = HolderPid(fd);
  ::close(fd);
  return pid;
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

int SingleInstanceLock::openLockFile(bool& writable) {
  const QByteArray name = QFile::encodeName(path_);
  auto refuse = [this](const QString& kind) {
    foreign_ = true;
    failure_ = QStringLiteral("\"%1\" is %2, not a lock file of this user's")
                   .arg(QDir::toNativeSeparators(path_), kind);
    return -1;
  };
  // Looked at before it is opened: opening a device or a pipe can itself do something.
  if (const QString kind = ForeignKindAt(name); !kind.isEmpty()) return refuse(kind);
  // The file stays in the folder from start to start: removing it would let a start lock a file
  // that a newer start has already replaced.
  writable = true;
  int fd = ::open(name.constData(), O_RDWR | O_CREAT | kOpenFlags, kUserOnly);
  if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
    // The user's file on a read-only file system, or restored without write permission.
    writable = false;
    fd = ::open(name.constData(), O_RDONLY | kOpenFlags);
  }
  if (fd < 0) {
    const int error = errno;
    // Put there since it was looked at, or a file of another user that may not be opened.
    if (const QString kind = ForeignKindAt(name); !kind.isEmpty()) return refuse(kind);
    failure_ = QStringLiteral("%1 could not be opened: %2").arg(path_, SystemError(error));
    return -1;
  }
  // What was opened is what counts: the entry may have been swapped since it was looked at.
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    failure_ = QStringLiteral("%1 could not be examined: %2").arg(path_, SystemError(errno));
    ::close(fd);
    return -1;
  }
  if (const QString kind = ForeignKind(st); !kind.isEmpty()) {
    ::close(fd);
    return refuse(kind);
  }
  // A file left readable by others (an older version made it so) is the user's alone from now
  // on: nobody else can open it to hold its lock.
  if ((st.st_mode & 07777) != kUserOnly && ::fchmod(fd, kUserOnly) != 0)
    qCWarning(lcPlatform).noquote() << path_ << "keeps its permissions:" << SystemError(errno);
  return fd;
}

bool SingleInstanceLock::tryLock(int closingWaitMs) {
  if (fd_ >= 0) return true;
  failure_.clear();
  foreign_ = false;
  bool writable = true;
  const int fd = openLockFile(writable);
  if (fd < 0) return false;
  int taken = takeOnce(fd);
  if (taken == 0 && closingWaitMs > 0) {
    // The holder is finishing its close: its lock goes in a moment.
    const QByteArray holder = HolderPid(fd);
    if (!holder.isEmpty() && ClosingMarkPid(closingPath()) == holder) {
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
  const QByteArray name = QFile::encodeName(closingPath());
  // A new file each time: whatever lies at the name (an older mark, a link, a pipe) goes, and
  // nothing it might lead to is opened.
  if (::unlink(name.constData()) != 0 && errno != ENOENT)
    qCWarning(lcPlatform).noquote() << closingPath() << "stays:" << SystemError(errno);
  const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | kOpenFlags, kUserOnly);
  if (fd < 0) {
    qCWarning(lcPlatform).noquote() << closingPath() << "not made:" << SystemError(errno);
    return;
  }
  const QByteArray pid = OwnPid();
  if (::write(fd, pid.constData(), static_cast<size_t>(pid.size())) != pid.size())
    qCWarning(lcPlatform).noquote() << closingPath() << "not written:" << SystemError(errno);
  ::close(fd);
}

void SingleInstanceLock::release() {
  if (fd_ < 0) return;
  // The mark's own name goes, never what a link there leads to.
  ::unlink(QFile::encodeName(closingPath()).constData());
  // Closing the file gives the lock up.
  ::close(fd_);
  fd_ = -1;
}

}  // namespace platform
