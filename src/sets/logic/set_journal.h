#pragma once
// A change of several file steps (an open, a save, a delete and pack, a rename, a delete of a
// set) first writes what it is about to do into a journal file in the user's data folder, and
// removes it after its last step. A start that finds a journal finishes that change, or undoes
// it, before anything reads the store or the sets (RecoverSetChanges). A journal is written
// whole or not at all.
//
// Where the last steps only remove the change's work folders (the old copy of a saved set, the
// loop an open replaced), the journal is renamed to a clean-up journal once the new state is
// live ("SetCleanUp-<hex>.journal", the same fields): the change is over, and its work folders
// go a moment later (RemoveFinishedWork) or at the next start, not while the user waits.
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

#include "platform/system/result.h"
#include "sets/logic/set_file_system.h"

namespace sets {

struct Journal {
  QString path;          // the journal file
  QJsonObject data;      // "kind" and the change's own fields
  bool readable = true;  // false: not a journal object with a kind (empty, cut short, unreadable)
  QString why;           // when not readable: why not, in words for the user
};

// The most of a journal that is read: far more than the largest the program writes (a save's,
// with its record and the longest paths, is some 20 KiB). A longer file is no journal of ours.
inline constexpr qint64 kMaxJournalBytes = qint64{1} << 20;

// Writes a new journal file into dir ("SetChange-<hex>.journal") and brings it and its folder's
// entry to the disk; a flush that fails removes it again and fails.
platform::Result<Journal> WriteJournal(SetFileSystem& fs, const QString& dir,
                                       const QJsonObject& data);

enum class JournalStage { Change, CleanUp };

// The journals of changes (or the clean-up journals) in dir, by name; a file that cannot be read
// or is longer than kMaxJournalBytes gives a journal with empty data that is not readable.
std::vector<Journal> ReadJournals(const SetFileSystem& fs, const QString& dir,
                                  JournalStage stage = JournalStage::Change);

// The journal file at path, read as ReadJournals reads each.
Journal ReadJournal(const SetFileSystem& fs, const QString& path);

// The paths of the journals of changes (or the clean-up journals) in dir, by name, unread.
QStringList JournalFiles(const SetFileSystem& fs, const QString& dir,
                         JournalStage stage = JournalStage::Change);

// The change is live: its journal becomes its clean-up journal. Where that rename fails, the
// work folders go now (removeWork) and the journal with them.
void LeaveWorkFolders(SetFileSystem& fs, const Journal& journal,
                      const std::function<bool()>& removeWork);

// A journal's step lists: strings and pairs of numbers, and bytes as hexadecimal text.
QJsonArray ToJson(const QStringList& list);
QStringList StringsOf(const QJsonValue& value);
QString HexOf(const QByteArray& bytes);
QByteArray BytesOfHex(const QJsonValue& value);

}  // namespace sets
