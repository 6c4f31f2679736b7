#include "app/logic/settings_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/logic/settings_record.h"
#include "platform/system/atomic_file.h"
#include "platform/system/record_file.h"

namespace app {

namespace {

QString Native(const QString& path) { return QDir::toNativeSeparators(path); }

}  // namespace

platform::Result<SettingsAsRead> ReadSettingsFile(const QString& path) {
  const platform::Result<QByteArray> read =
      platform::ReadRecordFile(path, kSettingsRecordSize, QStringLiteral("a settings file"));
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
  const platform::Result<> written = platform::WriteFileAtomically(path, record);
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
