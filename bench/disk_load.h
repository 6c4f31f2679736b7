#pragma once
// A busy disk for the benchmarks that write files: a thread that writes a large file beside the
// benchmark's own files without pause, 4 MiB at a time, as a backup or a copy running beside
// the program would.
//   --disk-busy         each 4 MiB is flushed to the disk before the next is written
//   --disk-busy-dirty   64 MiB are written between flushes, the kernel writing back the rest
//                       meanwhile (the disk's queue is longer, and so is a flush's wait)
#include <QByteArray>
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <thread>

namespace bench {

// Takes `flag` out of argv (so that the benchmark library does not see it); true when it was
// there.
inline bool TakeFlag(int& argc, char** argv, const char* flag) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], flag) != 0) continue;
    for (int k = i; k + 1 < argc; ++k) argv[k] = argv[k + 1];
    --argc;
    return true;
  }
  return false;
}

// The busy disk the command line asks for: 0 none, else the chunks written between flushes.
inline int TakeDiskBusyFlags(int& argc, char** argv) {
  if (TakeFlag(argc, argv, "--disk-busy-dirty")) return 16;
  if (TakeFlag(argc, argv, "--disk-busy")) return 1;
  return 0;
}

class BusyDisk {
 public:
  // Starts writing to a file in `dir` (on the file system under test), flushing after every
  // `chunksPerFlush` chunks of 4 MiB; does nothing for an empty dir or 0 chunks.
  BusyDisk(const QString& dir, int chunksPerFlush) {
    if (dir.isEmpty() || chunksPerFlush < 1) return;
    path_ = QFile::encodeName(dir + QStringLiteral("/busy-disk.bin"));
    const int fd = ::open(path_.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
      std::perror("busy disk");
      return;
    }
    std::fprintf(stderr, "disk busy: 4 MiB writes, flushed every %d MiB, to %s\n",
                 4 * chunksPerFlush, path_.constData());
    worker_ = std::thread([this, fd, chunksPerFlush] {
      pthread_setname_np(pthread_self(), "busy-disk");
      const QByteArray chunk(4 << 20, 'x');
      off_t at = 0;
      while (!stop_.load()) {
        if (::pwrite(fd, chunk.constData(), static_cast<std::size_t>(chunk.size()), at) < 0) break;
        if (chunks_.fetch_add(1) % chunksPerFlush == chunksPerFlush - 1) ::fdatasync(fd);
        at = (at + chunk.size()) % (off_t{1} << 30);
      }
      ::close(fd);
    });
  }
  ~BusyDisk() {
    stop_.store(true);
    if (worker_.joinable()) worker_.join();
    if (!path_.isEmpty()) ::unlink(path_.constData());
  }
  BusyDisk(const BusyDisk&) = delete;
  BusyDisk& operator=(const BusyDisk&) = delete;

  bool running() const { return worker_.joinable(); }
  // Chunks written so far.
  long chunks() const { return chunks_.load(); }

 private:
  QByteArray path_;
  std::thread worker_;
  std::atomic<bool> stop_{false};
  std::atomic<long> chunks_{0};
};

}  // namespace bench
