#include "app/logic/first_run_rect.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace app {

FirstRunRects FirstRunRect(const WindowRect& workArea, Single filesWidth, Single filesHeight) {
  FirstRunRects r;
  r.Main.Width = std::max(std::min(workArea.Width - 1800, Single(12405)), Single(0));
  r.Main.Left = workArea.Left + (workArea.Width - r.Main.Width) / 2;
  r.Main.Top = workArea.Top + 900;
  r.Main.Height = std::max(workArea.Height - 1800, Single(0));

  r.Files.Width = filesWidth;
  r.Files.Height = filesHeight;
  r.Files.Left = std::max(r.Main.Left - filesWidth, workArea.Left);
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
  // Along one axis: no longer than the work area, then moved in as far as it reached out.
  const auto inside = [](Single at, Single length, Single from, Single areaLength) {
    const Single size = std::clamp(length, Single(0), std::max(areaLength, Single(0)));
    const Single far = from + std::max(areaLength, Single(0)) - size;
    return std::pair{std::clamp(at, from, far), size};
  };
  const auto [left, width] =
      inside(finite(stored.Left, first.Left), finite(stored.Width, first.Width), workArea.Left,
             workArea.Width);
  const auto [top, height] =
      inside(finite(stored.Top, first.Top), finite(stored.Height, first.Height), workArea.Top,
             workArea.Height);
  return WindowRect{left, top, width, height};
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
