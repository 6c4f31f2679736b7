/*
 * Checks ArrangeControls, which turns the main window's client size and a few control states into
 * the position, size and visibility of each control, together with its helpers ScrollReserve,
 * ClampPanel and ArrangeStatusBar. All sizes are in twips, and one screen pixel is 15 of them,
 * which sets the slack in the scroll bar rules. A Placement field left empty means the layout does
 * not touch that property, so the tests check both the values that are set and the ones left
 * unset. Each threshold is tested one twip either side.
 */
#include "app/logic/main_layout.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace app {

namespace {

// The client size at which the main pane and viewport have their design sizes (9795 x 6240
// and 9600 x 5385) with the side pane shown.
constexpr Single DesignWidth = 11655;
constexpr Single DesignHeight = 7230;

// Only the client size is set, and every other field keeps LayoutInput's default. The expectations
// below take those defaults to include a shown side pane 1770 wide.
LayoutInput DesignInput() {
  LayoutInput in;
  in.ScaleWidth = DesignWidth;
  in.ScaleHeight = DesignHeight;
  return in;
}

// Named pointers to the placements that the tiny-client test sweeps. A placement missing from this
// list is not checked there.
std::vector<std::pair<const char*, const Placement*>> AllPlacements(const MainLayout& l) {
  return {{"Picture1", &l.Picture1},
          {"Picture3", &l.Picture3},
          {"TabStrip1", &l.TabStrip1},
          {"Picture4", &l.Picture4},
          {"Frame4", &l.Frame4},
          {"Picture15", &l.Picture15},
          {"Command4", &l.Command4},
          {"Command5", &l.Command5},
          {"Command1", &l.Command1},
          {"Frame6", &l.Frame6},
          {"Text5", &l.Text5},
          {"Picture12", &l.Picture12},
          {"nImage1_0", &l.nImage1_0},
          {"nImage1_2", &l.nImage1_2},
          {"nImage3", &l.nImage3},
          {"nImage2", &l.nImage2},
          {"nImage4", &l.nImage4},
          {"WebBrowser1", &l.WebBrowser1},
          {"WebBrowser3", &l.WebBrowser3},
          {"WebBrowser2", &l.WebBrowser2},
          {"VScroll1", &l.VScroll1},
          {"HScroll1", &l.HScroll1},
          {"Picture5", &l.Picture5},
          {"Picture9", &l.Picture9},
          {"Picture10", &l.Picture10},
          {"Picture13", &l.Picture13},
          {"Command13", &l.Command13},
          {"Command30", &l.Command30},
          {"Command31", &l.Command31},
          {"Command60", &l.Command60},
          {"Command61", &l.Command61},
          {"Check1", &l.Check1}};
}

}  // namespace

// The side pane's inside height is the client height less 330, so 3480 gives 3150 and keeps its
// pictures. Without the side pane the control panel is the whole 8685 client, wide enough for
// Legend but not for Frame6. At zoom 2.5 a base of 3750 x 2136 gives 9375 x 5340, exactly one
// pixel over the 9360 x 5325 inner size, which still needs no bar. The collapsed panel and hidden
// status bar add 570 + 270 = 840, so the height limit moves from 5340 to 6180.
TEST(ArrangeControls, ThresholdsAndScrollReserves) {
  struct Case {
    const char* name;
    Single sw, sh, sidePane, ctrlShift, statusShift;
    Integer stampHidden;
    Single zoom, baseW, baseH;
    bool legend, frame6, shiftButtons, stepButtons, check1, sidePictures;
    Single hReserve, vReserve;
  };
  // With the side pane (1770) and a collapsed-free window: PW = SW - 1770, main pane width
  // SW - 1860, viewport inner size SW - 2115 by SH - 1905.
  const Case cases[] = {
      {"design size", 11655, 7230, 1770, 0, 0, 0, 1, 9000, 9000, true, true, true, true, true, true,
       0, 240},
      {"control panel 8430 wide keeps the Legend button", 10200, 7230, 1770, 0, 0, 0, 1, 0, 0, true,
       false, false, false, false, true, 0, 0},
      {"control panel 8429 wide drops it", 10199, 7230, 1770, 0, 0, 0, 1, 0, 0, false, false, false,
       false, false, true, 0, 0},
      {"control panel 9285 wide shows Frame6", 11055, 7230, 1770, 0, 0, 0, 1, 0, 0, true, true,
       false, true, true, true, 0, 0},
      {"control panel 9284 wide hides it", 11054, 7230, 1770, 0, 0, 0, 1, 0, 0, true, false, false,
       true, true, true, 0, 0},
      {"main pane 9615 wide shows the shift buttons", 11475, 7230, 1770, 0, 0, 0, 1, 0, 0, true,
       true, true, true, true, true, 0, 0},
      {"main pane 9614 wide hides them", 11474, 7230, 1770, 0, 0, 0, 1, 0, 0, true, true, false,
       true, true, true, 0, 0},
      {"StampBoxHidden hides them in a wide pane", 14000, 7230, 1770, 0, 0, 1, 1, 0, 0, true, true,
       false, true, true, true, 0, 0},
      {"main pane 9105 wide shows the step buttons", 10965, 7230, 1770, 0, 0, 0, 1, 0, 0, true,
       false, false, true, true, true, 0, 0},
      {"main pane 9104 wide hides them", 10964, 7230, 1770, 0, 0, 0, 1, 0, 0, true, false, false,
       false, true, true, 0, 0},
      {"no side pane: the thresholds move with the client width", 8685, 7230, 0, 0, 0, 0, 1, 0, 0,
       true, false, false, false, true, true, 0, 0},
      {"side pane 3150 inside shows its centred pictures", 11655, 3480, 1770, 0, 0, 0, 1, 0, 0,
       true, true, true, true, true, true, 0, 0},
      {"side pane 3149 inside hides them", 11655, 3479, 1770, 0, 0, 0, 1, 0, 0, true, true, true,
       true, true, false, 0, 0},
      // Viewport inner size 9360 x 5325 at 11475 x 7230.
      {"image one pixel wider than the viewport: no bar", 11475, 7230, 1770, 0, 0, 0, 1, 9375, 5340,
       true, true, true, true, true, true, 0, 0},
      {"one twip more: both bars", 11475, 7230, 1770, 0, 0, 0, 1, 9376, 5341, true, true, true,
       true, true, true, 240, 240},
      {"zoomed to exactly the threshold", 11475, 7230, 1770, 0, 0, 0, 2.5f, 3750, 2136, true, true,
       true, true, true, true, 0, 0},
      {"zoomed past it", 11475, 7230, 1770, 0, 0, 0, 2.5f, 3750.4f, 2136.4f, true, true, true, true,
       true, true, 240, 240},
      {"collapsed panel and hidden status bar give 840 more height", 11475, 7230, 1770, 570, 270, 0,
       1, 9000, 6180, true, true, true, true, true, true, 0, 0},
      {"and the threshold moves with them", 11475, 7230, 1770, 570, 270, 0, 1, 9000, 6181, true,
       true, true, true, true, true, 0, 240},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LayoutInput in;
    in.ScaleWidth = c.sw;
    in.ScaleHeight = c.sh;
    in.SidePaneWidth = c.sidePane;
    in.CtrlPanelShift = c.ctrlShift;
    in.StatusBarShift = c.statusShift;
    // A StampBoxHidden of 1 hides the shift buttons however wide the main pane is.
    in.StampBoxHidden = c.stampHidden;
    in.Zoom = c.zoom;
    in.ImageBaseWidth = c.baseW;
    in.ImageBaseHeight = c.baseH;
    const MainLayout l = ArrangeControls(in);
    EXPECT_EQ(l.Command4.Visible, c.legend);
    // Without the Legend button, Frame4 narrows from 2055 to 1470 and the two buttons after it
    // move 600 to the left. Picture15 always stays 60 narrower than Frame4.
    EXPECT_EQ(l.Frame4.Width, c.legend ? 2055.f : 1470.f);
    EXPECT_EQ(l.Picture15.Width, *l.Frame4.Width - 60);
    EXPECT_EQ(l.Command5.Left, c.legend ? 1170.f : 570.f);
    EXPECT_EQ(l.Command1.Left, c.legend ? 1575.f : 975.f);
    EXPECT_EQ(l.Frame6.Visible, c.frame6);
    EXPECT_EQ(l.Command30.Visible, c.shiftButtons);
    EXPECT_EQ(l.Command31.Visible, c.shiftButtons);
    EXPECT_EQ(l.Command60.Visible, c.stepButtons);
    EXPECT_EQ(l.Command61.Visible, c.stepButtons);
    EXPECT_EQ(l.Check1.Visible, c.check1);
    EXPECT_EQ(l.nImage2.Visible, c.sidePictures);
    EXPECT_EQ(l.nImage4.Visible, c.sidePictures);
    // A reserve is 240 for the bar that shows and 0 otherwise. In the collapsed cases only the
    // height overflows, so only VScrollReserve becomes 240.
    EXPECT_EQ(l.HScrollReserve, c.hReserve);
    EXPECT_EQ(l.VScrollReserve, c.vReserve);
  }
}

// The left column is 9885 wide, which is the 11655 client less the 1770 side pane. Command13 is 30
// narrower than that and Picture3 90 narrower. The side pane Picture12 starts at 9885 and is 6900
// high, the client height less 330.
TEST(ArrangeControls, PlacesTheRegionsAtTheDesignSize) {
  LayoutInput in = DesignInput();
  in.ThemePad = 15;
  const MainLayout l = ArrangeControls(in);

  EXPECT_EQ(l.Picture1.Left, 0.f);
  EXPECT_EQ(l.Picture1.Top, 0.f);
  EXPECT_EQ(l.Picture1.Width, 9885.f);
  EXPECT_EQ(l.Command13.Width, 9855.f);
  EXPECT_EQ(l.Picture3.Top, 690.f);
  EXPECT_EQ(l.Picture3.Width, 9795.f);
  EXPECT_EQ(l.Picture3.Height, 6240.f);
  EXPECT_EQ(l.TabStrip1.Width, 9810.f);
  EXPECT_EQ(l.TabStrip1.Height, 6255.f);
  EXPECT_EQ(l.Picture4.Width, 9600.f);
  EXPECT_EQ(l.Picture4.Height, 5385.f);
  EXPECT_EQ(l.Frame6.Width, 1470.f);
  EXPECT_EQ(l.Text5.Width, 1380.f);

  EXPECT_EQ(l.Picture12.Left, 9885.f);
  EXPECT_EQ(l.Picture12.Top, 30.f);
  EXPECT_EQ(l.Picture12.Height, 6900.f);

  // Out of sight right of the window, and the map exactly over the viewport less the pad.
  EXPECT_EQ(l.WebBrowser1.Left, DesignWidth + 1710);
  EXPECT_EQ(l.WebBrowser3.Left, DesignWidth + 1710);
  // The map's top of 1440 is Picture3's 690 plus 750. Its width of 9585 is Picture4's 9600 less
  // the ThemePad of 15.
  EXPECT_EQ(l.WebBrowser2.Left, 150.f);
  EXPECT_EQ(l.WebBrowser2.Top, 1440.f);
  EXPECT_EQ(l.WebBrowser2.Width, 9585.f);
  EXPECT_EQ(l.WebBrowser2.Height, 5385.f);

  // Viewport inner size 9540 x 5325; a 9000-high image needs the vertical bar only.
  EXPECT_EQ(l.VScroll1.Left, 9300.f);
  // The vertical bar ends 15 short of the 5325 inner height. With no horizontal reserve, HScroll1
  // sits at 5325, the inner bottom edge. Its width of 9285 is 9540 less the 240 reserve and a
  // further 15.
  EXPECT_EQ(l.VScroll1.Height, 5310.f);
  EXPECT_EQ(l.HScroll1.Top, 5325.f);
  EXPECT_EQ(l.HScroll1.Width, 9285.f);
  EXPECT_EQ(l.Picture5.Left, 9540.f);  // beyond the right edge
  EXPECT_EQ(l.Picture5.Top, 5085.f);

  EXPECT_EQ(l.Command30.Left, 8085.f);
  EXPECT_EQ(l.Command31.Left, 8310.f);
  EXPECT_EQ(l.Command60.Left, 8595.f);
  EXPECT_EQ(l.Command61.Left, 8820.f);
  EXPECT_EQ(l.Check1.Left, 9105.f);

  // What the layout does not name stays with the control.
  EXPECT_FALSE(l.Picture1.Height);
  EXPECT_FALSE(l.Picture3.Left);
  EXPECT_FALSE(l.Picture4.Left);
  EXPECT_FALSE(l.Picture4.Top);
  EXPECT_FALSE(l.VScroll1.Top);
  EXPECT_FALSE(l.VScroll1.Width);
  EXPECT_FALSE(l.HScroll1.Left);
  EXPECT_FALSE(l.HScroll1.Height);
  EXPECT_FALSE(l.WebBrowser1.Top);
  EXPECT_FALSE(l.Picture12.Width);
  EXPECT_FALSE(l.Picture9.Width);
}

// At zoom 2 the image overflows both ways, so both reserves are 240. The vertical bar shortens by
// 240 to 5070, and the horizontal bar rises to 5085. The corner square Picture5 moves in from 9540
// to 9300, filling the gap where the two bars meet.
TEST(ArrangeControls, BothBarsMeetAtTheCornerSquare) {
  LayoutInput in = DesignInput();
  in.Zoom = 2;
  const MainLayout l = ArrangeControls(in);
  ASSERT_EQ(l.HScrollReserve, 240.f);
  ASSERT_EQ(l.VScrollReserve, 240.f);
  EXPECT_EQ(l.VScroll1.Left, 9300.f);
  EXPECT_EQ(l.VScroll1.Height, 5070.f);
  EXPECT_EQ(l.HScroll1.Top, 5085.f);
  EXPECT_EQ(l.HScroll1.Width, 9285.f);
  EXPECT_EQ(l.Picture5.Left, 9300.f);
  EXPECT_EQ(l.Picture5.Top, 5085.f);
}

// Picture1 slides up by the CtrlPanelShift of 570 to -570, and Picture3 moves from 690 to 120.
// Picture3 and the viewport grow by both shifts, 840 in all (6240 to 7080 and 5385 to 6225). The
// side pane gains only the status bar's 270 (6900 to 7170), and the map follows the viewport up to
// 870.
TEST(ArrangeControls, CollapsedPanelAndHiddenStatusBarGiveTheirRoomToThePanes) {
  LayoutInput in = DesignInput();
  in.CtrlPanelShift = 570;
  in.StatusBarShift = 270;
  const MainLayout l = ArrangeControls(in);
  EXPECT_EQ(l.Picture1.Top, -570.f);
  EXPECT_EQ(l.Picture3.Top, 120.f);
  EXPECT_EQ(l.Picture3.Height, 7080.f);
  EXPECT_EQ(l.Picture4.Height, 6225.f);
  EXPECT_EQ(l.Picture12.Height, 7170.f);
  EXPECT_EQ(l.WebBrowser2.Top, 870.f);
}

// MapParked is stored as 0 or 1. Any nonzero value, negative included, moves the map right of the
// window at top 750, and its size stays the same either way.
TEST(ArrangeControls, ParksTheMapForAnyNonZeroFlag) {
  struct Case {
    Integer flag;
    Integer stored;
    bool overViewport;
  };
  const Case cases[] = {{0, 0, true}, {1, 1, false}, {7, 1, false}, {-1, 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flag);
    LayoutInput in = DesignInput();
    in.MapParked = c.flag;
    in.ThemePad = 15;
    const MainLayout l = ArrangeControls(in);
    EXPECT_EQ(l.MapParked, c.stored);
    EXPECT_EQ(l.WebBrowser2.Left, c.overViewport ? 150.f : DesignWidth + 1710);
    EXPECT_EQ(l.WebBrowser2.Top, c.overViewport ? 1440.f : 750.f);
    EXPECT_EQ(l.WebBrowser2.Width, 9585.f);
    EXPECT_EQ(l.WebBrowser2.Height, 5385.f);
  }
}

// Each side picture's top is half the spare inside height. With a 60 border the inside shrinks to
// 6840, so nImage2 moves to (6840 - 600) / 2 = 3120, and nImage1_2 moves up by the same 60 to
// 5340.
TEST(ArrangeControls, CentresTheSidePictures) {
  LayoutInput in = DesignInput();  // pane inside height 6900
  in.nImage2Height = 600;          // (6900 - 600) / 2 = 3150
  in.nImage4Height = 3900;         // (6900 - 3900) / 2 = 1500: not more than 1500
  MainLayout l = ArrangeControls(in);
  EXPECT_EQ(l.nImage1_2.Top, 5400.f);
  EXPECT_EQ(l.nImage3.Top, 5670.f);
  EXPECT_EQ(l.nImage1_0.Height, 3900.f);
  EXPECT_EQ(l.nImage2.Top, 3150.f);
  // The site title is centred in the pane as it is, whatever lies above it; one longer than
  // the pane starts at its top.
  EXPECT_EQ(l.nImage4.Top, 1500.f);
  // A height of 7500 exceeds the 6900 inside, so the top is held at 0 rather than going to -300.
  in.nImage4Height = 7500;
  l = ArrangeControls(in);
  EXPECT_EQ(l.nImage4.Top, 0.f);
  in.nImage4Height = 3900;

  in.Picture12Border = 60;  // the inside is what counts
  l = ArrangeControls(in);
  EXPECT_EQ(l.nImage1_2.Top, 5340.f);
  EXPECT_EQ(l.nImage2.Top, 3120.f);
}

// Text5 stays 90 narrower than whatever width Frame6 already has: 810 from 900 here, and 1380 from
// 1470 at the design size.
TEST(ArrangeControls, NoteBoxFollowsTheHiddenFrameAsItIs) {
  LayoutInput in = DesignInput();
  in.ScaleWidth = 10000;  // control panel 8230: Frame6 hidden, its width untouched
  in.Frame6Width = 900;
  const MainLayout l = ArrangeControls(in);
  EXPECT_EQ(l.Frame6.Visible, false);
  EXPECT_FALSE(l.Frame6.Width);
  EXPECT_EQ(l.Text5.Width, 810.f);
}

// Sizes of 0, 500 and 2000 fall below the fixed margins, so the test expects every subtraction to
// stop at zero. An unset width or height counts as 0 here.
TEST(ArrangeControls, ATinyClientAreaGivesNoNegativeSize) {
  for (const Single size : {0.f, 500.f, 2000.f}) {
    SCOPED_TRACE(size);
    LayoutInput in;
    in.ScaleWidth = size;
    in.ScaleHeight = size;
    in.Frame6Width = 0;
    const MainLayout l = ArrangeControls(in);
    for (const auto& [name, p] : AllPlacements(l)) {
      EXPECT_GE(p->Width.value_or(0), 0.f) << name;
      EXPECT_GE(p->Height.value_or(0), 0.f) << name;
    }
  }
}

// Each floating panel is clamped to lie wholly inside the client area. Picture9 is pulled back to
// the client size less its own size, Picture10 is pushed to 0, 0, and Picture13, already inside,
// keeps its place.
TEST(ArrangeControls, KeepsTheFloatingPanelsReachable) {
  LayoutInput in = DesignInput();
  in.Picture9 = {11000, 3000};  // past the right and bottom edges
  in.Picture10 = {-400, -20};   // past the left and top edges
  in.Picture13 = {500, 400};    // inside
  MainLayout l = ArrangeControls(in);
  EXPECT_EQ(l.Picture9.Left, DesignWidth - Picture9Width);
  EXPECT_EQ(l.Picture9.Top, DesignHeight - Picture9Height);
  EXPECT_EQ(l.Picture10.Left, 0.f);
  EXPECT_EQ(l.Picture10.Top, 0.f);
  EXPECT_EQ(l.Picture13.Left, 500.f);
  EXPECT_EQ(l.Picture13.Top, 400.f);

  // A window at its lowest is shorter inside than the legend panel: its title stays at the top.
  in.ScaleHeight = 4700;
  l = ArrangeControls(in);
  EXPECT_EQ(l.Picture9.Top, 0.f);
  // Only the position is clamped, so Width stays unset.
  EXPECT_FALSE(l.Picture9.Width);
}

// A reserve of 240 comes only when the zoomed size exceeds the inner size by more than 15 twips,
// one pixel. So 9375 in 9360, exactly 15 over, gets none, while 9375.001 gets a bar. An empty
// viewport follows the same rule: 16 takes a bar and 15 does not.
TEST(ScrollReserve, ReservesOnlyPastOnePixelOfSlack) {
  struct Case {
    Single zoomed, inner, reserve;
  };
  const Case cases[] = {
      {9375, 9360, 0}, {9376, 9360, 240}, {9375.001f, 9360, 240}, {9000, 9540, 0}, {0, 0, 0},
      {16, 0, 240},    {15, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ScrollReserve(c.zoomed, c.inner), c.reserve) << c.zoomed << " in " << c.inner;
  }
}

// The results match clamping to the far edges first, 10000 - 2235 = 7765 and 7000 - 4860 = 2140,
// and then raising a negative position to 0. So when the client is smaller than the panel, the
// left or top edge wins.
TEST(ClampPanel, StopsAtTheEdgesAndLetsTheTopLeftWin) {
  struct Case {
    const char* name;
    PanelPosition at;
    Single clientW, clientH;
    PanelPosition expected;
  };
  // A 2235 x 4860 panel.
  const Case cases[] = {
      {"inside stays", {100, 200}, 10000, 7000, {100, 200}},
      {"left edge", {-1, 200}, 10000, 7000, {0, 200}},
      {"right edge", {8000, 200}, 10000, 7000, {7765, 200}},
      {"exactly at the right edge", {7765, 200}, 10000, 7000, {7765, 200}},
      {"top edge", {100, -300}, 10000, 7000, {100, 0}},
      {"bottom edge", {100, 2500}, 10000, 7000, {100, 2140}},
      {"lower client than the panel", {100, 900}, 10000, 4700, {100, 0}},
      {"narrower client than the panel", {100, 900}, 2000, 7000, {0, 900}},
      {"both", {-50, -50}, 1000, 1000, {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const PanelPosition p = ClampPanel(c.at, Picture9Width, Picture9Height, c.clientW, c.clientH);
    EXPECT_EQ(p.Left, c.expected.Left);
    EXPECT_EQ(p.Top, c.expected.Top);
  }
}

// At the design size the status bar spans the client width and is 270 high at the bottom, at 7230
// - 270 = 6960. The progress bar starts 45 lower at 7005, and its width is left to the control.
TEST(ArrangeStatusBar, PanelOneAndTheProgressBarFollowTheClientSize) {
  const StatusBarLayout s = ArrangeStatusBar(DesignWidth, DesignHeight);
  EXPECT_EQ(s.StatusBar1.Left, 0.f);
  EXPECT_EQ(s.StatusBar1.Top, 6960.f);
  EXPECT_EQ(s.StatusBar1.Width, DesignWidth);
  EXPECT_EQ(s.StatusBar1.Height, 270.f);
  EXPECT_EQ(s.Panel1Width, 7480.f);
  EXPECT_EQ(s.ProgressBar1.Left, 7900.f);
  EXPECT_EQ(s.ProgressBar1.Top, 7005.f);
  EXPECT_FALSE(s.ProgressBar1.Width);
}

}  // namespace app
