#include "support/scratch_home.h"

#include <QDir>
#include <QFile>

namespace testsupport {

namespace {

// Names the scratch home of the test process that made it, for the test processes it starts.
constexpr char kMadeBy[] = "CUMULOR_SCRATCH_HOME";

}  // namespace

ScratchHome::ScratchHome() {
  const QByteArray inherited = qgetenv(kMadeBy);
  if (!inherited.isEmpty() && qgetenv("HOME") == inherited &&
      QDir(QFile::decodeName(inherited)).exists())
    return;
  dir_.emplace(QDir::tempPath() + QStringLiteral("/cumulor-home-XXXXXX"));
  if (!dir_->isValid()) qFatal("no scratch home: %s", qPrintable(dir_->errorString()));
  const struct {
    const char* variable;
    const char* folder;
  } folders[] = {
      {"HOME", ""},
      {"XDG_CONFIG_HOME", ".config"},
      {"XDG_DATA_HOME", ".local/share"},
      {"XDG_STATE_HOME", ".local/state"},
      {"XDG_CACHE_HOME", ".cache"},
      {"XDG_RUNTIME_DIR", "run"},
  };
  for (const auto& f : folders) {
    const QString path = QDir(dir_->path()).filePath(QLatin1String(f.folder));
    QDir().mkpath(path);
    qputenv(f.variable, QFile::encodeName(QDir::cleanPath(path)));
  }
  // The runtime folder is the user's alone, or Qt will not use it.
  QFile::setPermissions(dir_->filePath(QStringLiteral("run")),
                        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  // No session bus: with none named, a program on an X display would have D-Bus start one of its
  // own that outlives the test (and write its address under ~/.dbus). A test that needs a bus
  // starts its own and names it.
  qputenv("DBUS_SESSION_BUS_ADDRESS",
          "unix:path=" + QFile::encodeName(dir_->filePath(QStringLiteral("run/no-session-bus"))));
  qputenv(kMadeBy, QFile::encodeName(QDir::cleanPath(dir_->path())));
}

}  // namespace testsupport
