#include "platform/graphics/picture_delta.h"

#include <algorithm>
#include <random>

#include <gtest/gtest.h>

namespace platform {

namespace {

QImage Noise(int w, int h, unsigned seed) {
  QImage image(w, h, QImage::Format_RGB32);
  std::mt19937 rng(seed);
  for (int y = 0; y < h; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < w; ++x) line[x] = 0xFF000000u | (rng() & 0xFFFFFFu);
  }
  return image;
}

// The reference with blots of other pixels: runs at the ends of rows, single pixels, whole rows.
QImage Blotted(const QImage& reference, unsigned seed, int blots) {
  QImage image = reference.copy();
  std::mt19937 rng(seed);
  for (int k = 0; k < blots; ++k) {
    const int y = static_cast<int>(rng() % static_cast<unsigned>(image.height()));
    const int x = static_cast<int>(rng() % static_cast<unsigned>(image.width()));
    const int n = 1 + static_cast<int>(rng() % 40);
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int i = x; i < std::min(image.width(), x + n); ++i) line[i] = rng();  // alpha too
  }
  return image;
}

}  // namespace

TEST(PictureDelta, GivesBackThePicturePixelForPixel) {
  const QImage reference = Noise(97, 61, 1);
  struct Case {
    const char* what;
    QImage picture;
  };
  QImage rowsAndEdges = reference.copy();
  for (int x = 0; x < 97; ++x) rowsAndEdges.setPixel(x, 5, 0xFF00FF00u);
  rowsAndEdges.setPixel(0, 0, 0xFF010203u);
  rowsAndEdges.setPixel(96, 60, 0xFF010203u);
  const Case cases[] = {
      {"the reference itself", reference},
      {"blots", Blotted(reference, 2, 60)},
      {"a whole row and both corners", rowsAndEdges},
  };
  for (const Case& c : cases) {
    const auto delta = PictureDelta::Make(c.picture, reference, 0.5);
    ASSERT_TRUE(delta.has_value()) << c.what;
    EXPECT_EQ(delta->Expand(), c.picture) << c.what;
    // Into a picture of another size, and into one already holding something else.
    QImage out(3, 3, QImage::Format_RGB32);
    delta->ExpandInto(out);
    EXPECT_EQ(out, c.picture) << c.what;
    out = Noise(97, 61, 9);
    delta->ExpandInto(out);
    EXPECT_EQ(out, c.picture) << c.what;
  }
  // A reference written to after the difference was taken leaves the difference's picture alone.
  QImage mutable_ = reference.copy();
  const QImage picture = Blotted(reference, 3, 10);
  const auto delta = PictureDelta::Make(picture, mutable_, 0.5);
  ASSERT_TRUE(delta.has_value());
  mutable_.fill(0);
  EXPECT_EQ(delta->Expand(), picture);
}

TEST(PictureDelta, IsSmallForASmallDifferenceAndRefusedOtherwise) {
  const QImage reference = Noise(600, 550, 4);
  const auto small = PictureDelta::Make(Blotted(reference, 5, 200), reference, 0.25);
  ASSERT_TRUE(small.has_value());
  EXPECT_LT(small->bytes(), 600u * 550u * 4u / 20u);
  EXPECT_FALSE(PictureDelta::Make(Noise(600, 550, 6), reference, 0.25).has_value());
  EXPECT_FALSE(PictureDelta::Make(Noise(600, 549, 4), reference, 0.25).has_value());
  EXPECT_FALSE(PictureDelta::Make(reference.convertToFormat(QImage::Format_RGB888), reference, 0.25)
                   .has_value());
  EXPECT_FALSE(PictureDelta::Make(QImage(), reference, 0.25).has_value());
}

}  // namespace platform
