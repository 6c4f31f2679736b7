#pragma once
// Saving the loop of the working image store as a set: everything is copied into a new folder
// beside the target, the record written last, and only then swapped in by rename. A failure at
// any step leaves the old set (or no set) as it was and says why.
#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

#include "app/state/frames.h"
#include "platform/system/result.h"
#include "platform/system/types.h"
#include "sets/logic/loop_name.h"
#include "sets/logic/set_file_system.h"
#include "sets/logic/set_journal.h"

namespace sets {

// Where a save goes, from the two forms of a set path and the record's file name.
struct SavePlace {
  QString parent;       // the folder that holds the set's folder
  QString name;         // the set's name = its folder's name
  QString recordFile;   // <name>.sis as given
  bool exists = false;  // the set's own record was named: saving over that set (ask first)
  QString setDir() const { return parent + QLatin1Char('/') + name; }
};

// Whether path is a set's own record in its own folder, "<parent>/<name>/<name>.sis" (".sis" in
// any case): a file (or a link) there, in a folder of the record's name.
bool IsOwnRecordPath(const SetFileSystem& fs, const QString& path);

// The folder of the set that path names, in either form: the record path (IsOwnRecordPath)
// names its own folder; any other path ending in ".sis" is the set path "<parent>/<name>.sis"
// of "<parent>/<name>", whatever file lies at that path itself (a copy of a record kept beside
// the sets, another program's file). Empty for anything else.
QString SetDirOfPath(const SetFileSystem& fs, const QString& path);

// setPath is the record path <parent>/<name>/<name>.sis of a set, or the set path
// <parent>/<name>.sis (SetDirOfPath); setFile is <name>.sis. The set goes into the folder that
// path names, never into another: a file chosen that is not a set's own record in its own folder
// leaves the set beside it, in <parent>/<name>. Refuses an unusable name, and a path that names
// another set than setFile does.
platform::Result<SavePlace> ResolveSavePlace(const SetFileSystem& fs, const QString& setPath,
                                             const QString& setFile);

struct SaveContent {
  QString storeDir;                  // the working image store ("Loop Images")
  QString setsRoot;                  // the sets folder: never replaced by a set
  QString journalDir;                // where the save's journal lies meanwhile
  std::optional<LoopName> loopName;  // the name the loop takes once the set is saved
  QByteArray record;                 // the encoded set record
  app::FrameArray<Integer> tabUsed;  // 1 = the frame is copied
};

// Why the folder at `target` may not be replaced by the set `name`: a file, a link, or a folder
// that is not that set: one that holds links, anything but that set's files, or no record that
// is a set record (names alone make no set); empty when it may, or when there is no such folder
// or an empty one. recordFile, when given, is the record's file name as the user typed it
// ("Storm.SIS").
// `site`: whether a record must also hold a server address with a product (a delete takes a
// set whose record decodes, damaged or not).
enum class SiteCheck { Whole, RecordOnly };
QString WhyNotReplaced(const SetFileSystem& fs, const QString& target, const QString& name,
                       const QString& recordFile = {}, SiteCheck site = SiteCheck::Whole);

// Whether the set can be saved at `place`: a usable name, and a target that is not the working
// store, inside it or holding it, not the sets folder (content.setsRoot) or holding it, and not
// refused by WhyNotReplaced (the user's files, a link); else why not. Nothing is changed.
platform::Result<> CheckSavePlace(const SetFileSystem& fs, const SavePlace& place,
                                  const SaveContent& content);

// Writes the set. Refuses what CheckSavePlace refuses: such a folder is left as it is, and the
// answer names it.
platform::Result<> SaveSet(SetFileSystem& fs, const SavePlace& place, const SaveContent& content);

// A start's part: finishes (or undoes) the save a journal describes. False when it could not.
bool RecoverSave(SetFileSystem& fs, const Journal& journal);

// The old copy of a finished save, named by its clean-up journal, goes. False when a removal
// failed.
bool RemoveSaveWork(SetFileSystem& fs, const Journal& journal);

// A start's part for the work folders of saves and deletes that older versions left in the sets
// folder without a journal (".<name>.saving", ".<name>.old", ".<name>.deleting", with "-2", "-3"
// ...): a set left without its folder gets it back, the rest goes. Answers the folders taken up.
QStringList RecoverOldSaveFolders(SetFileSystem& fs, const QString& setsRoot);

}  // namespace sets
