#pragma once
// The clock of the running program: the system's monotonic and wall clocks, Qt timers, and a
// wait that sleeps in the event loop.
#include "platform/timing/clock.h"

namespace platform {

class RealClock : public Clock {
 public:
  qint64 tickMs() const override;
  QDateTime nowUtc() const override;
  std::unique_ptr<TimerSource> createTimerSource(std::function<void()> onDue) override;
  // Blocks in a nested event loop until the time is up, so the processor stays idle while
  // events and timers are dispatched. Returns later than asked only when a handler run
  // during the wait is itself still busy.
  void pauseMs(qint64 ms) override;
};

}  // namespace platform
