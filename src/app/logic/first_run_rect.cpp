#include "app/logic/first_run_rect.h"

#include <algorithm>
#include <cmath>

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
  constexpr Single kReachable = 1500;  // of the title bar, in twips
  WindowRect r;
  r.Width = std::clamp(finite(stored.Width, first.Width), Single(0),
                       std::max(2 * workArea.Width, Single(0)));
  r.Height = std::clamp(finite(stored.Height, first.Height), Single(0),
                        std::max(2 * workArea.Height, Single(0)));
  const Single right = workArea.Left + workArea.Width;
  const Single bottom = workArea.Top + workArea.Height;
  const Single minLeft = workArea.Left - std::max(r.Width - kReachable, Single(0));
  r.Left =
      std::clamp(finite(stored.Left, first.Left), minLeft, std::max(right - kReachable, minLeft));
  r.Top = std::clamp(finite(stored.Top, first.Top), workArea.Top,
                     std::max(bottom - kReachable, workArea.Top));
  return r;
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
