/*
 * Checks ParseServerPath, which turns a request path into a status and, when that status is Ok, a
 * record with kind, site, product, image time, range and overlay. The tables cover each directory
 * and file name of the served layout. They also cover names that do not fit their directory
 * (NotFound), and paths that are malformed or would leave the tree (BadRequest), such as
 * percent-encoded dots, NUL, backslash and slash. DirPath is checked to rebuild the canonical
 * directory from the parsed segments.
 */
#include "server_paths.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace radar_server {
namespace {

// One expected parse. kind, site and product are compared only when status is Ok, so the other
// rows fill them with Listing and empty strings that are never read.
struct PathCase {
  const char* raw;
  PathStatus status;
  ResourceKind kind;
  const char* site;
  const char* product;
};

TEST(ParseServerPath, ReadsEveryFileAndDirectoryOfTheLayout) {
  // Site and product come back in upper case whatever case the path used, and a directory may lack
  // its trailing slash. NotFound marks a well-formed path that names nothing: an O in place of the
  // zero in N0R, a four-letter site, hour 24, a site or product in the file name unlike its
  // directory, or a Cities overlay file named _Cities_ rather than _City_.
  const PathCase cases[] = {
      {"/", PathStatus::Ok, ResourceKind::Listing, "", ""},
      {"/ridge/", PathStatus::Ok, ResourceKind::Listing, "", ""},
      {"/ridge/RadarImg/N0R/ATX/", PathStatus::Ok, ResourceKind::RadarDirPage, "ATX", "N0R"},
      {"/ridge/RadarImg/n0r/atx", PathStatus::Ok, ResourceKind::RadarDirPage, "ATX", "N0R"},
      {"/ridge/RadarImg/N0R/ATX/ATX_20061015_1432_N0R.gif", PathStatus::Ok,
       ResourceKind::RadarImage, "ATX", "N0R"},
      {"/ridge/RadarImg/NCR/ATX/atx_20061015_1432_ncr.GIF", PathStatus::Ok,
       ResourceKind::RadarImage, "ATX", "NCR"},
      {"/ridge/Warnings/Short/ATX/ATX_20061015_1432_Warnings.gif", PathStatus::Ok,
       ResourceKind::WarningsImage, "ATX", ""},
      {"/ridge/Legend/N0R/ATX/ATX_20061015_1432_N0R_Legend.gif", PathStatus::Ok,
       ResourceKind::LegendImage, "ATX", "N0R"},
      {"/ridge/Overlays/Topo/Short/ATX_Topo_Short.jpg", PathStatus::Ok, ResourceKind::Overlay,
       "ATX", ""},
      {"/ridge/Overlays/Cities/Long/ATX_City_Long.gif", PathStatus::Ok, ResourceKind::Overlay,
       "ATX", ""},
      {"/ridge/Overlays/County/Short/ATX_County_Short.gfw", PathStatus::Ok, ResourceKind::WorldFile,
       "ATX", ""},
      {"/_control/fault", PathStatus::Ok, ResourceKind::Control, "", ""},
      // Names that do not fit their directory.
      {"/ridge/Overlays/Topo/Short/ATX_Topo_Short.gif", PathStatus::NotFound, ResourceKind::Listing,
       "", ""},
      {"/ridge/Overlays/Cities/Short/ATX_Cities_Short.gif", PathStatus::NotFound,
       ResourceKind::Listing, "", ""},
      {"/ridge/Overlays/County/Long/ATX_County_Short.gif", PathStatus::NotFound,
       ResourceKind::Listing, "", ""},
      {"/ridge/RadarImg/N0R/ATX/OTX_20061015_1432_N0R.gif", PathStatus::NotFound,
       ResourceKind::Listing, "", ""},
      {"/ridge/RadarImg/N0R/ATX/ATX_20061015_1432_N0V.gif", PathStatus::NotFound,
       ResourceKind::Listing, "", ""},
      {"/ridge/RadarImg/N0R/ATX/ATX_20061015_2432_N0R.gif", PathStatus::NotFound,
       ResourceKind::Listing, "", ""},
      {"/ridge/RadarImg/N0R/ATX/ATX_2006101_14320_N0R.gif", PathStatus::NotFound,
       ResourceKind::Listing, "", ""},
      {"/ridge/RadarImg/N0R/XYZ/", PathStatus::NotFound, ResourceKind::Listing, "", ""},
      {"/ridge/RadarImg/NOR/ATX/", PathStatus::NotFound, ResourceKind::Listing, "", ""},
      {"/ridge/RadarImg/N0R/ATXX/", PathStatus::NotFound, ResourceKind::Listing, "", ""},
      {"/ridge/Warnings/Medium/ATX/", PathStatus::NotFound, ResourceKind::Listing, "", ""},
      {"/other/", PathStatus::NotFound, ResourceKind::Listing, "", ""},
      // Malformed, or leaving the tree.
      {"", PathStatus::BadRequest, ResourceKind::Listing, "", ""},
      {"ridge/", PathStatus::BadRequest, ResourceKind::Listing, "", ""},
      {"/ridge/../etc/passwd", PathStatus::BadRequest, ResourceKind::Listing, "", ""},
      {"/ridge/%2E%2e/x", PathStatus::BadRequest, ResourceKind::Listing, "", ""},
      {"/ridge/./RadarImg/", PathStatus::BadRequest, ResourceKind::Listing, "", ""},
      {"/ridge//RadarImg/", PathStatus::BadRequest, ResourceKind::Listing, "", ""},
      {"/ridge/a%00b", PathStatus::BadRequest, ResourceKind::Listing, "", ""},
      {"/ridge/a%5Cb", PathStatus::BadRequest, ResourceKind::Listing, "", ""},
      {"/ridge/a b", PathStatus::BadRequest, ResourceKind::Listing, "", ""},
      {"/ridge/%C3%A9", PathStatus::BadRequest, ResourceKind::Listing, "", ""},
      // An encoded "/" is not a separator.
      {"/ridge/RadarImg%2FN0R/ATX/", PathStatus::BadRequest, ResourceKind::Listing, "", ""},
      {"/ridge/RadarImg/N0R/ATX%2f", PathStatus::BadRequest, ResourceKind::Listing, "", ""},
  };
  for (const PathCase& c : cases) {
    const PathParse p = ParseServerPath(QString::fromLatin1(c.raw));
    EXPECT_EQ(p.status, c.status) << c.raw;
    // A refused path has no record worth reading, so only its status is checked.
    if (c.status != PathStatus::Ok) continue;
    EXPECT_EQ(p.path.kind, c.kind) << c.raw;
    EXPECT_EQ(p.path.site, QString::fromLatin1(c.site)) << c.raw;
    EXPECT_EQ(p.path.product, QString::fromLatin1(c.product)) << c.raw;
  }
}

// A parse also keeps the image time in UTC (20061015_1432 is 14:32 on 15 October 2006), the range
// ("long" in lower case still sets longRange), and the overlay kind named by the directory.
TEST(ParseServerPath, KeepsTheTimeRangeAndOverlayOfAFile) {
  const PathParse radar =
      ParseServerPath(QStringLiteral("/ridge/RadarImg/N0Z/ATX/ATX_20061015_1432_N0Z.gif"));
  ASSERT_EQ(radar.status, PathStatus::Ok);
  EXPECT_EQ(radar.path.time, QDateTime(QDate(2006, 10, 15), QTime(14, 32), QTimeZone::utc()));
  const PathParse warn =
      ParseServerPath(QStringLiteral("/ridge/Warnings/long/ATX/ATX_20061015_1432_Warnings.gif"));
  ASSERT_EQ(warn.status, PathStatus::Ok);
  EXPECT_TRUE(warn.path.longRange);
  const PathParse city =
      ParseServerPath(QStringLiteral("/ridge/Overlays/Cities/Short/ATX_City_Short.gif"));
  ASSERT_EQ(city.status, PathStatus::Ok);
  EXPECT_EQ(city.path.overlay, OverlayKind::Cities);
  EXPECT_FALSE(city.path.longRange);
  // DirPath rebuilds the canonical directory from the segments, so a lower-case path without its
  // slash gives back "/ridge/RadarImg/N0R/ATX/".
  EXPECT_EQ(DirPath(ParseServerPath(QStringLiteral("/ridge/radarimg/n0r/atx")).path.dirSegments),
            QStringLiteral("/ridge/RadarImg/N0R/ATX/"));
}

// A path of 5001 characters is refused outright. Then each byte from 00 to ff is sent
// percent-encoded as the one segment after /ridge/. None may parse as Ok, whether it is refused as
// bad or only not found.
TEST(ParseServerPath, SurvivesALongPathAndEveryByte) {
  EXPECT_EQ(ParseServerPath(u'/' + QString(5000, u'a')).status, PathStatus::BadRequest);
  for (int b = 0; b < 256; ++b) {
    const QString raw = QStringLiteral("/ridge/%") + QString::number(b, 16).rightJustified(2, u'0');
    const PathParse p = ParseServerPath(raw);
    EXPECT_NE(p.status, PathStatus::Ok) << b;
  }
}

}  // namespace
}  // namespace radar_server
