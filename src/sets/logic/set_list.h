#pragma once
// The saved sets under the sets folder as the image-sets window lists them, their sorting, and
// renaming and deleting a set on disk.
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

#include "platform/system/result.h"
#include "platform/system/types.h"
#include "sets/logic/set_file_system.h"
#include "sets/logic/set_journal.h"

namespace sets {

struct SetRow {
  QString dir;          // the set's folder (the row's key)
  QString name;         // the folder's name
  bool loaded = false;  // the set shown in the main window
  QString damage;       // why the record cannot be used; empty for a sound set
  QString site;         // "Radar Site"
  QString view;         // "View"
  int count = -1;       // "No."; -1 when damaged
  Date first = 0;       // times of the first and last image; 0 when not known
  Date last = 0;
  QString firstText, lastText;
  bool damaged() const { return !damage.isEmpty(); }
};

struct ListNames {
  std::function<QString(const QString& siteId)> siteName;
  std::function<QString(const QString& productCode)> viewName;
  Integer stampFormat = 0;  // 0 UTC, 1 local, 2 local AM/PM
};

// One row per folder that holds <folder name>.sis; a record that cannot be read or holds values
// that cannot be shown gives a damaged row instead of spoiling the list. loadedSetDir is the
// folder of the set shown (compared as canonical paths); empty when none.
std::vector<SetRow> ListSets(const SetFileSystem& fs, const QString& setsRoot,
                             const QString& loadedSetDir, const ListNames& names);

// "11/23/2009 14:05 UTC", "... LOC" or "11/23/2009 2:05 PM"; empty for a time that cannot be
// shown.
QString SetTimeText(Date utc, Integer stampFormat);

enum class SetColumn : Integer { Name = 0, Site = 1, View = 2, Count = 3, First = 4, Last = 5 };

// Stable: equal rows keep their order. Texts compare without regard to case, the count as a
// number, the times as times; damaged rows and unknown times go last in ascending order.
void SortSets(std::vector<SetRow>& rows, SetColumn column, bool descending);

// Where a change of a saved set keeps its journal (the user's data folder) and where the loop's
// name lies (the working store), which follows a rename or a delete of the set it names.
struct ChangePlaces {
  QString journalDir;
  QString storeDir;
  QString setsRoot;  // where a delete without a journal puts the set aside; empty: nowhere
};

// Renames the set in dir to newName under setsRoot: the record inside the folder first, then
// the folder; a failure undoes the first step and a kill is finished at the next start. Answers
// the new folder.
platform::Result<QString> RenameSet(SetFileSystem& fs, const ChangePlaces& places,
                                    const QString& setsRoot, const QString& dir,
                                    const QString& newName);

// Deletes a set: in one rename it goes aside under a work name beside it (".<name>.deleting"),
// so that a half-done delete never leaves a set that looks whole; there its record goes first,
// then the rest of its files and the folder. A kill is finished at the next start. Files that
// are not the set's stay, and so does the folder that holds them, under its own name again: the
// answer is false then. A failure says what remains and where. Where no journal can be written
// (a full disk), a set of places.setsRoot goes aside there all the same, where the start finds it
// after a kill (RecoverDeletingFolders); a set elsewhere is then left whole.
platform::Result<bool> DeleteSet(SetFileSystem& fs, const ChangePlaces& places, const QString& dir);

// The one rule of every delete of a set, from the menu and from the image-sets window alike: a
// folder is a set only when its record "<name>.sis" is a set record (one record long, and it
// decodes); anything else in its place is not the program's, and no delete takes it. A record
// that decodes but holds values that cannot be used (no product in its site address, an image
// count out of range) is a damaged set, and may go. A link in the folder's place goes itself,
// never what it leads to. Empty when dir may go; else why not, and what the user can do.
QString WhyNotASetToDelete(const SetFileSystem& fs, const QString& dir);

// Why the record at recordPath is not taken as a set's: its folder is not named after it (the
// folder was renamed by hand), and what the user can do to `verb` ("Open", "Delete") the set.
QString NotNamedAfterItsFolder(const QString& recordPath, const QString& verb);

// Whether dir (not a link) holds its record "<name>.sis" that reads as a set record with a server
// address: the set a delete may take.
bool HoldsSetRecord(const SetFileSystem& fs, const QString& dir);

// A start's part: finishes a rename or a delete a journal describes. False when it could not.
// A deleted set's folder that stays, for files of the user's or what could not be removed from
// it, takes back its name (or the first free one like it), and `told` gets a line for the user
// that names it.
bool RecoverRename(SetFileSystem& fs, const Journal& journal);
bool RecoverDelete(SetFileSystem& fs, const Journal& journal, QStringList* told = nullptr);

// A start's part for the work folders that deletes without a journal left in places.setsRoot
// (".<name>.deleting", "-2" ...): as RecoverDelete. Answers the lines for the user.
QStringList RecoverDeletingFolders(SetFileSystem& fs, const ChangePlaces& places);

// The message that tells the user that a deleted set's folder was kept for their files.
QString KeptFolderText(const QString& dir);

}  // namespace sets
