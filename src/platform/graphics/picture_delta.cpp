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
  const auto most = static_cast<std::int64_t>(maxShare * static_cast<double>(w) * h);
  PictureDelta delta;
  std::int64_t differing = 0;
  for (int y = 0; y < h; ++y) {
    const auto* a = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    const auto* b = reinterpret_cast<const QRgb*>(reference.constScanLine(y));
    if (std::memcmp(a, b, static_cast<std::size_t>(w) * sizeof(QRgb)) == 0) continue;
    for (int x = 0; x < w;) {
      while (x < w && a[x] == b[x]) ++x;
      const int begin = x;
      while (x < w && a[x] != b[x]) ++x;
      if (x == begin) continue;
      delta.runs_.push_back({y, begin, x});
      delta.pixels_.insert(delta.pixels_.end(), a + begin, a + x);
      differing += x - begin;
    }
    if (differing > most) return std::nullopt;
  }
  delta.reference_ = reference;
  delta.runs_.shrink_to_fit();
  delta.pixels_.shrink_to_fit();
  return delta;
}

QImage PictureDelta::Expand() const {
  QImage out;
  ExpandInto(out);
  return out;
}

void PictureDelta::ExpandInto(QImage& out) const {
  if (out.size() != reference_.size() || out.format() != reference_.format() || !out.isDetached()) {
    out = QImage(reference_.size(), reference_.format());
  }
  if (out.isNull()) return;
  const auto rowBytes = static_cast<std::size_t>(reference_.width()) * sizeof(QRgb);
  for (int y = 0; y < reference_.height(); ++y)
    std::memcpy(out.scanLine(y), reference_.constScanLine(y), rowBytes);
  const QRgb* pixel = pixels_.data();
  for (const Run& r : runs_) {
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(r.row));
    const auto count = static_cast<std::size_t>(r.end - r.begin);
    std::memcpy(line + r.begin, pixel, count * sizeof(QRgb));
    pixel += count;
  }
}

std::size_t PictureDelta::bytes() const {
  return runs_.capacity() * sizeof(Run) + pixels_.capacity() * sizeof(QRgb);
}

}  // namespace platform
