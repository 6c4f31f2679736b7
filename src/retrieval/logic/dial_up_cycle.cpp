/*
 * Counts the seconds of the watchdog and redial timers in the process's own counters: Dialled
 * counts an attempt and starts watching, WatchdogTick ends the cycle when the line is up or hangs
 * up after WatchdogSeconds, and RedialTick asks for the next dial, after which the caller calls
 * Dialled again.
 */
#include "retrieval/logic/dial_up_cycle.h"

namespace retrieval {

void DialUpCycle::Dialled() {
  ++attempts_;
  dialTicks_ = 0;
  stage_ = DialUpStage::Watching;
}

DialUpAction DialUpCycle::WatchdogTick(bool connected) {
  if (connected) {
    Stop();
    return DialUpAction::LineUp;
  }
  // Ticks 1 to 5 return None; tick 6 hangs up, or gives up once five dials were made.
  if (++dialTicks_ <= WatchdogSeconds) return DialUpAction::None;
  dialTicks_ = 0;
  redialTicks_ = 0;
  if (attempts_ >= MaxDialAttempts) {
    Stop();
    return DialUpAction::GiveUp;
  }
  stage_ = DialUpStage::Waiting;
  return DialUpAction::HangUpAndWait;
}

DialUpAction DialUpCycle::RedialTick() {
  if (++redialTicks_ <= RedialSeconds) return DialUpAction::None;
  redialTicks_ = 0;
  return DialUpAction::Dial;
}

void DialUpCycle::Stop() {
  dialTicks_ = 0;
  redialTicks_ = 0;
  attempts_ = 0;
  stage_ = DialUpStage::Idle;
}

}  // namespace retrieval
