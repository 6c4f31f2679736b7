#pragma once
// Another process that holds the program's lock on a data folder, as a copy of the program
// started elsewhere does, until the test kills it (SIGKILL: it gives nothing up on the way).
#include <QString>

#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/system/single_instance.h"
#include "support/tied_child.h"

namespace testsupport {

class LockHolder {
 public:
  explicit LockHolder(const QString& dataFolder) {
    int ready[2];
    if (::pipe(ready) != 0) return;
    pid_ = ForkTied();
    if (pid_ == 0) {
      ::close(ready[0]);
      platform::SingleInstanceLock lock(dataFolder);
      const char got = lock.tryLock(0) ? '1' : '0';
      if (::write(ready[1], &got, 1) == 1) {
        for (;;) ::pause();
      }
      ::_exit(1);
    }
    ::close(ready[1]);
    char got = 0;
    locked_ = pid_ > 0 && ::read(ready[0], &got, 1) == 1 && got == '1';
    ::close(ready[0]);
  }
  ~LockHolder() { kill(); }
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;

  // The holder took the lock and runs.
  bool locked() const { return locked_ && pid_ > 0; }
  void kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  bool locked_ = false;
};

}  // namespace testsupport
