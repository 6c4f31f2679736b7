#include "platform/graphics/blit.h"

#include <QString>

#include <algorithm>
#include <random>

#include "platform/graphics/keyed_runs.h"

#include <gtest/gtest.h>

namespace platform {

namespace {

// A surface whose pixel (x, y) holds the colour x + 16 * y (distinct, easy to read back).
PictureSurface Numbered(int w, int h) {
  PictureSurface s(w, h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.PSet(x, y, x + 16 * y);
  return s;
}

// The surface as rows of colour numbers, for whole-picture comparisons.
std::vector<std::vector<Long>> Rows(const PictureSurface& s) {
  std::vector<std::vector<Long>> rows(static_cast<std::size_t>(s.Height()));
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x) rows[static_cast<std::size_t>(y)].push_back(s.Point(x, y));
  return rows;
}

constexpr Long B = 0xFFFFFF;  // the destination's back colour in the tables below

}  // namespace

TEST(BitBlt, CopiesInvertsAndClips) {
  const PictureSurface src = Numbered(4, 3);
  struct Case {
    const char* what;
    int x, y, w, h, sx, sy;
    Long rop;
    std::vector<std::vector<Long>> expected;  // destination 3 x 2
  };
  const Case cases[] = {
      {"copy", 0, 0, 3, 2, 1, 1, SRCCOPY, {{17, 18, 19}, {33, 34, 35}}},
      {"clipped at the destination", 1, 1, 5, 5, 0, 0, SRCCOPY, {{B, B, B}, {B, 0, 1}}},
      {"source partly outside", 0, 0, 3, 2, 2, 2, SRCCOPY, {{34, 35, B}, {B, B, B}}},
      {"negative destination", -1, 0, 3, 2, 0, 0, SRCCOPY, {{1, 2, B}, {17, 18, B}}},
      {"inverted", 0, 0, 1, 1, 0, 0, NOTSRCCOPY, {{0xFFFFFF, B, B}, {B, B, B}}},
      {"inverted colour", 0, 0, 1, 1, 1, 1, NOTSRCCOPY, {{0xFFFFFF - 17, B, B}, {B, B, B}}},
  };
  for (const Case& c : cases) {
    PictureSurface dst(3, 2, B);
    EXPECT_TRUE(BitBlt(dst, c.x, c.y, c.w, c.h, src, c.sx, c.sy, c.rop)) << c.what;
    EXPECT_EQ(Rows(dst), c.expected) << c.what;
  }
}

TEST(BitBlt, RefusesEmptySizesAndUnknownOperations) {
  const PictureSurface src = Numbered(2, 2);
  PictureSurface dst(2, 2, B);
  EXPECT_FALSE(BitBlt(dst, 0, 0, 0, 2, src, 0, 0, SRCCOPY));
  EXPECT_FALSE(BitBlt(dst, 0, 0, 2, -1, src, 0, 0, SRCCOPY));
  EXPECT_FALSE(BitBlt(dst, 0, 0, 2, 2, src, 0, 0, 0x00EE0086));  // SRCPAINT: not offered
  EXPECT_FALSE(StretchBlt(dst, 0, 0, 2, 2, src, 0, 0, 0, 2, SRCCOPY));
  EXPECT_EQ(Rows(dst), (std::vector<std::vector<Long>>{{B, B}, {B, B}}));
}

TEST(BitBlt, OverlappingCopyOnOneSurfaceReadsTheSourceFirst) {
  PictureSurface s = Numbered(4, 1);
  ASSERT_TRUE(BitBlt(s, 1, 0, 3, 1, s, 0, 0, SRCCOPY));
  EXPECT_EQ(Rows(s), (std::vector<std::vector<Long>>{{0, 0, 1, 2}}));
}

TEST(StretchBlt, NearestNeighbourEnlargesAndShrinksWithoutMixingColours) {
  const PictureSurface src = Numbered(4, 2);
  PictureSurface up(4, 2, B);
  ASSERT_TRUE(StretchBlt(up, 0, 0, 4, 2, src, 1, 0, 2, 1, SRCCOPY));
  EXPECT_EQ(Rows(up), (std::vector<std::vector<Long>>{{1, 1, 2, 2}, {1, 1, 2, 2}}));
  PictureSurface down(2, 1, B);
  ASSERT_TRUE(StretchBlt(down, 0, 0, 2, 1, src, 0, 0, 4, 2, SRCCOPY));
  EXPECT_EQ(Rows(down), (std::vector<std::vector<Long>>{{16 + 1, 16 + 3}}));
  // Three source columns onto two: the centres of the destination pixels pick columns 0 and 2.
  PictureSurface odd(2, 1, B);
  ASSERT_TRUE(StretchBlt(odd, 0, 0, 2, 1, src, 0, 0, 3, 1, SRCCOPY));
  EXPECT_EQ(Rows(odd), (std::vector<std::vector<Long>>{{0, 2}}));
}

TEST(TransparentBlt, DropsExactlyTheKeyColourAtEveryScale) {
  PictureSurface src(2, 1, 0);
  src.PSet(0, 0, 0xFFFFFF);  // the key
  src.PSet(1, 0, 0xFEFFFF);  // one step from the key: drawn
  for (const int scale : {1, 3}) {
    PictureSurface dst(2 * scale, 1, 0x0000FF);
    ASSERT_TRUE(TransparentBlt(dst, 0, 0, 2 * scale, 1, src, 0, 0, 2, 1, 0xFFFFFF));
    for (int x = 0; x < 2 * scale; ++x) {
      EXPECT_EQ(dst.Point(x, 0), x < scale ? 0x0000FF : 0xFEFFFF) << scale << " " << x;
    }
  }
  // The high byte of the key is not part of the colour.
  PictureSurface dst(2, 1, 0x0000FF);
  ASSERT_TRUE(TransparentBlt(dst, 0, 0, 2, 1, src, 0, 0, 2, 1, static_cast<Long>(0x80FFFFFF)));
  EXPECT_EQ(dst.Point(0, 0), 0x0000FF);
}

namespace {

// Pixels of a few colours, the key among them, some with a high byte set (as pictures from files
// can carry one), so that rows of every length have runs of the key and of other colours.
PictureSurface Speckled(int w, int h, unsigned seed) {
  PictureSurface s(w, h, 0);
  std::mt19937 rng(seed);
  const QRgb colours[] = {0xFFFFFFFF, 0x00FFFFFF, 0xFF000000, 0xFF123456, 0x7FFEFFFF, 0xFF00FF00};
  for (int y = 0; y < h; ++y) {
    auto* line = reinterpret_cast<QRgb*>(s.image().scanLine(y));
    for (int x = 0; x < w; ++x) line[x] = colours[rng() % (rng() % 3 ? 2 : 6)];
  }
  return s;
}

// A one-to-one transfer pixel by pixel, as the functions promise it.
void Reference(PictureSurface& dst, int x, int y, int w, int h, const PictureSurface& src, int sx,
               int sy, int mode, QRgb key) {
  const QImage in = src.image().copy();
  for (int dy = std::max(y, 0); dy < std::min(y + h, dst.Height()); ++dy) {
    for (int dx = std::max(x, 0); dx < std::min(x + w, dst.Width()); ++dx) {
      const int cx = sx + dx - x, cy = sy + dy - y;
      if (cx < 0 || cy < 0 || cx >= in.width() || cy >= in.height()) continue;
      const QRgb p = reinterpret_cast<const QRgb*>(in.constScanLine(cy))[cx];
      QRgb& out = reinterpret_cast<QRgb*>(dst.image().scanLine(dy))[dx];
      if (mode == 0) out = p;
      if (mode == 1) out = p ^ 0xFFFFFFu;
      if (mode == 2 && (p & 0xFFFFFFu) != key) out = p;
    }
  }
}

}  // namespace

TEST(Blits, OneToOneTransfersMatchThePixelByPixelRule) {
  std::mt19937 rng(5);
  const PictureSurface src = Speckled(83, 61, 1);
  for (int round = 0; round < 400; ++round) {
    // Rectangles of every width (the rows' tails), some reaching past either surface's edge.
    const int w = 1 + static_cast<int>(rng() % 90), h = 1 + static_cast<int>(rng() % 70);
    const int x = static_cast<int>(rng() % 90) - 10, y = static_cast<int>(rng() % 70) - 10;
    const int sx = static_cast<int>(rng() % 90) - 5, sy = static_cast<int>(rng() % 70) - 5;
    const int mode = round % 3;
    PictureSurface expected = Speckled(79, 59, 100 + static_cast<unsigned>(round));
    PictureSurface actual = expected;
    Reference(expected, x, y, w, h, src, sx, sy, mode, 0xFFFFFF);
    const bool drawn =
        mode == 2 ? TransparentBlt(actual, x, y, w, h, src, sx, sy, w, h, 0xFFFFFF)
                  : BitBlt(actual, x, y, w, h, src, sx, sy, mode == 0 ? SRCCOPY : NOTSRCCOPY);
    ASSERT_TRUE(drawn);
    ASSERT_EQ(actual.image(), expected.image()) << "mode " << mode << " " << x << "," << y << " "
                                                << w << "x" << h << " from " << sx << "," << sy;
  }
}

TEST(TransparentBltRuns, DrawsWhatTheKeyedTransferDraws) {
  std::mt19937 rng(9);
  const PictureSurface src = Speckled(83, 61, 2);
  for (const Long key : {Long{0xFFFFFF}, Long{0}}) {
    const KeyedRuns runs(src.image(), key);
    EXPECT_EQ(runs.Key(), key);
    for (int round = 0; round < 300; ++round) {
      const int w = 1 + static_cast<int>(rng() % 90), h = 1 + static_cast<int>(rng() % 70);
      const int x = static_cast<int>(rng() % 90) - 10, y = static_cast<int>(rng() % 70) - 10;
      const int sx = static_cast<int>(rng() % 90) - 5, sy = static_cast<int>(rng() % 70) - 5;
      PictureSurface expected = Speckled(79, 59, 300 + static_cast<unsigned>(round));
      PictureSurface actual = expected;
      ASSERT_TRUE(TransparentBlt(expected, x, y, w, h, src, sx, sy, w, h, key));
      ASSERT_TRUE(TransparentBltRuns(actual, x, y, w, h, src, sx, sy, runs));
      ASSERT_EQ(actual.image(), expected.image())
          << x << "," << y << " " << w << "x" << h << " from " << sx << "," << sy;
    }
  }
  // Runs of another picture's size are refused; nothing is drawn.
  PictureSurface other = Speckled(10, 10, 3);
  PictureSurface dst(10, 10, 0x123456);
  EXPECT_FALSE(TransparentBltRuns(dst, 0, 0, 10, 10, other, 0, 0, KeyedRuns(src.image(), 0)));
  EXPECT_EQ(dst.Point(5, 5), 0x123456);
}

}  // namespace platform
