/*
 * Tests CutStampStrip, which reads an image file and copies a 119 × 15 region from it without
 * scaling. If the file is missing or cannot be decoded, it returns an error message instead of an
 * image.
 */
#include "display/logic/stamp_strip.h"

#include <QImage>

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace display {

TEST(CutStampStrip, CopiesTheRegionUnscaled) {
  testsupport::TempDir dir;
  QImage legend(600, 550, QImage::Format_RGB32);
  legend.fill(qRgb(10, 20, 30));
  // Colours each pixel of the region by its own x and y, so the checks below can tell which source
  // pixel landed where.
  for (int y = 0; y < 15; ++y) {
    for (int x = 0; x < 119; ++x) legend.setPixel(332 + x, 2 + y, qRgb(x, y, 200));
  }
  const QString path = dir.file("file7.bmp");
  ASSERT_TRUE(legend.save(path, "BMP"));

  const platform::Result<QImage> r = CutStampStrip(path);
  ASSERT_TRUE(r.ok()) << r.error().toStdString();
  ASSERT_EQ(r->size(), QSize(119, 15));
  // The region's top-left corner is source pixel (332, 2).
  EXPECT_EQ(r->pixel(0, 0), qRgb(0, 0, 200));
  EXPECT_EQ(r->pixel(118, 14), qRgb(118, 14, 200));
  EXPECT_EQ(r->pixel(57, 6), qRgb(57, 6, 200));
}

TEST(CutStampStrip, MissingOrUnreadableFileIsAFailure) {
  testsupport::TempDir dir;
  // The second file has a GIF header but no image data.
  for (const QString& path : {dir.file("none.gif"), dir.write("bad.gif", "GIF89a not a picture")}) {
    const platform::Result<QImage> r = CutStampStrip(path);
    EXPECT_FALSE(r.ok());
    EXPECT_FALSE(r.error().isEmpty());
    EXPECT_TRUE(r.valueOr(QImage()).isNull());
  }
}

}  // namespace display
