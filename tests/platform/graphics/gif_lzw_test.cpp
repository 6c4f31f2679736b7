#include "platform/graphics/gif_lzw.h"

#include <QImage>

#include <optional>
#include <random>
#include <vector>

#include "platform/graphics/gif_fast_decoder.h"

#include <gtest/gtest.h>

namespace platform {

namespace {
// The sizes of the sub-blocks in `data`, which must end right after the last one.
std::vector<int> BlockSizes(const QByteArray& data) {
  std::vector<int> sizes;
  qsizetype pos = 0;
  while (pos < data.size()) {
    const int count = static_cast<std::uint8_t>(data[pos]);
    sizes.push_back(count);
    pos += 1 + count;
  }
  EXPECT_EQ(pos, data.size());
  return sizes;
}

QByteArray EncodeColumn(int rows) {
  QByteArray out;
  GifLzwEncoder encoder(out);
  const std::uint8_t pixel = 7;
  for (int i = 0; i < rows; ++i) encoder.EncodeRow(&pixel, 1);
  encoder.Finish();
  return out;
}
}  // namespace

TEST(GifLzwEncoder, FullSubBlocksThenTheRestAndNeverAnEmptyOne) {
  // Rows of one pixel take 18 bits each, the end code 9 more.
  for (int rows = 1; rows < 400; ++rows) {
    const QByteArray data = EncodeColumn(rows);
    const int dataBytes = (18 * rows + 9 + 7) / 8;
    const std::vector<int> sizes = BlockSizes(data);
    ASSERT_FALSE(sizes.empty());
    for (std::size_t i = 0; i + 1 < sizes.size(); ++i) EXPECT_EQ(sizes[i], 255) << rows;
    EXPECT_GE(sizes.back(), 1) << rows;
    EXPECT_EQ(static_cast<int>(sizes.size() - 1) * 255 + sizes.back(), dataBytes) << rows;
  }
  // 510 data bytes (226 rows: 4068 + 9 bits): exactly two full sub-blocks.
  EXPECT_EQ(BlockSizes(EncodeColumn(226)), (std::vector<int>{255, 255}));
}

// Rows of palette indices, coded, wrapped in a GIF file whose colour i is grey i, and read back:
// every index comes back where it was, with the small dictionaries (indices below 128) and with
// the full ones (any index), rows coded one at a time or two side by side.
TEST(GifLzwEncoder, RowsOfAnyIndexComeBackThroughADecoder) {
  std::mt19937 rng(8);
  for (const int top : {128, 256}) {
    for (const int width : {1, 2, 7, 600}) {
      const int height = 9;
      std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height));
      for (std::size_t i = 0; i < pixels.size(); ++i) {
        // Runs and noise, so that strings grow long and the dictionary fills up.
        pixels[i] = static_cast<std::uint8_t>(rng() % 3 ? (i / 17) % top : rng() % top);
      }
      QByteArray file("GIF87a");
      file += QByteArray::fromHex("00000000870000");  // screen: a 256-colour table
      file[6] = static_cast<char>(width & 0xFF);
      file[7] = static_cast<char>(width >> 8);
      file[8] = static_cast<char>(height);
      for (int i = 0; i < 256; ++i) file += QByteArray(3, static_cast<char>(i));
      file += QByteArray::fromHex("2c00000000");
      file += static_cast<char>(width & 0xFF);
      file += static_cast<char>(width >> 8);
      file += static_cast<char>(height);
      file += QByteArray::fromHex("000008");
      GifLzwEncoder encoder(file);
      std::vector<int> done;
      encoder.EncodeRows(pixels.data(), width, 4, width, [&done](int r) { done.push_back(r); });
      encoder.EncodeRows(pixels.data() + 4 * width, width, 5, width);
      encoder.Finish();
      file += QByteArray::fromHex("003b");
      EXPECT_EQ(done, (std::vector<int>{0, 1, 2, 3}));
      const std::optional<QImage> image = DecodePlainGif(file, 0);
      ASSERT_TRUE(image.has_value()) << top << " " << width;
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
          ASSERT_EQ(qRed(image->pixel(x, y)), pixels[static_cast<std::size_t>(y * width + x)])
              << top << " " << width << " at " << x << "," << y;
        }
      }
    }
  }
}

}  // namespace platform
