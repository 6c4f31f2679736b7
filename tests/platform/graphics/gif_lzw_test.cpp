#include "platform/graphics/gif_lzw.h"

#include <vector>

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

}  // namespace platform
