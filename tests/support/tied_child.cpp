/*
 * Starts child processes, by fork or through QProcess, that ask for SIGKILL when this process
 * ends.
 */
#include "support/tied_child.h"

#include <csignal>

#include <sys/prctl.h>
#include <unistd.h>

namespace testsupport {

void DieWithParent(pid_t parent) {
  // The child exits with 127 when the request fails, or when its parent is already gone and it has
  // been reparented.
  if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != parent) ::_exit(127);
}

void TieToThisProcess(QProcess& process) {
  // Taken here in the parent: the lambda runs in the child, where getpid() would give the child's
  // own id.
  const pid_t parent = ::getpid();
  process.setChildProcessModifier([parent] { DieWithParent(parent); });
}

pid_t ForkTied() {
  const pid_t parent = ::getpid();
  const pid_t child = ::fork();
  if (child == 0) DieWithParent(parent);
  return child;
}

}  // namespace testsupport
