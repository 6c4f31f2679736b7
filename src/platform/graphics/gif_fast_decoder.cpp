#include "platform/graphics/gif_fast_decoder.h"

#include "platform/graphics/load_picture.h"

#include <array>
#include <cstdint>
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

// LZW-decodes exactly `pixels` indices; false for anything a plain file does not hold.
bool DecodeIndices(const std::vector<std::uint8_t>& data, int minCodeSize, std::size_t pixels,
                   std::vector<std::uint8_t>& out) {
  if (minCodeSize < 2 || minCodeSize > 8) return false;
  const int clear = 1 << minCodeSize;
  const int end = clear + 1;
  const int width = minCodeSize + 1;
  // Once the table reaches this code a decoder reads wider codes: not a plain file.
  const int limit = 1 << width;
  const std::uint32_t mask = static_cast<std::uint32_t>(limit - 1);
  std::array<std::uint16_t, 512> prefix{};
  std::array<std::uint8_t, 512> suffix{};
  std::array<std::uint16_t, 512> length{};
  for (int i = 0; i < clear; ++i) {
    suffix[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    length[static_cast<std::size_t>(i)] = 1;
  }
  // A code gives at most `limit` indices: data too short for the declared size is refused
  // before anything is allocated for it.
  const std::size_t codes = data.size() * 8 / static_cast<std::size_t>(width);
  if (pixels > codes * static_cast<std::size_t>(limit)) return false;
  out.resize(pixels);
  std::size_t written = 0;
  int next = clear + 2;
  int old = -1;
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
    if (old < 0) {  // the first code after a clear: one pixel
      if (code >= clear || written >= pixels) return false;
      out[written++] = static_cast<std::uint8_t>(code);
      old = code;
      continue;
    }
    const bool known = code < next;
    if (!known && code != next) return false;
    // A code not yet in the table stands for old's string and old's first pixel.
    const int string = known ? code : old;
    const std::size_t stringLength = length[static_cast<std::size_t>(string)];
    const std::size_t total = stringLength + (known ? 0 : 1);
    if (written + total > pixels) return false;
    std::size_t at = written + stringLength - 1;
    for (int c = string;; c = prefix[static_cast<std::size_t>(c)], --at) {
      out[at] = suffix[static_cast<std::size_t>(c)];
      if (length[static_cast<std::size_t>(c)] == 1) break;
    }
    const std::uint8_t first = out[written];
    if (!known) out[written + stringLength] = first;
    written += total;
    prefix[static_cast<std::size_t>(next)] = static_cast<std::uint16_t>(old);
    suffix[static_cast<std::size_t>(next)] = first;
    length[static_cast<std::size_t>(next)] =
        static_cast<std::uint16_t>(length[static_cast<std::size_t>(old)] + 1);
    if (++next >= limit) return false;
    old = code;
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
    std::vector<std::uint8_t> indices;
    const std::size_t pixels = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    if (!DecodeIndices(data, minCodeSize, pixels, indices)) return std::nullopt;
    std::array<QRgb, 256> colors{};
    for (int i = 0; i < 256; ++i) {
      colors[static_cast<std::size_t>(i)] =
          i < palette->count ? palette->colors[static_cast<std::size_t>(i)] : 0;
    }
    if (transparent >= 0) colors[static_cast<std::size_t>(transparent)] = BgrToRgb(backColor);
    QImage image(w, h, QImage::Format_RGB32);
    if (image.isNull()) return std::nullopt;
    for (int y = 0; y < h; ++y) {
      const std::uint8_t* row =
          indices.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
      auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < w; ++x) {
        if (row[x] >= palette->count && row[x] != transparent) return std::nullopt;
        line[x] = colors[row[x]];
      }
    }
    return image;
  }
  return std::nullopt;
}

}  // namespace platform
