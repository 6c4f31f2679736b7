#include "platform/system/disk_flush.h"

#include <QDirIterator>
#include <QFile>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

namespace {

// Flushes in flight at once: enough for the disk to take them together, few enough threads.
constexpr std::size_t kParallelFlushes = 16;

}  // namespace

Result<> FlushToDisk(const QStringList& paths) {
  struct Open {
    int fd;
    QString path;
  };
  std::vector<Open> open;
  QString why;
  const auto failed = [&why](const QString& path, const char* doing) {
    if (why.isEmpty())
      why = QStringLiteral("%1 \"%2\": %3")
                .arg(QLatin1String(doing), path, QString::fromLocal8Bit(std::strerror(errno)));
  };
  for (const QString& path : paths) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      failed(path, "cannot open");
      continue;
    }
    // The data of a file starts on its way to the disk now, the others' alongside.
    ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    open.push_back({fd, path});
  }
  std::atomic<std::size_t> next{0};
  std::mutex guard;
  const auto flushSome = [&] {
    for (std::size_t i = next++; i < open.size(); i = next++) {
      if (::fsync(open[i].fd) != 0) {
        const std::lock_guard<std::mutex> lock(guard);
        failed(open[i].path, "cannot write to the disk");
      }
    }
  };
  std::vector<std::thread> helpers;
  const std::size_t wanted = std::min(kParallelFlushes, open.size());
  for (std::size_t k = 1; k < wanted; ++k) {
    try {
      helpers.emplace_back(flushSome);
    } catch (const std::system_error&) {
      break;  // fewer helpers: the flushes take longer, nothing else changes
    }
  }
  flushSome();
  for (std::thread& t : helpers) t.join();
  for (const Open& o : open) ::close(o.fd);
  if (!why.isEmpty()) return Failure{why};
  return Ok();
}

Result<> FlushTreeToDisk(const QString& dir) {
  QStringList paths;
  QDirIterator it(dir, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QFileInfo info = it.fileInfo();
    if (info.isSymLink() || !(info.isFile() || info.isDir())) continue;
    paths << path;
  }
  paths << dir;
  return FlushToDisk(paths);
}

}  // namespace platform
