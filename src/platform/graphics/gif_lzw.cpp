#include "platform/graphics/gif_lzw.h"

#include <algorithm>

namespace platform {

namespace {
// Prefix codes run from 0 to 510, pixels from 0 to 255.
constexpr std::size_t kDictionarySlots = 511 * 256;
}  // namespace

GifLzwEncoder::GifLzwEncoder(QByteArray& out) : out_(out), dictionary_(kDictionarySlots, 0) {
  data_.reserve(64 * 1024);
}

void GifLzwEncoder::StartDictionary() {
  for (int i = 0; i < entries_; ++i) dictionary_[defined_[static_cast<std::size_t>(i)]] = 0;
  entries_ = 0;
  Put(kClearCode);
}

void GifLzwEncoder::EncodeRow(const std::uint8_t* pixels, int count) {
  if (count < 1) return;
  StartDictionary();
  std::uint16_t current = pixels[0];
  for (int x = 1; x < count; ++x) {
    const std::uint8_t pixel = pixels[x];
    const std::uint32_t slot = std::uint32_t{current} * 256u + pixel;
    const std::uint16_t code = dictionary_[slot];
    if (code != 0) {
      current = code;
      continue;
    }
    Put(current);
    if (entries_ == kMaxEntries) {
      StartDictionary();
    } else {
      dictionary_[slot] = static_cast<std::uint16_t>(kFirstCode + entries_);
      defined_[static_cast<std::size_t>(entries_)] = slot;
      ++entries_;
    }
    current = pixel;
  }
  Put(current);
}

void GifLzwEncoder::Finish() {
  Put(kEndCode);
  if (bitCount_ > 0) data_.push_back(static_cast<std::uint8_t>(bits_ & 0xFFu));
  bits_ = 0;
  bitCount_ = 0;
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
