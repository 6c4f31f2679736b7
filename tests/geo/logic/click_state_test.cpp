/*
 * Checks the helpers behind the click-measurement tools: naming a heading by compass point,
 * comparing two headings, the bearing between two points on the synthetic Grid frame, stretching a
 * clicked pair into a line across the drawing surface, choosing marker scale and line width, and
 * clearing the click state. Each test walks a table of inputs and prints the failing input next to
 * the expectation.
 */
#include "geo/logic/click_state.h"

#include <gtest/gtest.h>

#include "geo/logic/geo_grid.h"

namespace geo {

// The table takes the last and first heading of each point, e.g. 67 is still "NE" and 68 is "E";
// -1 reads as "N", while 360 gets an empty name, so only 0 to 359 and -1 are named.
TEST(DirectNSEW, LimitsAreTheHalfWayPointsRoundedHalfToEven) {
  // 22.5 rounds to 22 (half to even), so 22 is already "NE"; 112.5 rounds to 112.
  const struct {
    Integer crse;
    const char* name;
  } cases[] = {{-1, "N"},   {0, "N"},    {21, "N"},   {22, "NE"},  {67, "NE"},
               {68, "E"},   {111, "E"},  {112, "SE"}, {157, "SE"}, {158, "S"},
               {201, "S"},  {202, "SW"}, {247, "SW"}, {248, "W"},  {291, "W"},
               {292, "NW"}, {337, "NW"}, {338, "N"},  {359, "N"},  {360, ""}};
  for (const auto& c : cases) EXPECT_EQ(DirectNSEW(c.crse), QLatin1String(c.name)) << c.crse;
}

// Headings less than 30 degrees apart answer 1, counted across north where needed (10 and 345 are
// 25 apart); exactly 30 apart answers 0; the exact reverse (10 and 200) answers -1; a heading of
// -1 matches nothing, and 370 acts like 10.
TEST(CompareHeadings, WindowsAroundHeadingAndReverseExcludeTheirLimits) {
  const struct {
    Integer h1, h2;
    Single answer;
  } cases[] = {{10, 345, 1}, {10, 340, 0},   {10, 335, 0}, {10, 39, 1},
               {10, 40, 0},  {10, 200, -1},  {10, -1, 0},  {370, 345, 1},
               {350, 15, 1}, {350, 170, -1}, {10, 100, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(CompareHeadings(c.h1, c.h2), c.answer) << c.h1 << " " << c.h2;
  }
}

// Grid puts north up, so a point straight above the first is heading 0 and one to its right is 90.
TEST(ComputeBearing, CardinalPointsSamePointAndRounding) {
  const app::GeoState geo = Grid();
  const ClickView view{geo, 1, {}};
  double exact = -5;
  // Identical points have no bearing: -1 comes back and the exact value is not written.
  EXPECT_EQ(ComputeBearing(view, 1500, 1500, 1500, 1500, exact), -1);
  EXPECT_EQ(exact, -5);  // left alone
  EXPECT_EQ(ComputeBearing(view, 1500, 1500, 1500, 750, exact), 0);
  EXPECT_EQ(ComputeBearing(view, 1500, 1500, 1500, 2250, exact), 180);
  EXPECT_EQ(ComputeBearing(view, 1500, 1500, 2250, 1500, exact), 90);
  EXPECT_EQ(ComputeBearing(view, 1500, 1500, 750, 1500, exact), 270);
  // Equal steps east and north are fewer miles east at 40 N, so the bearing is under 45; the exact
  // value above 37.5 shows the whole answer is rounded to the nearest degree.
  EXPECT_EQ(ComputeBearing(view, 1500, 1500, 2250, 750, exact), 38);  // NE, flatter in miles
  EXPECT_GT(exact, 37.5);
  const app::GeoState invalid;
  // A GeoState left at its defaults, or a ClickView whose second field is 0, also gives -1.
  EXPECT_EQ(ComputeBearing(ClickView{invalid, 1, {}}, 0, 0, 15, 15, exact), -1);
  EXPECT_EQ(ComputeBearing(ClickView{geo, 0, {}}, 0, 0, 15, 15, exact), -1);
}

// SW and SH are the surface size; the ends returned must lie on its border, as the onEdge lambda
// checks with half a unit of tolerance.
TEST(TrackLineEnds, LinesRunFromEdgeToEdge) {
  const Single SW = 9000, SH = 6000;
  const LineEnds vertical = TrackLineEnds(100, 200, 100, 900, SW, SH, 180);
  EXPECT_EQ(vertical.Y1, 0);
  EXPECT_EQ(vertical.Y2, SH);
  const LineEnds level = TrackLineEnds(100, 200, 700, 200, SW, SH, 90);
  EXPECT_EQ(level.X1, 0);
  EXPECT_EQ(level.X2, SW);
  for (const double heading : {45.0, 135.0, 225.0, 315.0}) {
    const bool rising = heading < 90 || (heading >= 180 && heading < 270);
    const Single x2 = 3000 + (rising ? 600 : 600), y2 = rising ? 2400 : 3600;
    const LineEnds e = TrackLineEnds(3000, 3000, x2, y2, SW, SH, heading);
    const auto onEdge = [&](Single x, Single y) {
      return x == 0 || y == 0 || std::abs(x - SW) < 0.5f || std::abs(y - SH) < 0.5f;
    };
    EXPECT_TRUE(onEdge(e.X1, e.Y1)) << heading;
    EXPECT_TRUE(onEdge(e.X2, e.Y2)) << heading;
    // Both click points lie on the line.
    const double cross = (e.X2 - e.X1) * (3000.0 - e.Y1) - (e.Y2 - e.Y1) * (3000.0 - e.X1);
    // The cross product over the segment length is the perpendicular distance of the click at
    // (3000, 3000) from the line; it must stay within one surface unit.
    EXPECT_NEAR(cross / std::hypot(e.X2 - e.X1, e.Y2 - e.Y1), 0, 1) << heading;
  }
}

// Without the N0Z flag the scale steps down to whole zooms (2.1 and 2.5 give 2) and stops at 4 for
// zoom 5; with the flag zoom 5 gives 2.5 and 1.5 gives 0.8; a nonzero zoomMarks setting pins the
// scale at 1.
TEST(MarkerScaleFor, ByZoomRangeProductAndSetting) {
  const struct {
    Single zoom;
    Integer zoomMarks, n0z;
    Single scale;
  } cases[] = {{1.0f, 0, 0, 1.0f}, {1.5f, 0, 1, 0.8f}, {2.0f, 0, 0, 2.0f}, {2.1f, 0, 0, 2.0f},
               {2.5f, 0, 0, 2.0f}, {3.1f, 0, 0, 3.0f}, {5.0f, 0, 0, 4.0f}, {5.0f, 0, 1, 2.5f},
               {0.6f, 0, 1, 0.6f}, {5.0f, 1, 0, 1.0f}};
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(MarkerScaleFor(c.zoom, c.zoomMarks, c.n0z), c.scale) << c.zoom;
  }
  // Widths follow the marker scale rounded to a whole number, 2.5 going to 2, with 1 for 0.6.
  EXPECT_EQ(LineWidthFor(0.6f), 1);
  EXPECT_EQ(LineWidthFor(1.5f), 2);
  EXPECT_EQ(LineWidthFor(2.5f), 2);
  EXPECT_EQ(LineWidthFor(4.0f), 4);
}

// Clearing resets the start point and heading to -1, speed and the Ctrl-distance flag to 0 and the
// text to kClearedText, but MarkerScale keeps its value.
TEST(ClearClickState, ForgetsClicksKeepsMarkerScale) {
  ClickState s;
  s.EtaStartX = 100;
  s.EtaSpeed = 30;
  s.CtrlDistActive = 1;
  s.MarkerScale = 3;
  s.EtaText = QStringLiteral("35 mi/hr");
  ClearClickState(s);
  EXPECT_EQ(s.EtaStartX, -1);
  EXPECT_EQ(s.EtaSpeed, 0);
  EXPECT_EQ(s.CtrlDistActive, 0);
  EXPECT_EQ(s.EtaHeading, -1);
  EXPECT_EQ(s.MarkerScale, 3);
  EXPECT_EQ(s.EtaText, kClearedText);
}

}  // namespace geo
