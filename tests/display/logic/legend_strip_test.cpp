#include "display/logic/legend_strip.h"

#include <QImage>
#include <QStringList>

#include <cstring>

#include <gtest/gtest.h>

#include "display/logic/legend_builtin.h"
#include "platform/graphics/bgr.h"
#include "support/temp_dir.h"

namespace display {

namespace {

// An opaque grey ground, so undrawn background columns in the panel can be told apart from drawn
// ones.
constexpr QRgb kBackground = 0xFFC8C8C8;

// A legend picture: plain background, the scale strips striped in colours above the sample
// corner (which shows the background), or all black for a message picture.
QString WriteLegend(const testsupport::TempDir& dir, const QString& name, bool message) {
  QImage legend(600, 550, QImage::Format_RGB32);
  legend.fill(kBackground);
  // Rows 242..547 and columns 562..597 are exactly the full strip (562, 242, 36 by 306); the short
  // strip runs from row 327 to the same bottom row. Stripes stop at row 540, so the last rows and
  // the sample point (596, 546) keep the background.
  for (int y = 242; y < 548; ++y) {
    for (int x = 562; x < 598; ++x) {
      // Every other column of the strip keeps the background: it must not be drawn.
      legend.setPixel(x, y, x % 2 == 0 && y < 540 ? qRgb(y % 256, 0, 100) : kBackground);
    }
  }
  if (message) legend.fill(qRgb(0, 0, 0));
  const QString path = dir.file(name);
  EXPECT_TRUE(legend.save(path, "BMP"));
  return path;
}

// Collects the warnings logged under "cumulor.display" while it lives.
class DisplayWarnings {
 public:
  // Installs the handler and empties the shared list; the destructor reinstalls the previous
  // handler. While installed, every message other than a warning of that category is dropped.
  DisplayWarnings() : previous_(qInstallMessageHandler(&DisplayWarnings::Handle)) {
    lines().clear();
  }
  ~DisplayWarnings() { qInstallMessageHandler(previous_); }
  // A function-local static, because the handler is a plain function pointer and cannot reach an
  // object.
  static QStringList& lines() {
    static QStringList all;
    return all;
  }

 private:
  static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg && context.category &&
        std::strcmp(context.category, "cumulor.display") == 0) {
      lines() << text;
    }
  }
  QtMessageHandler previous_;
};

// panel and work start white at their sizes; background is the panel picture each composition
// clears to, as the fallback cases show.
struct PanelFixture : ::testing::Test {
  testsupport::TempDir dir;
  platform::PictureSurface panel{kPanelWidth, kPanelHeight, 0xFFFFFF};
  platform::PictureSurface work{kLegendWidth, kLegendHeight, 0xFFFFFF};
  QImage background = LegendPanelBackground();
};

}  // namespace

TEST(LegendStrip, StripAndBuiltInImageByProduct) {
  const struct {
    Integer product;
    std::optional<QRect> source;
    QPoint place;
    std::optional<int> builtIn;
  } cases[] = {
      {0, QRect(562, 242, 36, 306), QPoint(14, 7), 0},
      {1, QRect(562, 242, 36, 306), QPoint(14, 7), 0},
      {6, QRect(562, 242, 36, 306), QPoint(14, 7), 0},
      {2, QRect(562, 327, 36, 221), QPoint(14, 49), 1},
      {3, QRect(562, 327, 36, 221), QPoint(14, 49), 2},
      {4, QRect(562, 327, 36, 221), QPoint(14, 49), 3},
      {5, QRect(562, 327, 36, 221), QPoint(14, 49), 4},
      {7, std::nullopt, QPoint(), std::nullopt},
      {-1, std::nullopt, QPoint(), std::nullopt},
  };
  for (const auto& c : cases) {
    const auto strip = LegendStripFor(c.product);
    ASSERT_EQ(strip.has_value(), c.source.has_value()) << c.product;
    if (strip) {
      EXPECT_EQ(strip->source, *c.source) << c.product;
      EXPECT_EQ(strip->place, c.place) << c.product;
    }
    EXPECT_EQ(BuiltInLegendIndex(c.product), c.builtIn) << c.product;
  }
  // Four pixels in from the bottom-right corner of a 600 by 550 picture.
  EXPECT_EQ(LegendSamplePoint(600, 550), QPoint(596, 546));
  EXPECT_EQ(LegendMessageCaption(1), "Cumulor - Legend Message - Image 1");
  EXPECT_EQ(LegendMessageCaption(17), "Cumulor - Legend Message - Image 17");
}

TEST(LegendStrip, BuiltInImagesHaveTheirSizes) {
  EXPECT_EQ(BuiltInLegendImage(0).size(), QSize(46, 309));
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(BuiltInLegendImage(k).size(), QSize(38, 222)) << k;
  EXPECT_TRUE(BuiltInLegendImage(5).isNull());
  EXPECT_NE(BuiltInLegendImage(1), BuiltInLegendImage(2));
  EXPECT_EQ(LegendPanelBackground().size(), QSize(kPanelWidth, kPanelHeight));
}

TEST_F(PanelFixture, CutsTheStripWithTheBackgroundTransparent) {
  const QString path = WriteLegend(dir, "file7.bmp", false);
  const LegendPanelResult r = ComposeLegendPanel(path, 0, panel, background, work);
  EXPECT_EQ(r.outcome, LegendOutcome::Cut);
  EXPECT_FALSE(r.builtIn);
  // Column 562 (even) is drawn; column 563 keeps the panel's background.
  EXPECT_EQ(panel.image().pixel(14, 7), qRgb(242 % 256, 0, 100));
  // (14, 297) shows source row 532, still striped. (14, 312) shows row 547, past the stripes, so
  // it keeps the panel background.
  EXPECT_EQ(panel.image().pixel(14, 7 + 290), qRgb(532 % 256, 0, 100));
  EXPECT_EQ(panel.image().pixel(14, 7 + 305), background.pixel(14, 7 + 305));
  EXPECT_EQ(panel.image().pixel(15, 7), background.pixel(15, 7));
  EXPECT_EQ(panel.image().pixel(14 + 36, 7), background.pixel(14 + 36, 7));

  // The short strip of another product replaces it: the panel is cleared first.
  const LegendPanelResult r2 = ComposeLegendPanel(path, 3, panel, background, work);
  EXPECT_EQ(r2.outcome, LegendOutcome::Cut);
  EXPECT_EQ(panel.image().pixel(14, 7), background.pixel(14, 7));
  EXPECT_EQ(panel.image().pixel(14, 49), qRgb(327 % 256, 0, 100));
}

TEST_F(PanelFixture, MessageMissingAndBadFilesShowTheBuiltInImage) {
  const QString message = WriteLegend(dir, "msg.bmp", true);
  const QString bad = dir.write("bad.gif", "GIF89a\x01\x02");
  const struct {
    const char* name;
    QString path;
    Integer product;
    LegendOutcome outcome;
    std::optional<int> builtIn;
  } cases[] = {
      {"message", message, 3, LegendOutcome::Message, 2},
      {"missing", dir.file("none.gif"), 6, LegendOutcome::Missing, 0},
      {"undecodable", bad, 5, LegendOutcome::Error, 4},
      {"unknown product", dir.file("none.gif"), 9, LegendOutcome::Missing, std::nullopt},
  };
  // Every fallback leaves the panel exactly its background and reports the product table's
  // built-in index, or none for the unknown product 9. Only the message outcome carries a picture.
  for (const auto& c : cases) {
    const LegendPanelResult r = ComposeLegendPanel(c.path, c.product, panel, background, work);
    EXPECT_EQ(r.outcome, c.outcome) << c.name;
    EXPECT_EQ(r.builtIn, c.builtIn) << c.name;
    EXPECT_EQ(r.message.isNull(), c.outcome != LegendOutcome::Message) << c.name;
    EXPECT_EQ(panel.image(), background) << c.name;
  }
}

TEST_F(PanelFixture, MessagePictureOnlyForABlackSamplePixel) {
  EXPECT_TRUE(LegendMessagePicture(WriteLegend(dir, "m.bmp", true), work));
  EXPECT_FALSE(LegendMessagePicture(WriteLegend(dir, "l.bmp", false), work));
  EXPECT_FALSE(LegendMessagePicture(dir.file("none.gif"), work));
  EXPECT_FALSE(LegendMessagePicture(dir.write("bad.gif", "xx"), work));
  // A small picture leaves the sample point on the white work surface: no message.
  QImage small(100, 100, QImage::Format_RGB32);
  small.fill(0);
  ASSERT_TRUE(small.save(dir.file("small.bmp"), "BMP"));
  EXPECT_FALSE(LegendMessagePicture(dir.file("small.bmp"), work));
}

TEST_F(PanelFixture, AnUndecodableLegendIsLoggedAndAMissingOneIsNot) {
  const QString bad = dir.write("bad.gif", "GIF89a\x01\x02");
  // A missing file stays silent; each of the two calls on the undecodable file logs one warning
  // naming it.
  DisplayWarnings warnings;
  (void)ComposeLegendPanel(dir.file("none.gif"), 0, panel, background, work);
  (void)LegendMessagePicture(dir.file("none.gif"), work);
  EXPECT_TRUE(warnings.lines().isEmpty());
  (void)ComposeLegendPanel(bad, 0, panel, background, work);
  (void)LegendMessagePicture(bad, work);
  ASSERT_EQ(warnings.lines().size(), 2);
  for (const QString& line : warnings.lines())
    EXPECT_TRUE(line.contains(bad)) << line.toStdString();
}

}  // namespace display
