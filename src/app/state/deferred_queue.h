#pragma once
// The main window's deferred actions armed and not yet run, oldest first (Form1's
// DeferredAction). Plain data: the one way to arm an action is app::DeferredTimer::Defer, which
// also starts Timer6.
#include <QtGlobal>
#include <vector>

#include "platform/system/types.h"

namespace app {

enum class DeferredCode : Integer {
  None = 0,
  EnableText1 = 1,
  EnableText2 = 2,
  EnableText3 = 3,
  EnableText7 = 7,  // and "Cleared" in it
  EnableText11 = 11,
  EnableText12 = 12,
  OpenSet = 99,         // OpenSavedSet(CurrSetPath, CurrSetFile)
  ReloadSet = 100,      // ReloadImageSet
  FirstMapLoad = 101,   // national selector page and map picture
  RebuildLayers = 102,  // the layer panel's Apply: the loaded frames composed again in place
};

class DeferredQueue {
 public:
  struct Armed {
    DeferredCode code = DeferredCode::None;
    qint64 armedAtMs = 0;  // clock ticks when it was armed
  };

  // Adds `code`, armed at `nowMs`. Every other pending code stays (a right click on a text box
  // must not drop a pending set open); a code already pending is armed again from `nowMs`.
  void push(DeferredCode code, qint64 nowMs);
  // The code armed last; None when nothing is pending.
  DeferredCode newest() const;
  bool empty() const { return pending_.empty(); }
  void clear() { pending_.clear(); }
  const std::vector<Armed>& pending() const { return pending_; }

  // Takes the pending actions out (the dispatcher puts back those not yet due).
  std::vector<Armed> takeAll();
  // Puts an action back as it was armed, keeping its time; one armed again meanwhile stays.
  void putBack(const Armed& armed);

 private:
  std::vector<Armed> pending_;
};

}  // namespace app
