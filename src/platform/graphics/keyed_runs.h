#pragma once
// The pixels of a picture that a keyed transfer draws (those whose colour is not the key), as
// runs along each row. Made once for a picture that is drawn again and again (the overlays of
// a loop, the same for every frame), they let the transfer copy just those pixels instead of
// testing every pixel of the picture each time.
#include <QImage>
#include <QSize>

#include <cstdint>
#include <vector>

#include "platform/graphics/picture_surface.h"
#include "platform/system/types.h"

namespace platform {

class KeyedRuns {
 public:
  KeyedRuns() = default;
  // The runs of `picture` (Format_RGB32) for the key colour `transparent` (&H00BBGGRR).
  KeyedRuns(const QImage& picture, Long transparent);

  Long Key() const { return key_; }
  QSize Size() const { return size_; }
  // Pixels in all runs together.
  std::int64_t Pixels() const { return pixels_; }
  std::size_t bytes() const { return runs_.capacity() * sizeof(Run) + rows_.capacity() * 4; }

 private:
  friend bool TransparentBltRuns(PictureSurface&, int, int, int, int, const PictureSurface&, int,
                                 int, const KeyedRuns&);
  struct Run {
    std::int32_t begin;  // first pixel of the run
    std::int32_t end;    // one past the last
  };
  Long key_ = 0;
  QSize size_;
  std::int64_t pixels_ = 0;
  std::vector<std::int32_t> rows_;  // runs of row y: runs_[rows_[y]] to runs_[rows_[y + 1]]
  std::vector<Run> runs_;
};

// The same as TransparentBlt one to one (a w x h rectangle from (sx, sy) of src onto (x, y) of
// dst, the key being runs.Key()) when src holds the picture the runs were made from; false, and
// nothing drawn, when its size is another or a size is below 1.
bool TransparentBltRuns(PictureSurface& dst, int x, int y, int w, int h, const PictureSurface& src,
                        int sx, int sy, const KeyedRuns& runs);

}  // namespace platform
