#pragma once
// Test helpers for files far bigger than anything the program should read: a sparse file of any
// size, and a child process whose address space may grow only a little past what it holds, so
// that reading such a file whole ends the child instead of filling the machine's memory.
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>

namespace setstest {

// A file of `bytes` bytes that takes no room on the disk: all but its first bytes are a hole.
inline bool Sparse(const QString& path, qint64 bytes, const QByteArray& start = {}) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return false;
  if (!start.isEmpty() && f.write(start) != start.size()) return false;
  return ::ftruncate(f.handle(), bytes) == 0;
}

// The address space the process holds now, in bytes.
inline rlim_t AddressSpaceNow() {
  std::ifstream statm("/proc/self/statm");
  unsigned long long pages = 0;
  statm >> pages;
  return static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
}

// The sanitizer's shadow memory takes terabytes of address space: no limit can be set there,
// and a huge file is only a big one (a fault still shows, and cannot fill the machine).
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSpaceCanBeLimited = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSpaceCanBeLimited = false;
#else
inline constexpr bool kAddressSpaceCanBeLimited = true;
#endif
#else
inline constexpr bool kAddressSpaceCanBeLimited = true;
#endif
inline constexpr qint64 kHugeFileBytes =
    kAddressSpaceCanBeLimited ? qint64{6} << 30 : qint64{64} << 20;

// Runs `body` in a child whose address space may grow by `headroom` bytes at most (where it can
// be limited). Answers the
// child's exit code, 99 when it threw (std::bad_alloc among others), or 128 + the signal that
// ended it. The child never returns into the test program that forked it.
inline int InBoundedChild(const std::function<int()>& body, rlim_t headroom = rlim_t{1} << 30) {
  const pid_t child = fork();
  if (child == 0) {
    rlimit limit{};
    limit.rlim_cur = limit.rlim_max = AddressSpaceNow() + headroom;
    if (kAddressSpaceCanBeLimited && setrlimit(RLIMIT_AS, &limit) != 0) _exit(90);
    int rc = 99;
    try {
      rc = body();
    } catch (...) {}
    _exit(rc);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return -1;
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WEXITSTATUS(status);
}

}  // namespace setstest
