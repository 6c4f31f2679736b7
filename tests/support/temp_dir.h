#pragma once
// A scratch directory for one test, removed when the test ends.
#include <QTemporaryDir>
#include <QString>

namespace testsupport {

class TempDir {
 public:
  TempDir();
  QString path() const { return dir_.path(); }
  // Path of a file or folder inside the directory.
  QString file(const QString& name) const { return dir_.filePath(name); }
  // Writes bytes to a file inside the directory and answers its path.
  QString write(const QString& name, const QByteArray& bytes) const;

 private:
  QTemporaryDir dir_;
};

// Reads a whole file; an empty array when it cannot be read.
QByteArray readAll(const QString& path);

}  // namespace testsupport
