#include "platform/graphics/gif_fast_decoder.h"

#include "platform/graphics/load_picture.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/graphics/bgr.h"

namespace platform {

namespace {

std::uint32_t Byte(const QByteArray& d, qsizetype i) { return static_cast<std::uint8_t>(d[i]); }
std::uint32_t Word(const QByteArray& d, qsizetype i) { return Byte(d, i) | (Byte(d, i + 1) << 8); }

struct Palette {
  std::array<QRgb, 256> colors{};
  int count = 0;
};

bool ReadPalette(const QByteArray& d, qsizetype& pos, std::uint32_t packed, Palette& palette) {
  palette.count = 2 << (packed & 7u);
  if (pos + 3 * palette.count > d.size()) return false;
  for (int i = 0; i < palette.count; ++i) {
    palette.colors[static_cast<std::size_t>(i)] =
        qRgb(static_cast<int>(Byte(d, pos)), static_cast<int>(Byte(d, pos + 1)),
             static_cast<int>(Byte(d, pos + 2)));
    pos += 3;
  }
  return true;
}

// The data sub-blocks at pos joined; false when the chain runs past the end.
bool JoinSubBlocks(const QByteArray& d, qsizetype& pos, std::vector<std::uint8_t>& out) {
  while (pos < d.size()) {
    const qsizetype count = static_cast<qsizetype>(Byte(d, pos));
    ++pos;
    if (count == 0) return true;
    if (pos + count > d.size()) return false;
    const auto* p = reinterpret_cast<const std::uint8_t*>(d.constData() + pos);
    out.insert(out.end(), p, p + count);
    pos += count;
  }
  return false;
}

// Whether data of this many bytes can give `pixels` pixels at all: a code gives at most as
// many pixels as the table has codes. Checked before memory is taken for the picture.
bool DataCanHold(std::size_t bytes, int minCodeSize, std::size_t pixels) {
  if (minCodeSize < 2 || minCodeSize > 8) return false;
  const auto width = static_cast<std::size_t>(minCodeSize + 1);
  return pixels <= bytes * 8 / width * (std::size_t{1} << width);
}

// LZW-decodes exactly `pixels` colours into `out`; false for anything a plain file does not
// hold or a palette index the picture has no colour for.
//
// Every string a code stands for was written out before, whole, as the string of an earlier
// code: the table keeps where (offset) and how long, and a code is decoded by copying those
// pixels again. A new entry is the previous code's string and the next pixel, which the
// output already holds right behind it. Only a single-pixel code brings a palette index in,
// so the index is checked and looked up once per such code, not once per pixel.
bool DecodePixels(const std::vector<std::uint8_t>& data, int minCodeSize, std::size_t pixels,
                  const std::array<QRgb, 256>& colors, const std::array<bool, 256>& valid,
                  QRgb* out) {
  if (!DataCanHold(data.size(), minCodeSize, pixels)) return false;
  const int clear = 1 << minCodeSize;
  const int end = clear + 1;
  const int width = minCodeSize + 1;
  // Once the table reaches this code a decoder reads wider codes: not a plain file.
  const int limit = 1 << width;
  const std::uint32_t mask = static_cast<std::uint32_t>(limit - 1);
  std::array<std::uint32_t, 512> offset{};
  std::array<std::uint16_t, 512> length{};
  std::size_t written = 0;
  int next = clear + 2;
  int old = -1;
  std::size_t oldStart = 0;  // where the previous code's string was written
  std::size_t oldLength = 0;
  std::uint32_t bits = 0;
  int bitCount = 0;
  std::size_t in = 0;
  for (;;) {
    while (bitCount < width) {
      if (in >= data.size()) return false;  // no end code
      bits |= std::uint32_t{data[in++]} << bitCount;
      bitCount += 8;
    }
    const int code = static_cast<int>(bits & mask);
    bits >>= width;
    bitCount -= width;
    if (code == clear) {
      next = clear + 2;
      old = -1;
      continue;
    }
    if (code == end) return written == pixels;
    const std::size_t start = written;
    std::size_t count = 0;
    if (code < clear) {
      if (!valid[static_cast<std::size_t>(code)] || written >= pixels) return false;
      out[written++] = colors[static_cast<std::size_t>(code)];
      count = 1;
    } else {
      if (old < 0 || code > next) return false;
      QRgb* dst = out + written;
      if (code < next) {
        // The string lies wholly before the place it is copied to.
        count = length[static_cast<std::size_t>(code)];
        if (written + count > pixels) return false;
        std::memcpy(dst, out + offset[static_cast<std::size_t>(code)], count * sizeof(QRgb));
      } else {
        // A code not yet in the table: the previous string, which ends right here, and its
        // first pixel once more.
        count = oldLength + 1;
        if (written + count > pixels) return false;
        std::memcpy(dst, out + oldStart, oldLength * sizeof(QRgb));
        dst[oldLength] = dst[0];
      }
      written += count;
    }
    if (old >= 0) {
      offset[static_cast<std::size_t>(next)] = static_cast<std::uint32_t>(oldStart);
      length[static_cast<std::size_t>(next)] = static_cast<std::uint16_t>(oldLength + 1);
      if (++next >= limit) return false;
    }
    old = code;
    oldStart = start;
    oldLength = count;
  }
}

}  // namespace

std::optional<QImage> DecodePlainGif(const QByteArray& d, Long backColor) {
  if (d.size() < 13 || !(d.startsWith("GIF87a") || d.startsWith("GIF89a"))) return std::nullopt;
  const int screenW = static_cast<int>(Word(d, 6));
  const int screenH = static_cast<int>(Word(d, 8));
  qsizetype pos = 13;
  Palette global;
  if ((Byte(d, 10) & 0x80u) && !ReadPalette(d, pos, Byte(d, 10), global)) return std::nullopt;
  int transparent = -1;
  bool controlSeen = false;
  while (pos < d.size()) {
    const std::uint32_t introducer = Byte(d, pos);
    if (introducer == 0x21) {
      if (pos + 2 > d.size()) return std::nullopt;
      const std::uint32_t label = Byte(d, pos + 1);
      if (label == 0xF9 && !controlSeen) {
        if (pos + 8 > d.size() || Byte(d, pos + 2) != 4) return std::nullopt;
        if (Byte(d, pos + 3) & 1u) transparent = static_cast<int>(Byte(d, pos + 6));
        controlSeen = true;
      }
      pos += 2;
      std::vector<std::uint8_t> skipped;
      if (!JoinSubBlocks(d, pos, skipped)) return std::nullopt;
      continue;
    }
    if (introducer != 0x2C || pos + 11 > d.size()) return std::nullopt;
    const int left = static_cast<int>(Word(d, pos + 1));
    const int top = static_cast<int>(Word(d, pos + 3));
    const int w = static_cast<int>(Word(d, pos + 5));
    const int h = static_cast<int>(Word(d, pos + 7));
    const std::uint32_t packed = Byte(d, pos + 9);
    pos += 10;
    if (left != 0 || top != 0 || w != screenW || h != screenH || w == 0 || h == 0)
      return std::nullopt;
    if (static_cast<qint64>(w) * h > kMaxPicturePixels) return std::nullopt;
    if (packed & 0x40u) return std::nullopt;  // interlaced
    Palette local;
    const Palette* palette = &global;
    if (packed & 0x80u) {
      if (!ReadPalette(d, pos, packed, local)) return std::nullopt;
      palette = &local;
    }
    if (palette->count == 0 || pos >= d.size()) return std::nullopt;
    const int minCodeSize = static_cast<int>(Byte(d, pos++));
    std::vector<std::uint8_t> data;
    data.reserve(static_cast<std::size_t>(d.size() - pos));
    if (!JoinSubBlocks(d, pos, data)) return std::nullopt;
    // The colour of each index; an index the palette does not hold (other than the
    // transparent one) makes the file undecodable.
    std::array<QRgb, 256> colors{};
    std::array<bool, 256> valid{};
    for (int i = 0; i < 256; ++i) {
      colors[static_cast<std::size_t>(i)] =
          i < palette->count ? palette->colors[static_cast<std::size_t>(i)] : 0;
      valid[static_cast<std::size_t>(i)] = i < palette->count;
    }
    if (transparent >= 0) {
      colors[static_cast<std::size_t>(transparent)] = BgrToRgb(backColor);
      valid[static_cast<std::size_t>(transparent)] = true;
    }
    const std::size_t pixels = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    if (!DataCanHold(data.size(), minCodeSize, pixels)) return std::nullopt;
    QImage image(w, h, QImage::Format_RGB32);
    // The rows of a 32-bit picture follow each other without a gap: one run of pixels.
    if (image.isNull() || image.bytesPerLine() != static_cast<qsizetype>(w) * 4)
      return std::nullopt;
    if (!DecodePixels(data, minCodeSize, pixels, colors, valid,
                      reinterpret_cast<QRgb*>(image.bits())))
      return std::nullopt;
    return image;
  }
  return std::nullopt;
}

}  // namespace platform
