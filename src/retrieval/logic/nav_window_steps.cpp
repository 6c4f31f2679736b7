/*
 * Steps the start-up image maximum and the refresh interval by one. Each sum is taken in 64 bits,
 * so it cannot overflow before the clamp.
 */
#include "retrieval/logic/nav_window_steps.h"

#include <algorithm>
#include <cstdint>

namespace retrieval {

Long StepStartImages(Long value, bool up) {
  const int64_t next = int64_t{value} + (up ? 1 : -1);
  return static_cast<Long>(std::clamp<int64_t>(next, StartImagesMin, StartImagesMax));
}

IntervalStep StepRefreshInterval(Long interval, Long countDown, bool up) {
  const int64_t next = int64_t{interval} + (up ? 1 : -1);
  const Long v =
      static_cast<Long>(std::clamp<int64_t>(next, RefreshIntervalMin, RefreshIntervalMax));
  IntervalStep step{v, countDown};
  // Only a lower step moves the count-down. For example, interval 2 at count 100 steps to 1; 60 -
  // 100 < 30, so the count becomes 60 - 30 = 30.
  if (!up && int64_t{v} * 60 - countDown < IntervalLeadSeconds) {
    step.countDown = v * 60 - IntervalLeadSeconds;
  }
  return step;
}

}  // namespace retrieval
