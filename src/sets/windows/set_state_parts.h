#pragma once
// The parts of the shared state the set commands and the image-sets window read and write.
#include "app/state/form1_state.h"
#include "app/state/paths.h"
#include "app/state/process_state.h"
#include "app/state/sets_state.h"
#include "app/state/settings.h"
#include "sets/logic/set_list.h"

namespace sets {

struct SetStateParts {
  app::ProcessState& process;  // the loop, the site and the process flags
  app::Settings& settings;     // interval, layers, stop flags, sets window and dialog settings
  app::SetsState& sets;        // the set shown, the window's request, the carried bytes
  const app::Paths& paths;     // the working store, its record and the sets folder
  app::Form1State& form1;      // the image's base size, KeepLayersOnReload
};

// The working store ("Loop Images", the folder of the loop's record).
inline QString StoreDirOf(const app::Paths& paths) {
  return paths.CurrSetRecPath.left(paths.CurrSetRecPath.lastIndexOf(QLatin1Char('/')));
}

// Where changes of the sets keep their journals, and the store whose loop name follows them.
inline ChangePlaces ChangePlacesOf(const app::Paths& paths) {
  return {paths.UserAppDir, StoreDirOf(paths), paths.SetsRoot};
}

}  // namespace sets
