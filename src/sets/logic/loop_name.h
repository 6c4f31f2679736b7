#pragma once
// The name of the saved set the working store's loop is, kept with the loop in the store
// ("CurrSetName.txt"), so that it follows the loop whenever the program stops: an open brings
// it with the set's files, a save or a rename writes it, a new loop empties it. UTF-8, so any
// name the file system takes is kept as it is.
#include <QByteArray>
#include <QString>

#include <optional>

#include "platform/system/result.h"
#include "sets/logic/set_file_system.h"

namespace sets {

inline QString LoopNameFileName() { return QStringLiteral("CurrSetName.txt"); }
// The longest name file read.
inline constexpr qint64 kMaxLoopNameBytes = 64 * 1024;

struct LoopName {
  QString path;  // the set path "<parent>/<name>.sis"; empty: the loop is no saved set
  QString file;  // "<name>.sis"
  bool operator==(const LoopName&) const = default;
  // The set's folder: the path without ".sis"; empty for an unnamed loop.
  QString setDir() const;
};

QByteArray EncodeLoopName(const LoopName& name);

// The name in storeDir; nothing when there is no name file (a store of an older version), an
// empty name when the file is longer than kMaxLoopNameBytes or names no set.
std::optional<LoopName> ReadLoopName(const SetFileSystem& fs, const QString& storeDir);

platform::Result<> WriteLoopName(SetFileSystem& fs, const QString& storeDir, const LoopName& name);

// Writes `name` unless the store's name file says so already.
platform::Result<> SyncLoopName(SetFileSystem& fs, const QString& storeDir, const LoopName& name);

// The name of the set shown, from its path in either form (an existing record file, or the set
// path) and its record file name.
LoopName LoopNameOfShownSet(const SetFileSystem& fs, const QString& path, const QString& file);

// The name of the set whose record is recordPath ("<dir>/<name>.sis"), in the set path form.
LoopName LoopNameOfRecord(const QString& recordPath);

}  // namespace sets
