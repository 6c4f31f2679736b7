#include "app/logic/first_run_rect.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/system/stored_place.h"

namespace app {

FirstRunRects FirstRunRect(const WindowRect& workArea, Single filesWidth, Single filesHeight) {
  FirstRunRects r;
  r.Main.Width = std::max(std::min(workArea.Width - 1800, Single(12405)), Single(0));
  r.Main.Left = workArea.Left + (workArea.Width - r.Main.Width) / 2;
  r.Main.Top = workArea.Top + 900;
  r.Main.Height = std::max(workArea.Height - 1800, Single(0));

  r.Files.Width = filesWidth;
  r.Files.Height = filesHeight;
  // Left of the main window where it fits there whole. Where it does not, it goes right of the
  // main window, or as far right as the work area lets it: over the side pane at the main
  // window's right edge, never over the readouts at its left.
  r.Files.Left = r.Main.Left - filesWidth;
  if (r.Files.Left < workArea.Left) {
    const Single workRight = workArea.Left + workArea.Width;
    r.Files.Left =
        std::max(std::min(r.Main.Left + r.Main.Width, workRight - filesWidth), workArea.Left);
  }
  const Single workBottom = workArea.Top + workArea.Height;
  r.Files.Top = std::max(std::min(r.Main.Top + 1500, workBottom - filesHeight), workArea.Top);
  return r;
}

WindowRect ListBesideMain(const WindowRect& main, const WindowRect& workArea, Single listWidth,
                          Single listHeight) {
  WindowRect r;
  r.Width = listWidth;
  r.Height = listHeight;
  const Single workRight = workArea.Left + workArea.Width;
  const Single workBottom = workArea.Top + workArea.Height;
  r.Left = std::max(std::min(main.Left + main.Width, workRight - listWidth), workArea.Left);
  r.Top = std::max(std::min(main.Top + 1500, workBottom - listHeight), workArea.Top);
  return r;
}

WindowRect BoundStoredRect(const WindowRect& stored, const WindowRect& workArea) {
  const WindowRect first = FirstRunRect(workArea, 0, 0).Main;
  const auto finite = [](Single v, Single fallback) { return std::isfinite(v) ? v : fallback; };
  const platform::PlaceRect placed = platform::PlaceInWorkArea(
      {finite(stored.Left, first.Left), finite(stored.Top, first.Top),
       finite(stored.Width, first.Width), finite(stored.Height, first.Height)},
      {workArea.Left, workArea.Top, workArea.Width, workArea.Height});
  return WindowRect{placed.left, placed.top, placed.width, placed.height};
}

WindowRect FirstRunRectFromScreen(Single screenWidthPx, Single screenHeightPx,
                                  Single twipsPerPixelX, Single twipsPerPixelY) {
  WindowRect r;
  r.Left = 60 * twipsPerPixelX;
  r.Top = 60 * twipsPerPixelY;
  r.Width = std::max(screenWidthPx - 120, Single(0)) * twipsPerPixelX;
  r.Height = std::max(screenHeightPx - 150, Single(0)) * twipsPerPixelY;
  return r;
}

}  // namespace app
