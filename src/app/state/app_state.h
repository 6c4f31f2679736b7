#pragma once
// The module-level shared variables of the program: plain data, one instance that Main creates
// and tests replace (ScopedAppState).
#include "app/state/messages.h"
#include "app/state/settings.h"

namespace app {

struct AppState {
  Settings settings;    // working copies of the settings record
  MessageState msg;     // the message window's protocol variables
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
