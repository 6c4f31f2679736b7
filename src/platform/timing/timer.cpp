#include "platform/timing/timer.h"

#include "platform/timing/clock.h"

#include <QPointer>
#include <QtDebug>

namespace platform {

Timer::Timer(QObject* parent) : QObject(parent) {}

Timer::Timer(Long interval, bool enabled, QObject* parent) : QObject(parent) {
  interval_ = interval < 0 ? 0 : interval;
  enabled_ = enabled;
  restart();
}

Timer::~Timer() = default;

void Timer::setInterval(Long ms) {
  if (ms < 0) {
    qWarning("Timer: interval %d refused; it stays %d", static_cast<int>(ms),
             static_cast<int>(interval_));
    return;
  }
  interval_ = ms;
  restart();
}

void Timer::setEnabled(bool on) {
  enabled_ = on;
  restart();
}

void Timer::restart() {
  if (!enabled_ || interval_ <= 0) {
    if (source_) source_->stop();
    return;
  }
  Clock& c = clock();
  if (!source_ || !source_->belongsTo(c)) {
    source_.reset();
    source_ = c.createTimerSource([this] { tick(); });
  }
  source_->start(interval_);
}

void Timer::tick() {
  if (inTick_ || !enabled_ || interval_ <= 0) return;
  // Clears the flag however the handler ends, unless it destroyed this timer.
  struct TickScope {
    QPointer<Timer> self;
    explicit TickScope(Timer* t) : self(t) { t->inTick_ = true; }
    ~TickScope() {
      if (self) self->inTick_ = false;
    }
  } scope(this);
  // A copy, so that a handler that replaces onTimer does not destroy the running function.
  if (const std::function<void()> handler = onTimer.handler()) handler();
  if (scope.self) emit timer();
}

}  // namespace platform
