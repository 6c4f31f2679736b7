#include "app/logic/settings_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

#include "app/logic/settings_record.h"
#include "platform/system/atomic_file.h"
#include "platform/system/record_file.h"

namespace app {

namespace {

QString Native(const QString& path) { return QDir::toNativeSeparators(path); }

QString SystemWhy(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// The file the settings live in: the name itself, or, when it is a symbolic link (as a dotfile
// manager keeps it), the file it ends at, which must be a plain file of this user. A link to
// anything else (a pipe, a device, a folder, another user's file, nothing) is refused, why.
platform::Result<QString> SettingsFileBehind(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  struct stat st {};
  // A name where nothing is, or anything that is no link, is the settings file's own concern.
  if (::lstat(name.constData(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char* resolved = ::realpath(name.constData(), nullptr);
  if (!resolved) {
    return platform::Failure{
        QStringLiteral("it is a link to a file that cannot be reached: %1").arg(SystemWhy(errno))};
  }
  const QString target = QFile::decodeName(resolved);
  std::free(resolved);
  struct stat to {};
  if (::lstat(QFile::encodeName(target).constData(), &to) != 0)
    return platform::Failure{
        QStringLiteral("it is a link to \"%1\": %2").arg(Native(target), SystemWhy(errno))};
  if (S_ISDIR(to.st_mode))
    return platform::Failure{
        QStringLiteral("it is a link to \"%1\", a directory").arg(Native(target))};
  if (!S_ISREG(to.st_mode))
    return platform::Failure{
        QStringLiteral("it is a link to \"%1\", not a plain file").arg(Native(target))};
  if (to.st_uid != ::geteuid())
    return platform::Failure{
        QStringLiteral("it is a link to \"%1\", a file of another user").arg(Native(target))};
  return target;
}

}  // namespace

platform::Result<SettingsAsRead> ReadSettingsFile(const QString& path) {
  const platform::Result<QString> file = SettingsFileBehind(path);
  if (!file) {
    return platform::Failure{
        QStringLiteral("\"%1\" could not be read: %2").arg(Native(path), file.error())};
  }
  // What the link leads to is read as the settings file itself would be: no link is followed
  // there, and a pipe, a device or an overlong file is not read.
  const platform::Result<QByteArray> read =
      platform::ReadRecordFile(*file, kSettingsRecordSize, QStringLiteral("a settings file"));
  if (!read) return platform::Failure{read.error()};
  platform::Result<Settings> decoded = DecodeSettingsRecord(*read);
  if (!decoded)
    return platform::Failure{QStringLiteral("\"%1\": %2").arg(Native(path), decoded.error())};
  SettingsAsRead asRead{std::move(decoded).value(), *read};
  // Any flag but 0 draws its layer; the loop's record, which the flags are copied into, takes
  // only 0 and 1.
  for (Integer& on : asRead.settings.LayerOn) on = on != 0 ? 1 : 0;
  return asRead;
}

platform::Result<> WriteSettingsRecordFile(const QString& path, const QByteArray& record) {
  // Through a link into the file it leads to, replaced whole in that file's own directory: the
  // link stays as it is.
  const platform::Result<QString> file = SettingsFileBehind(path);
  if (!file) {
    return platform::Failure{
        QStringLiteral("\"%1\" could not be written: %2").arg(Native(path), file.error())};
  }
  const platform::Result<> written = platform::WriteFileAtomically(*file, record);
  if (!written) {
    return platform::Failure{
        QStringLiteral("\"%1\" could not be written: %2").arg(Native(path), written.error())};
  }
  return platform::Ok();
}

platform::Result<> WriteSettingsFile(const QString& path, const Settings& settings,
                                     const QString& currSetPath, const QString& currSetFile) {
  return WriteSettingsRecordFile(path, EncodeSettingsRecord(settings, currSetPath, currSetFile));
}

platform::Result<> WriteFirstRunSettingsFile(const QString& path, const QByteArray& recordAsRead) {
  if (recordAsRead.size() != kSettingsRecordSize) {
    return platform::Failure{
        QStringLiteral("\"%1\" not written: the record read holds %2 bytes, not %3")
            .arg(Native(path))
            .arg(recordAsRead.size())
            .arg(kSettingsRecordSize)};
  }
  return WriteSettingsRecordFile(path, FirstRunRecord(recordAsRead));
}

platform::Result<QString> KeepBadSettingsFile(const QString& path) {
  const QString kept = path + QStringLiteral(".bad");
  // Set aside by its name: nothing of it is read or copied, however big it is.
  if (std::rename(QFile::encodeName(path).constData(), QFile::encodeName(kept).constData()) != 0) {
    return platform::Failure{
        QStringLiteral("\"%1\" could not be kept as \"%2\": %3")
            .arg(Native(path), Native(kept), QString::fromLocal8Bit(std::strerror(errno)))};
  }
  return kept;
}

}  // namespace app
