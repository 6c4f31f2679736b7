#pragma once
// Files a kill can leave beside the user's data: a download that had not taken its place yet
// ("file5.gif.new") and the temporary file of a whole-file write ("CurrSetRec.sis.1a2b3c.tmp",
// or the six-character suffix of older writers). They are removed at start, before anything
// reads the store; nothing else is touched.
#include <QString>
#include <QStringList>

#include "app/state/paths.h"

namespace app {

// True when a file name is one of those leftovers of a file the program keeps.
bool IsLeftoverFileName(const QString& name);

// Removes the leftovers in the user's data folder, "Loop Images" and its frame folders
// (frames 1 to 20); answers the paths removed.
QStringList RemoveLeftoverFiles(const Paths& paths);

}  // namespace app
