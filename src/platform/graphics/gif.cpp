/*
 * Builds a whole GIF file in memory and writes it in one step. Encode checks the size, brings the
 * picture to 32-bit pixels, writes the fixed header and colour table, then maps the pixels to cube
 * indices two rows at a time and passes them to the LZW coder, reporting progress as rows finish.
 * SaveGIF sets a busy flag for the whole save and refuses a second save meanwhile; the free
 * SaveGIF makes a fresh writer for each call.
 */
#include "platform/graphics/gif.h"

#include <algorithm>
#include <vector>

#include "platform/graphics/gif_color_cube.h"
#include "platform/graphics/gif_lzw.h"
#include "platform/system/atomic_file.h"
#include "platform/system/numbers.h"

namespace platform {

namespace {

constexpr int kMaxSide = 32767;

void PutWord(QByteArray& out, int value) {
  out.append(static_cast<char>(value & 0xFF));
  out.append(static_cast<char>((value >> 8) & 0xFF));
}

void PutBytes(QByteArray& out, std::initializer_list<std::uint8_t> bytes) {
  for (const std::uint8_t b : bytes) out.append(static_cast<char>(b));
}

// Clears the busy flag however the save ends.
class BusyScope {
 public:
  explicit BusyScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~BusyScope() { flag_ = false; }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  bool& flag_;
};

}  // namespace

std::uint8_t TransIndexOf(Long TransColor) { return CubeIndexOfBgr(TransColor); }

QByteArray GIF::Encode(const QImage& pic, bool UseTrans, Long TransColor) {
  const int width = pic.width();
  const int height = pic.height();
  // The descriptor holds each side in a 16-bit word written low byte first, and the sides are kept
  // at or below 32767.
  if (pic.isNull() || width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return {};
  const QImage rgb = pic.format() == QImage::Format_RGB32 || pic.format() == QImage::Format_ARGB32
                         ? pic
                         : pic.convertToFormat(QImage::Format_RGB32);

  QByteArray out;
  // About one and a half bytes per pixel at worst (a 9-bit code per pixel plus counts).
  out.reserve(800 + static_cast<qsizetype>(width) * height * 3 / 2 + height * 4);
  out.append(UseTrans ? "GIF89a" : "GIF87a", 6);
  PutWord(out, width);
  PutWord(out, height);
  // Packed 0xF7 sets, by the GIF format, a global colour table of 2^(7+1) = 256 entries with 8-bit
  // colour resolution, followed by background index 0 and aspect 0.
  PutBytes(out, {0xF7, 0, 0});
  const auto& table = CubeColorTable();
  out.append(reinterpret_cast<const char*>(table.data()), static_cast<qsizetype>(table.size()));
  if (UseTrans) PutBytes(out, {0x21, 0xF9, 4, 0x09, 0, 0, TransIndexOf(TransColor), 0});
  out.append(static_cast<char>(0x2C));
  PutWord(out, 0);
  PutWord(out, 0);
  PutWord(out, width);
  PutWord(out, height);
  PutBytes(out, {0x07, 8});

  // Two rows at a time as cube indices, then coded (the coder takes two rows side by side).
  GifLzwEncoder encoder(out);
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(width) * 2);
  for (int y = 0; y < height; y += 2) {
    // An odd height leaves a single row for the last pass: with height 5, the pass at y 4 codes
    // only row 4.
    const int count = std::min(2, height - y);
    for (int k = 0; k < count; ++k) {
      CubeIndexRow(reinterpret_cast<const QRgb*>(rgb.constScanLine(y + k)), width,
                   rows.data() + static_cast<std::size_t>(k) * static_cast<std::size_t>(width));
    }
    encoder.EncodeRows(rows.data(), width, count, width, [this, y, height](int k) {
      // k counts rows within the pair, so done is the number of rows finished: with y 8 and k 1 it
      // is 10, and for 550 rows Progress gets 1.818 rounded to 2.
      const int done = y + k + 1;
      if (done % 10 == 0 && Progress) {
        Progress(static_cast<Integer>(platform::RoundHalfEven(done * 100.0 / height)));
      }
    });
  }
  encoder.Finish();
  PutBytes(out, {0, 0x3B});
  return out;
}

bool GIF::SaveGIF(const QImage& pic, const QString& sFileName, bool UseTrans, Long TransColor) {
  // A save started while another runs, from Progress for instance, is refused before the scope is
  // made, so the running save's flag stays set.
  if (saveBusy_) return false;
  BusyScope busy(saveBusy_);
  const QByteArray bytes = Encode(pic, UseTrans, TransColor);
  if (bytes.isEmpty()) return false;
  return WriteFileAtomically(sFileName, bytes, SyncToDisk::No).ok();
}

bool GIF::SaveGIF(const platform::PictureSurface& pic, const QString& sFileName, bool UseTrans,
                  Long TransColor) {
  return SaveGIF(pic.image(), sFileName, UseTrans, TransColor);
}

bool SaveGIF(const platform::PictureSurface& pic, const QString& sFileName, bool UseTrans,
             Long TransColor) {
  // A fresh writer starts with its busy flag clear and no Progress handler, so this call reports
  // no progress.
  GIF writer;
  return writer.SaveGIF(pic, sFileName, UseTrans, TransColor);
}

}  // namespace platform
