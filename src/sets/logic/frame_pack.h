#pragma once
// Deleting ticked frames of the working image store and packing the rest down. The files are
// moved by a plan made first; a failure moves everything back, so the store and the loop on
// screen never disagree.
#include <QString>

#include <array>
#include <vector>

#include "platform/system/result.h"
#include "platform/system/types.h"
#include "sets/logic/set_file_system.h"

namespace sets {

using FrameFlags = std::array<Integer, 21>;  // by frame 1 to 20; element 0 unused

struct FrameMove {
  int from = 0;
  int to = 0;
};

struct PackPlan {
  std::vector<int> deleted;      // ticked used frames, ascending
  std::vector<FrameMove> moves;  // kept frames that move down, by ascending target
  int remaining = 0;             // frames left: they fill 1 .. remaining
  // For each new position 1 .. remaining, the frame that ends there (element 0 unused).
  std::array<int, 21> source{};
};

// Only used frames are deleted; ticks on free frames are passed over.
PackPlan PlanPack(const FrameFlags& tabUsed, const FrameFlags& ticked);

// Carries the plan out in storeDir: the deleted frames' files go first into a folder aside,
// then each kept frame's files move down; at the end the folder aside is removed. A failure
// undoes every move and answers why; the store is then as before.
platform::Result<> CarryOutPack(SetFileSystem& fs, const QString& storeDir, const PackPlan& plan);

}  // namespace sets
