/*
 * Builds, for one RGB32 picture and a key colour, each row's half-open column ranges whose pixels
 * differ from the key, then draws the picture by copying only those ranges. The constructor fills
 * runs_ row by row and closes rows_ with one extra index, so the runs of row y are runs_[rows_[y]]
 * up to runs_[rows_[y + 1]]. TransparentBltRuns relies on that layout and on the source surface
 * having the size the runs were made for.
 */
#include "platform/graphics/keyed_runs.h"

#include <algorithm>
#include <cstring>

#include "platform/graphics/bgr.h"
#include "platform/graphics/blit.h"

namespace platform {

KeyedRuns::KeyedRuns(const QImage& picture, Long transparent)
    : key_(transparent & 0xFFFFFF), size_(picture.size()) {
  // The key is turned into Qt's RGB order, and the top byte is masked here and in every test
  // below, so a pixel's alpha never decides whether it is drawn.
  const QRgb key = BgrToRgb(key_) & 0xFFFFFFu;
  rows_.reserve(static_cast<std::size_t>(size_.height()) + 1);
  for (int y = 0; y < size_.height(); ++y) {
    rows_.push_back(static_cast<std::int32_t>(runs_.size()));
    const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    for (int x = 0; x < size_.width();) {
      while (x < size_.width() && (line[x] & 0xFFFFFFu) == key) ++x;
      const int begin = x;
      while (x < size_.width() && (line[x] & 0xFFFFFFu) != key) ++x;
      if (x > begin) {
        runs_.push_back({begin, x});
        pixels_ += x - begin;
      }
    }
  }
  // The closing index gives the last row its end; a picture with no rows leaves rows_ as just {0}.
  rows_.push_back(static_cast<std::int32_t>(runs_.size()));
  runs_.shrink_to_fit();
}

bool TransparentBltRuns(PictureSurface& dst, int x, int y, int w, int h, const PictureSurface& src,
                        int sx, int sy, const KeyedRuns& runs) {
  if (w < 1 || h < 1 || QSize(src.Width(), src.Height()) != runs.size_) return false;
  if (dst.isEmpty() || src.isEmpty()) return true;
  // When source and destination are one surface the work is handed to TransparentBlt with the
  // runs' key.
  if (&src == &dst) return TransparentBlt(dst, x, y, w, h, src, sx, sy, w, h, runs.Key());
  const QImage& in = src.image();
  QImage& out = dst.image();
  // The destination rectangle clipped to the destination, and the source columns it reads.
  const int x0 = std::max(x, 0);
  const int y0 = std::max(y, 0);
  const int x1 = static_cast<int>(std::min<std::int64_t>(std::int64_t{x} + w, dst.Width()));
  const int y1 = static_cast<int>(std::min<std::int64_t>(std::int64_t{y} + h, dst.Height()));
  // With sx = 10 and x = 4 the shift is 6: destination column 4 reads source column 10, and
  // from/to are the source columns that land in the clipped destination and lie inside the source.
  const std::int64_t shift = std::int64_t{sx} - x;  // source column of a destination column
  const std::int64_t from = std::max<std::int64_t>(x0 + shift, 0);
  const std::int64_t to = std::min<std::int64_t>(x1 + shift, src.Width());
  for (int dy = y0; dy < y1; ++dy) {
    const std::int64_t row = std::int64_t{sy} + dy - y;
    if (row < 0 || row >= src.Height()) continue;
    const auto r = static_cast<std::size_t>(row);
    const auto* line = reinterpret_cast<const QRgb*>(in.constScanLine(static_cast<int>(row)));
    auto* target = reinterpret_cast<QRgb*>(out.scanLine(dy));
    for (auto i = static_cast<std::size_t>(runs.rows_[r]);
         i < static_cast<std::size_t>(runs.rows_[r + 1]); ++i) {
      const std::int64_t b = std::max<std::int64_t>(runs.runs_[i].begin, from);
      const std::int64_t e = std::min<std::int64_t>(runs.runs_[i].end, to);
      if (b >= e) continue;
      std::memcpy(target + (b - shift), line + b, static_cast<std::size_t>(e - b) * sizeof(QRgb));
    }
  }
  return true;
}

}  // namespace platform
