#pragma once
// Recolours the controls that follow the system colours when those change (on this platform:
// when the application palette changes): the three readout boxes, the four step buttons and
// the auto-click box, and the open options window.
#include <functional>

#include "app/state/form1_state.h"
#include "platform/forms/check_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/text_box.h"

namespace app {

struct ThemeColorControls {
  platform::TextBox& distance;         // Text1
  platform::TextBox& stamp;            // Text3
  platform::TextBox& latLon;           // Text7
  platform::CommandButton& timeMinus;  // Command30
  platform::CommandButton& timePlus;   // Command31
  platform::CommandButton& stepBack;   // Command60
  platform::CommandButton& stepFwd;    // Command61
  platform::CheckBox& autoClickTab;    // Check1
};

struct ThemeColorHooks {
  // Whether a visual theme is active (none on this platform unless a test says so).
  std::function<bool()> IsThemeActive;
  // 1 while the options window is open, and its own recolouring (ThemeColors4).
  std::function<bool()> OptionsOpen;
  std::function<void()> ThemeColors4;
};

class ThemeColors {
 public:
  ThemeColors(ThemeColorControls controls, Form1State& form1, ThemeColorHooks hooks)
      : c_(controls), form1_(form1), hooks_(std::move(hooks)) {}

  void SysInfo1_SysColorsChanged();

 private:
  ThemeColorControls c_;
  Form1State& form1_;
  ThemeColorHooks hooks_;
};

}  // namespace app
