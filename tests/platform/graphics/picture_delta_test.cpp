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

// One difference put together over the picture of another writes only where the two differ from
// their reference, and comes out as outright; over a difference from another reference, or with
// nothing said of what the picture holds, the whole picture is written.
TEST(PictureDelta, OverThePictureOfAnotherWritesOnlyTheirDifferences) {
  const QImage reference = Noise(200, 90, 11);
  const QImage other = Noise(200, 90, 12);
  const QImage a = Blotted(reference, 13, 30);
  const QImage b = Blotted(reference, 14, 30);
  const auto da = PictureDelta::Make(a, reference, 0.5);
  const auto db = PictureDelta::Make(b, reference, 0.5);
  const auto dOther = PictureDelta::Make(Blotted(other, 15, 30), other, 0.5);
  ASSERT_TRUE(da && db && dOther);
  ASSERT_TRUE(da->SharesReference(*db));
  ASSERT_FALSE(da->SharesReference(*dOther));
  const std::size_t whole = 200u * 90u * 4u;
  struct Case {
    const char* what;
    const PictureDelta* before;  // what `out` holds
    const PictureDelta* said;    // what the call is told it holds
    std::size_t mostWritten;
  };
  const Case cases[] = {
      {"from a difference of the same reference", &*da, &*da, da->bytes() + db->bytes()},
      {"from another reference", &*dOther, &*dOther, whole + db->bytes()},
      {"nothing said", &*da, nullptr, whole + db->bytes()},
  };
  for (const Case& c : cases) {
    QImage out;
    c.before->ExpandInto(out);
    // A copy of the buffer taken before keeps its picture.
    const QImage taken = out;
    const QImage takenPixels = out.copy();
    const std::size_t written = db->ExpandInto(out, c.said);
    EXPECT_EQ(out, b) << c.what;
    EXPECT_EQ(taken, takenPixels) << c.what;
    EXPECT_LE(written, c.mostWritten) << c.what;
    EXPECT_GT(written, 0u) << c.what;
  }
  // Back and forth between the two, and to the reference itself (no difference at all).
  const auto dRef = PictureDelta::Make(reference, reference, 0.5);
  ASSERT_TRUE(dRef);
  QImage out;
  da->ExpandInto(out);
  const PictureDelta* held = &*da;
  for (const PictureDelta* next : {&*db, &*da, &*dRef, &*db, &*dRef, &*da}) {
    next->ExpandInto(out, held);
    held = next;
    EXPECT_EQ(out, next->Expand());
  }
}

}  // namespace platform
