#pragma once
// The set record of the loop shown now, filled from the process fields, the settings and the
// value carried from the last reload.
#include <array>

#include "app/state/process_state.h"
#include "app/state/sets_state.h"
#include "app/state/settings.h"
#include "sets/logic/set_record.h"

namespace sets {

struct UsedFrames {
  Integer count = 0;  // frames n = 1..20 with TabUsed(n) = 1
  int last = 0;       // the highest of them; 0 when none
};

UsedFrames CountUsedFrames(const std::array<Integer, app::MaxFrames + 1>& tabUsed);

// Every field from the loop, the settings and the set state as they stand: ImageCount counted,
// NewestTime = NewestImageTime, SiteId only when it has exactly 3 characters (else blank), TabTimes
// and TabUsed of frames 1 to 20 with element 0 left 0, Spare6 and Spare8 0. Changes nothing.
SetRecord SetRecordFromLoop(const app::ProcessState& process, const app::Settings& settings,
                            const app::SetsState& setState);

// The record that rewrites "CurrSetRec.sis": first NewestImageTime becomes the time of the
// highest used frame (left as it is when no frame is used), then SetRecordFromLoop. An empty
// loop gives a record with no frames.
SetRecord CurrentSetRecord(app::ProcessState& process, const app::Settings& settings,
                           const app::SetsState& setState);

}  // namespace sets
