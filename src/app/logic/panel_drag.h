#pragma once
// Dragging a floating panel by its title label. The grab offset (pointer less the panel's
// corner) is fixed at mouse-down; each move then puts the corner at pointer less that offset,
// kept inside the client area, so the panel never drifts from the pointer and, after running
// into an edge, comes back under the same spot of its title.
#include <optional>

#include "app/logic/main_layout.h"
#include "platform/system/types.h"

namespace app {

struct PanelDrag {
  Integer Active = 0;  // 1 while the handle is held
  Single StartX = 0;   // the pointer's offset from the panel's corner at mouse-down (twips)
  Single StartY = 0;
};

// Mouse-down on the handle (any button); pointer and corner in client twips.
void PanelDragDown(PanelDrag& drag, PanelPosition pointer, PanelPosition corner);
// Mouse-move: the panel's new corner; none while no drag is active.
std::optional<PanelPosition> PanelDragMove(const PanelDrag& drag, PanelPosition pointer,
                                           Single panelWidth, Single panelHeight,
                                           Single clientWidth, Single clientHeight);
// Mouse-up (any button).
void PanelDragUp(PanelDrag& drag);

}  // namespace app
