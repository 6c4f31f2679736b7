#pragma once
// A clock for tests: time stands still until the test moves it on. Timers fire and PauseMs
// returns only as virtual time passes, so long waits run in milliseconds and always alike:
//
//   platform::VirtualClock vc;
//   platform::ScopedClock use(vc);
//   ...                       // arm timers, start the process under test
//   vc.advance(75000);        // every timer due in the next 75 s fires, in order
#include "platform/timing/clock.h"

#include <vector>

namespace platform {

class VirtualClock : public Clock {
 public:
  // Ticks start at 0; the wall clock at startUtc (by default 1 June 2024, 12:00 UTC).
  explicit VirtualClock(const QDateTime& startUtc = QDateTime());
  // Timers still armed on this clock go quiet; they fire again once restarted on another.
  ~VirtualClock() override;

  qint64 tickMs() const override { return now_; }
  QDateTime nowUtc() const override;
  std::unique_ptr<TimerSource> createTimerSource(std::function<void()> onDue) override;
  // Advances virtual time by ms (see advance); below 1 returns at once, firing nothing.
  void pauseMs(qint64 ms) override;

  // Moves time on by ms (a negative value counts as 0). Each timer due by then fires at its
  // due time, earliest first; at equal times the one started first. Periodic timers are
  // re-armed before they fire, so they fire once per interval passed. Pending Qt events are
  // dispatched before the first firing and after each one. A handler may advance again
  // (through PauseMs): the nested call fires what falls due in its own span, and time never
  // goes back, so an outer advance ends at the later of its own target and the nested one's.
  void advance(qint64 ms);

  // Sets the wall clock; it moves on with virtual time from there. An invalid value is ignored.
  void setNowUtc(const QDateTime& utc);

  // Timers now counting down on this clock.
  int armedTimers() const;
  // Milliseconds until the next timer falls due; -1 when none is armed.
  qint64 msToNextTimer() const;

 private:
  struct Entry;
  class Source;

  std::shared_ptr<Entry> nextDue(qint64 limit) const;
  static void dispatchEvents();

  qint64 now_ = 0;
  QDateTime wallBase_;  // the wall clock at tick wallBaseTick_
  qint64 wallBaseTick_ = 0;
  quint64 nextOrder_ = 0;  // start order, for timers due at the same time
  std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace platform
