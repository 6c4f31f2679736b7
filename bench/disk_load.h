#pragma once
// A busy disk for the benchmarks that write files: a thread that writes a large file in 4 MiB
// chunks beside the benchmark's own files and flushes each chunk to the disk, as a backup or a
// download running beside the program would. Turned on by the flag --disk-busy.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <fcntl.h>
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

class BusyDisk {
 public:
  // Starts writing to a file in `dir` (on the file system under test); does nothing for an
  // empty dir.
  explicit BusyDisk(const QString& dir) {
    if (dir.isEmpty()) return;
    path_ = QFile::encodeName(dir + QStringLiteral("/busy-disk.bin"));
    const int fd = ::open(path_.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
      std::perror("busy disk");
      return;
    }
    std::fprintf(stderr, "disk busy: 4 MiB writes, each flushed, to %s\n", path_.constData());
    worker_ = std::thread([this, fd] {
      const QByteArray chunk(4 << 20, 'x');
      off_t at = 0;
      while (!stop_.load()) {
        if (::pwrite(fd, chunk.constData(), static_cast<std::size_t>(chunk.size()), at) < 0) break;
        ::fdatasync(fd);
        at = (at + chunk.size()) % (off_t{512} << 20);
        chunks_.fetch_add(1);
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
  // Chunks written and flushed so far.
  long chunks() const { return chunks_.load(); }

 private:
  QByteArray path_;
  std::thread worker_;
  std::atomic<bool> stop_{false};
  std::atomic<long> chunks_{0};
};

}  // namespace bench
