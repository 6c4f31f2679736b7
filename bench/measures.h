#pragma once
// Readings the benchmarks share: processor time of this thread and of the whole process (Qt's
// painting helpers run on pooled threads), medians, and the memory figures of /proc.
#include <QByteArray>
#include <QFile>

#include <time.h>

#include <algorithm>
#include <vector>

namespace bench {

inline double CpuMs(clockid_t which) {
  timespec ts{};
  clock_gettime(which, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}
inline double ThreadCpuMs() { return CpuMs(CLOCK_THREAD_CPUTIME_ID); }
inline double ProcessCpuMs() { return CpuMs(CLOCK_PROCESS_CPUTIME_ID); }
inline double WallMs() { return CpuMs(CLOCK_MONOTONIC); }

inline double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The value in kB of a "Key:" line of a /proc file of this process (status, smaps_rollup); -1
// when it is not there.
inline long ProcKb(const char* file, const char* key) {
  QFile f(QStringLiteral("/proc/self/") + QLatin1String(file));
  if (!f.open(QIODevice::ReadOnly)) return -1;
  const QByteArray prefix = QByteArray(key) + ':';
  for (const QByteArray& line : f.readAll().split('\n')) {
    if (line.startsWith(prefix)) return line.mid(prefix.size()).trimmed().split(' ')[0].toLong();
  }
  return -1;
}
inline double ProcMiB(const char* file, const char* key) {
  return static_cast<double>(ProcKb(file, key)) / 1024.0;
}

}  // namespace bench
