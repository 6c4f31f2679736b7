#pragma once
// The main window's pop-up menu (mnuPop1) and its keyboard shortcuts: the menu opens under its
// button Command3 (by a click or by Alt alone) or at the pointer (right button on the window's
// free surface), each time with its ticks brought in line with the program's state, and by
// none of these ways while the program has disabled the button.
#include <QPoint>
#include <functional>
#include <memory>

#include "app/logic/main_menu_rules.h"
#include "app/state/process_state.h"
#include "app/state/settings.h"
#include "platform/forms/command_button.h"
#include "platform/forms/menu.h"

namespace app {

struct MainMenuControls {
  platform::CommandButton& menuButton;  // Command3
  platform::PopupMenu& menu;            // mnuPop1
  platform::MenuItem& offline;          // mnuOffline
  platform::MenuItem& autoConnect;      // mnuAutoConnect
  platform::MenuItem& statusBar;        // mnuStatusBar
  platform::MenuItem& sidePane;         // mnuShowNWSGraphics
  platform::MenuItem& zoomMarks;        // mnuNaZoomMarks
};

struct MainMenuHooks {
  // The show/hide-controls bar's mouse-down (Command13_MouseDown) with a button.
  std::function<void(Integer Button)> ShowHideControls;
  // Shows the menu at a screen point and returns when it closes (tests put their own here).
  std::function<void(const QPoint& global)> ShowMenuAt;
};

class MainMenu {
 public:
  MainMenu(MainMenuControls controls, ProcessState& process, const Settings& settings,
           MainMenuHooks hooks);

  // The menu below its button: the connection state read again, the ticks set, then shown.
  void Command3_Click();
  // The menu at the pointer: (X, Y) twips of `widget`, a control's or the window's own.
  void PopupAtPointer(QWidget* widget, Single X, Single Y);
  // The shortcuts are taps: a modifier combination pressed and let go with nothing else in
  // between. The desktop's own Alt+F4, Alt+Tab, Alt+drag and Ctrl+Shift+click never open the
  // menu or fold the panel (the menu, once open, would take the keys the desktop waits for).
  void Form_KeyDown(Integer& KeyCode, Integer Shift);
  void Form_KeyUp(Integer& KeyCode, Integer Shift);
  // Another key, a mouse press or the window losing the focus ends a tap.
  void CancelShortcut() { armed_ = Shortcut::None; }
  ~MainMenu();

 private:
  void show(const QPoint& global);
  MainMenuControls c_;
  ProcessState& process_;
  const Settings& settings_;
  MainMenuHooks hooks_;
  Shortcut armed_ = Shortcut::None;
  std::unique_ptr<QObject> tapBreaker_;
};

}  // namespace app
