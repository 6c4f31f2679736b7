/*
 * Counts used frames and builds set records from the process state, the settings and the set
 * state. It also builds the record to assume after the frame folders were shifted down by one.
 */
#include "sets/logic/loop_record.h"

#include <algorithm>

namespace sets {

UsedFrames CountUsedFrames(const app::FrameArray<Integer>& tabUsed) {
  UsedFrames used;
  for (int n = 1; n <= app::MaxFrames; ++n) {
    if (tabUsed[n] != 1) continue;
    ++used.count;
    used.last = n;
  }
  return used;
}

SetRecord SetRecordFromLoop(const app::ProcessState& process, const app::Settings& settings,
                            const app::SetsState& setState) {
  const app::ProcessState& p = process;
  SetRecord r;
  // Only TabUsed entries equal to 1 are counted; the highest used frame does not set the count.
  r.ImageCount = CountUsedFrames(p.TabUsed).count;
  r.RefreshInterval = settings.RefreshInterval;
  r.Spare6 = 0;
  r.Spare8 = 0;
  r.ProcStage = p.ProcStage;
  r.NewestTime = p.NewestImageTime;
  r.Carry20 = setState.Carry20;
  r.SiteUrl = p.SiteUrl;
  r.SiteId = p.SiteId.size() == 3 ? p.SiteId : QString();
  r.TabTimes = p.TabTime;
  r.TabUsed = p.TabUsed;
  // The record's layer array must match the settings' in length, so that the whole array copies
  // over.
  static_assert(std::tuple_size_v<decltype(settings.LayerOn)> == kSetRecordLayers);
  r.LayerOn = settings.LayerOn;
  return r;
}

std::optional<SetRecord> CurrentSetRecord(const app::ProcessState& process,
                                          const app::Settings& settings,
                                          const app::SetsState& setState) {
  if (CountUsedFrames(process.TabUsed).count == 0 && !setState.RecordedFramesRemoved)
    return std::nullopt;
  return SetRecordFromLoop(process, settings, setState);
}

std::optional<SetRecord> RecordAfterShift(const SetRecord& before) {
  constexpr int last = app::MaxFrames;
  if (before.TabUsed[last] != 1) return std::nullopt;
  SetRecord r = before;
  // Each slot takes the next slot's time and mark, so frame 1's old entry drops off; the last slot
  // is then cleared.
  for (int n = 1; n < last; ++n) {
    r.TabTimes[n] = before.TabTimes[n + 1];
    r.TabUsed[n] = before.TabUsed[n + 1];
  }
  r.TabTimes[last] = 0;
  r.TabUsed[last] = 0;
  r.ImageCount = CountUsedFrames(r.TabUsed).count;
  r.ProcStage = app::MaxFrames - 1;
  // NewestTime is capped at the time now in slot MaxFrames − 1: with NewestTime 50 and that slot
  // at 45, it becomes 45.
  r.NewestTime = std::min(r.NewestTime, r.TabTimes[last - 1]);
  return r;
}

}  // namespace sets
