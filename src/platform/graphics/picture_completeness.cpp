#include "platform/graphics/picture_completeness.h"

#include <cstdint>
#include <cstdlib>

namespace platform {

namespace {

std::uint32_t Byte(const QByteArray& d, qsizetype i) { return static_cast<std::uint8_t>(d[i]); }
std::uint32_t Word(const QByteArray& d, qsizetype i) { return Byte(d, i) | (Byte(d, i + 1) << 8); }
std::uint32_t DWord(const QByteArray& d, qsizetype i) {
  return Word(d, i) | (Word(d, i + 2) << 16);
}

// Skips a chain of sub-blocks at `pos`; false when the chain runs past the end of the data.
bool SkipSubBlocks(const QByteArray& d, qsizetype& pos) {
  while (pos < d.size()) {
    const qsizetype count = static_cast<qsizetype>(Byte(d, pos));
    pos += 1 + count;
    if (count == 0) return true;
  }
  return false;
}

}  // namespace

bool GifDataComplete(const QByteArray& d) {
  if (d.size() < 13 || !d.startsWith("GIF")) return false;
  qsizetype pos = 13;
  const std::uint32_t screen = Byte(d, 10);
  if (screen & 0x80u) pos += 3 * (qsizetype{2} << (screen & 7u));
  while (pos < d.size()) {
    const std::uint32_t introducer = Byte(d, pos);
    if (introducer == 0x21) {  // extension: label, then sub-blocks
      pos += 2;
      if (!SkipSubBlocks(d, pos)) return false;
    } else if (introducer == 0x2C) {  // image: descriptor, local table, code size, data
      if (pos + 11 > d.size()) return false;
      const std::uint32_t packed = Byte(d, pos + 9);
      pos += 10;
      if (packed & 0x80u) pos += 3 * (qsizetype{2} << (packed & 7u));
      pos += 1;  // LZW minimum code size
      return pos <= d.size() && SkipSubBlocks(d, pos);
    } else {
      return false;  // a trailer before any image, or no block at all
    }
  }
  return false;
}

bool JpegDataComplete(const QByteArray& d) {
  if (d.size() < 4 || Byte(d, 0) != 0xFF || Byte(d, 1) != 0xD8) return false;
  // Inside scan data a 0xFF byte is always followed by 0x00 or a restart marker, so these two
  // markers cannot appear there by chance.
  const qsizetype lastScan = d.lastIndexOf(QByteArrayView("\xFF\xDA", 2));
  const qsizetype lastEnd = d.lastIndexOf(QByteArrayView("\xFF\xD9", 2));
  return lastScan >= 0 && lastEnd > lastScan;
}

bool BmpDataComplete(const QByteArray& d) {
  if (d.size() < 26 || !d.startsWith("BM")) return false;
  const std::uint64_t offset = DWord(d, 10);
  const std::uint32_t headerSize = DWord(d, 14);
  std::uint64_t width = 0, height = 0, bits = 0, compression = 0, imageSize = 0;
  if (headerSize == 12) {
    width = Word(d, 18);
    height = Word(d, 20);
    bits = Word(d, 24);
  } else {
    if (d.size() < 38) return false;
    width = static_cast<std::uint64_t>(std::llabs(static_cast<std::int32_t>(DWord(d, 18))));
    height = static_cast<std::uint64_t>(std::llabs(static_cast<std::int32_t>(DWord(d, 22))));
    bits = Word(d, 28);
    compression = DWord(d, 30);
    imageSize = DWord(d, 34);
  }
  std::uint64_t needed = 0;
  if (compression == 0 || compression == 3 || compression == 6) {  // uncompressed rows
    needed = (width * bits + 31) / 32 * 4 * height;
  } else {
    needed = imageSize;  // run-length coded: the size the header gives
  }
  return offset + needed <= static_cast<std::uint64_t>(d.size());
}

bool PictureDataComplete(const QByteArray& data, const QByteArray& format) {
  if (format == "gif") return GifDataComplete(data);
  if (format == "jpeg") return JpegDataComplete(data);
  if (format == "bmp") return BmpDataComplete(data);
  return true;
}

}  // namespace platform
