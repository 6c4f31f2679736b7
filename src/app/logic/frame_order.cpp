/*
 * Keeps the left-to-right order of the three control frames as one position per frame and derives
 * their Left coordinates from it. DropFrame rearranges the positions after a drag. FrameLefts
 * walks positions 1 to 3, finds the frame at each, and places it after the previous frame's width
 * plus the gap.
 */
#include "app/logic/frame_order.h"

namespace app {

namespace {

// The first frame k (1 to 3) at `position`; 0 when none.
Integer FrameAt(const FrameOrderArray& order, Integer position) {
  for (Integer k = 1; k <= 3; ++k) {
    if (order[static_cast<size_t>(k)] == position) return k;
  }
  return 0;
}

}  // namespace

Integer FrameFromCaption(const QString& caption) {
  if (caption == QLatin1String("Refresh Controls")) return 1;
  if (caption == QLatin1String("Zoom Controls")) return 2;
  if (caption == QLatin1String("Loop Controls")) return 3;
  return 0;
}

FrameOrderArray DropFrame(FrameOrderArray order, Integer source, Integer target) {
  if (source < 1 || source > 3 || target < 1 || target > 3) return order;
  auto& s = order[static_cast<size_t>(source)];
  auto& t = order[static_cast<size_t>(target)];
  const Integer p = s;
  const Integer q = t;
  if (p == q) return order;
  // Dropping the leftmost frame on the rightmost shifts the other two left by one: order {_,1,2,3}
  // with frame 1 dropped on frame 3 gives {_,3,1,2}.
  if (p == 1 && q == 3) {
    for (Integer k = 1; k <= 3; ++k) {
      if (k != source) --order[static_cast<size_t>(k)];
    }
    s = 3;
  } else if (p == 3 && q == 1) {
    for (Integer k = 1; k <= 3; ++k) {
      if (k != source) ++order[static_cast<size_t>(k)];
    }
    s = 1;
  } else {
    // Any other pair, including adjacent positions, simply swaps the two frames' positions.
    s = q;
    t = p;
  }
  return order;
}

std::array<std::optional<Single>, 4> FrameLefts(const FrameOrderArray& order,
                                                const std::array<Single, 4>& widths) {
  std::array<std::optional<Single>, 4> lefts{};
  Single left = FirstFrameLeft;
  for (Integer position = 1; position <= 3; ++position) {
    const Integer k = FrameAt(order, position);
    if (k == 0) break;
    lefts[static_cast<size_t>(k)] = left;
    left += widths[static_cast<size_t>(k)] + FrameGap;
  }
  return lefts;
}

}  // namespace app
