#pragma once
// The order of the three control frames in the control panel: FrameOrder(k) is the position,
// 1 (leftmost) to 3, of frame k (1 refresh, 2 zoom, 3 loop controls); element 0 is unused.
#include <QString>
#include <array>
#include <optional>

#include "platform/system/types.h"

namespace app {

using FrameOrderArray = std::array<Integer, 4>;

inline constexpr Single FirstFrameLeft = 315;
inline constexpr Single FrameGap = 15;

// The frame a dragged control's caption names; 0 for anything else.
Integer FrameFromCaption(const QString& caption);

// The order after frame `source` was dropped on frame `target` (unchanged for a source of 0 or
// a frame dropped on itself).
FrameOrderArray DropFrame(FrameOrderArray order, Integer source, Integer target);

// The Left of each frame (index 1 to 3) for the order and the frames' widths; a frame whose
// position is not held by any element (or follows such a one) is not placed.
std::array<std::optional<Single>, 4> FrameLefts(const FrameOrderArray& order,
                                                const std::array<Single, 4>& widths);

}  // namespace app
