/*
 * Tests ComposeLatScales, which takes the top latitude, left longitude and degrees per pixel from
 * a six-line world file or else from the current site's record in the site data file, then fills
 * the crop and view values in GeoState. The fixture builds a temporary app folder holding a data
 * file with records OTX then ATX, points CurrWorldPath into it and runs the procedure on its own
 * AppState. The tests cover which source wins, the case with no source, failed records, pipes,
 * folders and huge files at the data and world paths, custom image sizes, the N0Z view scale, and
 * how records are counted.
 */
#include "geo/logic/compose_lat_scales.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <memory>
#include <optional>

#include "app/state/app_state.h"
#include "geo/logic/site_data_record.h"
#include "sets/bounded_child.h"
#include "support/fifo_watch.h"
#include "support/temp_dir.h"
#include "support/unusual_entries.h"

namespace geo {

namespace {

// World-file order: x pixel size, two rotation terms, negative y pixel size, then left longitude
// and top latitude, which the tests expect back as WorldLeftLon -125.5 and WorldTopLat 49.25.
const QByteArray kWorldSix = "0.011\r\n0\r\n0\r\n-0.011\r\n-125.5\r\n49.25\r\n";

// Every field is a string so a case can hand in a blank or a non-number; the defaults are the
// short-range values, and the long-range 0.02, 53.5 and -128.25 are what an N0Z product reads from
// the record.
SiteScaleRecord Record(const QString& key, const QString& title, const QString& shortDeg = "0.01",
                       const QString& shortTop = "50.5", const QString& shortLeft = "-124.25") {
  SiteScaleRecord r;
  r.SiteKey = key;
  r.Title = title;
  r.ShortDegPerPixel = shortDeg;
  r.ShortTopLat = shortTop;
  r.ShortLeftLon = shortLeft;
  r.LongDegPerPixel = QStringLiteral("0.02");
  r.LongTopLat = QStringLiteral("53.5");
  r.LongLeftLon = QStringLiteral("-128.25");
  return r;
}

class ComposeLatScalesTest : public ::testing::Test {
 protected:
  // ATX is written second, so a found ATX record reports RecordPosition 2: positions count from 1
  // in file order.
  ComposeLatScalesTest() {
    state().paths.AppDir = dir_.path();
    state().paths.CurrWorldPath = dir_.file(QStringLiteral("CurrWorld.txt"));
    state().process.SiteId = QStringLiteral("ATX");
    state().process.ProductCode = QStringLiteral("N0R");
    WriteData({Record("OTX", "Spokane, WA"), Record("ATX", "Seattle/Tacoma, WA")});
  }

  app::AppState& state() { return state_; }
  app::GeoState& geo() { return state().geo; }

  // The procedure on this fixture's own state: nothing global is read or written.
  LatScalesResult ComposeLatScales(Integer NoWorldFile) {
    return geo::ComposeLatScales(
        NoWorldFile, LatScalesState{state_.paths, state_.process, state_.settings, state_.geo});
  }

  // tail is appended raw after the encoded records, so a test can end the file with part of a
  // record.
  void WriteData(const QList<SiteScaleRecord>& records, const QByteArray& tail = {}) {
    QByteArray bytes;
    for (const auto& r : records) bytes += EncodeSiteScaleRecord(r);
    dir_.write(kSiteDataFileName, bytes + tail);
  }
  void WriteWorld(const QByteArray& text) { dir_.write(QStringLiteral("CurrWorld.txt"), text); }

  void ExpectWorld(Single top, Single left, Single deg, const char* what) {
    EXPECT_EQ(geo().WorldTopLat, top) << what;
    EXPECT_EQ(geo().WorldLeftLon, left) << what;
    EXPECT_EQ(geo().WorldDegPerPixel, deg) << what;
  }

  // A 600 by 550 source shown at 600 by 550 is what these tests take as the whole, uncut image.
  void ExpectWholeImage(const char* what) {
    EXPECT_EQ(geo().CropSrcX, 0) << what;
    EXPECT_EQ(geo().CropSrcY, 0) << what;
    EXPECT_EQ(geo().CropSrcW, 600) << what;
    EXPECT_EQ(geo().CropSrcH, 550) << what;
    EXPECT_EQ(geo().CropDestW, 600) << what;
    EXPECT_EQ(geo().CropDestH, 550) << what;
  }

  testsupport::TempDir dir_;
  app::AppState state_;
};

}  // namespace

TEST_F(ComposeLatScalesTest, TakesTheWorldFileOrElseTheWholeSiteRecord) {
  const struct {
    const char* name;
    QByteArray world;  // empty = no file
    Integer noWorldFile;
    const char* product;
    WorldSource source;
    Single top, left, deg;
  } cases[] = {
      {"six lines", kWorldSix, 0, "N0R", WorldSource::WorldFile, 49.25f, -125.5f, 0.011f},
      {"LF only", "0.011\n0\n0\n-0.011\n-125.5\n49.25\n", 0, "N0R", WorldSource::WorldFile, 49.25f,
       -125.5f, 0.011f},
      // A file cut short gives nothing: all three values come from the record.
      {"five lines", "0.011\r\n0\r\n0\r\n-0.011\r\n-125.5\r\n", 0, "N0R", WorldSource::SiteRecord,
       50.5f, -124.25f, 0.01f},
      {"a non-number", "0.011\r\n0\r\n0\r\n-0.011\r\n-125.5\r\nnorth\r\n", 0, "N0R",
       WorldSource::SiteRecord, 50.5f, -124.25f, 0.01f},
      {"missing", {}, 0, "N0R", WorldSource::SiteRecord, 50.5f, -124.25f, 0.01f},
      // No radar picture has pixels of 1e30 degrees.
      {"absurd pixel size", "1e30\r\n0\r\n0\r\n-1e30\r\n-125.5\r\n49.25\r\n", 0, "N0R",
       WorldSource::SiteRecord, 50.5f, -124.25f, 0.01f},
      // One pixel size serves both axes: a file whose sizes differ describes no picture.
      {"unequal pixel sizes", "0.011\r\n0\r\n0\r\n-0.2\r\n-125.5\r\n49.25\r\n", 0, "N0R",
       WorldSource::SiteRecord, 50.5f, -124.25f, 0.01f},
      {"NoWorldFile 1", kWorldSix, 1, "N0R", WorldSource::SiteRecord, 50.5f, -124.25f, 0.01f},
      {"N0Z from the record", {}, 0, "N0Z", WorldSource::SiteRecord, 53.5f, -128.25f, 0.02f},
      {"N0Z from the file", kWorldSix, 0, "N0Z", WorldSource::WorldFile, 49.25f, -125.5f, 0.011f},
  };
  // The world file is removed at the start of each case so the last case's file cannot leak in; an
  // empty world field means no file is written.
  for (const auto& c : cases) {
    QFile::remove(state().paths.CurrWorldPath);
    if (!c.world.isEmpty()) WriteWorld(c.world);
    state().process.ProductCode = QString::fromLatin1(c.product);
    const LatScalesResult result = ComposeLatScales(c.noWorldFile);
    EXPECT_TRUE(result.ok) << c.name;
    EXPECT_EQ(result.source, c.source) << c.name;
    // The site record is found in every case, even when the world file supplies the three values.
    EXPECT_EQ(result.RecordPosition, 2) << c.name;
    EXPECT_EQ(result.SiteTitle, QStringLiteral("Seattle/Tacoma, WA")) << c.name;
    ExpectWorld(c.top, c.left, c.deg, c.name);
    EXPECT_TRUE(geo().GeoValid) << c.name;
    // ViewIsN0Z is set from the product code alone, whichever source gave the values.
    EXPECT_EQ(geo().ViewIsN0Z, c.product == QLatin1String("N0Z") ? 1 : 0) << c.name;
    // Custom image sizes off: the whole image, and the view values are the world values.
    ExpectWholeImage(c.name);
    EXPECT_EQ(geo().ViewTopLat, c.top) << c.name;
    EXPECT_EQ(geo().ViewLeftLon, c.left) << c.name;
    EXPECT_EQ(geo().ViewLatPerPixel, c.deg) << c.name;
    EXPECT_EQ(geo().ViewLonPerPixel, c.deg) << c.name;
  }
}

// With no record for XYZ and no world file the call still reports ok: a missing geo reference is
// not a failure, only GeoValid false and the world values zero.
TEST_F(ComposeLatScalesTest, WithoutWorldFileOrRecordTheGeoReferenceIsInvalid) {
  state().process.SiteId = QStringLiteral("XYZ");
  const LatScalesResult result = ComposeLatScales(0);
  EXPECT_TRUE(result.ok);
  EXPECT_EQ(result.source, WorldSource::None);
  EXPECT_EQ(result.RecordPosition, 0);
  EXPECT_FALSE(result.SiteTitle);
  EXPECT_FALSE(geo().GeoValid);
  ExpectWorld(0, 0, 0, "no source");

  // A site id is matched in upper case; a missing data file has no records at all.
  state().process.SiteId = QStringLiteral("atx");
  // NoWorldFile 1 skips the world file, so this lookup rests on the record alone.
  EXPECT_EQ(ComposeLatScales(1).RecordPosition, 2);
  QFile::remove(dir_.file(kSiteDataFileName));
  EXPECT_FALSE(ComposeLatScales(1).SiteTitle);
  EXPECT_FALSE(geo().GeoValid);
}

// The crop is applied first so that ExpectWholeImage after a failure shows the crop was reset, not
// just never set.
TEST_F(ComposeLatScalesTest, AFailureShowsTheWholeImageWithoutGeoReference) {
  // A good site with its image cut first.
  state().settings.CustomImageSizes = 1;
  ASSERT_TRUE(ComposeLatScales(1).ok);
  ASSERT_TRUE(geo().GeoValid);
  // Proves the custom sizes did cut the image before any failure is tried.
  ASSERT_NE(geo().CropSrcH, 550);

  const struct {
    const char* name;
    SiteScaleRecord record;
  } cases[] = {
      {"not a number", Record("ATX", "Seattle/Tacoma, WA", "0.01", "fifty")},
      {"empty field", Record("ATX", "Seattle/Tacoma, WA", "")},
      {"pixel size 0", Record("ATX", "Seattle/Tacoma, WA", "0")},
  };
  // Each case starts from a good compose so the failure has valid state to undo; a failure then
  // clears GeoValid, the world values and ViewLatPerPixel and falls back to the whole image, while
  // the site title is still reported.
  for (const auto& c : cases) {
    WriteData({Record("ATX", "Seattle/Tacoma, WA")});
    ASSERT_TRUE(ComposeLatScales(1).ok);
    WriteData({c.record});
    const LatScalesResult result = ComposeLatScales(1);
    EXPECT_FALSE(result.ok) << c.name;
    EXPECT_FALSE(result.reason.isEmpty()) << c.name;
    EXPECT_EQ(result.SiteTitle, QStringLiteral("Seattle/Tacoma, WA")) << c.name;
    EXPECT_FALSE(geo().GeoValid) << c.name;
    ExpectWholeImage(c.name);
    ExpectWorld(0, 0, 0, c.name);
    EXPECT_EQ(geo().ViewLatPerPixel, 0.0f) << c.name;
  }
}

// The site data ships with the program and may be a link; a pipe or a folder in its place, or a
// file far larger than the data, is refused at once (never waited on) and the whole image is
// shown; a world file that is a pipe leaves the site record's values.
TEST_F(ComposeLatScalesTest, TheSiteDataIsReadAtOnceWhateverLiesAtItsName) {
  // The good data is moved aside to good.ini so each case can put something else at the data name;
  // it goes back at the end of the loop.
  const QString data = dir_.file(kSiteDataFileName);
  const QString good = dir_.file(QStringLiteral("good.ini"));
  ASSERT_TRUE(QFile::rename(data, good));
  const struct {
    const char* name;
    std::optional<testsupport::Special> kind;  // none: a huge file
    bool ok;                                   // false: told as unreadable
    bool found;                                // the site's record was read
  } cases[] = {
      {"a link to the data", testsupport::Special::Link, true, true},
      {"a pipe", testsupport::Special::Pipe, false, false},
      {"a folder: no data", testsupport::Special::Folder, true, false},
      {"a huge file", std::nullopt, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both a file and a folder are removed, since the previous case may have left either at the
    // name.
    QFile::remove(data);
    QDir().rmdir(data);
    // With no special kind the huge file is made through setstest::Sparse at kHugeFileBytes from
    // the good data's bytes.
    if (!c.kind) {
      ASSERT_TRUE(setstest::Sparse(data, setstest::kHugeFileBytes, testsupport::readAll(good)));
    } else {
      ASSERT_TRUE(testsupport::MakeSpecial(*c.kind, data, good));
    }
    // Only the pipe case is watched; a held() watch means the procedure sat waiting on the pipe.
    std::unique_ptr<testsupport::FifoWatch> watch;
    if (c.kind == testsupport::Special::Pipe)
      watch = std::make_unique<testsupport::FifoWatch>(data);
    const LatScalesResult result = ComposeLatScales(1);
    // The reason is printed when ok differs, to show why the data was refused.
    EXPECT_EQ(result.ok, c.ok) << result.reason.toStdString();
    // GeoValid follows whether the record was read: the link gives it, the folder answers ok with
    // no record, and the pipe and the huge file are refused.
    EXPECT_EQ(geo().GeoValid, c.found);
    if (watch) {
      EXPECT_FALSE(watch->held()) << "the site data was waited on";
    }
  }
  QFile::remove(data);
  ASSERT_TRUE(QFile::rename(good, data));
  const QString world = state().paths.CurrWorldPath;
  // With the data restored, the world file becomes a pipe; NoWorldFile 0 makes the procedure look
  // at it, and it must fall back to the record without waiting.
  ASSERT_TRUE(testsupport::MakeSpecial(testsupport::Special::Pipe, world, {}));
  testsupport::FifoWatch watch(world);
  const LatScalesResult result = ComposeLatScales(0);
  EXPECT_TRUE(result.ok);
  EXPECT_EQ(result.source, WorldSource::SiteRecord);
  EXPECT_FALSE(watch.held()) << "the world file was waited on";
}

TEST_F(ComposeLatScalesTest, CutsTheImageWithCustomImageSizes) {
  state().settings.CustomImageSizes = 1;
  WriteWorld("0.011\r\n0\r\n0\r\n-0.011\r\n-125.7957\r\n51.2196\r\n");
  ASSERT_TRUE(ComposeLatScales(0).ok);
  // 304.3 by 418.9 miles, cut to 300 by 300 and shown at 31.1 twips a mile.
  EXPECT_NEAR(geo().XMilesPerPixel, 304.3 / 600, 1e-6);
  EXPECT_NEAR(geo().YMilesPerPixel, 418.9 / 550, 1e-6);
  // 300 of 304.3 miles across is about 592 of 600 pixels, leaving 4 on each side; 300 of 418.9
  // miles down is about 394 of 550, leaving 78 above.
  EXPECT_EQ(geo().CropSrcX, 4);
  EXPECT_EQ(geo().CropSrcW, 592);
  EXPECT_EQ(geo().CropSrcY, 78);
  EXPECT_EQ(geo().CropSrcH, 394);
  // 300 miles at 31.1 twips a mile is 9330 twips, 622 display pixels at 15 twips each, for both
  // sides.
  EXPECT_EQ(geo().CropDestW, 622);
  EXPECT_EQ(geo().CropDestH, 622);
  // The view's top edge moves down by the 78 cut rows and its left edge right by the 4 cut
  // columns, each 0.011 degrees.
  EXPECT_FLOAT_EQ(geo().ViewTopLat, 51.2196f - 78 * 0.011f);
  EXPECT_FLOAT_EQ(geo().ViewLeftLon, -125.7957f + 4 * 0.011f);
  EXPECT_FLOAT_EQ(geo().ViewLonPerPixel, 592.0f / 622 * 0.011f);

  // Turned off again: the whole image, ViewScale and the mile scales untouched.
  state().settings.CustomImageSizes = 0;
  // The mile scale is kept to show that turning the option off leaves it as it was.
  const Single x = geo().XMilesPerPixel;
  ASSERT_TRUE(ComposeLatScales(0).ok);
  ExpectWholeImage("off");
  EXPECT_EQ(geo().XMilesPerPixel, x);
}

TEST_F(ComposeLatScalesTest, N0ZTakesItsViewScaleFromTheTopLatitude) {
  state().settings.CustomImageSizes = 1;
  state().process.ProductCode = QStringLiteral("N0Z");
  const struct {
    const char* topLat;
    Single viewScale;
  } cases[] = {{"60", 26}, {"60.01", 40}, {"32", 17}, {"45", 23}};
  for (const auto& c : cases) {
    WriteWorld("0.02\r\n0\r\n0\r\n-0.02\r\n-100\r\n" + QByteArray(c.topLat) + "\r\n");
    ASSERT_TRUE(ComposeLatScales(0).ok) << c.topLat;
    EXPECT_EQ(state().settings.ViewScale, c.viewScale) << c.topLat;
    EXPECT_EQ(geo().ViewIsN0Z, 1);
  }
  // Not for the short-range products.
  state().process.ProductCode = QStringLiteral("N0R");
  ASSERT_TRUE(ComposeLatScales(0).ok);
  // 23 is left over from the 45 N case: the short-range product does not set ViewScale.
  EXPECT_EQ(state().settings.ViewScale, 23.0f);
  EXPECT_EQ(geo().ViewIsN0Z, 0);
}

// The number of records comes from the file size, so a trailing 400-byte piece of the ZZZ record
// counts as record 156 while a 300-byte piece is dropped.
TEST_F(ComposeLatScalesTest, CountsRecordsByRoundingAndTakesTheFirstOfTwoKeys) {
  QList<SiteScaleRecord> records;
  for (int i = 0; i < 155; ++i) records << Record(QStringLiteral("K%1").arg(i), "Filler");
  const QByteArray partial = EncodeSiteScaleRecord(Record("ZZZ", "Last Site"));
  WriteWorld(kWorldSix);
  state().process.SiteId = QStringLiteral("ZZZ");

  WriteData(records, partial.left(300));
  EXPECT_EQ(ComposeLatScales(0).RecordPosition, 0) << "155 records and 300 bytes";

  WriteData(records, partial.left(400));
  LatScalesResult result = ComposeLatScales(0);
  EXPECT_EQ(result.RecordPosition, 156) << "155 records and 400 bytes";
  EXPECT_EQ(result.SiteTitle, QStringLiteral("Last Site"));
  // Record 156 reads its missing numbers as blanks: unusable without the world file.
  EXPECT_FALSE(ComposeLatScales(1).ok);

  // With the key twice, the first record in the file is taken: position 1, its title and its 0.01
  // degrees per pixel.
  WriteData({Record("ATX", "First", "0.01"), Record("ATX", "Second", "0.03")});
  state().process.SiteId = QStringLiteral("ATX");
  result = ComposeLatScales(1);
  EXPECT_EQ(result.RecordPosition, 1);
  EXPECT_EQ(result.SiteTitle, QStringLiteral("First"));
  EXPECT_EQ(geo().WorldDegPerPixel, 0.01f);
}

}  // namespace geo
