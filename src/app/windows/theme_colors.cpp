/*
 * Resolves the theme and recolours the readout boxes, the step buttons and the auto-click box. It
 * stores the back colour in Form1State for the rest of the window to use.
 */
#include "app/windows/theme_colors.h"

#include "platform/forms/colors.h"

namespace app {

void ThemeColors::SysInfo1_SysColorsChanged() {
  // A missing hook counts as no theme.
  const bool themed = hooks_.IsThemeActive && hooks_.IsThemeActive();
  form1_.ThemeBackColor = themed ? ThemedBackColor : ClassicBackColor;
  const Long fore = themed ? platform::SysWindowText : platform::SysButtonText;
  // Setting a system colour again resolves it from the palette now in force.
  for (platform::TextBox* box : {&c_.distance, &c_.stamp, &c_.latLon}) {
    box->setBackColor(form1_.ThemeBackColor);
    box->setForeColor(fore);
  }
  for (platform::CommandButton* button : {&c_.timeMinus, &c_.timePlus, &c_.stepBack, &c_.stepFwd}) {
    button->setBackColor(form1_.ThemeBackColor);
  }
  c_.autoClickTab.setBackColor(form1_.ThemeBackColor);
  c_.autoClickTab.setForeColor(fore);
  // ThemeColors4 runs only when both hooks are set and OptionsOpen returns true.
  if (hooks_.OptionsOpen && hooks_.OptionsOpen() && hooks_.ThemeColors4) hooks_.ThemeColors4();
}

}  // namespace app
