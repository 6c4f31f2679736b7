#pragma once
// The settings file "Cumulor.ini": its one record read and written as a whole. A write goes
// through a temporary file in the same directory that replaces the old file only when complete,
// so a failed write leaves the old file as it was. The file may be kept as a symbolic link to a
// plain file of this user (as dotfile managers keep it): that file is read, and written in its
// own directory, and the link stays.
#include <QByteArray>
#include <QString>

#include "platform/system/result.h"

#include "app/state/settings.h"

namespace app {

struct SettingsAsRead {
  Settings settings;  // the copy at read (no defaults or rules applied yet)
  QByteArray record;  // the bytes as read, for the first start's write
};

// Reads the file; a file that cannot be opened, or that is not exactly one 1923-byte record,
// gives no settings and says why (the caller starts with defaults and tells the user). No more
// than a record and one byte is read; a pipe, a device, a folder, or a link to anything but a
// plain file of this user is not read at all. A layer flag other than 0 reads as 1 (the layer is
// drawn).
platform::Result<SettingsAsRead> ReadSettingsFile(const QString& path);

// Writes the working copies (copy at write), with the set shown now in the last-set fields.
platform::Result<> WriteSettingsFile(const QString& path, const Settings& settings,
                                     const QString& currSetPath, const QString& currSetFile);

// The first start's write: the record as read, with RecordState 0.
platform::Result<> WriteFirstRunSettingsFile(const QString& path, const QByteArray& recordAsRead);

// Writes a record's bytes as they are (also used to make the shipped template).
platform::Result<> WriteSettingsRecordFile(const QString& path, const QByteArray& record);

// Sets a settings file that could not be read aside, renamed to path + ".bad" (replacing an older
// one), so that the defaults written at close replace nothing of the user's. The new name, or why
// the file stays where it is.
platform::Result<QString> KeepBadSettingsFile(const QString& path);

}  // namespace app
