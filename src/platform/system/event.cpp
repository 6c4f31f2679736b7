/*
 * Sends each report of an event wired twice to the innermost live ScopedWiringCheck, or else logs
 * it and runs the current action.
 */
#include "platform/system/event.h"

#include "platform/system/platform_log.h"

namespace platform {

namespace {
ScopedWiringCheck* g_check = nullptr;

void StopADebugBuild() {
  Q_ASSERT_X(false, "platform::Event", "an event was given a second handler over its first");
}

WiredTwiceAction g_action = StopADebugBuild;
}  // namespace

WiredTwiceAction SetWiredTwiceAction(WiredTwiceAction action) {
  const WiredTwiceAction before = g_action;
  g_action = action ? action : StopADebugBuild;
  return before;
}

// Checks nest as a stack: each saves the one it hides and restores it when destroyed, so they must
// end in reverse order.
ScopedWiringCheck::ScopedWiringCheck() : outer_(g_check) { g_check = this; }
ScopedWiringCheck::~ScopedWiringCheck() { g_check = outer_; }

void EventWiredTwice() {
  if (g_check) {
    ++g_check->wiredTwice_;
    return;
  }
  qCWarning(lcPlatform) << "an event was given a second handler over its first";
  g_action();
}

}  // namespace platform
