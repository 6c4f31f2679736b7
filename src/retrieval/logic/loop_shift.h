#pragma once
// The directories of a full loop moved down by one: frame 1's directory leaves under a
// temporary name, "Set2" to "Set20" become "Set1" to "Set19", and the old frame 1 directory,
// emptied of its files, becomes "Set20". Files are never copied.
#include <QString>

#include "platform/system/result.h"

namespace retrieval {

// loopSetPath is the prefix to which frame numbers are appended ("<UserAppDir>/Loop Images/Set").
// The temporary name is new in the loop directory and cannot be taken by a frame. When a rename
// fails, the renames already made are undone and nothing is deleted. frames is the loop length.
platform::Result<> ShiftLoopDirs(const QString& loopSetPath, int frames = 20);

}  // namespace retrieval
