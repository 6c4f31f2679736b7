#pragma once
// The main window's view toggles: the control panel collapsed to its bar (Command13), the
// status bar, the side pane of weather-service graphics, and the two option boxes beside the
// image (Check1 auto-click tab, Check5 fit the window to the image). Each changes a few values
// and lays the window out again.
#include <functional>

#include "app/state/form1_state.h"
#include "app/state/settings.h"
#include "platform/forms/check_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/form.h"
#include "platform/forms/menu.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/progress_bar.h"
#include "platform/forms/status_bar.h"

namespace app {

struct ViewToggleControls {
  platform::Form& window;                // Form1
  platform::PictureBox& controlPanel;    // Picture1
  platform::CommandButton& showHideBar;  // Command13
  platform::StatusBar& statusBar;        // StatusBar1
  platform::ProgressBar& progressBar;    // ProgressBar1
  platform::PictureBox& sidePane;        // Picture12
  platform::MenuItem& sidePaneItem;      // mnuShowNWSGraphics
  platform::MenuItem& statusBarItem;     // mnuStatusBar
  platform::CheckBox& autoClickTab;      // Check1
  platform::CheckBox& fitToImage;        // Check5
};

struct ViewToggleHooks {
  std::function<void()> ArrangeControls;
  std::function<void()> FitFormToImage;
};

class ViewToggles {
 public:
  ViewToggles(ViewToggleControls controls, Settings& settings, Form1State& form1,
              ViewToggleHooks hooks)
      : c_(controls), settings_(settings), form1_(form1), hooks_(std::move(hooks)) {}

  void Command13_MouseDown(Integer Button);
  void Check1_Click();
  void Check5_Click();
  // Enter flips the box (its Click then stores the option); other keys are the box's own.
  void Check1_KeyPress(Integer& KeyAscii);
  void Check5_KeyPress(Integer& KeyAscii);
  void mnuShowNWSGraphics_Click();
  void StatusBar1_PanelClick(int panel);
  void mnuStatusBar_Click();

 private:
  void arrange();
  void fit();
  ViewToggleControls c_;
  Settings& settings_;
  Form1State& form1_;
  ViewToggleHooks hooks_;
};

}  // namespace app
