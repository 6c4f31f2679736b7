#pragma once
// The date-time stamps on Form1's controls: the stamp box Text3 and its format cycle (right
// button), the twenty stamp strips Picture8(1..20) in the strip box Picture2, the placement of
// the stamp row over the image, and the frame-time buttons Command30 ("-") and Command31
// ("+") that shift the shown frame's time by minutes and store it with the set record.
#include <QString>

#include <functional>

#include "app/state/paths.h"
#include "app/state/process_state.h"
#include "app/state/settings.h"
#include "app/windows/deferred_timer.h"
#include "platform/forms/command_button.h"
#include "platform/forms/control_array.h"
#include "platform/forms/label.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/tab_strip.h"
#include "platform/forms/text_box.h"
#include "platform/timing/hold_repeat.h"

namespace display {

// The controls of Form1 the stamps use.
struct StampControls {
  platform::TextBox& stampBox;                                // Text3
  platform::TextBox& latLonBox;                               // Text7
  platform::TextBox& distanceBox;                             // Text1
  platform::PictureBox& mainPane;                             // Picture3
  platform::PictureBox& stripBox;                             // Picture2
  platform::ControlArray<platform::PictureBox>& stampStrips;  // Picture8(1..20)
  platform::TabStrip& tabs;                                   // TabStrip1
  platform::Label& tabNumber;                                 // Label1
  platform::CommandButton& timeBack;                          // Command30
  platform::CommandButton& timeForward;                       // Command31
  app::DeferredTimer& deferred;                               // Timer6: the deferred actions
};

// The shared state the stamps read and write: the stamp format and box setting, the frames'
// use and times and the loop set's path.
struct StampState {
  app::Settings& settings;
  app::ProcessState& process;
  const app::Paths& paths;
};

// Outside the stamps: the set record writer, and whether the loop runs. Unset hooks do nothing
// (the loop then counts as stopped).
struct StampHooks {
  std::function<void()> WriteSetRecord;
  std::function<bool()> LoopRunning;
};

class StampDisplay {
 public:
  StampDisplay(const StampControls& controls, const StampState& state, StampHooks hooks);
  ~StampDisplay();

  // Hooks Text3's and Command30/31's mouse events.
  void Wire();

  // Places Text3, Text7 and Text1 in a row over the image and shows or hides Picture2.
  void LocTimeStmpImgTxtBox();
  // Lodall 0: the strip of tab Imiix from the legend file ImmgFi (an empty strip for ""); a
  // file that cannot be cut empties the strip. Lodall 1: every tab's strip from its own legend
  // (empty for an unused tab), then only the selected tab's strip shows. A strip that fails is
  // emptied and the tabs after it are still filled.
  void LodTimStmpImg(const QString& ImmgFi, Integer Imiix, Integer Lodall);

  // The right button cycles the stamp format of the shown frame and disables Text3 for 600 ms
  // (deferred action 3 of Timer6 enables it again).
  void Text3_MouseDown(Integer Button);
  // Only the left button acts; Ctrl alone makes the step 10 minutes. The frame is the one shown
  // when the button went down; nothing changes while the loop runs.
  void Command30_MouseDown(Integer Button, Integer Shift) { press(false, Button, Shift); }
  void Command31_MouseDown(Integer Button, Integer Shift) { press(true, Button, Shift); }
  // Any button: ends the hold and writes the set record.
  void Command30_MouseUp() { release(); }
  void Command31_MouseUp() { release(); }

  platform::HoldRepeat& hold() { return hold_; }
  Integer StampHeld() const { return hold_.Held() ? 1 : 0; }

 private:
  void press(bool forward, Integer button, Integer shift);
  void release();
  void writeSetRecord();
  bool fillStrip(int n, const QString& file);

  int shownTab() const;

  StampControls c_;
  StampState st_;
  StampHooks hooks_;
  platform::HoldRepeat hold_;
};

// The legend file of frame n: LoopSetPath & n & "/file7" & GifExt.
QString LegendFilePath(const app::Paths& paths, int n);

}  // namespace display
