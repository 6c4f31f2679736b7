/*
 * Checks WorldFileText against every radar site's geometry in both ranges. The text must be six
 * lines, each ending in CRLF, followed by nothing: pixel size, two zeros, negated pixel size, left
 * longitude and top latitude. Those values must also put the site at the image centre.
 */
#include "world_file.h"

#include <QList>

#include <gtest/gtest.h>

#include "retrieval/logic/site_table.h"

namespace radar_server {
namespace {

TEST(WorldFile, SixCrLfLinesWithTheSiteGeometry) {
  for (const retrieval::RadarSite& site : retrieval::RadarSiteTable()) {
    for (bool longRange : {false, true}) {
      const auto g = retrieval::GeometryFor(site, longRange);
      const QByteArray text = WorldFileText(g);
      const QList<QByteArray> lines = text.split('\n');
      ASSERT_EQ(lines.size(), 7) << site.id.toStdString();
      EXPECT_TRUE(lines[6].isEmpty());
      EXPECT_EQ(text.count("\r\n"), 6);
      bool ok[6] = {};
      double v[6];
      for (int i = 0; i < 6; ++i) v[i] = lines[i].chopped(1).toDouble(&ok[i]);
      for (int i = 0; i < 6; ++i) ASSERT_TRUE(ok[i]) << site.id.toStdString() << " line " << i;
      EXPECT_EQ(v[0], g.degPerPixel);
      EXPECT_EQ(v[1], 0.0);
      EXPECT_EQ(v[2], 0.0);
      EXPECT_EQ(v[3], -g.degPerPixel);
      EXPECT_EQ(v[4], g.leftLon);
      EXPECT_EQ(v[5], g.topLat);
      // The site lies at the image centre (pixel 300, 275), as the program reads lines 1, 5, 6.
      EXPECT_NEAR(v[4] + 300 * v[0], site.lon, 1e-5);
      EXPECT_NEAR(v[5] - 275 * v[0], site.lat, 1e-5);
    }
  }
}

}  // namespace
}  // namespace radar_server
