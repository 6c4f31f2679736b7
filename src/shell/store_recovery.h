#pragma once
// What a kill can leave in the working image store, put right at start before anything reads
// it: a loop shift half done is finished and the loop's record made to match it, and files
// that never took their places are removed.
#include "app/state/paths.h"

namespace app {

void RecoverWorkingStore(const Paths& paths);

}  // namespace app
