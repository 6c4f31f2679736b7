#pragma once
// The main window's deferred actions armed and not yet run, oldest first. A caller arms one as
// it always did: it assigns the code to DeferredAction, then starts Timer6. Assigning keeps
// every other pending code (a right click on a text box must not drop a pending set open), and
// a code already pending is armed again from now. Read as a number it is the newest pending
// code, 0 when none; assigning 0 drops them all.
#include <QtGlobal>
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/system/types.h"
#include "platform/timing/clock.h"

namespace app {

class DeferredActions {
 public:
  struct Armed {
    Integer code = 0;
    qint64 armedAtMs = 0;  // clock ticks when it was armed
  };

  DeferredActions& operator=(Integer code) {
    if (code == 0) {
      pending_.clear();
      return *this;
    }
    std::erase_if(pending_, [code](const Armed& a) { return a.code == code; });
    pending_.push_back({code, platform::clock().tickMs()});
    return *this;
  }
  operator Integer() const { return pending_.empty() ? Integer{0} : pending_.back().code; }

  const std::vector<Armed>& pending() const { return pending_; }
  // Takes the pending actions out (the dispatcher puts back those not yet due).
  std::vector<Armed> takeAll() { return std::exchange(pending_, {}); }
  // Puts an action back as it was armed, keeping its time; one armed again meanwhile stays.
  void putBack(const Armed& armed) {
    if (std::any_of(pending_.begin(), pending_.end(),
                    [&armed](const Armed& a) { return a.code == armed.code; })) {
      return;
    }
    pending_.push_back(armed);
    std::stable_sort(pending_.begin(), pending_.end(),
                     [](const Armed& a, const Armed& b) { return a.armedAtMs < b.armedAtMs; });
  }

 private:
  std::vector<Armed> pending_;
};

}  // namespace app
