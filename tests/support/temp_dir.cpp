/*
 * Gives each test its own scratch folder under the system temp path, removed with the object, and
 * writes and reads files in it.
 */
#include "support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace testsupport {

// QTemporaryDir replaces the trailing XXXXXX with random characters, so tests running side by side
// never share a folder.
TempDir::TempDir() : dir_(QDir::tempPath() + "/cumulor-test-XXXXXX") {}

QString TempDir::write(const QString& name, const QByteArray& bytes) const {
  const QString path = file(name);
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  // A failed open is silent: nothing is written, yet the path is still returned.
  if (f.open(QIODevice::WriteOnly)) f.write(bytes);
  return path;
}

QByteArray readAll(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

}  // namespace testsupport
