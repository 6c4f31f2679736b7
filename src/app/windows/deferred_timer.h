#pragma once
// The one way to arm a deferred action of the main window: Defer(code) queues it in
// DeferredAction and starts Timer6 for the first pending action that is due, each after its own
// delay from the table (DeferredDelayMs). The dispatcher (DeferredActionRunner) takes what is due
// on Timer6's tick and arms the timer again for what still waits.
#include <vector>

#include "app/state/deferred_queue.h"
#include "platform/timing/timer.h"

namespace app {

class DeferredTimer {
 public:
  // `timer` is Timer6; `queue` is Form1's DeferredAction.
  DeferredTimer(platform::Timer& timer, DeferredQueue& queue) : timer_(timer), queue_(queue) {}

  // Queues `code` (None does nothing) and starts the timer. A box that a right-click code
  // enables again is disabled by the caller, which owns the box's right click.
  void Defer(DeferredCode code);

  // The tick's part: stops the timer and takes out the actions whose delay has passed, in the
  // order they were armed; those still waiting stay queued.
  std::vector<DeferredQueue::Armed> TakeDue();
  // Starts the timer for the first action still waiting (after the due ones ran); none: it
  // stays stopped.
  void Rearm();

  const DeferredQueue& queue() const { return queue_; }

 private:
  platform::Timer& timer_;
  DeferredQueue& queue_;
};

}  // namespace app
