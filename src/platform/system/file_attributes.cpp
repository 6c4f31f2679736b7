#include "platform/system/file_attributes.h"

#include <QFile>

#include <cerrno>
#include <sys/stat.h>

namespace platform {

PathAttributes ReadPathAttributes(const QString& path) {
  // The system would read such a name only up to its NUL: a different path.
  if (path.contains(QChar(u'\0'))) return {EINVAL, false};
  const QByteArray name = QFile::encodeName(path);
  struct stat info {};
  if (::stat(name.constData(), &info) != 0) return {errno != 0 ? errno : EIO, false};
  return {0, S_ISDIR(info.st_mode)};
}

}  // namespace platform
