#pragma once
// Deleting ticked frames of the working image store and packing the rest down, the store's
// record with them, as one change: a journal names the frame folders that go aside and move and
// holds the new record; then the folders move, the record is written, and the folders aside go.
// A failure moves everything back; a kill is finished at the next start. The store and its
// record never disagree.
#include <QByteArray>
#include <QString>

#include <vector>

#include "app/state/frames.h"
#include "platform/system/result.h"
#include "platform/system/types.h"
#include "sets/logic/set_file_system.h"
#include "sets/logic/set_journal.h"

namespace sets {

struct FrameMove {
  int from = 0;
  int to = 0;
};

struct PackPlan {
  std::vector<int> deleted;      // ticked used frames, ascending
  std::vector<FrameMove> moves;  // kept frames that move down, by ascending target
  int remaining = 0;             // frames left: they fill 1 .. remaining
  // For each new position 1 .. remaining, the frame that ends there.
  app::FrameArray<int> source;
};

// Only used frames are deleted; ticks on free frames are passed over.
PackPlan PlanPack(const app::FrameArray<Integer>& tabUsed, const app::FrameArray<Integer>& ticked);

// Carries the plan out in storeDir and writes `record` (the encoded record of the packed loop)
// as the store's record. A failure puts every folder back and answers why; the store and its
// record are then as before.
platform::Result<> CarryOutPack(SetFileSystem& fs, const QString& storeDir, const PackPlan& plan,
                                const QByteArray& record, const QString& journalDir);

// A start's part: finishes the pack a journal describes. False when it could not.
bool RecoverPack(SetFileSystem& fs, const Journal& journal);

// A start's part for the folders of deleted frames that a delete and pack left without a
// journal: they go. Answers the folders taken up.
QStringList RemoveOldPackFolders(SetFileSystem& fs, const QString& storeDir);

}  // namespace sets
