#include "geo/logic/city_markers.h"

#include <gtest/gtest.h>

namespace geo {

namespace {

QImage BlackOverlay() {
  QImage overlay(kOverlayWidth, kOverlayHeight, QImage::Format_RGB32);
  overlay.fill(qRgb(0, 0, 0));
  return overlay;
}

// A marker whose every column has its own colour, so a smeared column shows.
QImage StripedMarker(int w, int h) {
  QImage marker(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) marker.setPixel(x, y, qRgb(10 + x, 100 + y, 200));
  }
  return marker;
}

}  // namespace

TEST(CityMarkers, MarkerOriginPutsThePlusOnThePressAndCutsAtZero) {
  struct Case {
    Single x, y;
    QPoint origin;
  };
  for (const Case& c :
       {Case{1, 3, {0, 0}}, Case{100, 100, {98, 92}}, Case{100.5f, 50.5f, {98, 42}},
        Case{101.5f, 7.5f, {100, 0}}, Case{-4, -9, {0, 0}}, Case{599, 549, {597, 541}}}) {
    EXPECT_EQ(MarkerOrigin(c.x, c.y), c.origin) << c.x << "," << c.y;
  }
}

TEST(CityMarkers, StampCopiesTheWholeRectangleAndBlanksWhatLayUnder) {
  QImage overlay = BlackOverlay();
  overlay.setPixel(105, 95, qRgb(255, 255, 255));  // an older marker's pixel under the new one
  const QImage marker = StripedMarker(20, 13);
  StampMarker(overlay, marker, {100, 90});
  for (int y = 0; y < kOverlayHeight; ++y) {
    for (int x = 0; x < kOverlayWidth; ++x) {
      const bool inside = x >= 100 && x < 120 && y >= 90 && y < 103;
      const QRgb want = inside ? marker.pixel(x - 100, y - 90) : qRgb(0, 0, 0);
      ASSERT_EQ(overlay.pixel(x, y), want) << x << "," << y;
    }
  }
}

// At the right and bottom edges the columns and rows beyond the picture are left out: the edge
// pixel holds the marker's own pixel there, not the marker's last column or row.
TEST(CityMarkers, StampAtTheEdgesLeavesOutWhatLiesBeyond) {
  const QImage marker = StripedMarker(20, 13);
  for (const QPoint origin : {QPoint(590, 200), QPoint(300, 545), QPoint(595, 546)}) {
    QImage overlay = BlackOverlay();
    StampMarker(overlay, marker, origin);
    for (int y = origin.y(); y < std::min(kOverlayHeight, origin.y() + 13); ++y) {
      for (int x = origin.x(); x < std::min(kOverlayWidth, origin.x() + 20); ++x) {
        ASSERT_EQ(overlay.pixel(x, y), marker.pixel(x - origin.x(), y - origin.y()))
            << origin.x() << "," << origin.y() << " at " << x << "," << y;
      }
    }
    EXPECT_EQ(overlay.pixel(origin.x() - 1, origin.y()), qRgb(0, 0, 0));
  }
}

TEST(CityMarkers, EraseBlacksOutOnlyTheAreaInsideThePicture) {
  QImage overlay(kOverlayWidth, kOverlayHeight, QImage::Format_RGB32);
  overlay.fill(qRgb(255, 255, 255));
  EraseArea(overlay, QRect(590, 540, 30, 30));
  EXPECT_EQ(overlay.pixel(599, 549), qRgb(0, 0, 0));
  EXPECT_EQ(overlay.pixel(590, 540), qRgb(0, 0, 0));
  EXPECT_EQ(overlay.pixel(589, 549), qRgb(255, 255, 255));
  EXPECT_EQ(overlay.pixel(599, 539), qRgb(255, 255, 255));
}

// The outline has the press and the pointer as opposite corners whichever way the pointer
// moves, and stops at the map's edges when the pointer leaves the map.
TEST(CityMarkers, OutlineBetweenThePressAndThePointer) {
  struct Case {
    const char* way;
    Single x, y;
    OutlineBox box;
  };
  const Case cases[] = {
      {"right and down", 350, 340, {300, 300, 50, 40}},
      {"left and up", 250, 260, {250, 260, 50, 40}},
      {"right and up", 350, 260, {300, 260, 50, 40}},
      {"left and down", 250, 340, {250, 300, 50, 40}},
      {"past the left edge", -80, 310, {0, 300, 300, 10}},
      {"past the top edge", 310, -80, {300, 0, 10, 300}},
      {"past the right edge", 900, 310, {300, 300, 300, 10}},
      {"past the bottom edge", 310, 900, {300, 300, 10, 250}},
  };
  for (const Case& c : cases) {
    const OutlineBox b = OutlineBetween(300, 300, c.x, c.y);
    EXPECT_EQ(b.Left, c.box.Left) << c.way;
    EXPECT_EQ(b.Top, c.box.Top) << c.way;
    EXPECT_EQ(b.Width, c.box.Width) << c.way;
    EXPECT_EQ(b.Height, c.box.Height) << c.way;
  }
  EXPECT_EQ(OutlinePixels({590.5f, 10, 20, 5}), QRect(590, 10, 10, 5));
  EXPECT_EQ(OutlinePixels({0, 0, 600, 550}), QRect(0, 0, 600, 550));
}

TEST(CityMarkers, HeadingsBetweenPixels) {
  // At 48 degrees north a degree of longitude is about two thirds of one of latitude, so the
  // pixel diagonals lie at about 34 degrees off north and south.
  const WorldGrid world{48.0f, -123.0f, 0.01f};
  const DegAdjust adjust;
  struct Case {
    Single x2, y2;
    Integer heading;
  };
  for (const Case& c : {Case{150, 100, 90}, Case{100, 150, 180}, Case{100, 50, 0},
                        Case{50, 100, 270}, Case{50, 150, 214}, Case{150, 50, 34}}) {
    double exact = -7;
    EXPECT_EQ(CityDistanceHeading(world, adjust, 100, 100, c.x2, c.y2, exact), c.heading)
        << c.x2 << "," << c.y2;
    EXPECT_NEAR(exact, c.heading, 0.5);
  }
  double untouched = -7;
  EXPECT_EQ(CityDistanceHeading(world, adjust, 100, 100, 100, 100, untouched), -1);
  EXPECT_EQ(untouched, -7);
}

TEST(CityMarkers, ReadoutText) {
  const QString deg = QString(QChar(kDegreeSign));
  EXPECT_EQ(CityReadoutText(12.3f, 1.0f, "mi", 45, "NE"),
            QStringLiteral("12.3 mi  45") + deg + " NE");
  EXPECT_EQ(CityReadoutText(5.0f, 1.0f, "mi", 360, "N"), QStringLiteral("5 mi  0") + deg + " N");
  EXPECT_EQ(CityReadoutText(10.0f, 1.609344f, "km", 90, "E"),
            QStringLiteral("16.1 km  90") + deg + " E");
  EXPECT_EQ(CityReadoutText(0.0f, 1.0f, "nm", -1, "N"), QStringLiteral("0 nm  0") + deg + " N");
}

}  // namespace geo
