#pragma once
// A virtual clock for tests (and benchmarks) that talk to the server stand-in over loopback.
#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <functional>

#include "platform/timing/virtual_clock.h"

namespace testsupport {

// The virtual clock, except that a wait of the program first gives pending network replies
// their (real) time.
class LoopbackClock : public platform::VirtualClock {
 public:
  explicit LoopbackClock(const QDateTime& start) : VirtualClock(start) {}
  // True while the program still waits for the network.
  std::function<bool()> busy;
  // Time the program spent blocked (in a download, say): tickMs counts it, no timer fires for it.
  qint64 stalledMs = 0;
  qint64 tickMs() const override { return VirtualClock::tickMs() + stalledMs; }

  void Settle() {
    QElapsedTimer t;
    t.start();
    while (busy && busy() && t.elapsed() < 8000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    }
    QCoreApplication::processEvents();
  }
  void pauseMs(qint64 ms) override {
    Settle();
    VirtualClock::pauseMs(ms);
  }
  // Runs the program's timers (and the network) until pred holds or limitMs of virtual time
  // have passed.
  bool RunUntil(const std::function<bool()>& pred, qint64 limitMs) {
    const qint64 end = tickMs() + limitMs;
    for (;;) {
      Settle();
      if (pred()) return true;
      if (tickMs() >= end) return false;
      qint64 step = msToNextTimer();
      if (step < 1 || step > 1000) step = 1000;
      advance(std::min(step, end - tickMs()));
    }
  }
};

}  // namespace testsupport
