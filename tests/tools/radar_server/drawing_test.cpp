// The pictures: sizes, the colours the compositor keys on, and where the program cuts.
#include <QTimeZone>

#include <gtest/gtest.h>

#include <set>

#include "draw_legend.h"
#include "draw_overlays.h"
#include "draw_radar.h"
#include "product_palette.h"
#include "radar_content.h"
#include "retrieval/logic/site_geometry.h"
#include "retrieval/logic/site_table.h"
#include "storm_field.h"

namespace radar_server {
namespace {

// The base time for every test here; StormyTime steps forward from it one day at a time.
const QDateTime kTime(QDate(2006, 10, 15), QTime(14, 30), QTimeZone::utc());

// A site that is not found is reported as a failure through EXPECT_NE rather than stopping the
// test.
const retrieval::RadarSite& Site(const char* id) {
  const retrieval::RadarSite* site = retrieval::FindRadarSite(QString::fromLatin1(id));
  EXPECT_NE(site, nullptr);
  return *site;
}

// Wraps the site's geometry in the GeoFrame the drawing functions take; the range is short unless
// `longRange` is set.
GeoFrame Frame(const retrieval::RadarSite& site, bool longRange = false) {
  return GeoFrame{retrieval::GeometryFor(site, longRange)};
}

// Alpha is forced to opaque, so pixels that differ only in alpha count as one colour.
std::set<QRgb> Colors(const QImage& image) {
  std::set<QRgb> colors;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) colors.insert(image.pixel(x, y) | 0xFF000000u);
  return colors;
}

// A time with storms in the short range of the site: the first of the next days at 14:30.
QDateTime StormyTime(const retrieval::RadarSite& site) {
  // Searches up to 60 days ahead. A storm counts when its dbz is above 45 and it lies within 1.5
  // degrees of latitude and 2 of longitude of the site. If no day qualifies, an invalid QDateTime
  // is returned, which the callers assert against.
  for (int day = 0; day < 60; ++day) {
    const QDateTime t = kTime.addDays(day);
    for (const StormState& s : StormsAt(Frame(site).Bounds(), t))
      if (s.dbz > 45 && std::abs(s.lat - site.lat) < 1.5 && std::abs(s.lon - site.lon) < 2)
        return t;
  }
  return {};
}

TEST(RadarImage, OnlyTheProductsColoursOnWhiteWithinReach) {
  const auto& site = Site("tlx");
  const QDateTime t = StormyTime(site);
  ASSERT_TRUE(t.isValid());
  // Only N0Z is drawn on the long-range frame. Every product may use white and its own scale's
  // colours and nothing else, so any blended edge colour fails here.
  for (const char* product : {"N0R", "NCR", "N0S", "N0V", "N1P", "NTP", "N0Z"}) {
    const bool longRange = QString::fromLatin1(product) == u"N0Z";
    const QImage image =
        DrawRadarImage(Frame(site, longRange), site, QString::fromLatin1(product), t);
    // 600 by 550 for every product, short range or long.
    ASSERT_EQ(image.size(), QSize(600, 550)) << product;
    std::set<QRgb> allowed{qRgb(255, 255, 255)};
    for (const ScaleStep& step : ScaleFor(QString::fromLatin1(product)).steps)
      allowed.insert(step.color | 0xFF000000u);
    const std::set<QRgb> used = Colors(image);
    // More than two colours means white plus at least two scale steps, so an image left blank
    // fails.
    EXPECT_GT(used.size(), 2u) << product << ": no echo drawn";
    for (QRgb c : used) EXPECT_TRUE(allowed.count(c)) << product << " " << std::hex << c;
    // The corners lie beyond the radar's reach.
    EXPECT_EQ(image.pixel(0, 0) | 0xFF000000u, qRgb(255, 255, 255)) << product;
  }
}

// Pictures five minutes apart must differ, while the same time drawn twice must give an equal
// image: for a given site, product and time the drawing can be repeated.
TEST(RadarImage, StormsMoveBetweenImageTimes) {
  const auto& site = Site("tlx");
  const QDateTime t = StormyTime(site);
  ASSERT_TRUE(t.isValid());
  const QImage a = DrawRadarImage(Frame(site), site, QStringLiteral("N0R"), t);
  const QImage b = DrawRadarImage(Frame(site), site, QStringLiteral("N0R"), t.addSecs(300));
  EXPECT_NE(a, b);
  EXPECT_EQ(a, DrawRadarImage(Frame(site), site, QStringLiteral("N0R"),
                              t));  // the same time, the same picture
}

TEST(LegendImage, WhiteSamplePixelStampStripAndScales) {
  for (const char* product : {"N0R", "NCR", "N0S", "N0V", "N1P", "NTP", "N0Z"}) {
    const QImage legend = DrawLegendImage(QStringLiteral("ATX - Seattle/Tacoma, WA"),
                                          QString::fromLatin1(product), kTime);
    ASSERT_EQ(legend.size(), QSize(600, 550));
    // Not black: the program takes a black pixel there for a message picture.
    EXPECT_EQ(legend.pixel(596, 546) | 0xFF000000u, qRgb(255, 255, 255)) << product;
    // The date-time strip holds text on the title bar.
    const std::set<QRgb> stamp = Colors(legend.copy(kLegendStampRect));
    // Both white and (0, 0, 128) must appear within kLegendStampRect.
    EXPECT_TRUE(stamp.count(qRgb(255, 255, 255)) && stamp.count(qRgb(0, 0, 128))) << product;
    // The cut strip shows every colour of the scale.
    const std::set<QRgb> strip = Colors(legend.copy(LegendScaleRect(QString::fromLatin1(product))));
    for (const ScaleStep& step : ScaleFor(QString::fromLatin1(product)).steps)
      EXPECT_TRUE(strip.count(step.color | 0xFF000000u))
          << product << " " << step.label.toStdString();
  }
  // Both strips sit at x 562, 36 wide, and end at y 548. N0Z starts at 242 and is 306 high (242 +
  // 306 = 548); N1P starts at 327 and is 221 high (327 + 221 = 548).
  EXPECT_EQ(LegendScaleRect(QStringLiteral("N0Z")), QRect(562, 242, 36, 306));
  EXPECT_EQ(LegendScaleRect(QStringLiteral("N1P")), QRect(562, 327, 36, 221));
  // Month/day/year, 24-hour time, then UTC.
  EXPECT_EQ(LegendStampText(kTime), QStringLiteral("10/15/2006 14:30 UTC"));
}

TEST(Overlays, KeysAndContent) {
  const auto& site = Site("atx");
  const GeoFrame frame = Frame(site);
  // A county line across the frame and a state line from the fixture format.
  const QByteArray county = QByteArrayLiteral("# test\n-124.0,47.5 -120.0,47.5\n");
  const QByteArray state = QByteArrayLiteral("-122.3,45.0 -122.3,50.0\nbroken\n");
  // ParseGeoLines drops the '# test' comment and the 'broken' line, which leaves one line in each
  // set.
  const BoundaryLines lines{ParseGeoLines(county), ParseGeoLines(state)};
  ASSERT_EQ(lines.counties.size(), 1u);
  ASSERT_EQ(lines.states.size(), 1u);
  const QImage counties = DrawCounties(frame, lines);
  // The county line runs along latitude 47.5, so its pixel at longitude -121 must be drawn over,
  // while (5, 5) stays white.
  const QPointF onCounty = frame.ToPixel(47.5, -121.0);
  EXPECT_NE(counties.pixel(onCounty.toPoint()) | 0xFF000000u, qRgb(255, 255, 255));
  EXPECT_EQ(counties.pixel(5, 5) | 0xFF000000u, qRgb(255, 255, 255));

  const QImage cities = DrawCities(frame, retrieval::RadarSiteTable());
  const QPointF centre = frame.ToPixel(site.lat, site.lon);
  EXPECT_EQ(cities.pixel(centre.toPoint()) | 0xFF000000u, qRgb(255, 255, 255));  // the marker
  // Colors returns a set, so a count of 1 only means that black occurs somewhere in the layer.
  EXPECT_EQ(Colors(cities).count(qRgb(0, 0, 0)), 1u);                            // the black key
  // The id and the dash are dropped in both cases, but ', WA' goes while ', Guam' stays, so the
  // text after a comma is not always cut.
  EXPECT_EQ(PlaceOfCaption(QStringLiteral("ATX - Seattle/Tacoma, WA")),
            QStringLiteral("Seattle/Tacoma"));
  EXPECT_EQ(PlaceOfCaption(QStringLiteral("GUA - Anderson AFB, Guam")),
            QStringLiteral("Anderson AFB, Guam"));

  const QImage topo = DrawTopography(frame);
  EXPECT_EQ(topo.size(), QSize(600, 550));
  EXPECT_GT(Colors(topo).size(), 100u);  // shaded relief, not a flat fill
  // Rivers and highways must keep the white background and draw at least one other colour on it.
  for (const QImage& keyed :
       {DrawRivers(frame), DrawHighways(frame, retrieval::RadarSiteTable())}) {
    const std::set<QRgb> colors = Colors(keyed);
    EXPECT_TRUE(colors.count(qRgb(255, 255, 255)));
    EXPECT_GT(colors.size(), 1u);
  }
}

// With a transparent key the result is a GIF89a, in which the key colour reads back with alpha 0
// and the other colours stay intact; with no key it is a GIF87a. The JPEG is lossy, so only its
// size is checked.
TEST(Encoding, GifsKeepTheirSizeAndTransparentKey) {
  QImage image(600, 550, QImage::Format_RGB32);
  image.fill(Qt::white);
  image.setPixel(10, 10, qRgb(255, 0, 0));
  const QByteArray gif = EncodeGif(image, qRgb(255, 255, 255));
  ASSERT_TRUE(gif.startsWith("GIF89a"));
  const QImage back = QImage::fromData(gif);
  ASSERT_EQ(back.size(), QSize(600, 550));
  EXPECT_EQ(qAlpha(back.pixel(0, 0)), 0);
  EXPECT_EQ(back.pixel(10, 10) | 0xFF000000u, qRgb(255, 0, 0));
  EXPECT_TRUE(EncodeGif(image, std::nullopt).startsWith("GIF87a"));
  EXPECT_EQ(QImage::fromData(EncodeJpeg(image)).size(), QSize(600, 550));
}

}  // namespace
}  // namespace radar_server
