#pragma once
// What a kill can leave in the working image store and the saved sets, put right at start
// before anything reads them: a loop shift half done is finished and the loop's record made to
// match it, each change of the store or of a set that a journal names is finished or undone,
// and files that never took their places are removed.
#include "app/state/paths.h"

namespace shell {

void RecoverWorkingStore(const app::Paths& paths);

}  // namespace shell
