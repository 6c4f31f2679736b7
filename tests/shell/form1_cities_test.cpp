/*
 * Checks the main window's "add cities" command and the Form7 city-markers window it opens, after
 * StartUpFixture's start() has shown the program. LoadOneFrame sets up a single ATX frame whose
 * cities layer is the only picture on disk. The tests cover the refusal without frames, a saved
 * marker appearing in the frame's pixels, when CloseCityMarkersFor closes the window, and the
 * heading readout.
 */
#include <QDir>
#include <QFileInfo>

#include "geo/windows/form7_city_markers.h"
#include "platform/graphics/gif.h"
#include "shell/form1.h"
#include "start_up_fixture.h"

namespace app {

namespace {

class Form1CitiesTest : public StartUpFixture {
 protected:
  // One frame of site ATX loaded: the working store holds the cities picture (one white dot on
  // black see-through); every other layer is missing.
  void LoadOneFrame() {
    AppState& st = State();
    st.process.SiteId = QStringLiteral("ATX");
    st.process.ProductCode = QStringLiteral("N0R");
    st.process.TabUsed[1] = 1;
    // 600 by 550 is also the frame size the marker test compares against, pixel by pixel.
    QImage cities(600, 550, QImage::Format_RGB32);
    cities.fill(qRgb(0, 0, 0));
    cities.setPixel(20, 20, qRgb(255, 255, 255));
    ASSERT_TRUE(platform::GIF().SaveGIF(
        cities, st.paths.UserAppDir + QStringLiteral("/Loop Images/file4.gif"), true, 0));
  }
};

}  // namespace

TEST_F(Form1CitiesTest, TheMenuCommandOpensTheWindowOnlyWithFramesLoaded) {
  ASSERT_EQ(start(), shell::MainResult::Shown);
  shell::Form1& f = form1();
  // The message count is taken first, so only the one message from this trigger is checked.
  const std::size_t before = messages_.calls().size();
  f.mnuAddCities.Trigger();
  EXPECT_EQ(f.cityMarkers(), nullptr);
  ASSERT_EQ(messages_.calls().size(), before + 1);
  EXPECT_TRUE(messages_.calls().back().text.contains("You Must Navigate To The Site"));

  LoadOneFrame();
  f.mnuAddCities.Trigger();
  // Pending events are processed before the window is inspected.
  QCoreApplication::processEvents();
  ASSERT_NE(f.cityMarkers(), nullptr);
  EXPECT_TRUE(f.cityMarkers()->isLoaded());
  EXPECT_TRUE(f.cityMarkers()->isVisible());
  EXPECT_EQ(State().process.CitiesOpen, 1);
}

// A marker saved by the window shows in the loop's frames at once, exactly as drawn.
TEST_F(Form1CitiesTest, ASavedMarkerShowsInTheLoopFrames) {
  ASSERT_EQ(start(), shell::MainResult::Shown);
  shell::Form1& f = form1();
  LoadOneFrame();
  f.mnuAddCities.Trigger();
  QCoreApplication::processEvents();
  geo::Form7& cities = *f.cityMarkers();
  cities.Text1.setText(QStringLiteral("Seattle"));
  // The name is entered, then a left click at (200, 150) places and saves the marker, which leaves
  // CitiesChanged at 0.
  cities.Command1_Click();
  cities.Picture1_MouseDown(1, 0, 200, 150);
  ASSERT_TRUE(QFileInfo::exists(cities.CityOverlayFile()));
  EXPECT_EQ(State().process.CitiesChanged, 0) << "the frames already hold the markers";

  // The expected frame is the cities picture again, with the "+Seattle" marker stamped at
  // MarkerOrigin(200, 150).
  QImage expected(600, 550, QImage::Format_RGB32);
  expected.fill(qRgb(0, 0, 0));
  expected.setPixel(20, 20, qRgb(255, 255, 255));
  geo::StampMarker(expected, geo::Form7::MarkerPicture(QStringLiteral("+Seattle")),
                   geo::MarkerOrigin(200, 150));
  const QImage frame = f.Image1(1).Picture();
  ASSERT_EQ(frame.size(), expected.size());
  int differ = 0;
  for (int y = 0; y < 550; ++y) {
    for (int x = 0; x < 600; ++x)
      differ += (frame.pixel(x, y) & 0xFFFFFF) != (expected.pixel(x, y) & 0xFFFFFF);
  }
  EXPECT_EQ(differ, 0);
}

TEST_F(Form1CitiesTest, ANewSiteClosesTheWindowAndTheNextOpeningIsFresh) {
  ASSERT_EQ(start(), shell::MainResult::Shown);
  shell::Form1& f = form1();
  LoadOneFrame();
  f.mnuAddCities.Trigger();
  QCoreApplication::processEvents();
  geo::Form7* first = f.cityMarkers();
  first->Command1_Click();  // activated

  // A lower-case site with another product code leaves the window loaded; only the change to "OTX"
  // closes it and resets CitiesOpen.
  f.CloseCityMarkersFor(QStringLiteral("atx"), QStringLiteral("NCR"));  // same site and range
  EXPECT_TRUE(first->isLoaded());
  f.CloseCityMarkersFor(QStringLiteral("OTX"), QStringLiteral("N0R"));
  EXPECT_FALSE(first->isLoaded());
  EXPECT_EQ(State().process.CitiesOpen, 0);

  // Reopening gives a new window that has not been activated, unlike the first one.
  f.mnuAddCities.Trigger();
  ASSERT_NE(f.cityMarkers(), nullptr);
  EXPECT_TRUE(f.cityMarkers()->isLoaded());
  EXPECT_FALSE(f.cityMarkers()->Activated()) << "a fresh window";
}

// The window's distance readout names the heading's compass point through the main window.
TEST_F(Form1CitiesTest, TheReadoutNamesTheCompassPoint) {
  ASSERT_EQ(start(), shell::MainResult::Shown);
  shell::Form1& f = form1();
  LoadOneFrame();
  // These three values place the map, so the readout depends on geography and not only on screen
  // angles.
  State().geo.WorldTopLat = 48;
  State().geo.WorldLeftLon = -123;
  State().geo.WorldDegPerPixel = 0.01f;
  f.mnuAddCities.Trigger();
  geo::Form7& cities = *f.cityMarkers();
  struct Case {
    Single x, y;
    const char* heading;
    const char* compass;
  };
  const QString deg = QString(QChar(geo::kDegreeSign));
  for (const Case& c :
       {Case{300, 200, "0", "N"}, Case{350, 250, "90", "E"}, Case{300, 300, "180", "S"},
        Case{250, 250, "270", "W"}, Case{350, 200, "35", "NE"}, Case{340, 240, "70", "E"},
        Case{273, 200, "339", "N"}}) {
    // Each case starts from (300, 250). The point (350, 200) lies at 45 degrees on the screen but
    // reads 35, so the heading is not the plain pixel angle.
    cities.Picture1_MouseDown(1, 0, 300, 250);
    cities.Picture1_MouseMove(0, 0, c.x, c.y);
    EXPECT_TRUE(
        cities.Text2.Text().endsWith(QStringLiteral("  ") + c.heading + deg + " " + c.compass))
        << qPrintable(cities.Text2.Text());
    // The right button clears the measurement so that each case starts fresh.
    cities.Picture1_MouseDown(2, 0, 0, 0);  // the right button clears
  }
}

}  // namespace app
