// The shipped site scale data "SiteDataMiLat.ini", as the build made it.
#include <QFile>
#include <gtest/gtest.h>

#include "geo/logic/site_data_record.h"
#include "retrieval/logic/site_geometry.h"
#include "retrieval/logic/site_table.h"

namespace shipped {

namespace {

QByteArray ShippedSiteData() {
  QFile file(QStringLiteral(CUMULOR_SHIPPED_DATA "/SiteDataMiLat.ini"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

}  // namespace

TEST(ShippedSiteData, HoldsOneWholeRecordPerSiteInTableOrder) {
  const QByteArray file = ShippedSiteData();
  const auto& sites = retrieval::RadarSiteTable();
  ASSERT_EQ(file.size(), 155 * geo::kSiteScaleRecordSize);
  ASSERT_EQ(geo::SiteScaleRecordCount(file.size()), 155);
  for (int i = 0; i < 155; ++i) {
    const retrieval::RadarSite& site = sites[static_cast<std::size_t>(i)];
    const auto record = geo::SiteScaleRecordAt(file, i);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->SiteKey, site.id.toUpper());
    EXPECT_FALSE(record->Title.isEmpty());
    EXPECT_TRUE(site.caption.endsWith(record->Title)) << qPrintable(record->Title);
    // The reader takes the first record of a key: every site must find its own.
    EXPECT_EQ(geo::FindSiteScaleRecord(file, site.id), i + 1);
  }
}

// Read back as the program reads it (single precision), each site's position lands on the
// centre of its images, pixel (300, 275), for both ranges; and the numbers are those the
// server's world files carry.
TEST(ShippedSiteData, PutsEachSiteAtTheImageCentre) {
  const QByteArray file = ShippedSiteData();
  ASSERT_EQ(geo::SiteScaleRecordCount(file.size()), 155);
  for (int i = 0; i < 155; ++i) {
    const retrieval::RadarSite& site = retrieval::RadarSiteTable()[static_cast<std::size_t>(i)];
    SCOPED_TRACE(site.id.toStdString());
    const auto record = geo::SiteScaleRecordAt(file, i);
    ASSERT_TRUE(record);
    const struct {
      bool longRange;
      QString perPixel, top, left;
    } ranges[] = {
        {false, record->ShortDegPerPixel, record->ShortTopLat, record->ShortLeftLon},
        {true, record->LongDegPerPixel, record->LongTopLat, record->LongLeftLon},
    };
    for (const auto& r : ranges) {
      const auto perPixel = geo::ParseScaleNumber(r.perPixel);
      const auto top = geo::ParseScaleNumber(r.top);
      const auto left = geo::ParseScaleNumber(r.left);
      ASSERT_TRUE(perPixel && top && left);
      ASSERT_GT(*perPixel, 0.0f);
      const double column = (site.lon - *left) / *perPixel;
      const double row = (*top - site.lat) / *perPixel;
      // A Single holds these degrees to about 4e-6, well under a hundredth of a pixel.
      EXPECT_NEAR(column, 300.0, 0.01);
      EXPECT_NEAR(row, 275.0, 0.01);

      const retrieval::SiteImageGeometry g = retrieval::GeometryFor(site, r.longRange);
      EXPECT_EQ(*perPixel, static_cast<Single>(g.degPerPixel));
      EXPECT_EQ(*top, static_cast<Single>(g.topLat));
      EXPECT_EQ(*left, static_cast<Single>(g.leftLon));
    }
  }
}

}  // namespace shipped
