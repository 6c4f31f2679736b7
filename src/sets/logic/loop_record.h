#pragma once
// The set record of the loop shown now, filled from the process fields, the settings and the
// value carried from the last reload.
#include <optional>

#include "app/state/process_state.h"
#include "app/state/sets_state.h"
#include "app/state/settings.h"
#include "sets/logic/set_record.h"

namespace sets {

struct UsedFrames {
  Integer count = 0;  // frames n = 1..20 with TabUsed(n) = 1
  int last = 0;       // the highest of them; 0 when none
};

UsedFrames CountUsedFrames(const app::FrameArray<Integer>& tabUsed);

// Every field from the loop, the settings and the set state as they stand: ImageCount counted,
// NewestTime = NewestImageTime, SiteId only when it has exactly 3 characters (else blank), TabTimes
// and TabUsed of frames 1 to 20 with the slots before frame 1 left 0, Spare6 and Spare8 0. Changes
// nothing.
SetRecord SetRecordFromLoop(const app::ProcessState& process, const app::Settings& settings,
                            const app::SetsState& setState);

// The record that rewrites "CurrSetRec.sis", or nothing when it must stay as it is: an empty
// loop writes a record only when this session removed frames the record on disk describes
// (else a restart's loop not yet reloaded would wipe the record its frames need). The newest
// image time is the process's own: a newest frame that came without its radar image leaves it
// behind, so that the image is asked for again.
std::optional<SetRecord> CurrentSetRecord(const app::ProcessState& process,
                                          const app::Settings& settings,
                                          const app::SetsState& setState);

// The record of a loop whose directories were shifted down by one while the record was not
// rewritten (a kill in the shift): frame n takes frame n + 1's time, frame 20 is unused, the
// stage is 19 and the newest time not later than frame 19's. Nothing when the record already
// describes the shifted loop (frame 20 unused).
std::optional<SetRecord> RecordAfterShift(const SetRecord& before);

}  // namespace sets
