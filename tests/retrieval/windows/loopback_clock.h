#pragma once
// A virtual clock for tests that talk to the server stand-in over loopback.
#include <QCoreApplication>
#include <QElapsedTimer>

#include <functional>

#include "platform/timing/virtual_clock.h"

namespace retrieval {

// The virtual clock, except that a wait of the program first gives pending network replies
// their (real) time.
class LoopbackClock : public platform::VirtualClock {
 public:
  explicit LoopbackClock(const QDateTime& start) : VirtualClock(start) {}
  std::function<bool()> busy;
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
};

}  // namespace retrieval
