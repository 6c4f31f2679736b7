/*
 * Checks how a site title is chosen, drawn and written out as an upright label image.
 * ChooseSiteTitle picks a text and point size for a pane width, and SiteTitleForRecord picks one
 * by record position. DrawTitleAcross paints the choice as a horizontal strip, and
 * TurnQuarterClockwise stands it upright. WriteSiteLabelGif chains these and hands the result to
 * an injected GifWriter, so the tests capture what would be written without touching the disk.
 */
#include "geo/logic/site_title.h"

#include <gtest/gtest.h>

#include <QSet>

namespace geo {

namespace {

// Unpacks a colour stored with red in the low byte and blue in the third byte: 0xC0C0C0 stays
// silver, and 0x0000FF becomes pure red.
QRgb Rgb(Long bgr) { return qRgb(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

}  // namespace

TEST(ChooseSiteTitle, TakesTheLargestTitleThatFitsThePane) {
  const QString title = QStringLiteral("Seattle/Tacoma, WA");
  // The wide form has two spaces before Radar and is measured at 20 points; the narrow form has
  // one space and is measured at 18 or 14.
  const QString wide = QStringLiteral(" Seattle/Tacoma, WA  Radar ");
  const QString narrow = QStringLiteral(" Seattle/Tacoma, WA Radar ");
  const int wide20 = SiteTitleWidth(wide, 20);
  const int narrow18 = SiteTitleWidth(narrow, 18);
  const int narrow14 = SiteTitleWidth(narrow, 14);
  // The cases below rely on each smaller choice being narrower.
  ASSERT_LT(narrow18, wide20);
  ASSERT_LT(narrow14, narrow18);
  // maxLength is the pane width in pixels, and the first choice no wider than it wins, tried in
  // the order wide at 20, then narrow at 18, 14 and 12. One pixel less than wide20 is enough to
  // drop to the narrow text at 18. With no title, the unknown-site text at 20 is used whatever the
  // width.
  const struct {
    std::optional<QString> title;
    int maxLength;
    QString text;
    int points;
  } cases[] = {
      {title, wide20, wide, 20},
      {title, wide20 - 1, narrow, 18},
      {title, narrow18, narrow, 18},
      {title, narrow14, narrow, 14},
      {title, 1, narrow, 12},  // nothing fits: the smallest size, longer than the pane
      {title, 0, wide, 20},    // no pane size known: the designed pane of 461 pixels
      {std::nullopt, 1, QStringLiteral(" (Unknown Site) "), 20},
      {std::nullopt, 0, QStringLiteral(" (Unknown Site) "), 20},
  };
  for (const auto& c : cases) {
    const SiteTitleChoice choice = ChooseSiteTitle(c.title, c.maxLength);
    EXPECT_EQ(choice.Text, c.text) << c.maxLength;
    EXPECT_EQ(choice.FontSize, c.points) << c.maxLength;
  }
}

TEST(DrawTitleAcross, PrintsWhiteOnSilverWithNoOtherColour) {
  const SiteTitleChoice choice{QStringLiteral(" Seattle/Tacoma, WA  Radar "), 20};
  const QImage across = DrawTitleAcross(choice);
  ASSERT_FALSE(across.isNull());
  EXPECT_EQ(across.width(), SiteTitleWidth(choice.Text, 20));
  EXPECT_EQ(across.height(), kTitleStripHeight);
  QSet<QRgb> colours;
  int white = 0;
  for (int y = 0; y < across.height(); ++y) {
    for (int x = 0; x < across.width(); ++x) {
      // Alpha is forced opaque so that only the colour channels are compared.
      const QRgb p = across.pixel(x, y) | 0xFF000000;
      colours.insert(p);
      if (p == Rgb(kTitleForeColor)) ++white;
    }
  }
  // Only the background and foreground colours appear, so the text is drawn without in-between
  // shades.
  EXPECT_EQ(colours, (QSet<QRgb>{Rgb(kTitleBackColor), Rgb(kTitleForeColor)}));
  // More than 100 foreground pixels shows that text was actually drawn.
  EXPECT_GT(white, 100);
}

TEST(TurnQuarterClockwise, TurnsPixelByPixel) {
  // 3 x 2:   a b c        turned, 2 x 3:   d a
  //          d e f                          e b
  //                                         f c
  QImage across(3, 2, QImage::Format_RGB32);
  const QRgb a = qRgb(1, 0, 0), b = qRgb(2, 0, 0), c = qRgb(3, 0, 0);
  const QRgb d = qRgb(4, 0, 0), e = qRgb(5, 0, 0), f = qRgb(6, 0, 0);
  across.setPixel(0, 0, a);
  across.setPixel(1, 0, b);
  across.setPixel(2, 0, c);
  across.setPixel(0, 1, d);
  across.setPixel(1, 1, e);
  across.setPixel(2, 1, f);
  // A clockwise quarter turn takes upright pixel (x, y) from across pixel (y, h - 1 - x), where h
  // is the across height of 2, so upright (1, 0) is a.
  const QImage upright = TurnQuarterClockwise(across);
  ASSERT_EQ(upright.width(), 2);
  ASSERT_EQ(upright.height(), 3);
  const struct {
    int x, y;
    QRgb colour;
  } cases[] = {{0, 0, d}, {1, 0, a}, {0, 1, e}, {1, 1, b}, {0, 2, f}, {1, 2, c}};
  for (const auto& k : cases) EXPECT_EQ(upright.pixel(k.x, k.y), k.colour) << k.x << "," << k.y;
  // A null image turns into a null image.
  EXPECT_TRUE(TurnQuarterClockwise(QImage()).isNull());
}

TEST(WriteSiteLabelGif, HandsTheUprightStripToTheWriterWithSilverTransparent) {
  const SiteTitleChoice choice{QStringLiteral(" (Unknown Site) "), 20};
  QImage written;
  QString writtenPath;
  bool useTrans = false;
  Long transColor = 0;
  // Records its arguments and reports success, so the test sees exactly what WriteSiteLabelGif
  // hands over.
  const GifWriter writer = [&](const QImage& pic, const QString& path, bool trans, Long colour) {
    written = pic;
    writtenPath = path;
    useTrans = trans;
    transColor = colour;
    return true;
  };
  const QImage upright = WriteSiteLabelGif(choice, QStringLiteral("/x/NWSGsite.gif"), writer);
  ASSERT_FALSE(upright.isNull());
  EXPECT_EQ(upright, written);
  // Width and height are swapped from the horizontal strip.
  EXPECT_EQ(upright.width(), kTitleStripHeight);
  EXPECT_EQ(upright.height(), SiteTitleWidth(choice.Text, 20));
  EXPECT_EQ(writtenPath, QStringLiteral("/x/NWSGsite.gif"));
  EXPECT_TRUE(useTrans);
  // The transparent colour is silver in its packed form, the strip's background.
  EXPECT_EQ(transColor, 0xC0C0C0);

  QString error;
  // A failing writer yields a null image and fills the error through the optional out-pointer.
  const GifWriter failing = [](const QImage&, const QString&, bool, Long) { return false; };
  EXPECT_TRUE(
      WriteSiteLabelGif(choice, QStringLiteral("/x/NWSGsite.gif"), failing, &error).isNull());
  EXPECT_FALSE(error.isEmpty());
}

}  // namespace geo

namespace geo {

// The listed positions 18, 91, 93, 97 and 127 take the narrow text at 18 points, while 1, 17 and
// 155 take the wide text at 20. The title is used with its own blanks kept, so the wide form shows
// two spaces before Radar. With no title, position 0 gives the unknown-site text.
TEST(SiteTitleForRecord, FiveLongTitlesAt18PointsTheRestAt20) {
  const QString t = QStringLiteral(" Some Place, ST ");
  const struct {
    std::optional<QString> title;
    int position;
    QString text;
    int points;
  } cases[] = {
      {t, 1, QStringLiteral(" Some Place, ST  Radar "), 20},
      {t, 17, QStringLiteral(" Some Place, ST  Radar "), 20},
      {t, 18, QStringLiteral(" Some Place, ST Radar "), 18},
      {t, 91, QStringLiteral(" Some Place, ST Radar "), 18},
      {t, 93, QStringLiteral(" Some Place, ST Radar "), 18},
      {t, 97, QStringLiteral(" Some Place, ST Radar "), 18},
      {t, 127, QStringLiteral(" Some Place, ST Radar "), 18},
      {t, 155, QStringLiteral(" Some Place, ST  Radar "), 20},
      {std::nullopt, 0, QStringLiteral(" (Unknown Site) "), 20},
  };
  for (const auto& c : cases) {
    const SiteTitleChoice choice = SiteTitleForRecord(c.title, c.position);
    EXPECT_EQ(choice.Text, c.text) << c.position;
    EXPECT_EQ(choice.FontSize, c.points) << c.position;
  }
}

}  // namespace geo
