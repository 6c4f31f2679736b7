#pragma once
// Opening a saved set: its files replace the loop's in the working image store. The set is
// first copied into a folder inside the store; then the store's files are moved aside and the
// copies moved in, the record last. A failure undoes the moves, so the store holds the old loop
// or the new one, never a mix. Frames the set lacks leave no file of an older loop behind.
#include <QString>

#include "platform/system/result.h"
#include "sets/logic/set_file_system.h"
#include "sets/logic/set_record.h"

namespace sets {

// recordPath is the set's record <dir>/<name>.sis; its folder is the set's folder. Answers the
// set's record as it now stands in the store.
platform::Result<SetRecord> OpenSet(SetFileSystem& fs, const QString& recordPath,
                                    const QString& storeDir);

}  // namespace sets
