#include "platform/system/app_paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace platform {

QString UserAppDirPath() {
  QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  // A relative $XDG_DATA_HOME is not valid; the default stands in for it.
  if (base.isEmpty() || QDir::isRelativePath(base)) {
    base = QDir::homePath() + QStringLiteral("/.local/share");
  }
  return QDir::cleanPath(base + QStringLiteral("/Cumulor"));
}

QString AppDirForExeDir(const QString& exeDir) {
  const QString dir = QDir::cleanPath(QDir(exeDir).absolutePath());
  // The root is its own parent.
  const QString prefix =
      dir == QStringLiteral("/") ? dir : QDir::cleanPath(dir + QStringLiteral("/.."));
  return QDir::cleanPath(prefix + QStringLiteral("/share/cumulor"));
}

QString AppDirPath() { return AppDirForExeDir(QCoreApplication::applicationDirPath()); }

}  // namespace platform
