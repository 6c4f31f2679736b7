/*
 * Keeps the armed codes in arming order; push removes an earlier copy, so each code is pending at
 * most once.
 */
#include "app/state/deferred_queue.h"

#include <algorithm>
#include <utility>

namespace app {

void DeferredQueue::push(DeferredCode code, qint64 nowMs) {
  std::erase_if(pending_, [code](const Armed& a) { return a.code == code; });
  pending_.push_back({code, nowMs});
}

DeferredCode DeferredQueue::newest() const {
  return pending_.empty() ? DeferredCode::None : pending_.back().code;
}

std::vector<DeferredQueue::Armed> DeferredQueue::takeAll() { return std::exchange(pending_, {}); }

void DeferredQueue::putBack(const Armed& armed) {
  // A copy armed again meanwhile is newer, so the older one being put back is dropped.
  if (std::any_of(pending_.begin(), pending_.end(),
                  [&armed](const Armed& a) { return a.code == armed.code; })) {
    return;
  }
  pending_.push_back(armed);
  // The stable sort by arming time keeps ties in insertion order and restores oldest-first after
  // returned actions are added at the end.
  std::stable_sort(pending_.begin(), pending_.end(),
                   [](const Armed& a, const Armed& b) { return a.armedAtMs < b.armedAtMs; });
}

}  // namespace app
