/*
 * Checks the rules that size, record and fit the main window from its outer and client metrics.
 * Normal builds a normal-state window at 300, 450 whose client area is the outer size less a
 * frame, and InState changes only its state. MinimumWindowSize, ResizeRecordRect and
 * ClosingWindowRect apply the smallest sizes, and AfterResize decides what follows a resize.
 * FitFormToImage and FitWindowInWorkArea size the window around an image inside the work area. Two
 * tests feed a fitted size back into ArrangeControls to check that both agree on the margins
 * around the viewport.
 */
#include "app/logic/main_layout_window.h"

#include "app/logic/main_layout.h"

#include <cmath>

#include <gtest/gtest.h>

namespace app {

namespace {

// frameW and frameH are the outer size less the client size. The rules below add them back when
// they return an outer size.
WindowMetrics Normal(Single width, Single height, Single frameW = 120, Single frameH = 600) {
  WindowMetrics w;
  w.Left = 300;
  w.Top = 450;
  w.Width = width;
  w.Height = height;
  w.ScaleWidth = width - frameW;
  w.ScaleHeight = height - frameH;
  return w;
}

WindowMetrics InState(WindowMetrics w, Integer state) {
  w.WindowState = state;
  return w;
}

}  // namespace

// The smallest client width is 8205 plus the side pane, 9975 with it. A fix returns the outer
// width, which is that client width plus the frame: 9975 + 120 = 10095, or 10275 with a 300 frame.
// Height is checked on the outer size against 5355, and a minimized or maximized window gets no
// fix.
TEST(MinimumWindowSize, SnapsToTheSmallestClientWidthAndOuterHeight) {
  struct Case {
    const char* name;
    WindowMetrics window;
    Single sidePane;
    std::optional<Single> width, height;
  };
  const Case cases[] = {
      {"large enough", Normal(12000, 8000), 1770, {}, {}},
      {"client exactly the minimum", Normal(9975 + 120, 8000), 1770, {}, {}},
      {"one twip narrower inside", Normal(9974 + 120, 8000), 1770, 10095.f, {}},
      {"much narrower, thick frame", Normal(4000, 8000, 300), 1770, 10275.f, {}},
      {"without the side pane", Normal(8000, 8000), 0, 8325.f, {}},
      {"outer height exactly the minimum", Normal(12000, 5355), 1770, {}, {}},
      {"one twip lower", Normal(12000, 5354), 1770, {}, 5355.f},
      {"both", Normal(3000, 2000), 1770, 10095.f, 5355.f},
      {"minimized: left alone", InState(Normal(2000, 400), WindowMinimized), 1770, {}, {}},
      {"maximized: the window system's size",
       InState(Normal(3000, 2000), WindowMaximized),
       1770,
       {},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const WindowSizeFix fix = MinimumWindowSize(c.window, c.sidePane);
    EXPECT_EQ(fix.Width, c.width);
    EXPECT_EQ(fix.Height, c.height);
  }
}

// Both rules return the window's own outer rectangle or nothing. The close rule accepts outer
// widths 45 twips smaller than the resize rule, 9930 against 9975, or 8160 against 8205 without
// the side pane. Both rules need an outer height of at least 5355 and a normal window.
TEST(WindowRectangleRecording, ResizeAndCloseRules) {
  struct Case {
    const char* name;
    WindowMetrics window;
    Single sidePane;
    bool atResize, atClose;
  };
  // With the side pane: at least 9975 wide at a resize, 9930 at the close; 5355 high.
  const Case cases[] = {
      {"ample", Normal(12000, 8000), 1770, true, true},
      {"9975 wide", Normal(9975, 8000), 1770, true, true},
      {"9974 wide", Normal(9974, 8000), 1770, false, true},
      {"9930 wide", Normal(9930, 8000), 1770, false, true},
      {"9929 wide", Normal(9929, 8000), 1770, false, false},
      {"no side pane, 8160 wide", Normal(8160, 8000), 0, false, true},
      {"no side pane, 8205 wide", Normal(8205, 8000), 0, true, true},
      {"5355 high", Normal(12000, 5355), 1770, true, true},
      {"5354 high", Normal(12000, 5354), 1770, false, false},
      {"maximized", InState(Normal(12000, 8000), WindowMaximized), 1770, false, false},
      {"minimized", InState(Normal(12000, 8000), WindowMinimized), 1770, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const WindowRect expected{c.window.Left, c.window.Top, c.window.Width, c.window.Height};
    const auto atResize = ResizeRecordRect(c.window, c.sidePane);
    const auto atClose = ClosingWindowRect(c.window, c.sidePane);
    ASSERT_EQ(atResize.has_value(), c.atResize);
    ASSERT_EQ(atClose.has_value(), c.atClose);
    // value_or(expected) lets one comparison cover both outcomes: an empty result passes, and a
    // present one must equal the window's outer rectangle.
    EXPECT_EQ(atResize.value_or(expected), expected);
    EXPECT_EQ(atClose.value_or(expected), expected);
  }
}

// A fit is asked for only when a maximized window returns to normal with check5 set.
// PrevWindowState takes the new state, except on minimizing, which keeps the previous one. Only a
// normal window gets a rectangle to record.
TEST(AfterResize, FitsOnceWhenLeavingMaximizedAndRecordsTheNormalRectangle) {
  struct Case {
    const char* name;
    Integer state, prev;
    bool check5;
    bool fit;
    Integer newPrev;
    bool recorded;
  };
  const Case cases[] = {
      {"restored from maximized, Fit ticked", WindowNormal, WindowMaximized, true, true,
       WindowNormal, true},
      {"restored from maximized, Fit not ticked", WindowNormal, WindowMaximized, false, false,
       WindowNormal, true},
      {"a plain resize", WindowNormal, WindowNormal, true, false, WindowNormal, true},
      {"maximizing", WindowMaximized, WindowNormal, true, false, WindowMaximized, false},
      {"minimized from maximized changes nothing", WindowMinimized, WindowMaximized, true, false,
       WindowMaximized, false},
      {"minimized from normal changes nothing", WindowMinimized, WindowNormal, true, false,
       WindowNormal, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ResizeFollowUp next =
        AfterResize(InState(Normal(12000, 8000), c.state), c.prev, c.check5, 1770);
    EXPECT_EQ(next.FitToImage, c.fit);
    EXPECT_EQ(next.PrevWindowState, c.newPrev);
    EXPECT_EQ(next.Main.has_value(), c.recorded);
  }
  // The restore's fit runs once: the next resize finds the window normal already.
  const ResizeFollowUp first = AfterResize(Normal(12000, 8000), WindowMaximized, true, 1770);
  const ResizeFollowUp second = AfterResize(Normal(12000, 8000), first.PrevWindowState, true, 1770);
  EXPECT_TRUE(first.FitToImage);
  EXPECT_FALSE(second.FitToImage);
}

// For the first case the width is 9000 + 345 + 1770 + 120 = 11235 and the height 6000 + 1905 + 600
// = 8505. Each dimension is cut to the work area on its own. A work area of 0 x 0 cuts nothing,
// giving 18000 + 345 + 1770 + 120 = 20235 across.
TEST(FitFormToImage, SizesTheWindowAroundTheImageWithinTheWorkArea) {
  struct Case {
    const char* name;
    WindowMetrics window;
    Single imageW, imageH, sidePane, ctrlShift, statusShift, workW, workH;
    std::optional<WindowSize> expected;
  };
  // Client = image + 345 + side pane across, image + 1905 - shifts down; plus the frame.
  const Case cases[] = {
      {"fits", Normal(12000, 9000), 9000, 6000, 1770, 0, 0, 19200, 15360, WindowSize{11235, 8505}},
      {"no side pane, collapsed panel, hidden status bar", Normal(12000, 9000), 9000, 6000, 0, 570,
       270, 19200, 15360, WindowSize{9465, 7665}},
      {"another frame", Normal(12000, 9000, 0, 345), 9000, 6000, 1770, 0, 0, 19200, 15360,
       WindowSize{11115, 8250}},
      {"cut to the work area", Normal(12000, 9000), 18000, 14000, 1770, 0, 0, 19200, 15360,
       WindowSize{19200, 15360}},
      {"cut across only", Normal(12000, 9000), 18000, 6000, 1770, 0, 0, 19200, 15360,
       WindowSize{19200, 8505}},
      {"work area unknown", Normal(12000, 9000), 18000, 14000, 1770, 0, 0, 0, 0,
       WindowSize{20235, 16505}},
      {"maximized: left alone", InState(Normal(12000, 9000), WindowMaximized), 9000, 6000, 1770, 0,
       0, 19200, 15360, std::nullopt},
      {"minimized: left alone", InState(Normal(12000, 9000), WindowMinimized), 9000, 6000, 1770, 0,
       0, 19200, 15360, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FitInput in;
    in.Window = c.window;
    in.ImageWidth = c.imageW;
    in.ImageHeight = c.imageH;
    in.SidePaneWidth = c.sidePane;
    in.CtrlPanelShift = c.ctrlShift;
    in.StatusBarShift = c.statusShift;
    in.WorkAreaWidth = c.workW;
    in.WorkAreaHeight = c.workH;
    EXPECT_EQ(FitFormToImage(in), c.expected);
  }
}

// A window fitted to a zoomed image keeps its top-left corner; one that would reach past the
// work area's right or bottom edge ends there instead, and moves only when even the smallest
// window would not fit.
TEST(FitFormToImage, AFittedWindowKeepsItsCornerAndEndsAtTheWorkAreaEdge) {
  // Place stays unset when the corner can stay, and the size is then cut to end at the work area's
  // right and bottom edges, for example 19200 - 9000 = 10200. A corner at 15000, 13000 leaves only
  // 4200 x 2660, less than the smallest window of 10095 x 5355. So Place moves to 19200 - 10095 =
  // 9105 and 15660 - 5355 = 10305, and the window takes the smallest size.
  struct Case {
    const char* name;
    Single left, top, imageW, imageH;
    std::optional<Single> expectLeft, expectTop;
    Single expectW, expectH;
  };
  // Work area 19200 x 15360 at (0, 300); fitted sizes 11235 x 8505 (image 9000 x 6000) or the
  // whole work area (image 18000 x 14000). The smallest window is 8205 + 1770 + 120 (frame)
  // wide and 5355 high.
  const Case cases[] = {
      {"inside: stays", 3000, 900, 9000, 6000, std::nullopt, std::nullopt, 11235, 8505},
      {"past the right edge: ends there", 9000, 900, 9000, 6000, std::nullopt, std::nullopt,
       19200 - 9000, 8505},
      {"past the bottom edge: ends there", 3000, 8000, 9000, 6000, std::nullopt, std::nullopt,
       11235, 300 + 15360 - 8000},
      {"larger than the work area: its corner stays", 3435, 900, 18000, 14000, std::nullopt,
       std::nullopt, 19200 - 3435, 300 + 15360 - 900},
      {"no room for the smallest window: moves just enough", 15000, 13000, 9000, 6000,
       19200 - (8205 + 1770 + 120), 300 + 15360 - 5355, 8205 + 1770 + 120, 5355},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FitInput in;
    in.Window = Normal(12000, 9000);
    in.Window.Left = c.left;
    in.Window.Top = c.top;
    in.ImageWidth = c.imageW;
    in.ImageHeight = c.imageH;
    in.WorkAreaLeft = 0;
    in.WorkAreaTop = 300;
    in.WorkAreaWidth = 19200;
    in.WorkAreaHeight = 15360;
    const auto size = FitFormToImage(in);
    ASSERT_TRUE(size);
    const FittedWindow fitted = FitWindowInWorkArea(in, *size);
    EXPECT_EQ(fitted.Place.Left, c.expectLeft);
    EXPECT_EQ(fitted.Place.Top, c.expectTop);
    EXPECT_EQ(fitted.Size.Width, c.expectW);
    EXPECT_EQ(fitted.Size.Height, c.expectH);
    // An unset Place means the window keeps its corner, so the original left and top are used to
    // check that it ends inside the work area.
    const Single left = fitted.Place.Left.value_or(c.left);
    const Single top = fitted.Place.Top.value_or(c.top);
    EXPECT_LE(left + fitted.Size.Width, 19200);
    EXPECT_LE(top + fitted.Size.Height, 300 + 15360);
  }
}

// Whatever the window's frame and the viewport's border, a fitted window's viewport holds the
// image exactly, and the layout then reserves no scroll bar.
TEST(FitFormToImage, AFittedImageGetsNoScrollBar) {
  struct Frame {
    Single across, down;
  };
  const Frame frames[] = {{0, 0}, {120, 600}, {30, 345}, {210, 825}};
  const Single borders[] = {0, 30, 60};
  struct Image {
    Single zoom, baseW, baseH;
  };
  const Image images[] = {
      {1, 9000, 8250}, {1.3f, 7000, 5500}, {0.6f, 8250, 8250}, {2.2f, 3333, 2777}};
  // The loops cover 4 frames, 3 viewport borders, 4 zooms and both shift settings, 96 combinations
  // in all. Each fitted size, less its frame, becomes ArrangeControls' client size.
  for (const auto& frame : frames) {
    for (const Single border : borders) {
      for (const auto& image : images) {
        for (const bool shifted : {false, true}) {
          SCOPED_TRACE(testing::Message()
                       << "frame " << frame.across << "x" << frame.down << " border " << border
                       << " zoom " << image.zoom << " shifted " << shifted);
          // The image as the zoom code sizes it, to whole pixels.
          const Single imageW = std::round(image.zoom * image.baseW / 15) * 15;
          const Single imageH = std::round(image.zoom * image.baseH / 15) * 15;
          FitInput fit;
          fit.Window = Normal(12000, 9000, frame.across, frame.down);
          fit.ImageWidth = imageW;
          fit.ImageHeight = imageH;
          fit.Picture4Border = border;
          fit.CtrlPanelShift = shifted ? 570 : 0;
          fit.StatusBarShift = shifted ? 270 : 0;
          // A huge work area keeps the fit from being cut, so any bar reserved here would come
          // only from a mismatch between the two sets of margins.
          fit.WorkAreaWidth = 1e6f;
          fit.WorkAreaHeight = 1e6f;
          const auto size = FitFormToImage(fit);
          ASSERT_TRUE(size);

          LayoutInput in;
          in.ScaleWidth = size->Width - frame.across;
          in.ScaleHeight = size->Height - frame.down;
          in.Picture4Border = border;
          in.CtrlPanelShift = fit.CtrlPanelShift;
          in.StatusBarShift = fit.StatusBarShift;
          in.Zoom = image.zoom;
          in.ImageBaseWidth = image.baseW;
          in.ImageBaseHeight = image.baseH;
          const MainLayout l = ArrangeControls(in);
          // Picture4 less its border must equal the image to the twip.
          EXPECT_EQ(*l.Picture4.Width - border, imageW);
          EXPECT_EQ(*l.Picture4.Height - border, imageH);
          EXPECT_EQ(l.HScrollReserve, 0.f);
          EXPECT_EQ(l.VScrollReserve, 0.f);
        }
      }
    }
  }
}

// A window cut to the work area shows the bars of the side that did not fit, and only those.
TEST(FitFormToImage, ACutWindowReservesTheBarItNeeds) {
  // An image 18000 wide is cut to the 19200 work area, which leaves too little room across after
  // the margins. The 6000 height fits in full, so only HScrollReserve becomes 240.
  FitInput fit;
  fit.Window = Normal(12000, 9000);
  fit.ImageWidth = 18000;
  fit.ImageHeight = 6000;
  fit.WorkAreaWidth = 19200;
  fit.WorkAreaHeight = 15360;
  const auto size = FitFormToImage(fit);
  ASSERT_TRUE(size);
  LayoutInput in;
  in.ScaleWidth = size->Width - 120;
  in.ScaleHeight = size->Height - 600;
  in.ImageBaseWidth = 18000;
  in.ImageBaseHeight = 6000;
  const MainLayout l = ArrangeControls(in);
  EXPECT_EQ(l.HScrollReserve, 240.f);
  EXPECT_EQ(l.VScrollReserve, 0.f);
}

}  // namespace app
