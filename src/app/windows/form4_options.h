#pragma once
// Form4, the options window: two tabs of options over the working settings. Most options take
// effect the moment their control changes; the tooltips choice, the stamp box choice and the
// rebuild flag of the custom image sizes wait until the window closes (ApplyPendingOptions),
// whichever way it closes (close box, Esc, or the main window's close, which unloads it by
// code). It never touches the settings file: the main window's close writes the working values.
//
// The window sets its controls from the working values at load without running any of their
// rules, and every rule it runs on a change is called by the window itself, so no state depends
// on whether a control raised its event (an option button set again raises none).
#include <functional>

#include "app/logic/options_rules.h"
#include "app/state/form1_state.h"
#include "app/state/geo_state.h"
#include "app/state/process_state.h"
#include "app/state/settings.h"
#include "platform/forms/check_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/hold_guard.h"
#include "platform/forms/label.h"
#include "platform/forms/option_button.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/tab_strip.h"
#include "platform/forms/text_box.h"
#include "platform/timing/hold_repeat.h"

namespace app {

// What the options change in other windows and subsystems; the shell fills these in. An empty
// hook is passed over.
struct OptionsHooks {
  std::function<void()> RefreshToolTips;  // F1ToolT, F7ToolT while Form7 is open, F8ToolT
  std::function<void()> ClearClicks;      // the measurement clicks in progress
  // Miles per degree at a latitude, each with its calibration factor (LatDegAdjust, ...).
  std::function<Single(Single lat)> MilesPerDegLat;
  std::function<Single(Single lat)> MilesPerDegLon;
  std::function<void(const ResultListTitles&)> RetitleResultList;  // Form9
  std::function<void()> ReloadAllStampStrips;                      // LodTimStmpImg("", 0, 1)
  // The layout's rule for the row of the time-stamp box (LocTimeStmpImgTxtBox).
  std::function<void()> PlaceStampRow;
};

// The main window's controls the options show, hide and place.
struct OptionsMainControls {
  platform::Form& window;              // Form1: the window is centred on it
  platform::TextBox& latLonBox;        // Text7
  platform::PictureBox& stampBox;      // Picture2
  platform::PictureBox& imageArea;     // Picture3
  platform::CommandButton& timeMinus;  // Command30
  platform::CommandButton& timePlus;   // Command31
};

// The shared values the options read and change.
struct OptionsState {
  Settings& settings;
  Form1State& form1;      // OptionsOpen, ThemeBackColor
  ProcessState& process;  // CitiesChanged
  const GeoState& geo;    // CenterLat
};

class Form4 : public platform::Form {
  Q_OBJECT

 public:
  Form4(const OptionsMainControls& main, const OptionsState& state, OptionsHooks hooks);
  ~Form4() override;

  // Shows the window modeless, or brings it forward when it is open.
  void ShowOptions();
  // Recolours the window by the main window's theme (also on a system-colour change).
  void ThemeColors4();

  // Fields of the window.
  Integer OptionsLoaded = 0;
  Integer PendingToolTipsOff = 0;
  Integer PendingStampBoxHidden = 0;
  Integer CustomSizesAtOpen = 0;
  Long OptionsForeColor = 0;
  Integer OptionsChanged = 0;
  Integer OptionsActivated = 0;
  Single BaseMilesPerDegLon = 0;
  Single BaseMilesPerDegLat = 0;

  platform::TabStrip TabStrip1;
  platform::Frame Frame1;            // "General"
  platform::Frame Frame2;            // "Dist/Dir/Speed/ETA"
  platform::CheckBox Check4;         // OnTop
  platform::CommandButton Command5;  // Restore Defaults
  // First tab.
  platform::Label Label2;
  platform::CheckBox Check1;  // Disable ToolTips
  platform::Label Label13;    // red while a message is silenced
  platform::PictureBox Picture4;
  platform::CommandButton Command1;  // re-enable messages
  platform::PictureBox Picture1;
  platform::TextBox Text15;           // first-image delay
  platform::CommandButton Command70;  // <
  platform::CommandButton Command71;  // >
  platform::TextBox Text16;           // last-image delay
  platform::CommandButton Command80;  // <
  platform::CommandButton Command81;  // >
  platform::Label Label1;
  platform::Label Label3;
  platform::CheckBox Check10;  // custom image sizes
  platform::CheckBox Check11;  // zoom below 1
  platform::Frame Frame5;
  platform::Label Label7;
  platform::ControlArray<platform::CheckBox> Check2;  // disregard missing 0..7
  // Second tab.
  platform::Label Label9;
  platform::Frame Frame4;
  platform::PictureBox Picture6;
  platform::ControlArray<platform::OptionButton> Option2;  // 0 latitude, 1 longitude
  platform::ControlArray<platform::TextBox> Text2;         // latitude factor, distance
  platform::ControlArray<platform::TextBox> Text4;         // longitude factor, distance
  platform::PictureBox Picture2;
  platform::CommandButton Command20;  // <
  platform::CommandButton Command21;  // >
  platform::Label Label5;
  platform::Label Label8;
  platform::Label Label6;
  platform::CheckBox Check6;  // hidden: stamp box
  platform::CheckBox Check3;  // hidden: latitude-longitude box
  platform::Frame Frame3;
  platform::PictureBox Picture3;
  platform::Label Label4;
  platform::ControlArray<platform::OptionButton> Option3;  // ETA method 0..2
  platform::CheckBox Check5;                               // consider direction
  platform::Label Label10;
  platform::CheckBox Check8;  // ETA list
  platform::CheckBox Check9;  // distance/direction list
  platform::PictureBox Picture5;
  platform::Label Label11;
  platform::ControlArray<platform::OptionButton> Option1;  // units 0..2
  platform::Label Label12;

  // The holds of the three spinner pairs.
  platform::HoldRepeat& degAdjustHold() { return holdDegAdjust_; }
  platform::HoldRepeat& firstDelayHold() { return holdFirstDelay_; }
  platform::HoldRepeat& lastDelayHold() { return holdLastDelay_; }

  // Handlers (public so that tests reach them as a click does).
  void TabStrip1_Click();
  void Check1_Click();
  void Check2_Click(int Index);
  void Check3_Click();
  void Check4_Click();
  void Check5_Click();
  void Check6_Click();
  void Check8_Click();
  void Check9_Click();
  void Check10_Click();
  void Check11_Click();
  void Option1_Click(int Index);
  void Option2_Click(int Index);
  void Option3_Click(int Index);
  void Command1_Click();
  void Command5_Click();
  void DegAdjustMouseDown(bool increase, Integer Button, Integer Shift);         // Command20/21
  void DelayMouseDown(bool last, bool increase, Integer Button, Integer Shift);  // 70/71, 80/81

 protected:
  void Form_Load() override;
  void Form_Activate() override;
  void Form_KeyPress(Integer& KeyAscii) override;
  void Form_QueryUnload(Integer& Cancel, Integer UnloadMode) override;
  void Form_Unload(Integer& Cancel) override;

 private:
  void place();
  void wire();
  void ApplyPendingOptions();
  void ShowLatPair();
  void ShowLonPair();
  void SelectUnit(DistanceUnit unit);
  void SelectFactor(int index);
  void SelectEtaMethod(EtaMethodKind method);
  void ShowMessageFlag();
  void EndHolds(platform::HoldEnd why);
  // Runs `set` with the controls' own rules muted: the caller applies the rule itself.
  void quietly(const std::function<void()>& set);

  OptionsMainControls main_;
  OptionsState st_;
  OptionsHooks hooks_;
  bool muted_ = false;
  platform::HoldRepeat holdDegAdjust_;
  platform::HoldRepeat holdFirstDelay_;
  platform::HoldRepeat holdLastDelay_;
  platform::HoldGuard guard_;
};

}  // namespace app
