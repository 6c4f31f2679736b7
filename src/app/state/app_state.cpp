/*
 * State() answers the instance g_current points to, a static default until a ScopedAppState puts
 * its own in place.
 */
#include "app/state/app_state.h"

namespace app {

namespace {
AppState g_default;
AppState* g_current = &g_default;
}  // namespace

AppState& State() { return *g_current; }

ScopedAppState::ScopedAppState() : previous_(g_current) { g_current = &state_; }
// Restores the instance seen at construction, so nested scopes must end in reverse order.
ScopedAppState::~ScopedAppState() { g_current = previous_; }

}  // namespace app
