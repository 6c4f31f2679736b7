#pragma once
// The automatic dial-up cycle, one second at a time: after a dial the watchdog (Timer7) waits up
// to six seconds for the line, then hangs up; the redial timer (Timer8) dials again two seconds
// later. A cycle gives up after MaxDialAttempts dials, so a line that never comes up is not
// dialled for ever.
#include "platform/system/types.h"

namespace retrieval {

enum class DialUpStage : Integer {
  Idle = 0,      // neither timer runs
  Watching = 1,  // Timer7 on: waiting for the line after a dial
  Waiting = 2,   // Timer8 on: hung up, waiting to dial again
};

// Dials of one cycle, the first included.
inline constexpr int MaxDialAttempts = 5;
// The watchdog hangs up at the tick that counts more than this many seconds without a line.
inline constexpr Integer WatchdogSeconds = 5;
// The redial comes at the tick that counts more than this many seconds after the hang-up.
inline constexpr Integer RedialSeconds = 1;

enum class DialUpAction {
  None,           // keep going
  LineUp,         // the line is up: both timers off, the cycle ends
  HangUpAndWait,  // hang up, Timer7 off, Timer8 on
  Dial,           // Timer8 off, dial, Timer7 on
  GiveUp,         // hang up, both timers off, tell the user
};

class DialUpCycle {
 public:
  // The seconds counters are the process's DialTicks and RedialTicks; they must outlive this.
  DialUpCycle(Integer& dialTicks, Integer& redialTicks)
      : dialTicks_(dialTicks), redialTicks_(redialTicks) {}

  // A dial was made (by the refresh or by the redial): watching from second 0.
  void Dialled();
  // One second of the watchdog; connected = the connection state query's answer.
  DialUpAction WatchdogTick(bool connected);
  // One second of the redial timer.
  DialUpAction RedialTick();
  // Shut-Down, the option switched off, or the line found up: back to Idle, attempts 0.
  void Stop();

  DialUpStage Stage() const { return stage_; }
  int Attempts() const { return attempts_; }

 private:
  Integer& dialTicks_;
  Integer& redialTicks_;
  DialUpStage stage_ = DialUpStage::Idle;
  int attempts_ = 0;
};

}  // namespace retrieval
