#pragma once
// The GIF writer's image data coder: LZW with 9-bit codes only. Every row starts with a new
// dictionary and the clear code 256; inside a row a clear code follows whenever a string is
// missing while 253 strings (codes 258 to 510) are defined, so a standard decoder never widens
// its codes. The end code is 257. Codes are packed least significant bit first into data
// sub-blocks of 255 bytes, each behind its count byte; the last sub-block holds what is left.
#include <QByteArray>

#include <array>
#include <cstdint>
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

  // Encodes one image row of palette indices (at least one pixel).
  void EncodeRow(const std::uint8_t* pixels, int count);
  // Writes the end code and the last, open sub-block.
  void Finish();

 private:
  void StartDictionary();
  void Put(std::uint16_t code) {
    bits_ |= std::uint32_t{code} << bitCount_;
    bitCount_ += 9;
    while (bitCount_ >= 8) {
      data_.push_back(static_cast<std::uint8_t>(bits_ & 0xFFu));
      bits_ >>= 8;
      bitCount_ -= 8;
    }
  }

  QByteArray& out_;
  std::vector<std::uint8_t> data_;  // the packed codes, cut into sub-blocks by Finish
  // Code of the string (prefix code, pixel) at prefix x 256 + pixel; 0 = not defined.
  std::vector<std::uint16_t> dictionary_;
  std::array<std::uint32_t, kMaxEntries> defined_{};  // slots to clear at the next reset
  int entries_ = 0;
  std::uint32_t bits_ = 0;  // pending bits, least significant first
  int bitCount_ = 0;
};

}  // namespace platform
