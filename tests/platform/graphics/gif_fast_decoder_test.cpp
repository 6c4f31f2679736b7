#include "platform/graphics/gif_fast_decoder.h"

#include "platform/graphics/load_picture.h"
#include "support/temp_dir.h"

#include <QBuffer>
#include <QImageReader>

#include <random>

#include <gtest/gtest.h>

namespace platform {

namespace {
QImage QtDecoded(const QByteArray& bytes, Long backColor) {
  QByteArray copy = bytes;
  QBuffer buffer(&copy);
  buffer.open(QIODevice::ReadOnly);
  QImage image;
  EXPECT_TRUE(QImageReader(&buffer, "gif").read(&image));
  return FlattenOverBackColor(image, backColor);
}

QString Fixture(const char* name) { return QString(CUMULOR_TEST_DATA) + "/" + name; }
}  // namespace

TEST(DecodePlainGif, GivesQtsPixelsOrLeavesTheFileToQt) {
  struct Case {
    const char* file;
    bool plain;
  };
  const Case cases[] = {
      {"plain_opaque.gif", true},        // written by the program's GIF writer
      {"plain_transparent.gif", true},   // the same with a transparent index
      {"plain_wide_rows.gif", true},     // clear codes inside the rows
      {"giflib_wide_codes.gif", false},  // codes growing to 12 bits
      {"giflib_interlaced.gif", false},
  };
  for (const Case& c : cases) {
    const QByteArray bytes = testsupport::readAll(Fixture(c.file));
    ASSERT_FALSE(bytes.isEmpty()) << c.file;
    for (const Long back : {Long{0}, Long{0xFFFFFF}, Long{0x123456}}) {
      const std::optional<QImage> fast = DecodePlainGif(bytes, back);
      EXPECT_EQ(fast.has_value(), c.plain) << c.file;
      const QImage reference = QtDecoded(bytes, back);
      if (fast) {
        EXPECT_EQ(*fast, reference) << c.file << " over " << back;
      }
      const LoadedPicture loaded = LoadPictureFile(Fixture(c.file), back);
      ASSERT_TRUE(loaded.ok()) << c.file;
      EXPECT_EQ(loaded.image, reference) << c.file << " over " << back;
    }
  }
}

TEST(DecodePlainGif, DamagedDataNeverReadOutOfBounds) {
  const QByteArray good = testsupport::readAll(Fixture("plain_transparent.gif"));
  ASSERT_TRUE(DecodePlainGif(good, 0));
  std::mt19937 rng(11);
  for (int round = 0; round < 300; ++round) {
    QByteArray bad = good;
    const int flips = 1 + static_cast<int>(rng() % 4);
    for (int i = 0; i < flips; ++i)
      bad[static_cast<qsizetype>(rng() % bad.size())] = static_cast<char>(rng());
    if (round % 3 == 0) bad.truncate(static_cast<qsizetype>(rng() % bad.size()));
    const std::optional<QImage> image = DecodePlainGif(bad, 0);
    if (image) {
      EXPECT_FALSE(image->isNull());
    }
  }
}

}  // namespace platform
