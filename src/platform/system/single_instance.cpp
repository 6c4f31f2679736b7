#include "platform/system/single_instance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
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

SingleInstanceLock::~SingleInstanceLock() { release(); }

bool SingleInstanceLock::tryLock(int closingWaitMs) {
  if (locked_) return true;
  QDir().mkpath(QFileInfo(path_).absolutePath());
  locked_ = lock_->tryLock(0);
  if (locked_ || closingWaitMs <= 0) return locked_;
  // The holder is finishing its close: its lock goes in a moment.
  qint64 holder = 0;
  if (!lock_->getLockInfo(&holder, nullptr, nullptr)) return false;
  QFile mark(closingPath());
  if (!mark.open(QIODevice::ReadOnly)) return false;
  if (mark.readAll().trimmed().toLongLong() != holder) return false;
  locked_ = lock_->tryLock(closingWaitMs);
  return locked_;
}

void SingleInstanceLock::markClosing() {
  if (!locked_) return;
  QFile mark(closingPath());
  if (mark.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    mark.write(QByteArray::number(QCoreApplication::applicationPid()));
  }
}

void SingleInstanceLock::release() {
  if (!locked_) return;
  QFile::remove(closingPath());
  lock_->unlock();
  locked_ = false;
}

}  // namespace platform
