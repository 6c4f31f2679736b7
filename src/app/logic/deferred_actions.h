#pragma once
// The codes of the main window's deferred actions, their delays, and which are due.
#include <QtGlobal>
#include <optional>
#include <vector>

#include "app/state/deferred_actions.h"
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

// The delay each code is armed with (600 ms for the text boxes, 500 for the set actions and the
// layer rebuild, 1000 for the first map load); 0 for a code without an action.
Long DeferredDelayMs(Integer code);

struct DueSplit {
  std::vector<DeferredActions::Armed> due;      // to run now, in the order they were armed
  std::vector<DeferredActions::Armed> waiting;  // not yet due
};
// Splits the pending actions at `nowMs`: an action is due once its own delay has passed.
DueSplit SplitDue(const std::vector<DeferredActions::Armed>& pending, qint64 nowMs);

// Milliseconds until the first waiting action is due (at least 1); none when none waits.
std::optional<Long> NextDueInMs(const std::vector<DeferredActions::Armed>& waiting, qint64 nowMs);

}  // namespace app
