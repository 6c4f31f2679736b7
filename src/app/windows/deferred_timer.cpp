#include "app/windows/deferred_timer.h"

#include "app/logic/deferred_schedule.h"
#include "platform/timing/clock.h"

namespace app {

void DeferredTimer::Defer(DeferredCode code) {
  if (code == DeferredCode::None) return;
  queue_.push(code, platform::clock().tickMs());
  Rearm();
}

std::vector<DeferredQueue::Armed> DeferredTimer::TakeDue() {
  timer_.setEnabled(false);
  const DueSplit split = SplitDue(queue_.takeAll(), platform::clock().tickMs());
  // Those not yet due go back first, so that an action armed while one runs finds them.
  for (const DeferredQueue::Armed& a : split.waiting) queue_.putBack(a);
  return split.due;
}

void DeferredTimer::Rearm() {
  // An action armed before may be due sooner than the one armed now: the timer wakes for it.
  const std::optional<Long> next = NextDueInMs(queue_.pending(), platform::clock().tickMs());
  if (!next) return;
  timer_.setInterval(*next);
  timer_.setEnabled(true);
}

}  // namespace app
