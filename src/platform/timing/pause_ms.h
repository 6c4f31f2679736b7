#pragma once
// The program's one wait.
#include "platform/system/types.h"

namespace platform {

// Returns after ms milliseconds of the current clock, dispatching events meanwhile: timers,
// clicks and other handlers run during the wait and may wait again themselves. The processor
// stays idle. A value below 1 returns at once and dispatches nothing. Time is measured on a
// monotonic clock, so a wait never ends early or late because a counter wrapped.
void PauseMs(Long ms);

}  // namespace platform
