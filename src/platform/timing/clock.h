#pragma once
// The one clock of the program: every timer, every wait and every reading of "now" goes through
// the clock installed here. The real clock is in place by default; tests install a
// VirtualClock with ScopedClock.
#include <QDateTime>
#include <QtGlobal>

#include <functional>
#include <memory>

namespace platform {

class Clock;

// One periodic count-down on a clock. Calls its callback every interval once started, until
// stopped or destroyed. Destroying it, also from inside its own callback, is safe.
class TimerSource {
 public:
  virtual ~TimerSource() = default;
  // (Re)starts the count: the first call comes intervalMs (at least 1) from now.
  virtual void start(qint64 intervalMs) = 0;
  virtual void stop() = 0;
  // False once the clock it was made on is gone, or for another clock.
  virtual bool belongsTo(const Clock& clock) const = 0;
};

class Clock {
 public:
  Clock() = default;
  virtual ~Clock();
  Clock(const Clock&) = delete;
  Clock& operator=(const Clock&) = delete;

  // Monotonic milliseconds from an arbitrary origin; never goes back, never wraps.
  virtual qint64 tickMs() const = 0;
  // The wall clock in UTC.
  virtual QDateTime nowUtc() const = 0;
  // A stopped count-down whose callback runs on this thread.
  virtual std::unique_ptr<TimerSource> createTimerSource(std::function<void()> onDue) = 0;
  // Returns after ms milliseconds, dispatching events meanwhile; below 1 returns at once and
  // dispatches nothing. Handlers run during the wait may wait again (nested).
  virtual void pauseMs(qint64 ms) = 0;
};

// The clock in use.
Clock& clock();
// The program's real clock (the default of clock()).
Clock& realClock();

// Installs a clock for the lifetime of the object, then puts the previous one back.
// Scopes nest; destroy them in reverse order of creation.
class ScopedClock {
 public:
  explicit ScopedClock(Clock& clock);
  ~ScopedClock();
  ScopedClock(const ScopedClock&) = delete;
  ScopedClock& operator=(const ScopedClock&) = delete;

 private:
  Clock* previous_;
};

}  // namespace platform
