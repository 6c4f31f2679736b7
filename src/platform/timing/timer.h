#pragma once
// The Timer control: a periodic tick every Interval milliseconds while Enabled.
//
// - Interval 0 is off: the timer never fires, whatever Enabled says. A negative Interval is
//   refused and the old value kept, as the control refuses any invalid property value.
// - Setting Interval or Enabled, even to the value it already has, restarts the count.
// - A new control is Enabled with Interval 0 (off), as the control comes by default.
// - The timer counts on the clock that is current (platform::clock()) when its count is
//   (re)started; a count already running stays on its clock until the next restart.
// - A tick that comes due while the timer's own handler is still running (a handler waiting
//   in PauseMs) is skipped: a tick never nests inside itself. Other timers and events do run.
// - A handler may disable, restart or destroy its own timer or any other during its tick.
#include "platform/system/event.h"
#include "platform/system/types.h"

#include <QObject>

#include <functional>
#include <memory>

namespace platform {

class TimerSource;

class Timer : public QObject {
  Q_OBJECT

 public:
  explicit Timer(QObject* parent = nullptr);
  // Design-time values, e.g. Timer(600, false) for a timer designed disabled at 600 ms.
  Timer(Long interval, bool enabled, QObject* parent = nullptr);
  ~Timer() override;

  Long Interval() const { return interval_; }
  void setInterval(Long ms);
  bool Enabled() const { return enabled_; }
  void setEnabled(bool on);

  // True while the handler of a tick runs.
  bool inTick() const { return inTick_; }

  // The Timer event; runs on every tick, before the timer() signal.
  Event<void()> onTimer;

 signals:
  void timer();

 private:
  void restart();
  void tick();

  Long interval_ = 0;
  bool enabled_ = true;
  bool inTick_ = false;
  std::unique_ptr<TimerSource> source_;
};

}  // namespace platform
