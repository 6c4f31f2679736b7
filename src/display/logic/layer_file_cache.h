#pragma once
// Decoded overlay pictures kept between frames. The five overlays are the same for every frame
// of a site, so a frame can reuse the pixels a picture surface held after loading a file (and
// after the fixed recolourings made of them) while the file itself is unchanged. An entry is
// found only when the file's stamp (size, modification and change times to the nanosecond,
// inode and device) is the one it was stored with, so a rewritten or replaced file is read
// afresh.
#include <QImage>
#include <QSize>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/graphics/keyed_runs.h"
#include "platform/system/types.h"

namespace display {

struct FileStamp {
  std::int64_t size = 0;
  std::int64_t modifiedNs = 0;
  std::int64_t changedNs = 0;
  std::uint64_t inode = 0;
  std::uint64_t device = 0;
  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// Nothing when the path cannot be read.
std::optional<FileStamp> ReadFileStamp(const QString& path);

class LayerFileCache {
 public:
  // What the stored pixels are: the surface after loading the file, after the counties'
  // recolouring to black, or the inverted copy.
  enum class Form { Loaded, NonWhiteToBlack, Inverted };

  struct Key {
    QString path;
    Long backColor = 0;  // the surface's back colour when the file was loaded
    QSize size;          // the surface's size
    Form form = Form::Loaded;
    friend bool operator==(const Key&, const Key&) = default;
  };

  explicit LayerFileCache(std::size_t capacity = 24) : capacity_(capacity) {}

  // The stored pixels for key when they were made from the file as `stamp` describes it.
  const QImage* Find(const Key& key, const FileStamp& stamp) const;
  // The runs of those pixels that a keyed transfer with `transparent` draws, made the first
  // time they are asked for; nothing when the pixels are not stored.
  const platform::KeyedRuns* Runs(const Key& key, const FileStamp& stamp, Long transparent);
  // Stores (or replaces) the pixels for key; the oldest entry goes when the cache is full.
  void Store(const Key& key, const FileStamp& stamp, const QImage& pixels);
  void Clear() { entries_.clear(); }
  std::size_t size() const { return entries_.size(); }
  // Bytes of pixels (and runs) held.
  std::size_t bytes() const;

 private:
  struct Entry {
    Key key;
    FileStamp stamp;
    QImage pixels;
    std::optional<platform::KeyedRuns> runs;
  };
  std::size_t capacity_;
  std::vector<Entry> entries_;  // oldest first
};

}  // namespace display
