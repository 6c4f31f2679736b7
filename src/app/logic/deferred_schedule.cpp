/*
 * Decides when the main window's deferred actions run. Each code has a fixed delay. SplitDue
 * divides the pending list into due and waiting by comparing armed time plus delay with now.
 * NextDueInMs gives the wait until the earliest waiting action, for the caller's next timer.
 */
#include "app/logic/deferred_schedule.h"

#include <algorithm>

namespace app {

Long DeferredDelayMs(DeferredCode code) {
  switch (code) {
    case DeferredCode::EnableText1:
    case DeferredCode::EnableText2:
    case DeferredCode::EnableText3:
    case DeferredCode::EnableText7:
    case DeferredCode::EnableText11:
    case DeferredCode::EnableText12:
      return 600;
    case DeferredCode::OpenSet:
    case DeferredCode::ReloadSet:
    case DeferredCode::RebuildLayers:
      return 500;
    case DeferredCode::FirstMapLoad:
      return 1000;
    case DeferredCode::None:
      break;
  }
  return 0;
}

DueSplit SplitDue(const std::vector<DeferredQueue::Armed>& pending, qint64 nowMs) {
  DueSplit split;
  for (const DeferredQueue::Armed& a : pending) {
    // An action armed at 1000 with a 500 ms delay is due from nowMs 1500 on; a code with delay 0
    // is due at once.
    if (a.armedAtMs + DeferredDelayMs(a.code) <= nowMs) {
      split.due.push_back(a);
    } else {
      split.waiting.push_back(a);
    }
  }
  return split;
}

std::optional<Long> NextDueInMs(const std::vector<DeferredQueue::Armed>& waiting, qint64 nowMs) {
  std::optional<qint64> first;
  for (const DeferredQueue::Armed& a : waiting) {
    const qint64 due = a.armedAtMs + DeferredDelayMs(a.code);
    if (!first || due < *first) first = due;
  }
  if (!first) return std::nullopt;
  return static_cast<Long>(std::max<qint64>(1, *first - nowMs));
}

}  // namespace app
