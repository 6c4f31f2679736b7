#include "platform/system/single_instance.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {

QString RuntimeLockDirectory() {
  QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (dir.isEmpty()) dir = QDir::tempPath();
  return dir;
}

SingleInstanceLock::SingleInstanceLock(const QString& directory)
    : path_(QDir(directory.isEmpty() ? RuntimeLockDirectory() : directory)
                .filePath(QStringLiteral("cumulor.lock"))),
      lock_(std::make_unique<QLockFile>(path_)) {
  // A lock whose program has died is stale at once; a live one is never taken over.
  lock_->setStaleLockTime(0);
}

SingleInstanceLock::~SingleInstanceLock() {
  if (locked_) lock_->unlock();
}

bool SingleInstanceLock::tryLock() {
  if (locked_) return true;
  QDir().mkpath(QFileInfo(path_).absolutePath());
  locked_ = lock_->tryLock(0);
  return locked_;
}

}  // namespace platform
