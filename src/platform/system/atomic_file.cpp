#include "platform/system/atomic_file.h"

#include <QFileInfo>
#include <QSaveFile>

namespace platform {

QString WriteFileAtomically(const QString& path, const QByteArray& bytes) {
  if (path.isEmpty()) return QStringLiteral("no file name was given");
  if (QFileInfo(path).isDir()) return QStringLiteral("it is a directory");
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return file.errorString();
  // QSaveFile commits a file whose buffered bytes failed to reach the disk (a full disk): flush
  // and check before the commit.
  if (file.write(bytes) != bytes.size() || !file.flush()) {
    const QString why = file.errorString();
    file.cancelWriting();
    return why;
  }
  if (!file.commit()) return file.errorString();
  return QString();
}

}  // namespace platform
