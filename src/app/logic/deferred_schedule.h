#pragma once
// When the main window's deferred actions are due: the delay of each code, and which of the
// pending actions have waited theirs.
#include <QtGlobal>
#include <optional>
#include <vector>

#include "app/state/deferred_queue.h"
#include "platform/system/types.h"

namespace app {

// The delay each code is armed with (600 ms for the text boxes, 500 for the set actions and the
// layer rebuild, 1000 for the first map load); 0 for a code without an action.
Long DeferredDelayMs(DeferredCode code);

struct DueSplit {
  std::vector<DeferredQueue::Armed> due;      // to run now, in the order they were armed
  std::vector<DeferredQueue::Armed> waiting;  // not yet due
};
// Splits the pending actions at `nowMs`: an action is due once its own delay has passed.
DueSplit SplitDue(const std::vector<DeferredQueue::Armed>& pending, qint64 nowMs);

// Milliseconds until the first waiting action is due (at least 1); none when none waits.
std::optional<Long> NextDueInMs(const std::vector<DeferredQueue::Armed>& waiting, qint64 nowMs);

}  // namespace app
