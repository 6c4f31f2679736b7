/*
 * Checks the rules that reorder the three control frames after a drag and drop and turn an order
 * into left edges. Each order array is indexed by frame number, with index 0 unused, and holds
 * that frame's 1-based position. DropFrame takes the frame found from a caption and a drop target,
 * and FrameLefts lays the frames out by position.
 */
#include "app/logic/frame_order.h"

#include <gtest/gtest.h>

namespace app {

TEST(FrameOrder, DropRules) {
  struct Case {
    const char* what;
    FrameOrderArray before;
    const char* source;
    Integer target;
    FrameOrderArray after;
  };
  // Frames 1, 2 and 3 start as Refresh, Zoom and Loop. Dropping on a neighbour swaps the two,
  // while Refresh dropped on Loop, two away, moves behind it and gives {0, 3, 1, 2}. An unknown
  // caption or a drop on itself changes nothing.
  const Case cases[] = {
      {"Refresh on Loop: Zoom, Loop, Refresh", {0, 1, 2, 3}, "Refresh Controls", 3, {0, 3, 1, 2}},
      {"Loop on Refresh: Loop, Refresh, Zoom", {0, 1, 2, 3}, "Loop Controls", 1, {0, 2, 3, 1}},
      {"Zoom on Loop: Refresh, Loop, Zoom", {0, 1, 2, 3}, "Zoom Controls", 3, {0, 1, 3, 2}},
      {"Refresh on Zoom: swap", {0, 1, 2, 3}, "Refresh Controls", 2, {0, 2, 1, 3}},
      {"Zoom on Refresh: swap", {0, 1, 2, 3}, "Zoom Controls", 1, {0, 2, 1, 3}},
      {"Loop on Zoom: swap", {0, 1, 2, 3}, "Loop Controls", 2, {0, 1, 3, 2}},
      {"on itself", {0, 1, 2, 3}, "Zoom Controls", 2, {0, 1, 2, 3}},
      {"not a frame", {0, 1, 2, 3}, "Misc.", 2, {0, 1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(DropFrame(c.before, FrameFromCaption(QString::fromLatin1(c.source)), c.target),
              c.after);
  }
}

TEST(FrameOrder, FramesFollowEachOtherFrom315With15TwipGaps) {
  const std::array<Single, 4> widths = {0, 2655, 1245, 2145};
  const auto design = FrameLefts({0, 1, 2, 3}, widths);
  EXPECT_EQ(design[1], 315);
  EXPECT_EQ(design[2], 315 + 2655 + 15);
  EXPECT_EQ(design[3], 315 + 2655 + 15 + 1245 + 15);
  // In {0, 2, 3, 1} frame 3 holds position 1, so it starts at 315 with its width of 2145, then
  // frame 1 follows and frame 2 comes last.
  const auto loopFirst = FrameLefts({0, 2, 3, 1}, widths);
  EXPECT_EQ(loopFirst[3], 315);
  EXPECT_EQ(loopFirst[1], 315 + 2145 + 15);
  EXPECT_EQ(loopFirst[2], 315 + 2145 + 15 + 2655 + 15);
  // No frame at position 2: the first is placed, the rest not.
  const auto broken = FrameLefts({0, 1, 3, 3}, widths);
  EXPECT_EQ(broken[1], 315);
  EXPECT_FALSE(broken[2]);
  EXPECT_FALSE(broken[3]);
}

}  // namespace app
