#pragma once
// The GIF writer's image data coder: LZW with 9-bit codes only. Every row starts with a new
// dictionary and the clear code 256; inside a row a clear code follows whenever a string is
// missing while 253 strings (codes 258 to 510) are defined, so a standard decoder never widens
// its codes. The end code is 257. Codes are packed least significant bit first into data
// sub-blocks of 255 bytes, each behind its count byte; the last sub-block holds what is left.
//
// Rows do not share a dictionary, so two rows are coded side by side, each with its own: the
// look-ups of one row wait on each other, those of the other row go on meanwhile. Pictures of
// the colour cube's indices (all below 128) take a dictionary small enough for the
// processor's nearest cache; others a full one, a row at a time. The codes come out the same.
#include <QByteArray>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

class GifLzwEncoder {
 public:
  static constexpr std::uint16_t kClearCode = 256;
  static constexpr std::uint16_t kEndCode = 257;
  static constexpr std::uint16_t kFirstCode = 258;
  static constexpr int kMaxEntries = 253;  // codes 258 to 510

  // Appends the sub-blocks to `out` (the block terminator is the caller's).
  explicit GifLzwEncoder(QByteArray& out);

  // Encodes `rows` image rows of `width` palette indices each (at least one pixel); row r
  // starts at pixels + r * stride. rowDone(r), when given, is called for every row in order
  // once its codes are written.
  void EncodeRows(const std::uint8_t* pixels, int width, int rows, std::ptrdiff_t stride,
                  const std::function<void(int)>& rowDone = {});
  // Encodes one image row.
  void EncodeRow(const std::uint8_t* pixels, int count) { EncodeRows(pixels, count, 1, count); }
  // Writes the end code and the last, open sub-block.
  void Finish();

 private:
  // One row's coder: its dictionary (which entries it defined, to clear them again) and the
  // codes it made.
  struct Lane {
    std::vector<std::uint8_t> compact;  // see gif_lzw.cpp
    std::vector<std::uint16_t> full;
    std::array<std::uint32_t, kMaxEntries> defined{};
    int entries = 0;
    std::vector<std::uint16_t> codes;
    std::size_t count = 0;
  };
  void compactPair(const std::uint8_t* first, const std::uint8_t* second, int width);
  void fullRow(const std::uint8_t* row, int width);
  // Appends the codes to the packed data.
  void pack(const std::uint16_t* codes, std::size_t count);

  QByteArray& out_;
  std::vector<std::uint8_t> data_;  // the packed codes, cut into sub-blocks by Finish
  std::array<Lane, 2> lanes_;
  std::uint64_t bits_ = 0;  // pending bits, least significant first
  int bitCount_ = 0;
};

}  // namespace platform
