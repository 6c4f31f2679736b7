#pragma once
// Fields of the main window that other subsystems read or write, and the start-up values the
// main window's layout and colours depend on. In memory only; plain data.
#include "app/state/deferred_queue.h"
#include "platform/system/types.h"

namespace app {

// System colours of the themed and the classic look (see ThemeBackColor).
inline constexpr Long ThemedBackColor = static_cast<Long>(0x80000005);   // window
inline constexpr Long ClassicBackColor = static_cast<Long>(0x8000000F);  // button face

struct Form1State {
  // Start-up values.
  Long ThemeBackColor = ClassicBackColor;
  Single ThemePad = 0;  // 15 with the themed look, else 0
  // False when start-up could not read the user's settings file and kept no copy of it: the
  // close then leaves the file as it is rather than write the defaults over it.
  bool SettingsWritable = true;

  // Deferred actions that Timer6 runs once each (armed by DeferredTimer::Defer).
  DeferredQueue DeferredAction;

  // Layout fields (twips).
  Single CtrlPanelShift = 0;     // 570 while the control panel is collapsed
  Single StatusBarShift = 0;     // 270 while the status bar is hidden
  Single HScrollReserve = 0;     // 240 while the zoomed image needs the horizontal bar
  Single VScrollReserve = 0;     // 240 while it needs the vertical bar
  Single ImageBaseWidth = 9000;  // the displayed image at zoom 1.0
  Single ImageBaseHeight = 9000;
  Integer MapParked = 1;        // 0 while the national map lies over the image viewport
  Integer PrevWindowState = 0;  // the window state the previous resize saw

  // 1 while the options window is open.
  Integer OptionsOpen = 0;
  // 1 from the layer panel's apply to the reload it arms: the reload keeps LayerOn (the shell
  // rebuilds the loaded frames in place; the sets' reload, run without a panel, keeps them too).
  Integer KeepLayersOnReload = 0;

  // Life of the window.
  bool FirstActivated = false;
  bool Closing = false;  // from the start of the close: no timer, refresh or message may run
};

}  // namespace app
