#include "platform/timing/real_clock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <climits>
#include <thread>

namespace platform {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

int toTimerMs(qint64 ms) { return static_cast<int>(std::clamp<qint64>(ms, 1, INT_MAX)); }

class RealTimerSource : public TimerSource {
 public:
  RealTimerSource(const Clock& owner, std::function<void()> onDue) : owner_(&owner) {
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, std::move(onDue));
  }
  void start(qint64 intervalMs) override { timer_.start(toTimerMs(intervalMs)); }
  void stop() override { timer_.stop(); }
  // Qt timers need nothing of the clock object, so they stay good on their own.
  bool belongsTo(const Clock& clock) const override { return &clock == owner_; }

 private:
  const Clock* owner_;
  QTimer timer_;
};

}  // namespace

qint64 RealClock::tickMs() const {
  return std::chrono::duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

QDateTime RealClock::nowUtc() const { return QDateTime::currentDateTimeUtc(); }

std::unique_ptr<TimerSource> RealClock::createTimerSource(std::function<void()> onDue) {
  return std::make_unique<RealTimerSource>(*this, std::move(onDue));
}

void RealClock::pauseMs(qint64 ms) {
  if (ms < 1) return;
  const auto deadline = steady_clock::now() + milliseconds(ms);
  for (;;) {
    const auto left = deadline - steady_clock::now();
    if (left <= steady_clock::duration::zero()) return;
    const qint64 leftMs = std::chrono::ceil<milliseconds>(left).count();
    if (!QCoreApplication::instance()) {
      std::this_thread::sleep_until(deadline);
      return;
    }
    QEventLoop loop;
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    QObject::connect(&wake, &QTimer::timeout, &loop, &QEventLoop::quit);
    wake.start(toTimerMs(leftMs));
    loop.exec();
    // The loop would not run: the application is quitting, and a wait for the program's events
    // has nothing left to wait for (the process ends as soon as the waits return).
    if (wake.isActive()) return;
  }
}

}  // namespace platform
