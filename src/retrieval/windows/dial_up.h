#pragma once
// The automatic dial-up on Form1's timers: the refresh's dial decision, the watchdog Timer7, the
// redial Timer8, and the hang-up after a refresh. Connection calls go through the connection
// service (platform/inet), so a test drives it with a scripted modem line.
#include <QString>

#include <functional>

#include "app/state/process_state.h"
#include "platform/forms/form.h"
#include "platform/timing/timer.h"
#include "retrieval/logic/dial_up_cycle.h"

namespace retrieval {

struct DialUpControls {
  platform::Timer& watchdog;  // Timer7
  platform::Timer& redial;    // Timer8
  platform::Form& owner;      // Form1, owner of the messages
};

class DialUp {
 public:
  // Uses AutoConnect, DialHandle, DialTicks, RedialTicks, ModemConnection and WorkOffline.
  DialUp(DialUpControls controls, app::ProcessState& process);

  // The refresh's decision, before it asks for the directory page. On a modem line: with
  // AutoConnect off and no line, the dial-up window; with it on and no line, an unattended dial
  // and the watchdog. True when a dial was started (the line may come up later).
  bool RefreshDialDecision();
  // Waits (dispatching events) while a dial started by the decision is under way, until the
  // line is up, the cycle gave up or stopped, or abandoned() answers true. True when connected.
  bool WaitForLine(const std::function<bool()>& abandoned);
  // After the last image of a refresh is stored: hangs up when AutoConnect is on.
  void HangUpAfterRefresh();
  // Shut-Down and the option switched off: both timers off, counters and attempts back to 0.
  void Stop();

  void Timer7_Timer();
  void Timer8_Timer();

  const DialUpCycle& cycle() const { return cycle_; }

 private:
  void Dial();

  DialUpControls c_;
  app::ProcessState& p_;
  DialUpCycle cycle_;
};

// The message after the cycle gave up.
QString DialUpGaveUpText(int attempts);

}  // namespace retrieval
