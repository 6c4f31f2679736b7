#pragma once
// The loop over the image tabs on Form1's controls: the tab selection, the loop tick of Timer4,
// Run/Stop (Command18), Loop/Rock (Command19), the skip boxes Check4(1..20), Check All and
// UnCheck All of the pop-up menu, the loop-delay buttons Command40/41 with Text11 and the
// frame-step buttons Command60/61. The decisions are LoopEngine's; this object is its port.
//
// The main window forwards Timer4's tick; Wire() hooks the controls' events here, TabStrip1's
// among them.
#include <array>
#include <optional>

#include "app/state/process_state.h"
#include "app/state/settings.h"
#include "display/logic/loop_engine.h"
#include "platform/forms/check_box.h"
#include "platform/forms/command_button.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/image.h"
#include "platform/forms/label.h"
#include "platform/forms/line.h"
#include "platform/forms/menu.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/tab_strip.h"
#include "platform/forms/text_box.h"
#include "platform/timing/hold_repeat.h"
#include "platform/timing/timer.h"

namespace display {

// The controls of Form1 the loop uses.
struct LoopControls {
  platform::Form& window;                                     // Form1: owns the error message
  platform::TabStrip& tabs;                                   // TabStrip1
  platform::Timer& loopTimer;                                 // Timer4
  platform::CommandButton& runStop;                           // Command18
  platform::CommandButton& loopRock;                          // Command19
  platform::CommandButton& delayDown;                         // Command40
  platform::CommandButton& delayUp;                           // Command41
  platform::TextBox& loopDelay;                               // Text11
  platform::CommandButton& stepBack;                          // Command60
  platform::CommandButton& stepForward;                       // Command61
  platform::ControlArray<platform::CheckBox>& skipBoxes;      // Check4(1..20)
  platform::MenuItem& checkAll;                               // mnuChekAll
  platform::MenuItem& uncheckAll;                             // mnuUnChekAll
  platform::ControlArray<platform::Image>& tabImages;         // Image1(1..20)
  platform::ControlArray<platform::PictureBox>& stampStrips;  // Picture8(1..20)
  platform::ControlArray<platform::Image>& clickMarkers;      // Image2(1..3), 4 Ctrl start
  platform::Line& measureLine;                                // Line1
  platform::Line& ctrlLine;                                   // Line2: a Ctrl measurement
  platform::TextBox& stampBox;                                // Text3
  platform::Label& tabNumber;                                 // Label1
};

class LoopPlayer : public LoopPort {
 public:
  // The frames' use and times come from `process`; the loop settings are read and written in
  // `settings`.
  LoopPlayer(const LoopControls& controls, const app::ProcessState& process,
             app::Settings& settings);
  ~LoopPlayer() override;

  // Hooks the events of Command18, Command19, Command40/41, Command60/61, Check4(n) and the
  // two menu entries.
  void Wire();

  // A tab became the selected tab (TabStrip1's Click).
  void TabStrip1_Click();
  // The tick turns the Rock button and the shown tab's skip box off and on again; only the net
  // change reaches the controls, at the end of the tick, so they are not repainted each time.
  void Timer4_Timer();

  void Command18_MouseDown() { engine_.Command18_MouseDown(); }
  void Command19_MouseDown() { engine_.Command19_MouseDown(); }
  void Check4_Click(int index) { engine_.Check4_Click(index); }
  void mnuChekAll_Click() { engine_.mnuChekAll_Click(); }
  void mnuUnChekAll_Click() { engine_.mnuUnChekAll_Click(); }
  // Loop delay: only the left button acts; Ctrl alone makes the step 50 ms.
  void Command40_MouseDown(Integer Button, Integer Shift) { delayPress(false, Button, Shift); }
  void Command41_MouseDown(Integer Button, Integer Shift) { delayPress(true, Button, Shift); }
  void Command40_MouseUp() { delayHold_.End(platform::HoldEnd::Release); }
  void Command41_MouseUp() { delayHold_.End(platform::HoldEnd::Release); }
  // Frame step: every button acts; the left one does not wrap.
  void Command60_MouseDown(Integer Button) { stepPress(false, Button); }
  void Command61_MouseDown(Integer Button) { stepPress(true, Button); }
  void Command60_MouseUp() { stepHold_.End(platform::HoldEnd::Release); }
  void Command61_MouseUp() { stepHold_.End(platform::HoldEnd::Release); }

  LoopEngine& engine() { return engine_; }
  platform::HoldRepeat& delayHold() { return delayHold_; }
  platform::HoldRepeat& stepHold() { return stepHold_; }
  Integer DelayHeld() const { return delayHold_.Held() ? 1 : 0; }
  Integer StepHeld() const { return stepHold_.Held() ? 1 : 0; }

  // LoopPort.
  Integer SkipValue(int n) const override;
  void SetSkipValue(int n, Integer value) override;
  bool SkipEnabled(int n) const override;
  void SetSkipEnabled(int n, bool enabled) override;
  int SelectedTab() const override;
  void SelectTab(int n) override;
  void SetTimerInterval(Long ms) override;
  void SetTimerEnabled(bool enabled) override;
  QString RunCaption() const override;
  void SetRunCaption(const QString& caption) override;
  QString ModeCaption() const override;
  void SetModeCaption(const QString& caption) override;
  void SetModeEnabled(bool enabled) override;
  void SetStepEnabled(bool enabled) override;
  void SetDelayText(const QString& text) override;
  void ReportUnknownError() override;

 private:
  void delayPress(bool increase, Integer button, Integer shift);
  void stepPress(bool forward, Integer button);
  // Applies the enabled states held back during a tick.
  void applyHeldEnabled();

  LoopControls c_;
  const app::ProcessState& process_;
  const app::Settings& settings_;
  LoopEngine engine_;
  platform::HoldRepeat delayHold_;
  platform::HoldRepeat stepHold_;
  bool holdEnabled_ = false;  // inside a tick: enabled states are held back
  std::optional<bool> heldModeEnabled_;
  app::FrameArray<std::optional<bool>> heldSkipEnabled_;
};

}  // namespace display
