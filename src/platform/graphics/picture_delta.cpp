/*
 * Builds and replays a picture stored as its difference from a reference. Make scans each row,
 * skips rows equal to the reference with one comparison, and records each stretch of differing
 * pixels as a Run together with the picture's pixels for it, giving up once too many differ.
 * ExpandInto rebuilds the picture by copying the reference and then calling WriteRuns over it.
 * When the target already holds another delta of the same reference, it only restores that delta's
 * runs and then writes this one's.
 */
#include "platform/graphics/picture_delta.h"

#include <cstring>

namespace platform {

namespace {

bool Is32Bit(const QImage& image) {
  return image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32 ||
         image.format() == QImage::Format_ARGB32_Premultiplied;
}

}  // namespace

std::optional<PictureDelta> PictureDelta::Make(const QImage& picture, const QImage& reference,
                                               double maxShare) {
  if (picture.isNull() || reference.isNull() || picture.size() != reference.size() ||
      picture.format() != reference.format() || !Is32Bit(picture))
    return std::nullopt;
  const int w = picture.width();
  const int h = picture.height();
  // The limit in pixels. With maxShare 0.1 and a 100 by 50 picture, most is 500, and more than 500
  // differing pixels reject the picture. With maxShare 0, any differing pixel rejects it.
  const auto most = static_cast<std::int64_t>(maxShare * static_cast<double>(w) * h);
  PictureDelta delta;
  std::int64_t differing = 0;
  for (int y = 0; y < h; ++y) {
    const auto* a = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    const auto* b = reinterpret_cast<const QRgb*>(reference.constScanLine(y));
    // Only the w pixels are compared, not any padding at the end of a scan line.
    if (std::memcmp(a, b, static_cast<std::size_t>(w) * sizeof(QRgb)) == 0) continue;
    for (int x = 0; x < w;) {
      while (x < w && a[x] == b[x]) ++x;
      const int begin = x;
      while (x < w && a[x] != b[x]) ++x;
      // x equals begin only when the first loop reached the row's end, so no empty run is stored.
      // For a row a=[1,2,2,3] and b=[1,9,9,3] this gives the run {y,1,3} and the pixels 2,2.
      if (x == begin) continue;
      delta.runs_.push_back({y, begin, x});
      delta.pixels_.insert(delta.pixels_.end(), a + begin, a + x);
      differing += x - begin;
    }
    // Checked after each row, so a picture that differs too much is rejected without scanning the
    // rest.
    if (differing > most) return std::nullopt;
  }
  delta.reference_ = reference;
  // bytes() counts capacity, so the spare room is trimmed here.
  delta.runs_.shrink_to_fit();
  delta.pixels_.shrink_to_fit();
  return delta;
}

QImage PictureDelta::Expand() const {
  QImage out;
  ExpandInto(out);
  return out;
}

bool PictureDelta::SharesReference(const PictureDelta& other) const {
  // cacheKey matches for images that share the same pixel data, so copies of one reference match,
  // but an equal reference loaded separately does not.
  return reference_.cacheKey() == other.reference_.cacheKey();
}

std::size_t PictureDelta::ExpandInto(QImage& out, const PictureDelta* inOut) const {
  const bool fits = out.size() == reference_.size() && out.format() == reference_.format();
  if (fits && inOut && SharesReference(*inOut)) {
    // Only where either picture differs from the reference: first the reference's pixels back
    // where the old picture differs, then this picture's where it does.
    uchar* bits = out.bits();  // a shared picture is copied here first, as it stands
    const auto stride = static_cast<std::size_t>(out.bytesPerLine());
    std::size_t written = 0;
    // The caller must make sure out really holds inOut's picture; that is not checked. Pixels that
    // both deltas change are written back to the reference here and then overwritten by WriteRuns.
    for (const Run& r : inOut->runs_) {
      const auto begin = static_cast<std::size_t>(r.begin) * sizeof(QRgb);
      const auto count = static_cast<std::size_t>(r.end - r.begin) * sizeof(QRgb);
      std::memcpy(bits + static_cast<std::size_t>(r.row) * stride + begin,
                  reference_.constScanLine(r.row) + begin, count);
      written += count;
    }
    return written + WriteRuns(bits, stride);
  }
  // A fresh image replaces a wrong-sized or shared one, so bits() does not first copy pixels that
  // are all overwritten next.
  if (!fits || !out.isDetached()) out = QImage(reference_.size(), reference_.format());
  // A null image here (an empty size or a failed allocation) leaves nothing to write.
  if (out.isNull()) return 0;
  const auto rowBytes = static_cast<std::size_t>(reference_.width()) * sizeof(QRgb);
  uchar* bits = out.bits();
  const auto stride = static_cast<std::size_t>(out.bytesPerLine());
  for (int y = 0; y < reference_.height(); ++y)
    std::memcpy(bits + static_cast<std::size_t>(y) * stride, reference_.constScanLine(y), rowBytes);
  // For a 100 by 50 picture with 3 differing pixels this answers 100*4*50 + 3*4 = 20012 bytes.
  return rowBytes * static_cast<std::size_t>(reference_.height()) + WriteRuns(bits, stride);
}

// Walks pixels_ in step with runs_: each run takes end-begin pixels. This only works because Make
// appended both in the same order.
std::size_t PictureDelta::WriteRuns(uchar* bits, std::size_t stride) const {
  const QRgb* pixel = pixels_.data();
  for (const Run& r : runs_) {
    auto* line = reinterpret_cast<QRgb*>(bits + static_cast<std::size_t>(r.row) * stride);
    const auto count = static_cast<std::size_t>(r.end - r.begin);
    std::memcpy(line + r.begin, pixel, count * sizeof(QRgb));
    pixel += count;
  }
  return pixels_.size() * sizeof(QRgb);
}

std::size_t PictureDelta::bytes() const {
  return runs_.capacity() * sizeof(Run) + pixels_.capacity() * sizeof(QRgb);
}

}  // namespace platform
