#pragma once
// The main window's rectangle on the first start, from the screen's work area, and the
// latest-files window's place beside it. Twips as Single.
#include "app/logic/main_layout_window.h"
#include "platform/system/types.h"

namespace app {

struct FirstRunRects {
  WindowRect Main;   // MainLeft, MainTop, MainWidth, MainHeight
  WindowRect Files;  // FilesLeft, FilesTop, FilesWidth, FilesHeight: where Form8 goes
};

// The main window at most 12405 wide, centred across the work area, 900 below its top and
// 900 above its bottom; the latest-files window (filesWidth x filesHeight, the width it opens
// with) left of it, 1500 lower. Where there is no room for it at the main window's left it goes
// to its right, as far as the work area's right edge (over the main window's side pane, never
// over the readouts at its left); moved up where it would leave the work area at the bottom.
// The work area may lie anywhere on the desktop (a panel at the left, a second monitor).
FirstRunRects FirstRunRect(const WindowRect& workArea, Single filesWidth, Single filesHeight);

// The result list window (listWidth x listHeight) on the first start: right of the main
// window, 1500 below its top; moved left, as far as the work area's left edge, where it would
// leave the work area at the right, and up where it would leave it at the bottom.
WindowRect ListBesideMain(const WindowRect& main, const WindowRect& workArea, Single listWidth,
                          Single listHeight);

// A stored main-window rectangle on this screen's work area: a rectangle inside the work area
// stands as stored; one that reaches out of it (stored on a larger screen, or with the screen
// since made smaller) is moved in, and shrunk only along a side longer than the work area's, so
// that the title bar, the side pane and the status bar stay on the screen. A value that is not
// a finite number takes the first-start value.
WindowRect BoundStoredRect(const WindowRect& stored, const WindowRect& workArea);

// The main window when the work area cannot be read: 60 pixels in from the screen's top-left
// corner, 120 pixels narrower and 150 pixels lower than the screen.
WindowRect FirstRunRectFromScreen(Single screenWidthPx, Single screenHeightPx,
                                  Single twipsPerPixelX, Single twipsPerPixelY);

}  // namespace app
