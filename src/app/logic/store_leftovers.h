#pragma once
// Files a kill can leave beside the user's data while a writer has not put a file in its place
// yet. One rule names them all: the name of a file the program keeps, followed by one or more of
// the suffixes its writers add on the way ("file5.gif.new" of a download, whose whole-file write
// makes "file5.gif.new.1a2b3c.tmp"; "CurrSetRec.sis.1a2b3c.tmp"; the six-character suffix of
// older writers, "Ref3img.htm.Xy12Ab"). They are removed at start, before anything reads the
// store; nothing else is touched.
#include <QString>
#include <QStringList>

#include "app/state/paths.h"

namespace app {

// The name without every writer's suffix it ends in ("file5.gif" for "file5.gif.new.1a2b.tmp");
// the name itself when it ends in none.
QString WrittenNameOf(const QString& name);

// True when a name is a writer's leftover of a file: it ends in at least one writer's suffix.
bool HasWriterSuffix(const QString& name);

// True when a file name is a leftover of a file the program keeps in its data folders: the
// working store's files, the loop's record and name, the generated pages, the world file, the
// site title, the city overlays, the settings file and the journals of set changes.
bool IsLeftoverFileName(const QString& name);

// Removes the leftovers in the user's data folder, "Loop Images" and its frame folders
// (frames 1 to 20) and "OpCities"; answers the paths removed.
QStringList RemoveLeftoverFiles(const Paths& paths);

}  // namespace app
