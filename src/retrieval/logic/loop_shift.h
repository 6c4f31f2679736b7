#pragma once
// The directories of a full loop moved down by one: frame 1's directory leaves under a
// temporary name, "Set2" to "Set20" become "Set1" to "Set19", the old frame 1 directory is
// emptied of its files and becomes "Set20". Files are never copied.
//
// The temporary directory is the shift's journal: while it exists, a shift is under way, and
// the loop's record (rewritten while it still exists) says whether the loop it describes is the
// shifted one (frame 20 unused) or the old full one. A start after a kill finishes the shift.
#include <QString>

#include <functional>

#include "platform/system/result.h"

namespace retrieval {

// loopSetPath is the prefix to which frame numbers are appended ("<UserAppDir>/Loop Images/Set").
// The temporary name is new in the loop directory and cannot be taken by a frame. When a rename
// fails, the renames already made are undone and nothing is deleted. frames is the loop length.
// whileMoved runs once every frame stands under its new name, before the temporary directory
// becomes the last frame: the caller records the shifted loop there.
platform::Result<> ShiftLoopDirs(const QString& loopSetPath, int frames = 20,
                                 const std::function<void()>& whileMoved = {});

// Finishes a shift a kill interrupted: the frames still under their old names move down, the
// old first frame's files go and its directory becomes the last frame. True when there was one
// to finish; false when the loop was whole.
platform::Result<bool> FinishInterruptedShift(const QString& loopSetPath, int frames = 20);

}  // namespace retrieval
