/*
 * Hands the program's wait to the installed clock, returning at once for waits below one
 * millisecond whatever clock is installed.
 */
#include "platform/timing/pause_ms.h"

#include "platform/timing/clock.h"

namespace platform {

void PauseMs(Long ms) {
  if (ms < 1) return;
  clock().pauseMs(ms);
}

}  // namespace platform
