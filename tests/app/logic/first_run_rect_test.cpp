/*
 * Checks where windows first open and how a stored window rectangle is fitted to the screen, in
 * units where a 1280 x 1024 screen is 19200 x 15360. FirstRunRect centres the main window in the
 * work area with the latest-files window beside it. ListBesideMain puts the result list to the
 * right of the main window, and FirstRunRectFromScreen works from a screen size in pixels.
 * BoundStoredRect pulls a saved rectangle back onto the work area.
 */
#include "app/logic/first_run_rect.h"

#include <gtest/gtest.h>

#include <limits>

namespace app {

TEST(FirstRunRect, CentresTheWindowInTheWorkAreaWithTheFilesWindowBeside) {
  // On 1280 x 1024 the main window is 12405 wide, with left (19200 - 12405) / 2 = 3397.5, top 900
  // and height 15360 - 2 x 900. The files window stands 2250 to its left, at 1147.5, and 1500
  // below its top, at 2400.
  struct Case {
    const char* name;
    WindowRect workArea;
    WindowRect main, files;
  };
  // The latest-files window is 2250 x 6105.
  const Case cases[] = {
      {"1280 x 1024",
       {0, 0, 19200, 15360},
       {3397.5f, 900, 12405, 13560},
       {1147.5f, 2400, 2250, 6105}},
      {"a panel at the left",
       {900, 0, 18300, 15360},
       {3847.5f, 900, 12405, 13560},
       {1597.5f, 2400, 2250, 6105}},
      {"a panel at the top",
       {0, 420, 19200, 14940},
       {3397.5f, 1320, 12405, 13140},
       {1147.5f, 2820, 2250, 6105}},
      {"a monitor left of the main one",
       {-19200, 0, 19200, 15360},
       {-15802.5f, 900, 12405, 13560},
       {-18052.5f, 2400, 2250, 6105}},
      // No room at the main window's left: at the work area's right edge, over the side pane
      // (the main window's last 1770), not over the readouts at its left.
      {"1024 x 768: files window over the side pane",
       {0, 0, 15360, 11520},
       {1477.5f, 900, 12405, 9720},
       {13110, 2400, 2250, 6105}},
      {"800 x 600: narrower window, files window at the right edge",
       {0, 0, 12000, 8550},
       {900, 900, 10200, 6750},
       {9750, 2400, 2250, 6105}},
      {"files window kept off the bottom",
       {0, 0, 12000, 8000},
       {900, 900, 10200, 6200},
       {9750, 1895, 2250, 6105}},
      {"files window at a shifted work area's right edge",
       {3000, 600, 12000, 8000},
       {3900, 1500, 10200, 6200},
       {12750, 2495, 2250, 6105}},
      {"work area lower than the files window: its top wins",
       {0, 300, 12000, 6000},
       {900, 1200, 10200, 4200},
       {9750, 300, 2250, 6105}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // When the main window's left leaves less than 2250, the files window goes to the work area's
    // right edge (15360 - 2250 = 13110 on 1024 x 768). Its top is raised to keep its bottom inside
    // (8000 - 6105 = 1895), and a work area shorter than the window gives it the work area's top.
    const FirstRunRects r = FirstRunRect(c.workArea, 2250, 6105);
    EXPECT_EQ(r.Main, c.main);
    EXPECT_EQ(r.Files, c.files);
    // Never over the main window's left part, where its readouts are.
    const bool overlaps =
        r.Files.Left < r.Main.Left + r.Main.Width && r.Files.Left + r.Files.Width > r.Main.Left;
    if (overlaps) {
      EXPECT_GE(r.Files.Left, r.Main.Left + r.Main.Width - 1770);
    }
  }
}

// The latest-files window opens wider than its stored width when its title needs it: its first
// place is worked out with the width it opens with.
TEST(FirstRunRect, TheFilesWindowsWidthDecidesWhereItGoes) {
  // At 3150 wide, the files window sits at 3397.5 - 3150 = 247.5 and still clears the main window.
  const FirstRunRects r = FirstRunRect({0, 0, 19200, 15360}, 3150, 6105);
  EXPECT_EQ(r.Files, (WindowRect{247.5f, 2400, 3150, 6105}));
  EXPECT_LE(r.Files.Left + r.Files.Width, r.Main.Left);
}

TEST(FirstRunRect, ATinyWorkAreaGivesNoNegativeSize) {
  // A work area 1500 wide is less than the 1800 of margins, so the main window's size stops at 0
  // and the files window goes to the corner at 0, 0.
  const FirstRunRects r = FirstRunRect({0, 0, 1500, 1000}, 2250, 6105);
  EXPECT_EQ(r.Main.Width, 0.f);
  EXPECT_EQ(r.Main.Height, 0.f);
  EXPECT_EQ(r.Files.Left, 0.f);
  EXPECT_EQ(r.Files.Top, 0.f);
}

TEST(ListBesideMain, RightOfTheMainWindowWithinTheWorkArea) {
  struct Case {
    const char* name;
    WindowRect workArea;
    WindowRect list;
  };
  // The result list is 6720 x 4500, the main window where the first start puts it.
  const Case cases[] = {
      {"1920 x 1080: right of the main window", {0, 0, 28800, 16200}, {20602.5f, 2400, 6720, 4500}},
      {"1280 x 1024: against the right edge", {0, 0, 19200, 15360}, {12480, 2400, 6720, 4500}},
      {"a monitor left of the main one", {-28800, 0, 28800, 16200}, {-8197.5f, 2400, 6720, 4500}},
      {"short: kept off the bottom", {0, 0, 28800, 5000}, {20602.5f, 500, 6720, 4500}},
      {"narrower than the list: at the left edge", {600, 0, 6000, 15360}, {600, 2400, 6720, 4500}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The main window comes from FirstRunRect, as on a first start. On 1920 x 1080 its right edge
    // is 8197.5 + 12405 = 20602.5, where the list begins. On 1280 x 1024 that edge plus 6720
    // passes 19200, so the list stands at 19200 - 6720 = 12480.
    const WindowRect main = FirstRunRect(c.workArea, 2250, 6105).Main;
    const WindowRect r = ListBesideMain(main, c.workArea, 6720, 4500);
    EXPECT_FLOAT_EQ(r.Left, c.list.Left);
    EXPECT_FLOAT_EQ(r.Top, c.list.Top);
    EXPECT_FLOAT_EQ(r.Width, c.list.Width);
    EXPECT_FLOAT_EQ(r.Height, c.list.Height);
  }
}

TEST(FirstRunRectFromScreen, SixtyPixelsInFromTheCorner) {
  struct Case {
    Single w, h, tppX, tppY;
    WindowRect expected;
  };
  // Left and top are 60 pixels in, the width leaves 120 pixels and the height 150: 1280 x 15 -
  // 1800 = 17400 and 1024 x 15 - 2250 = 13110.
  const Case cases[] = {
      {1280, 1024, 15, 15, {900, 900, 17400, 13110}},
      {1600, 1200, 12, 12, {720, 720, 17760, 12600}},
      {1024, 768, 15, 12, {900, 720, 13560, 7416}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FirstRunRectFromScreen(c.w, c.h, c.tppX, c.tppY), c.expected) << c.w << "x" << c.h;
  }
}

}  // namespace app

namespace app {

TEST(BoundStoredRect, KeepsARectangleThatFitsAndMovesInOrShrinksOneThatDoesNot) {
  const WindowRect work{0, 0, 19200, 15360};   // 1280 x 1024
  const WindowRect small{0, 0, 15360, 11520};  // 1024 x 768
  const WindowRect panelLeft{900, 0, 18300, 15360};
  const Single inf = std::numeric_limits<Single>::infinity();
  const Single nan = std::numeric_limits<Single>::quiet_NaN();
  struct Case {
    const char* name;
    WindowRect work, stored, bounded;
  };
  // A rectangle that fits in size keeps it and is moved in: on 15360 x 11520, a left of 6000 with
  // width 12405 becomes 15360 - 12405 = 2955. A side too large shrinks to the work area's, and
  // values that are not numbers give the centred first-start rectangle.
  const Case cases[] = {
      {"an ordinary rectangle stands",
       work,
       {3397.5f, 900, 12405, 13560},
       {3397.5f, 900, 12405, 13560}},
      {"one filling the work area stands", work, {0, 0, 19200, 15360}, {0, 0, 19200, 15360}},
      // 1211 x 915 pixels stored on a 1600 x 1000 screen, shown on 1024 x 768.
      {"from a larger screen: shrunk to the work area",
       small,
       {3000, 600, 18165, 13725},
       {0, 0, 15360, 11520}},
      {"fits in size but reaches out: moved in, size kept",
       small,
       {6000, 3000, 12405, 9000},
       {2955, 2520, 12405, 9000}},
      {"too wide only: its height and top stay",
       small,
       {4000, 1500, 18000, 6000},
       {0, 1500, 15360, 6000}},
      {"left of a panel at the left: moved right",
       panelLeft,
       {0, 900, 12405, 13560},
       {900, 900, 12405, 13560}},
      {"larger than the screen", work, {100, 100, 21000, 16000}, {0, 0, 19200, 15360}},
      {"huge values", work, {1e30f, 1e30f, 1e30f, 1e30f}, {0, 0, 19200, 15360}},
      {"far left and above", work, {-1e7f, -1e7f, 12405, 13560}, {0, 0, 12405, 13560}},
      {"far right and below", work, {1e7f, 1e7f, 12405, 13560}, {6795, 1800, 12405, 13560}},
      {"not numbers", work, {nan, inf, nan, -inf}, {3397.5f, 900, 12405, 13560}},
  };
  for (const Case& c : cases) {
    const WindowRect got = BoundStoredRect(c.stored, c.work);
    EXPECT_EQ(got, c.bounded) << c.name << ": " << got.Left << "," << got.Top << " " << got.Width
                              << "x" << got.Height;
  }
}

}  // namespace app
