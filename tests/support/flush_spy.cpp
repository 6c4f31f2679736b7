/*
 * Defines fsync, fdatasync and syncfs in the test program, so each call is noted and then passed
 * to the next definition that dlsym finds. Notes go to one list shared by all living spies,
 * guarded by a mutex.
 */
#include "support/flush_spy.h"

#include <QFile>

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <mutex>

namespace testsupport {

namespace {

std::mutex guard;
int spies = 0;
QStringList flushed;

void Note(int fd) {
  QString path = QStringLiteral("*");
  if (fd >= 0) {
    char link[PATH_MAX];
    const QByteArray proc = "/proc/self/fd/" + QByteArray::number(fd);
    // readlink does not end its text with a null, so the path is built from the length n; a failed
    // read gives "?".
    const ssize_t n = ::readlink(proc.constData(), link, sizeof link - 1);
    path = n > 0 ? QFile::decodeName(QByteArray(link, static_cast<int>(n))) : QStringLiteral("?");
  }
  const std::lock_guard<std::mutex> lock(guard);
  if (spies > 0) flushed << path;
}

template <class F>
F Next(const char* name) {
  return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

FlushSpy::FlushSpy() {
  const std::lock_guard<std::mutex> lock(guard);
  // The first spy clears the list; later ones share it while the count stays above zero.
  if (spies++ == 0) flushed.clear();
}

FlushSpy::~FlushSpy() {
  const std::lock_guard<std::mutex> lock(guard);
  --spies;
}

QStringList FlushSpy::paths() const {
  const std::lock_guard<std::mutex> lock(guard);
  return flushed;
}

int FlushSpy::wholeFileSystems() const {
  return static_cast<int>(paths().count(QStringLiteral("*")));
}

}  // namespace testsupport

// The test program's own definitions come before the C library's.
extern "C" int fsync(int fd) {
  testsupport::Note(fd);
  static const auto next = testsupport::Next<int (*)(int)>("fsync");
  return next(fd);
}

extern "C" int fdatasync(int fd) {
  testsupport::Note(fd);
  static const auto next = testsupport::Next<int (*)(int)>("fdatasync");
  return next(fd);
}

extern "C" int syncfs(int fd) {
  // syncfs flushes the whole file system holding fd, so it is always noted as "*".
  testsupport::Note(-1);
  static const auto next = testsupport::Next<int (*)(int)>("syncfs");
  return next(fd);
}
