/*
 * Checks panel dragging as a small state machine. PanelDragDown stores where inside the panel the
 * pointer grabbed it. Each PanelDragMove returns the panel's new top-left corner, which is the
 * pointer less that grab offset, kept inside the client area. After PanelDragUp, or with no press
 * at all, PanelDragMove returns nothing.
 */
#include "app/logic/panel_drag.h"

#include <gtest/gtest.h>

namespace app {

namespace {
// Panel and client sizes are in the same units as the positions, so the farthest right a panel
// corner can sit is SW - W = 9825.
constexpr Single W = 2175, H = 3495;     // the layer panel
constexpr Single SW = 12000, SH = 9000;  // the client area
}  // namespace

// Each move is worked out from the grab offset alone, not from the previous corner, so the path's
// earlier points leave no trace.
TEST(PanelDrag, EndsWherePointerLessGrabOffsetSays) {
  PanelDrag drag;
  // Grabbed 300 x 120 twips into the panel at (1500, 900).
  PanelDragDown(drag, {1800, 1020}, {1500, 900});
  PanelPosition at{1500, 900};
  // A wandering pointer, also past the left edge and back: only the last point counts.
  const PanelPosition path[] = {{1815, 1035}, {2000, 1500}, {100, 600},  {-400, 300},
                                {700, 700},   {5000, 4000}, {4321, 2468}};
  for (const PanelPosition& p : path) {
    const auto to = PanelDragMove(drag, p, W, H, SW, SH);
    ASSERT_TRUE(to);
    at = *to;
  }
  // 4321 - 300 = 4021, using the x offset of the grab at (1800, 1020) on a panel at (1500, 900).
  EXPECT_FLOAT_EQ(at.Left, 4321 - 300);
  EXPECT_FLOAT_EQ(at.Top, 2468 - 120);
  PanelDragUp(drag);
  EXPECT_FALSE(PanelDragMove(drag, {6000, 6000}, W, H, SW, SH));
}

// Each case starts a fresh drag with the same 300 x 120 grab. The pointer is then pushed far past
// one edge, and the corner is clamped there while the other coordinate still follows the pointer.
TEST(PanelDrag, StopsAtEachEdge) {
  struct Case {
    const char* edge;
    PanelPosition pointer;
    PanelPosition corner;
  };
  const Case cases[] = {
      {"left", {-5000, 2000}, {0, 2000 - 120}},
      {"top", {3000, -700}, {3000 - 300, 0}},
      {"right", {20000, 2000}, {SW - W, 2000 - 120}},
      {"bottom", {3000, 20000}, {3000 - 300, SH - H}},
      {"bottom right", {20000, 20000}, {SW - W, SH - H}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edge);
    PanelDrag drag;
    PanelDragDown(drag, {1800, 1020}, {1500, 900});
    const auto to = PanelDragMove(drag, c.pointer, W, H, SW, SH);
    ASSERT_TRUE(to);
    EXPECT_FLOAT_EQ(to->Left, c.corner.Left);
    EXPECT_FLOAT_EQ(to->Top, c.corner.Top);
  }
}

TEST(PanelDrag, NoMoveWithoutMouseDown) {
  PanelDrag drag;
  EXPECT_FALSE(PanelDragMove(drag, {100, 100}, W, H, SW, SH));
}

// With a 1500 x 2000 client area, SW - W = -675, which is below 0. The corner still ends at (0,
// 0), so the left and top bound wins over the right and bottom bound.
TEST(PanelDrag, AClientAreaSmallerThanThePanelKeepsItsTitleInView) {
  PanelDrag drag;
  PanelDragDown(drag, {1800, 1020}, {1500, 900});
  const auto to = PanelDragMove(drag, {9000, 9000}, W, H, 1500, 2000);
  ASSERT_TRUE(to);
  EXPECT_FLOAT_EQ(to->Left, 0);
  EXPECT_FLOAT_EQ(to->Top, 0);
}

}  // namespace app
