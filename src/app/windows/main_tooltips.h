#pragma once
// The main window's tooltips (F1ToolT): every working control's text, or none at all while
// ToolTipsOff is set.
#include "app/state/process_state.h"
#include "app/state/settings.h"
#include "platform/forms/check_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/control_array.h"
#include "platform/forms/frame.h"
#include "platform/forms/image.h"
#include "platform/forms/label.h"
#include "platform/forms/status_bar.h"
#include "platform/forms/text_box.h"

namespace app {

inline constexpr char ToolTipShutDown[] = "Shut-Down Auto-Refresh Process";
inline constexpr char ToolTipRestart[] = "Restart The Previous, Shut-Down, Auto-Refresh Process";

struct ToolTipControls {
  platform::ControlArray<platform::Frame>& frames;        // Frame1(1..3)
  platform::CommandButton& map;                           // Command1
  platform::CommandButton& layers;                        // Command2
  platform::CommandButton& menu;                          // Command3
  platform::CommandButton& legend;                        // Command4
  platform::CommandButton& files;                         // Command5
  platform::CommandButton& shutDownRestart;               // Command7
  platform::CommandButton& pauseResume;                   // Command9
  platform::CommandButton& showHideControls;              // Command13
  platform::CommandButton& runStop;                       // Command18
  platform::CommandButton& loopRock;                      // Command19
  platform::CommandButton& intervalDown;                  // Command20
  platform::CommandButton& intervalUp;                    // Command21
  platform::CommandButton& loopDelayDown;                 // Command40
  platform::CommandButton& loopDelayUp;                   // Command41
  platform::CommandButton& zoomOut;                       // Command50
  platform::CommandButton& zoomIn;                        // Command51
  platform::TextBox& distance;                            // Text1
  platform::TextBox& countDown;                           // Text2
  platform::TextBox& stamp;                               // Text3
  platform::TextBox& interval;                            // Text4
  platform::TextBox& latLon;                              // Text7
  platform::TextBox& loopDelay;                           // Text11
  platform::TextBox& zoomFactor;                          // Text12
  platform::CheckBox& autoClickTab;                       // Check1
  platform::CheckBox& fitToImage;                         // Check5
  platform::StatusBar& statusBar;                         // StatusBar1
  platform::ControlArray<platform::CheckBox>& skipBoxes;  // Check4(1..20)
  platform::Label& legendClose;                           // Label5
  platform::Label& layersApply;                           // Label8
  platform::Label& layerColor;                            // Label12(0)
  platform::ControlArray<platform::Image>& homePages;     // nImage1(1), nImage1(2)
  platform::Image& weatherPortal;                         // nImage3
};

class Form1Controls;
// The main window's controls that carry a tooltip.
ToolTipControls ToolTipControlsOf(Form1Controls& f);

class MainToolTips {
 public:
  MainToolTips(ToolTipControls controls, const Settings& settings, const ProcessState& process)
      : c_(controls), settings_(settings), process_(process) {}

  // Sets every tooltip of the table, or empties them all while ToolTipsOff is not 0.
  void F1ToolT();

 private:
  ToolTipControls c_;
  const Settings& settings_;
  const ProcessState& process_;
};

}  // namespace app
