#pragma once
// One running copy of the program per data folder: a lock on the file "cumulor.lock" in the
// folder itself, so that copies started from other sessions, other users' shells or other
// machines sharing the folder see it too. The system holds the lock (flock) for the open file:
// it goes with the process however the process ends, so no stale lock ever blocks a start.
// The file is the user's own and only the user may open it (mode 0600): nobody else can hold
// its lock. Whatever else lies at its name (a link, a pipe, a folder, another user's file) is
// never opened through, written or locked.
#include <QString>

namespace platform {

class SingleInstanceLock {
 public:
  // The lock "cumulor.lock" in `directory` (the program's data folder, made by the caller).
  explicit SingleInstanceLock(const QString& directory);
  ~SingleInstanceLock();
  SingleInstanceLock(const SingleInstanceLock&) = delete;
  SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

  // True when this object now holds the lock. False while another running program holds it, or
  // when the lock could not be taken at all (then failure() says why).
  // A program that has marked itself as closing is waited for, up to closingWaitMs.
  bool tryLock(int closingWaitMs = 3000);
  // Tells later starts that this program is closing, so that they wait for the lock.
  void markClosing();
  // Gives the lock up (and the closing mark with it).
  void release();
  bool isLocked() const { return fd_ >= 0; }
  QString path() const { return path_; }
  // Why the last tryLock could not lock the file; empty when it was refused by a holder.
  QString failure() const { return failure_; }
  // The last tryLock found something at the lock's name that is not a plain file of this
  // user's (failure() names it and says what it is): it was left alone.
  bool foreign() const { return foreign_; }

 private:
  QString closingPath() const { return path_ + QStringLiteral(".closing"); }
  // The lock for this object's open file, without waiting: 1 taken, 0 held by another, -1 error.
  int takeOnce(int fd);
  // Opens the lock file, making it when missing; -1 when it cannot be (failure_ says why).
  int openLockFile(bool& writable);

  QString path_;
  int fd_ = -1;  // the locked file while the lock is held
  QString failure_;
  bool foreign_ = false;
};

}  // namespace platform
