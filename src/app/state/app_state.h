#pragma once
// The module-level shared variables of the program: plain data, one instance that Main creates
// and tests replace (ScopedAppState).
#include "app/state/form1_state.h"
#include "app/state/geo_state.h"
#include "app/state/messages.h"
#include "app/state/paths.h"
#include "app/state/process_state.h"
#include "app/state/sets_state.h"
#include "app/state/settings.h"
#include "app/state/start_up_state.h"

namespace app {

struct AppState {
  Settings settings;     // working copies of the settings record
  MessageState msg;      // the message window's protocol variables
  GeoState geo;          // the display crop
  Paths paths;           // path variables and local page URLs
  ProcessState process;  // fields of the auto-refresh process
  Form1State form1;      // fields of the main window read by the subsystems
  StartUpState startup;  // the settings file's path, the start-up step, the captions
  SetsState sets;        // the set shown now
};

// The current instance.
AppState& State();

// Puts a fresh AppState in place for the lifetime of the object (tests, and Main).
class ScopedAppState {
 public:
  ScopedAppState();
  ~ScopedAppState();
  ScopedAppState(const ScopedAppState&) = delete;
  ScopedAppState& operator=(const ScopedAppState&) = delete;
  AppState& state() { return state_; }

 private:
  AppState state_;
  AppState* previous_;
};

}  // namespace app
