/*
 * Holds the drag state across mouse-down, move and up. A move gives nothing until a down sets
 * Active to 1.
 */
#include "app/logic/panel_drag.h"

namespace app {

void PanelDragDown(PanelDrag& drag, PanelPosition pointer, PanelPosition corner) {
  drag.Active = 1;
  // Grab offset, e.g. pointer at 1300 and corner at 1000 give 300.
  drag.StartX = pointer.Left - corner.Left;
  drag.StartY = pointer.Top - corner.Top;
}

std::optional<PanelPosition> PanelDragMove(const PanelDrag& drag, PanelPosition pointer,
                                           Single panelWidth, Single panelHeight,
                                           Single clientWidth, Single clientHeight) {
  if (drag.Active != 1) return std::nullopt;
  // With a grab offset of 300 and the pointer at 1000, the corner is placed at 700 before
  // ClampPanel.
  return ClampPanel({pointer.Left - drag.StartX, pointer.Top - drag.StartY}, panelWidth,
                    panelHeight, clientWidth, clientHeight);
}

void PanelDragUp(PanelDrag& drag) { drag.Active = 0; }

}  // namespace app
