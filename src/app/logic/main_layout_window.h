#pragma once
// The main window's own rectangle: the minimum size of its resize handler, the rectangle it
// records while normal, the rectangle stored at its close, and the size that fits the window
// around the zoomed image. Twips as Single; Width and Height are the outer size, ScaleWidth
// and ScaleHeight the client size.
#include <optional>

#include "platform/system/types.h"

namespace app {

inline constexpr Integer WindowNormal = 0;
inline constexpr Integer WindowMinimized = 1;
inline constexpr Integer WindowMaximized = 2;

// The smallest client width without the side pane, and the smallest outer height.
inline constexpr Single MinClientWidth = 8205;
inline constexpr Single MinWindowHeight = 5355;
// The width (without the side pane) the close needs before it stores the rectangle.
inline constexpr Single MinClosingWidth = 8160;

struct WindowRect {
  Single Left = 0;
  Single Top = 0;
  Single Width = 0;
  Single Height = 0;
  friend bool operator==(const WindowRect&, const WindowRect&) = default;
};

// Form1 as the window system has it now.
struct WindowMetrics {
  Single Left = 0;
  Single Top = 0;
  Single Width = 0;        // outer
  Single Height = 0;       // outer
  Single ScaleWidth = 0;   // client
  Single ScaleHeight = 0;  // client
  Integer WindowState = WindowNormal;
};

// The outer size the resize handler sets before it lays out; an unset value stays. A window
// narrower than MinClientWidth + sidePaneWidth inside is widened to exactly that client width;
// one lower than MinWindowHeight outside is raised to it. Only a normal window is resized:
// a minimized one is left alone and a maximized one is sized by the window system.
struct WindowSizeFix {
  std::optional<Single> Width;
  std::optional<Single> Height;
};
WindowSizeFix MinimumWindowSize(const WindowMetrics& window, Single sidePaneWidth);

// What the resize handler does after the layout.
struct ResizeFollowUp {
  bool FitToImage = false;         // call FitFormToImage: the window has just left maximized
  Integer PrevWindowState = 0;     // the new PrevWindowState
  std::optional<WindowRect> Main;  // the new MainLeft/Top/Width/Height, when recorded
};
// A minimized window changes nothing (the previous state stays, nothing is recorded).
ResizeFollowUp AfterResize(const WindowMetrics& window, Integer prevWindowState, bool check5Ticked,
                           Single sidePaneWidth);

// The rectangle the resize handler records: only while normal and at least
// MinClientWidth + sidePaneWidth wide and MinWindowHeight high (outer).
std::optional<WindowRect> ResizeRecordRect(const WindowMetrics& window, Single sidePaneWidth);

// The rectangle the close stores: only while normal and at least
// MinClosingWidth + sidePaneWidth wide and MinWindowHeight high (outer).
std::optional<WindowRect> ClosingWindowRect(const WindowMetrics& window, Single sidePaneWidth);

struct FitInput {
  WindowMetrics Window;
  Single ImageWidth = 0;   // Image1(1).Width: the zoomed image
  Single ImageHeight = 0;  // Image1(1).Height
  Single SidePaneWidth = 1770;
  Single CtrlPanelShift = 0;
  Single StatusBarShift = 0;
  Single Picture4Border = 60;  // Picture4.Width - ScaleWidth (and Height - ScaleHeight)
  Single WorkAreaWidth = 0;    // the screen's work area, which caps the outer size;
  Single WorkAreaHeight = 0;   // 0 when unknown (no cap)
  Single WorkAreaLeft = 0;
  Single WorkAreaTop = 0;
};

struct WindowSize {
  Single Width = 0;   // outer
  Single Height = 0;  // outer
  friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

// The outer size that makes the viewport's inner size exactly the image's, so that no scroll
// bar is reserved; capped by the work area. Set Width, then Height. Nothing unless the window
// is normal.
std::optional<WindowSize> FitFormToImage(const FitInput& in);

struct WindowPlace {
  std::optional<Single> Left;  // unset: stays
  std::optional<Single> Top;
};

struct FittedWindow {
  WindowSize Size;
  WindowPlace Place;
};

// The fitted window on the screen: it keeps its top-left corner where the user put it; one that
// would reach past the work area's right or bottom edge ends at that edge instead (the image
// then scrolls), so that the side pane and the status bar stay on the screen. It moves only
// when even the smallest window would reach past the edge, and then just far enough.
FittedWindow FitWindowInWorkArea(const FitInput& in, const WindowSize& size);

}  // namespace app
