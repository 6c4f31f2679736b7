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

}  // namespace
}  // namespace retrieval
