#pragma once
// One running copy of the program per user: a lock file in the user's runtime directory
// ($XDG_RUNTIME_DIR, else the temporary directory). The lock is held while the object lives and
// is left behind by a crash only as a stale lock, which the next start takes over.
#include <QLockFile>
#include <QString>
#include <memory>

namespace platform {

class SingleInstanceLock {
 public:
  // The lock "cumulor.lock" in `directory` (by default the user's runtime directory).
  explicit SingleInstanceLock(const QString& directory = QString());
  ~SingleInstanceLock();
  SingleInstanceLock(const SingleInstanceLock&) = delete;
  SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

  // True when this object now holds the lock; false while another running program holds it.
  // A program that has marked itself as closing is waited for, up to closingWaitMs.
  bool tryLock(int closingWaitMs = 3000);
  // Tells later starts that this program is closing, so that they wait for the lock.
  void markClosing();
  // Gives the lock up (and the closing mark with it).
  void release();
  bool isLocked() const { return locked_; }
  QString path() const { return path_; }

 private:
  QString closingPath() const { return path_ + QStringLiteral(".closing"); }

  QString path_;
  std::unique_ptr<QLockFile> lock_;
  bool locked_ = false;
};

// The directory the lock lies in when none is given.
QString RuntimeLockDirectory();

}  // namespace platform
