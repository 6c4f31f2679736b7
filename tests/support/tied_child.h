#pragma once
// Children of a test that end with it: a test process that is killed, or that ends without its
// destructors (a time-out, a forked child's _exit), leaves no server or program behind. The
// system sends the child SIGKILL when the thread that started it ends, so a child is started
// from a thread that lives as long as the child (the test's main thread).
#include <QProcess>

#include <sys/types.h>

namespace testsupport {

// Ties the child that `process` starts next to this process. Call before start().
void TieToThisProcess(QProcess& process);

// fork() whose child ends with this process: 0 in the child, the child's id (or -1) here.
pid_t ForkTied();

// In a child just made: asks for SIGKILL when `parent` ends, and ends at once when it has
// ended already (before the request, nothing would be sent).
void DieWithParent(pid_t parent);

}  // namespace testsupport
