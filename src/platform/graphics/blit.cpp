#include "platform/graphics/blit.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/graphics/bgr.h"

namespace platform {

namespace {

enum class Mode { Copy, Invert, Keyed };

// Four pixels at a time, as the vector registers every x86-64 processor has take them; the
// row loops below take two of them per step.
using Pixels4 = std::uint32_t __attribute__((vector_size(16)));
constexpr std::uint32_t kColourBits = 0x00FFFFFFu;

Pixels4 Load4(const QRgb* p) {
  Pixels4 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
void Store4(QRgb* p, Pixels4 v) { std::memcpy(p, &v, sizeof v); }

// One row of a one-to-one transfer: n pixels from `in` onto `out`.
void CopyRow(const QRgb* in, QRgb* out, int n) {
  std::memcpy(out, in, static_cast<std::size_t>(n) * sizeof(QRgb));
}

void InvertRow(const QRgb* in, QRgb* out, int n) {
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    Store4(out + i, Load4(in + i) ^ kColourBits);
    Store4(out + i + 4, Load4(in + i + 4) ^ kColourBits);
  }
  for (; i < n; ++i) out[i] = in[i] ^ kColourBits;
}

// The source pixel where its colour is not `key`, else the pixel already there.
Pixels4 Keyed4(Pixels4 s, Pixels4 d, QRgb key) {
  const auto keep = __builtin_convertvector((s & kColourBits) == key, Pixels4);  // ones: keep d
  return (d & keep) | (s & ~keep);
}

void KeyedRow(const QRgb* in, QRgb* out, int n, QRgb key) {
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    Store4(out + i, Keyed4(Load4(in + i), Load4(out + i), key));
    Store4(out + i + 4, Keyed4(Load4(in + i + 4), Load4(out + i + 4), key));
  }
  for (; i < n; ++i) {
    if ((in[i] & kColourBits) != key) out[i] = in[i];
  }
}

// Source coordinate sampled by each destination position 0..n-1 (the centre of the
// destination pixel mapped into the source rectangle); -1 where it falls outside the source.
std::vector<int> SampleTable(int n, int srcStart, int srcLength, int srcLimit) {
  std::vector<int> table(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const std::int64_t offset = (2 * std::int64_t{i} + 1) * srcLength / (2 * std::int64_t{n});
    const std::int64_t s = srcStart + offset;
    table[static_cast<std::size_t>(i)] = (s >= 0 && s < srcLimit) ? static_cast<int>(s) : -1;
  }
  return table;
}

bool Transfer(PictureSurface& dst, int x, int y, int w, int h, const PictureSurface& srcSurface,
              int sx, int sy, int sw, int sh, Mode mode, Long key) {
  if (w < 1 || h < 1 || sw < 1 || sh < 1) return false;
  if (dst.isEmpty() || srcSurface.isEmpty()) return true;
  // A transfer within one surface reads a copy, so that overlapping rectangles come out as if
  // the source had been read first.
  QImage detached;
  const QImage* src = &srcSurface.image();
  if (&srcSurface == &dst) {
    detached = srcSurface.image().copy();
    src = &detached;
  }
  const int x0 = std::max(x, 0);
  const int y0 = std::max(y, 0);
  const int x1 = static_cast<int>(std::min<std::int64_t>(std::int64_t{x} + w, dst.Width()));
  const int y1 = static_cast<int>(std::min<std::int64_t>(std::int64_t{y} + h, dst.Height()));
  if (x0 >= x1 || y0 >= y1) return true;
  const QRgb keyRgb = BgrToRgb(key) & 0xFFFFFFu;
  QImage& out = dst.image();
  if (sw == w && sh == h && sx >= 0 && sy >= 0 && std::int64_t{sx} + w <= src->width() &&
      std::int64_t{sy} + h <= src->height()) {
    // One to one with the whole source rectangle inside the source: whole rows at a time.
    const int n = x1 - x0;
    for (int dy = y0; dy < y1; ++dy) {
      const QRgb* in =
          reinterpret_cast<const QRgb*>(src->constScanLine(sy + dy - y)) + (sx + x0 - x);
      QRgb* line = reinterpret_cast<QRgb*>(out.scanLine(dy)) + x0;
      switch (mode) {
        case Mode::Copy:
          CopyRow(in, line, n);
          break;
        case Mode::Invert:
          InvertRow(in, line, n);
          break;
        case Mode::Keyed:
          KeyedRow(in, line, n, keyRgb);
          break;
      }
    }
    return true;
  }
  const std::vector<int> cols = SampleTable(w, sx, sw, src->width());
  const std::vector<int> rows = SampleTable(h, sy, sh, src->height());
  for (int dy = y0; dy < y1; ++dy) {
    const int sRow = rows[static_cast<std::size_t>(dy - y)];
    if (sRow < 0) continue;
    const auto* in = reinterpret_cast<const QRgb*>(src->constScanLine(sRow));
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(dy));
    const int* col = cols.data() + (x0 - x);
    switch (mode) {
      case Mode::Copy:
        for (int dx = x0; dx < x1; ++dx, ++col) {
          if (*col >= 0) line[dx] = in[*col];
        }
        break;
      case Mode::Invert:
        for (int dx = x0; dx < x1; ++dx, ++col) {
          if (*col >= 0) line[dx] = in[*col] ^ 0x00FFFFFFu;
        }
        break;
      case Mode::Keyed:
        for (int dx = x0; dx < x1; ++dx, ++col) {
          if (*col < 0) continue;
          const QRgb p = in[*col];
          if ((p & 0xFFFFFFu) != keyRgb) line[dx] = p;
        }
        break;
    }
  }
  return true;
}

std::optional<Mode> ModeOf(Long rop) {
  if (rop == SRCCOPY) return Mode::Copy;
  if (rop == NOTSRCCOPY) return Mode::Invert;
  return std::nullopt;
}

}  // namespace

bool BitBlt(PictureSurface& dst, int x, int y, int w, int h, const PictureSurface& src, int sx,
            int sy, Long rop) {
  const auto mode = ModeOf(rop);
  return mode && Transfer(dst, x, y, w, h, src, sx, sy, w, h, *mode, 0);
}

bool StretchBlt(PictureSurface& dst, int x, int y, int w, int h, const PictureSurface& src, int sx,
                int sy, int sw, int sh, Long rop) {
  const auto mode = ModeOf(rop);
  return mode && Transfer(dst, x, y, w, h, src, sx, sy, sw, sh, *mode, 0);
}

bool TransparentBlt(PictureSurface& dst, int x, int y, int w, int h, const PictureSurface& src,
                    int sx, int sy, int sw, int sh, Long transparent) {
  return Transfer(dst, x, y, w, h, src, sx, sy, sw, sh, Mode::Keyed, transparent);
}

}  // namespace platform
