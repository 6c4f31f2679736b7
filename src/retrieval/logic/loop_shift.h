#pragma once
// The directories of a full loop moved down by one: frame 1's directory leaves under a
// temporary name, "Set2" to "Set20" become "Set1" to "Set19", and a new empty "Set20" takes the
// next frame. Files are never copied.
//
// The temporary directory is the shift's journal, with the old first frame's files in it: its
// name carries a tag of the loop's record as it stood before the shift. While the record on the
// disk still has that tag it describes the loop before the shift; the refresh pass writes the
// record once, for the shifted loop with its new frame, and after that the temporary directory
// only waits to be removed (RemoveFinishedShifts). A start after a kill finishes the shift and
// says whether the record still has to follow it.
#include <QString>

#include <functional>

#include "platform/system/result.h"

namespace retrieval {

// Runs before each file operation of a shift or of a removal (tests kill the process there).
using ShiftStepHook = std::function<void()>;

// loopSetPath is the prefix to which frame numbers are appended ("<UserAppDir>/Loop Images/Set");
// recordPath the loop's record. The temporary name is new in the loop directory and cannot be
// taken by a frame. When a rename fails, the renames already made are undone and nothing is
// deleted. frames is the loop length.
platform::Result<> ShiftLoopDirs(const QString& loopSetPath, const QString& recordPath,
                                 int frames = 20, const ShiftStepHook& beforeEachStep = {});

struct ShiftFinished {
  bool found = false;         // there was a shift to finish
  bool recordBefore = false;  // the record is still the one from before the shift
};

// Finishes a shift a kill interrupted: the frames still under their old names move down, the
// old first frame's files go and the last frame has its directory (emptied where the record is
// still the one from before the shift: it does not describe what came into it). A temporary
// directory of an older version carries no tag: its record counts as the one from before, and
// RecordAfterShift tells by the record's last frame.
platform::Result<ShiftFinished> FinishInterruptedShift(const QString& loopSetPath,
                                                       const QString& recordPath, int frames = 20);

// Removes the temporary directories of shifts whose record has been written since, with the old
// first frames' files in them. Leaves the others (a shift whose pass has not written the record).
void RemoveFinishedShifts(const QString& loopSetPath, const QString& recordPath,
                          const ShiftStepHook& beforeEachStep = {});

}  // namespace retrieval
