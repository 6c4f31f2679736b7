/*
 * Implements the overlay cache as a small list searched in order. After any Store a key matches at
 * most one entry, and that entry counts only while its stamp equals the file's current one. Keyed
 * runs are built per entry on first request and rebuilt when another transparent colour is asked
 * for.
 */
#include "display/logic/layer_file_cache.h"

#include <QFile>

#include <sys/stat.h>

#include <algorithm>

namespace display {

std::optional<FileStamp> ReadFileStamp(const QString& path) {
  struct stat st {};
  // An empty path is refused before stat is called, and any stat failure also answers nothing.
  if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0) return std::nullopt;
  FileStamp stamp;
  stamp.size = static_cast<std::int64_t>(st.st_size);
  // Seconds and nanoseconds fold into one count, e.g. 2 s and 5 ns give 2000000005.
  stamp.modifiedNs =
      static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
  stamp.changedNs =
      static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1'000'000'000 + st.st_ctim.tv_nsec;
  stamp.inode = static_cast<std::uint64_t>(st.st_ino);
  stamp.device = static_cast<std::uint64_t>(st.st_dev);
  return stamp;
}

const QImage* LayerFileCache::Find(const Key& key, const FileStamp& stamp) const {
  for (const Entry& e : entries_) {
    // The first key match decides. A stale stamp answers nothing rather than searching further.
    if (e.key == key) return e.stamp == stamp ? &e.pixels : nullptr;
  }
  return nullptr;
}

const platform::KeyedRuns* LayerFileCache::Runs(const Key& key, const FileStamp& stamp,
                                                Long transparent) {
  for (Entry& e : entries_) {
    if (!(e.key == key)) continue;
    if (!(e.stamp == stamp)) return nullptr;
    // The runs are made when absent, or when their key differs from the low 24 bits of
    // transparent; the earlier runs are replaced.
    if (!e.runs || e.runs->Key() != (transparent & 0xFFFFFF)) e.runs.emplace(e.pixels, transparent);
    return &*e.runs;
  }
  return nullptr;
}

void LayerFileCache::Store(const Key& key, const FileStamp& stamp, const QImage& pixels) {
  const auto same = [&key](const Entry& e) { return e.key == key; };
  // The same key is dropped first, so a replaced file never leaves two entries for one key.
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), same), entries_.end());
  // With capacity zero nothing is kept, though the erase above has still removed the key.
  if (capacity_ == 0) return;
  while (entries_.size() >= capacity_) entries_.erase(entries_.begin());
  entries_.push_back(Entry{key, stamp, pixels, std::nullopt});
}

std::size_t LayerFileCache::bytes() const {
  std::size_t total = 0;
  for (const Entry& e : entries_) {
    total += static_cast<std::size_t>(e.pixels.sizeInBytes());
    if (e.runs) total += e.runs->bytes();
  }
  return total;
}

}  // namespace display
