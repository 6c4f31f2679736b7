#include "app/logic/main_layout_window.h"

#include <algorithm>

namespace app {

namespace {

// What the layout takes from the client size around the viewport: the main pane's margins and
// the viewport's margins in the main pane (see ArrangeControls).
constexpr Single ViewportMarginAcross = 90 + 195;
constexpr Single ViewportMarginDown = 990 + 855;

std::optional<WindowRect> RecordedRect(const WindowMetrics& window, Single minWidth) {
  if (window.WindowState != WindowNormal) return std::nullopt;
  if (!(window.Width >= minWidth) || !(window.Height >= MinWindowHeight)) return std::nullopt;
  return WindowRect{window.Left, window.Top, window.Width, window.Height};
}

}  // namespace

WindowSizeFix MinimumWindowSize(const WindowMetrics& window, Single sidePaneWidth) {
  WindowSizeFix fix;
  if (window.WindowState != WindowNormal) return fix;
  const Single minClient = MinClientWidth + sidePaneWidth;
  if (window.ScaleWidth < minClient) fix.Width = minClient + (window.Width - window.ScaleWidth);
  if (window.Height < MinWindowHeight) fix.Height = MinWindowHeight;
  return fix;
}

ResizeFollowUp AfterResize(const WindowMetrics& window, Integer prevWindowState, bool check5Ticked,
                           Single sidePaneWidth) {
  ResizeFollowUp next;
  next.PrevWindowState = prevWindowState;
  if (window.WindowState == WindowMinimized) return next;
  next.FitToImage =
      prevWindowState == WindowMaximized && check5Ticked && window.WindowState == WindowNormal;
  next.PrevWindowState = window.WindowState;
  next.Main = ResizeRecordRect(window, sidePaneWidth);
  return next;
}

std::optional<WindowRect> ResizeRecordRect(const WindowMetrics& window, Single sidePaneWidth) {
  return RecordedRect(window, MinClientWidth + sidePaneWidth);
}

std::optional<WindowRect> ClosingWindowRect(const WindowMetrics& window, Single sidePaneWidth) {
  return RecordedRect(window, MinClosingWidth + sidePaneWidth);
}

std::optional<WindowSize> FitFormToImage(const FitInput& in) {
  if (in.Window.WindowState != WindowNormal) return std::nullopt;
  // The client size whose viewport holds the image exactly, then the window's frame around it.
  const Single clientWidth =
      in.ImageWidth + ViewportMarginAcross + in.Picture4Border + in.SidePaneWidth;
  const Single clientHeight = in.ImageHeight + ViewportMarginDown + in.Picture4Border -
                              (in.CtrlPanelShift + in.StatusBarShift);
  WindowSize size;
  size.Width = clientWidth + (in.Window.Width - in.Window.ScaleWidth);
  size.Height = clientHeight + (in.Window.Height - in.Window.ScaleHeight);
  // A work area that could not be read (0) caps nothing.
  if (in.WorkAreaWidth > 0 && size.Width > in.WorkAreaWidth) size.Width = in.WorkAreaWidth;
  if (in.WorkAreaHeight > 0 && size.Height > in.WorkAreaHeight) size.Height = in.WorkAreaHeight;
  return size;
}

FittedWindow FitWindowInWorkArea(const FitInput& in, const WindowSize& size) {
  FittedWindow out;
  out.Size = size;
  // Along one axis: the window keeps its place and ends at the work area's far edge; it moves
  // only as far as the smallest window needs.
  const auto fit = [](Single at, Single& length, Single areaFrom, Single areaLength,
                      Single smallest) -> std::optional<Single> {
    if (areaLength <= 0) return std::nullopt;
    const Single far = areaFrom + areaLength;
    if (at + length <= far) return std::nullopt;
    length = std::max(far - at, std::min(smallest, length));
    if (at + length <= far) return std::nullopt;
    return std::max(areaFrom, far - length);
  };
  const Single frameAcross = in.Window.Width - in.Window.ScaleWidth;
  out.Place.Left = fit(in.Window.Left, out.Size.Width, in.WorkAreaLeft, in.WorkAreaWidth,
                       MinClientWidth + in.SidePaneWidth + frameAcross);
  out.Place.Top =
      fit(in.Window.Top, out.Size.Height, in.WorkAreaTop, in.WorkAreaHeight, MinWindowHeight);
  return out;
}

}  // namespace app
