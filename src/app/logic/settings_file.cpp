#include "app/logic/settings_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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
  return SettingsAsRead{std::move(decoded).value(), *read};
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
  const QString copy = path + QStringLiteral(".bad");
  QFile source(path);
  if (!source.open(QIODevice::ReadOnly)) {
    return platform::Failure{
        QStringLiteral("\"%1\" could not be read: %2").arg(Native(path), source.errorString())};
  }
  const QByteArray bytes = source.readAll();
  const platform::Result<> written = WriteSettingsRecordFile(copy, bytes);
  if (!written) return platform::Failure{written.error()};
  return copy;
}

}  // namespace app
