#include "platform/graphics/gif_lzw.h"

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

// The compact dictionary, for pixels below 128: a row of 128 entries for each string a code
// can stand for as a prefix, the single pixels 0 to 127 first (rows 0 to 127), then the
// strings of codes 258 to 510 (rows 128 to 380). An entry holds the number (1 to 253) of the
// string the row's string followed by the entry's pixel is, 0 while there is none; that string
// has code 257 + number and row 127 + number. One byte an entry: 48 kB.
constexpr std::uint32_t kCompactColumns = 128;
constexpr std::size_t kCompactSlots = 381 * kCompactColumns;
constexpr std::uint16_t CodeOfRow(std::uint32_t row) {
  return static_cast<std::uint16_t>(row < 128 ? row : row + 130);
}

// The full dictionary: the code of the string (prefix code, pixel) at prefix x 256 + pixel,
// 0 while there is none; prefix codes run from 0 to 510, pixels from 0 to 255.
constexpr std::size_t kFullSlots = 511 * 256;

bool AllBelow128(const std::uint8_t* pixels, int width, int rows, std::ptrdiff_t stride) {
  std::uint64_t any = 0;
  for (int r = 0; r < rows; ++r) {
    const std::uint8_t* row = pixels + r * stride;
    int x = 0;
    for (; x + 8 <= width; x += 8) {
      std::uint64_t eight;
      std::memcpy(&eight, row + x, sizeof eight);
      any |= eight;
    }
    for (; x < width; ++x) any |= row[x];
  }
  return (any & 0x8080808080808080u) == 0;
}

}  // namespace

GifLzwEncoder::GifLzwEncoder(QByteArray& out) : out_(out) { data_.reserve(64 * 1024); }

void GifLzwEncoder::EncodeRows(const std::uint8_t* pixels, int width, int rows,
                               std::ptrdiff_t stride, const std::function<void(int)>& rowDone) {
  if (width < 1 || rows < 1) return;
  // A row gives at most a code per pixel, a clear code per 253 of them, and its first clear.
  const std::size_t most =
      static_cast<std::size_t>(width) + static_cast<std::size_t>(width) / 253 + 2;
  for (Lane& lane : lanes_) {
    if (lane.codes.size() < most) lane.codes.resize(most);
  }
  const bool compact = AllBelow128(pixels, width, rows, stride);
  for (int r = 0; r < rows;) {
    const std::uint8_t* row = pixels + r * stride;
    const int done = compact ? std::min(2, rows - r) : 1;
    if (!compact) {
      fullRow(row, width);
    } else {
      compactPair(row, done == 2 ? row + stride : nullptr, width);
    }
    for (int l = 0; l < done; ++l) {
      pack(lanes_[static_cast<std::size_t>(l)].codes.data(),
           lanes_[static_cast<std::size_t>(l)].count);
      if (rowDone) rowDone(r + l);
    }
    r += done;
  }
}

// One row, or two side by side, with compact dictionaries.
void GifLzwEncoder::compactPair(const std::uint8_t* first, const std::uint8_t* second, int width) {
  const std::uint8_t* row[2] = {first, second ? second : first};
  const int lanes = second ? 2 : 1;
  std::uint8_t* table[2];
  std::uint16_t* codes[2];
  std::uint32_t* defined[2];
  std::uint32_t current[2];  // the dictionary row of the string read so far
  std::uint32_t count[2];
  std::uint32_t entries[2];
  for (int l = 0; l < 2; ++l) {
    Lane& lane = lanes_[static_cast<std::size_t>(l)];
    if (lane.compact.empty()) lane.compact.assign(kCompactSlots, 0);
    for (int i = 0; i < lane.entries; ++i)
      lane.compact[lane.defined[static_cast<std::size_t>(i)]] = 0;
    lane.entries = 0;
    table[l] = lane.compact.data();
    codes[l] = lane.codes.data();
    defined[l] = lane.defined.data();
    current[l] = row[l][0];
    codes[l][0] = kClearCode;
    count[l] = 1;
    entries[l] = 0;
  }
  constexpr auto kFull = static_cast<std::uint32_t>(kMaxEntries);
  for (int x = 1; x < width; ++x) {
    // The second lane codes the first row again when there is no second; its codes are dropped.
#pragma GCC unroll 2
    for (int l = 0; l < 2; ++l) {
      const std::uint32_t pixel = row[l][x];
      const std::uint32_t slot = current[l] * kCompactColumns + pixel;
      const std::uint32_t number = table[l][slot];
      if (number != 0) {
        current[l] = 127 + number;
        continue;
      }
      codes[l][count[l]++] = CodeOfRow(current[l]);
      if (entries[l] == kFull) {
        for (std::uint32_t i = 0; i < kFull; ++i) table[l][defined[l][i]] = 0;
        entries[l] = 0;
        codes[l][count[l]++] = kClearCode;
      } else {
        table[l][slot] = static_cast<std::uint8_t>(++entries[l]);
        defined[l][entries[l] - 1] = slot;
      }
      current[l] = pixel;
    }
  }
  for (int l = 0; l < 2; ++l) {
    Lane& lane = lanes_[static_cast<std::size_t>(l)];
    codes[l][count[l]++] = CodeOfRow(current[l]);
    lane.count = l < lanes ? count[l] : 0;
    lane.entries = static_cast<int>(entries[l]);
  }
}

// One row with a full dictionary, for pixels of any value.
void GifLzwEncoder::fullRow(const std::uint8_t* row, int width) {
  Lane& lane = lanes_[0];
  if (lane.full.empty()) lane.full.assign(kFullSlots, 0);
  std::uint16_t* table = lane.full.data();
  std::uint16_t* codes = lane.codes.data();
  std::size_t count = 0;
  int entries = 0;
  codes[count++] = kClearCode;
  std::uint32_t current = row[0];
  for (int x = 1; x < width; ++x) {
    const std::uint32_t pixel = row[x];
    const std::uint32_t slot = current * 256u + pixel;
    const std::uint16_t code = table[slot];
    if (code != 0) {
      current = code;
      continue;
    }
    codes[count++] = static_cast<std::uint16_t>(current);
    if (entries == kMaxEntries) {
      for (int i = 0; i < entries; ++i) table[lane.defined[static_cast<std::size_t>(i)]] = 0;
      entries = 0;
      codes[count++] = kClearCode;
    } else {
      table[slot] = static_cast<std::uint16_t>(kFirstCode + entries);
      lane.defined[static_cast<std::size_t>(entries++)] = slot;
    }
    current = pixel;
  }
  codes[count++] = static_cast<std::uint16_t>(current);
  for (int i = 0; i < entries; ++i) table[lane.defined[static_cast<std::size_t>(i)]] = 0;
  lane.count = count;
}

void GifLzwEncoder::pack(const std::uint16_t* codes, std::size_t count) {
  std::size_t at = data_.size();
  data_.resize(at + count * 9 / 8 + 8);
  std::uint8_t* p = data_.data();
  for (std::size_t i = 0; i < count; ++i) {
    bits_ |= std::uint64_t{codes[i]} << bitCount_;
    bitCount_ += 9;
    if (bitCount_ >= 32) {
      const std::uint8_t word[4] = {
          static_cast<std::uint8_t>(bits_), static_cast<std::uint8_t>(bits_ >> 8),
          static_cast<std::uint8_t>(bits_ >> 16), static_cast<std::uint8_t>(bits_ >> 24)};
      std::memcpy(p + at, word, sizeof word);
      at += 4;
      bits_ >>= 32;
      bitCount_ -= 32;
    }
  }
  data_.resize(at);
}

void GifLzwEncoder::Finish() {
  const std::uint16_t end = kEndCode;
  pack(&end, 1);
  // The bits still pending, a byte at a time.
  while (bitCount_ > 0) {
    data_.push_back(static_cast<std::uint8_t>(bits_ & 0xFFu));
    bits_ >>= 8;
    bitCount_ = std::max(0, bitCount_ - 8);
  }
  bits_ = 0;
  // Sub-blocks of 255 bytes and one last block with the rest (1 to 255 bytes), so the data
  // never end with an empty sub-block.
  const auto* bytes = reinterpret_cast<const char*>(data_.data());
  const std::size_t total = data_.size();
  out_.reserve(out_.size() + static_cast<qsizetype>(total + total / 255 + 2));
  for (std::size_t done = 0; done < total;) {
    const std::size_t count = std::min<std::size_t>(255, total - done);
    out_.append(static_cast<char>(count));
    out_.append(bytes + done, static_cast<qsizetype>(count));
    done += count;
  }
  data_.clear();
}

}  // namespace platform
