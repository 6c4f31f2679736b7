#pragma once
// The loop over the twenty image tabs as a state machine over a narrow port: the loop tick
// (Timer4) in loop and rock mode with the first and last dwell, Run/Stop and Loop/Rock, the
// skip boxes with their two-frame minimum, Check All and UnCheck All, the loop-delay step and
// the frame-step search. The window binds the port to Form1's controls; tests give it
// stand-ins and a Timer on the virtual clock.
//
// Reads process.TabUsed and settings.LoopInterval, FirstImageDelay, LastImageDelay and
// RockMode (which Loop/Rock and the delay step write back), both given at construction.
#include <QString>

#include "app/state/process_state.h"
#include "app/state/settings.h"
#include "platform/system/types.h"

namespace display {

inline constexpr Long kMaxLoopIntervalMs = 60000;  // cap of a dwell with its extra delay
inline constexpr Long kMinLoopDelay = 10;
inline constexpr Long kMaxLoopDelay = 5000;

class LoopPort {
 public:
  virtual ~LoopPort() = default;
  // Skip box Check4(n), n 1..20: value 0 unticked, 1 ticked. A change of the value by
  // SetSkipValue runs the skip-box rule (LoopEngine::Check4_Click(n)) as a click does.
  virtual Integer SkipValue(int n) const = 0;
  virtual void SetSkipValue(int n, Integer value) = 0;
  virtual bool SkipEnabled(int n) const = 0;
  virtual void SetSkipEnabled(int n, bool enabled) = 0;
  // TabStrip1: the selected tab (0 = none); selecting runs the tab selection, also for the
  // tab already selected.
  virtual int SelectedTab() const = 0;
  virtual void SelectTab(int n) = 0;
  // Timer4: setting either restarts the count.
  virtual void SetTimerInterval(Long ms) = 0;
  virtual void SetTimerEnabled(bool enabled) = 0;
  // Command18 ("Run"/"Stop") and Command19 ("Rock"/"Loop").
  virtual QString RunCaption() const = 0;
  virtual void SetRunCaption(const QString& caption) = 0;
  virtual QString ModeCaption() const = 0;
  virtual void SetModeCaption(const QString& caption) = 0;
  virtual void SetModeEnabled(bool enabled) = 0;
  // Command60 and Command61.
  virtual void SetStepEnabled(bool enabled) = 0;
  // Text11.
  virtual void SetDelayText(const QString& text) = 0;
  // A failure of Check All or UnCheck All, told to the user.
  virtual void ReportUnknownError() = 0;
};

// Settings.RockMode as stored.
enum class LoopMode : Integer { Loop = 0, Rock = 1 };
// A skip box's value (Check4(n).Value).
enum class SkipTick : Integer { Unticked = 0, Ticked = 1 };
// LoopDir.
enum class LoopDirection : Integer { Backward = -1, Forward = 1 };

class LoopEngine {
 public:
  LoopEngine(LoopPort& port, const app::ProcessState& process, app::Settings& settings);

  // The loop tick.
  void Timer4_Timer();
  // Command18 and Command19 pressed with any button.
  void Command18_MouseDown();
  void Command19_MouseDown();
  // Skip box i changed (its value has already changed), by the user or by code.
  void Check4_Click(int i);
  void mnuChekAll_Click();
  void mnuUnChekAll_Click();

  // One step of the loop-delay buttons: 10 ms, 50 ms with Ctrl alone; Command40 stops at 10,
  // Command41 at 5000.
  void DelayStep(bool increase, Integer shift);
  // One step of the frame-step buttons: searches the next usable tab back (Command60) or
  // forward (Command61) from the selected one and selects it. With the left button the search
  // stays at the end tab, with another button it wraps to the other end. The search is bounded:
  // when no usable tab turns up within the row, nothing is selected. Answers the time the
  // probes took (10 ms each), which the hold adds to its next wait.
  Long FrameStep(bool forward, Integer button);

  // The stopped and running states: captions, the step buttons, Timer4, and LoopPos = 0,
  // LoopDir = 1 either way.
  void EnterStopped();
  void EnterRunning();
  bool Running() const;

  // The highest n with TabUsed(n) = 1; 0 when none.
  int HighestLoadedTab() const;
  bool TabUsed(int n) const;

  // Fields of the main window owned here.
  Integer LoopPos = 0;        // tab shown now; 0 = the next tick starts at the lowest usable tab
  Integer LoopDir = 1;        // +1 forward, -1 backward (rock mode only)
  Integer MuteSkipClick = 0;  // 1 = the next skip-box click only resets it

 private:
  bool usable(int n) const;
  int untickedUpTo(int h) const;
  bool ticked(int n) const { return port_.SkipValue(n) == static_cast<Integer>(SkipTick::Ticked); }
  void setTick(int n, SkipTick tick) { port_.SetSkipValue(n, static_cast<Integer>(tick)); }
  bool forward() const { return LoopDir == static_cast<Integer>(LoopDirection::Forward); }

  LoopPort& port_;
  const app::ProcessState& process_;
  app::Settings& settings_;
};

}  // namespace display
