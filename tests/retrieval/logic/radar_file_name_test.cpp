#include "retrieval/logic/radar_file_name.h"

#include "platform/system/dates.h"

#include <gtest/gtest.h>

namespace retrieval {
namespace {

TEST(RadarFileName, StampAndTimeFromTheFixedPositions) {
  struct Case {
    const char* address;
    const char* stamp;
    int y, mo, d, h, mi;
  };
  const Case cases[] = {
      {"http://radar.test/ridge/RadarImg/N0R/ATX/ATX_20061015_1432_N0R.gif", "20061015_1432", 2006,
       10, 15, 14, 32},
      {"ATX_20061231_2359_NCR.gif", "20061231_2359", 2006, 12, 31, 23, 59},
      {"http://radar.test/x/atx_20080229_0000_n0z.GIF", "20080229_0000", 2008, 2, 29, 0, 0},
      {"http://radar.test/x/ATX_20061015_1432_N0R.gif?fresh=1", "20061015_1432", 2006, 10, 15, 14,
       32},
  };
  for (const auto& c : cases) {
    const auto f = RadarFileFromLink(c.address);
    ASSERT_TRUE(f) << c.address;
    EXPECT_EQ(f->fileStamp.toStdString(), c.stamp);
    EXPECT_EQ(f->time, *platform::PartsToDate({c.y, c.mo, c.d, c.h, c.mi, 0})) << c.address;
    EXPECT_EQ(f->minute * 60, *platform::DateToSeconds(f->time)) << c.address;
  }
}

TEST(RadarFileName, OtherLinksAreNotRadarFiles) {
  const char* const others[] = {
      "http://radar.test/ridge/RadarImg/N0R/ATX/?C=N;O=D",     // column sort
      "http://radar.test/ridge/RadarImg/N0R/",                 // parent directory
      "http://radar.test/ridge/RadarImg/N0R/ATX/",             // the page itself
      "http://radar.test/x/ATX_20061015_1432_N0R_Legend.gif",  // another file
      "http://radar.test/x/ATX_20061015_1432_N0R.gif.bak",
      "http://radar.test/x/ATX_20061315_1432_N0R.gif",  // month 13
      "http://radar.test/x/ATX_20060231_1432_N0R.gif",  // 31 February
      "http://radar.test/x/ATX_20061015_2460_N0R.gif",  // minute 60
      "http://radar.test/x/ATX_2006101a_1432_N0R.gif",
      "http://radar.test/x/ATX_2006\u0661015_1432_N0R.gif",  // Arabic-Indic digit
      "http://radar.test/x/AT_20061015_1432_N0R.gif",
      "http://radar.test/x/ATX_20061015_1432_N0R.gif/",
      "",
  };
  for (const char* a : others) EXPECT_FALSE(RadarFileFromLink(QString::fromUtf8(a))) << a;
}

// The glance at a link as written never turns away a link that names a radar file, and turns
// away the links of a page that name nothing.
TEST(RadarFileName, TheGlanceAtALinkAsWrittenKeepsEveryLinkThatNamesAFile) {
  struct Case {
    const char* asWritten;
    bool may;
  };
  const Case cases[] = {
      {"ATX_20061015_1432_N0R.gif", true},
      {"http://radar.test/ridge/RadarImg/N0R/ATX/ATX_20061015_1432_N0R.gif", true},
      {"/x/atx_20080229_0000_n0z.GIF?fresh=1#top", true},
      {"  ATX_20061015_1432_N0R.gif  ", true},
      {"ATX%5F20061015_1432_N0R.gif", true},    // any escape may hide a name
      {"%41TX_20061015_1432_N0R%2Egif", true},  //
      {"ATX_20061315_1432_N0R.gif", true},      // a broken date is for the full rule to see
      {"x", false},
      {"", false},
      {"?C=N;O=D", false},
      {"/ridge/RadarImg/N0R/", false},
      {"/icons/blank.gif", false},
      {"ATX_2006101_1432_N0R.gif", false},
      {"ATX_20061015-1432_N0R.gif", false},
      {"ATX_20061015_1432_N0R.png", false},
      {"ATX_20061015_1432_N0R_Legend.gi", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MayNameRadarFile(QByteArrayView(c.asWritten)), c.may) << c.asWritten;
    // Whatever the glance turns away, the full rule turns away too.
    if (!c.may) {
      EXPECT_FALSE(RadarFileFromLink(QString::fromUtf8(c.asWritten))) << c.asWritten;
    }
  }
}

}  // namespace
}  // namespace retrieval
