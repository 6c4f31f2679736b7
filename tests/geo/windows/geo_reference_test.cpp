/*
 * Checks that ComposeLatScales reads the site scale record from a temporary data directory, sizes
 * the drawing surface to the crop and shows the site title. It also checks that a record it cannot
 * read leaves the surface at its starting size and shows one OK-only error box. The fixture points
 * the app state's paths and site at that directory, and each test writes the record before
 * composing.
 */
#include "geo/windows/geo_reference.h"

#include <gtest/gtest.h>

#include "app/state/app_state.h"
#include "geo/logic/site_data_record.h"
#include "platform/dialogs/message_box.h"
#include "platform/forms/form.h"
#include "support/temp_dir.h"

namespace geo {

namespace {

// Builds a record for site ATX in which only the degrees-per-pixel text changes, so a test can
// pass a readable number or text that cannot be parsed.
SiteScaleRecord Record(const QString& shortDeg) {
  SiteScaleRecord r;
  r.SiteKey = QStringLiteral("ATX");
  r.Title = QStringLiteral("Seattle/Tacoma, WA");
  r.ShortDegPerPixel = shortDeg;
  r.ShortTopLat = QStringLiteral("51.2196");
  r.ShortLeftLon = QStringLiteral("-125.7957");
  return r;
}

class GeoReferenceTest : public ::testing::Test {
 protected:
  // Members are built in declaration order, so the scoped state exists before the controls that
  // take its paths; the surface starts at 600 x 550, which a failed compose restores.
  GeoReferenceTest()
      : Picture12(host),
        nImage4(Picture12),
        title(nImage4, Picture12, scoped.state().paths),
        Picture2(600, 550, 0),
        geoReference(title, Picture2, &host,
                     LatScalesState{scoped.state().paths, scoped.state().process,
                                    scoped.state().settings, scoped.state().geo}) {
    Picture12.Move(9855, 30, 1770, 6915);
    app::AppState& state = scoped.state();
    state.paths.AppDir = dir.path();
    state.paths.UserAppDir = dir.path();
    state.paths.CurrWorldPath = dir.file(QStringLiteral("CurrWorld.txt"));
    state.process.SiteId = QStringLiteral("ATX");
    state.process.ProductCode = QStringLiteral("N0R");
    state.settings.CustomImageSizes = 1;
  }

  void WriteRecord(const QString& shortDeg) {
    dir.write(QLatin1String(kSiteDataFileName), EncodeSiteScaleRecord(Record(shortDeg)));
  }

  app::ScopedAppState scoped;
  testsupport::TempDir dir;
  platform::Form host;
  platform::PictureBox Picture12;
  platform::Image nImage4;
  SiteTitlePicture title;
  platform::PictureSurface Picture2;
  GeoReference geoReference;
};

}  // namespace

TEST_F(GeoReferenceTest, SizesTheSurfaceToTheCropAndShowsTheTitle) {
  WriteRecord(QStringLiteral("0.011"));
  platform::ScopedMessageBoxScript script;
  const LatScalesResult result = geoReference.ComposeLatScales(1);
  EXPECT_TRUE(result.ok);
  EXPECT_TRUE(script.calls().empty());
  EXPECT_EQ(Picture2.Width(), 622);
  EXPECT_EQ(Picture2.Height(), 622);
  EXPECT_EQ(Picture2.Width(), scoped.state().geo.CropDestW);
  EXPECT_FALSE(nImage4.Picture().isNull());
}

TEST_F(GeoReferenceTest, AFailureSaysSoAndLeavesTheWholeImage) {
  WriteRecord(QStringLiteral("0.011"));
  // A good compose first moves the surface to 622, so the later checks show that the failure set
  // it back to 600 x 550.
  ASSERT_TRUE(geoReference.ComposeLatScales(1).ok);
  ASSERT_EQ(Picture2.Width(), 622);

  // The record's scale is now "n/a", which cannot be read as a number, so this compose fails after
  // the good one and GeoValid is cleared.
  WriteRecord(QStringLiteral("n/a"));
  platform::ScopedMessageBoxScript script;
  const LatScalesResult result = geoReference.ComposeLatScales(1);
  EXPECT_FALSE(result.ok);
  ASSERT_EQ(script.calls().size(), 1u);
  EXPECT_EQ(script.calls()[0].text, QStringLiteral("Error in Sub ComposeLatScales"));
  EXPECT_EQ(script.calls()[0].buttons, platform::MbOkOnly);
  EXPECT_EQ(Picture2.Width(), 600);
  EXPECT_EQ(Picture2.Height(), 550);
  EXPECT_FALSE(scoped.state().geo.GeoValid);
  // The title still names the site.
  EXPECT_FALSE(nImage4.Picture().isNull());
}

}  // namespace geo
