#include "geo/windows/measurement_clicks.h"

#include <gtest/gtest.h>

#include <vector>

#include "geo/logic/geodesy.h"
#include "geo/windows/measurement_rig.h"
#include "platform/forms/form.h"
#include "platform/system/dates.h"

namespace geo {

namespace {

// The measurement on a plain window, its result-list rows collected.
struct Rig : MeasurementRig {
  std::vector<QString> rows;

  Rig()
      : MeasurementRig(MeasurementHooks{[this](const QString& r) { rows.push_back(r); }, nullptr}) {
    Picture4.Move(0, 0, 9000, 6000);
    for (int n = 1; n <= 20; ++n) TabStrip1.AddTab(QString::number(n));
    geo.ViewTopLat = 40;
    geo.ViewLeftLon = -100;
    geo.ViewLatPerPixel = 0.01f;
    geo.ViewLonPerPixel = 0.01f;
    geo.GeoValid = true;
    for (int n = 1; n <= 10; ++n) {
      process.TabUsed[n] = 1;
      process.TabTime[n] = *platform::PartsToDate({2026, 6, 14, 11, 0, 0}) + n * 10.0 / 1440;
    }
  }
};

}  // namespace

TEST(MeasurementClicks, MarkersAndLinesFollowZoomAndScroll) {
  Rig rig;
  rig.settings.Zoom = 2.5f;
  rig.settings.EtaMethod = 1;  // Two-Click
  rig.settings.EtaListMode = 3;
  rig.Image1(1).Move(-3000, -1500, 22500, 20000);  // scrolled
  rig.clicks.Image1_MouseDown(3, 1, 0, 6000, 6000);
  // Scale 2 at zoom 2.5: 390 twips square, centred on the click in the viewport.
  platform::Image& start = rig.Image2(1);
  EXPECT_TRUE(start.Visible());
  EXPECT_FLOAT_EQ(start.Width(), 390);
  EXPECT_FLOAT_EQ(start.Left(), -3000 + 6000 - (195 - 7.5f));
  EXPECT_FLOAT_EQ(start.Top(), -1500 + 6000 - (195 - 7.5f));
  EXPECT_EQ(rig.Text1.Text(), QStringLiteral("Got Dist/Head"));

  rig.clicks.Image1_MouseDown(3, 1, 0, 7500, 7500);  // same frame: distance text and a row
  EXPECT_TRUE(rig.Line1.Visible());
  EXPECT_EQ(rig.Line1.BorderWidth(), 2);
  EXPECT_TRUE(rig.Image2(2).Visible());
  ASSERT_EQ(rig.rows.size(), 1u);
  EXPECT_EQ(rig.rows[0], rig.Text1.Text());
  EXPECT_TRUE(rig.Text1.Text().endsWith(QStringLiteral("\u00B0 SE")));
  // The line runs from edge to edge of the viewport.
  const auto onEdge = [](float x, float y) {
    return x == 0 || y == 0 || std::abs(x - 9000) < 1 || std::abs(y - 6000) < 1;
  };
  EXPECT_TRUE(onEdge(rig.Line1.X1(), rig.Line1.Y1()));
  EXPECT_TRUE(onEdge(rig.Line1.X2(), rig.Line1.Y2()));

  // "Don't Zoom Markers": ticked, everything cleared, markers at scale 1 from then on.
  rig.clicks.mnuNaZoomMarks_Click();
  EXPECT_TRUE(rig.mnuNaZoomMarks.Checked());
  EXPECT_EQ(rig.settings.ZoomMarks, 1);
  EXPECT_FALSE(rig.Image2(1).Visible());
  EXPECT_FALSE(rig.Line1.Visible());
  EXPECT_EQ(rig.Text1.Text(), kClearedText);
  EXPECT_EQ(rig.Text7.Text(), kClearedText);
  rig.clicks.Image1_MouseDown(3, 1, 0, 6000, 6000);
  EXPECT_FLOAT_EQ(rig.Image2(1).Width(), 195);
}

TEST(MeasurementClicks, MarkerClicksCountOnTheSelectedImage) {
  Rig rig;
  rig.settings.EtaMethod = 1;
  rig.TabStrip1.setSelectedIndex(3);
  rig.clicks.Image1_MouseDown(3, 1, 0, 1500, 1500);
  const float left = rig.Image2(1).Left();
  // A click in the marker's middle is the click point again: a zero pair, no heading.
  rig.clicks.Image2_MouseDown(1, 1, 2, 1500 - left, 1500 - rig.Image2(1).Top());
  EXPECT_EQ(rig.Text1.Text(), QStringLiteral("0 mi"));
  rig.clicks.Image2_MouseDown(1, 4, 0, 0, 0);  // middle button on a marker: nothing
  rig.clicks.Image2_MouseDown(2, 2, 0, 0, 0);  // right button: clear
  EXPECT_EQ(rig.Text1.Text(), kClearedText);
}

TEST(MeasurementClicks, RightButtonOnTheReadoutsCyclesFormats) {
  Rig rig;
  rig.settings.EtaMethod = 0;  // One-Click
  rig.settings.EtaTimeFormat = 0;
  rig.clicks.Text1_MouseDown(2, 0, 0, 0);  // no ETA yet: only the format moves on
  EXPECT_EQ(rig.settings.EtaTimeFormat, 1);
  EXPECT_FALSE(rig.Text1.Enabled());
  EXPECT_EQ(rig.form1.DeferredAction.newest(), app::DeferredCode::EnableText1);
  EXPECT_TRUE(rig.Timer6.Enabled());
  rig.Text1.setEnabled(true);
  rig.settings.EtaTimeFormat = 2;
  rig.clicks.Image1_MouseDown(3, 1, 0, 1500, 3000);
  rig.clicks.Image1_MouseDown(4, 1, 0, 1500, 1500);  // speed
  rig.clicks.Image1_MouseDown(4, 1, 0, 1500, 750);   // ETA
  const QString ampm = rig.Text1.Text();
  ASSERT_TRUE(ampm.startsWith(QStringLiteral("ETA: "))) << ampm.toStdString();
  EXPECT_FALSE(ampm.contains(QStringLiteral("UTC")));
  rig.clicks.Text1_MouseDown(2, 0, 0, 0);
  EXPECT_EQ(rig.settings.EtaTimeFormat, 0);
  EXPECT_TRUE(rig.Text1.Text().contains(QStringLiteral(" UTC ")));
  rig.clicks.Text1_MouseDown(1, 0, 0, 0);  // left button: nothing
  EXPECT_EQ(rig.settings.EtaTimeFormat, 0);

  rig.settings.LatLonFormat = 0;
  rig.clicks.Text7_MouseDown(2, 0, 0, 0);
  EXPECT_EQ(rig.settings.LatLonFormat, 1);
  EXPECT_FLOAT_EQ(rig.Text7.Width(), 2775);
  EXPECT_EQ(rig.form1.DeferredAction.newest(), app::DeferredCode::EnableText7);
  rig.Text7.setEnabled(true);
  rig.clicks.Image1_MouseMove(3, 0, 0, 1500, 1500);
  EXPECT_EQ(rig.Text7.Text(), FormatLatLon(39, -99, 1));
}

}  // namespace geo
