#pragma once
// The waits of the main window's press-and-hold buttons (ms).
#include "platform/timing/hold_repeat.h"

namespace display {

using platform::HoldTiming;
inline constexpr HoldTiming kZoomHold{750, 50};  // zoom and loop-delay buttons
inline constexpr HoldTiming kDelayHold{750, 50};
inline constexpr HoldTiming kFrameStepHold{750, 40};  // plus 10 ms for every tab probed
inline constexpr HoldTiming kFrameTimeHold{500, 80};
inline constexpr Long kProbeWaitMs = 10;

}  // namespace display
