#pragma once
// One step of the navigate window's hold buttons: the maximum of start-up images and the
// auto-refresh interval, each kept inside its range.
#include "platform/system/types.h"

namespace retrieval {

inline constexpr Long StartImagesMin = 1;
inline constexpr Long StartImagesMax = 20;
inline constexpr Long RefreshIntervalMin = 1;  // minutes
inline constexpr Long RefreshIntervalMax = 180;
// Lowering the interval never leaves less than this until the next refresh (seconds).
inline constexpr Long IntervalLeadSeconds = 30;

// The maximum one lower or one higher, kept within 1 to 20 (a value that stood outside the
// range comes back into it).
Long StepStartImages(Long value, bool up);

struct IntervalStep {
  Long interval;   // RefreshInterval, minutes
  Long countDown;  // RefreshCountDown, seconds counted since the last refresh
};

// The interval one lower or one higher, kept within 1 to 180. A lower interval that would
// leave less than 30 seconds until the next refresh moves the count-down back to leave 30.
IntervalStep StepRefreshInterval(Long interval, Long countDown, bool up);

}  // namespace retrieval
