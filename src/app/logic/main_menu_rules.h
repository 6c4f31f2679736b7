#pragma once
// The main window's pop-up menu and keyboard: the check marks the menu shows for the program's
// state, and which shortcut a key press is.
#include "platform/system/types.h"

namespace app {

// What the menu's marks follow.
struct MenuInputs {
  Integer WorkOffline = 0;      // -1 while working offline
  Integer AutoConnect = 0;      // 1 = dial before a refresh and hang up after it
  Integer StatusBarHidden = 0;  // 1 = status bar hidden
  Single SidePaneWidth = 0;     // above 1500 = side pane shown
  Integer ZoomMarks = 0;        // 1 = markers not zoomed
};

struct MenuMarks {
  bool mnuOffline = false;
  bool mnuAutoConnect = false;
  bool mnuStatusBar = false;
  bool mnuShowNWSGraphics = false;
  bool mnuNaZoomMarks = false;
};

MenuMarks MenuMarksFor(const MenuInputs& in);

enum class Shortcut : Integer {
  None = 0,
  PopupMenu = 1,      // Alt alone: the pop-up menu at its button
  ShowHideLeft = 2,   // Shift and Ctrl: the show/hide-controls bar's left-button action
  ShowHideRight = 3,  // Ctrl and Alt: the same with the right button (which does nothing)
};

// The shortcut of a key press (KeyCode as the virtual-key number, Shift the modifiers held
// 1 Shift + 2 Ctrl + 4 Alt). Only the modifier keys themselves are shortcuts: Alt pressed on its
// own, or the last of Shift and Ctrl (Ctrl and Alt) pressed while the other is held; a letter
// typed with Alt or with Shift and Ctrl is no shortcut.
Shortcut ShortcutFor(Integer KeyCode, Integer Shift);

}  // namespace app
