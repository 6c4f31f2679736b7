/*
 * Uses the self-pipe pattern to turn quit signals into event-loop calls. The signal handler only
 * sets a flag and writes the signal number as one byte into a non-blocking pipe. A QSocketNotifier
 * on the read end, owned by the context, drains the pipe on the context's thread, clears the flag
 * and calls the stored function. The handler state is one static object that each call replaces.
 */
#include "platform/system/quit_signals.h"

#include <QPointer>
#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include "platform/system/platform_log.h"

namespace platform {
namespace {

// The write end and the flag are all the signal handler touches: both are safe there.
int pipeFds[2] = {-1, -1};
std::atomic<bool> pending{false};
static_assert(std::atomic<bool>::is_always_lock_free);

// errno is saved and restored because write may change it under the code that was interrupted. A
// full pipe makes the write fail rather than block, and that failure is ignored.
extern "C" void onQuitSignal(int sig) {
  const int saved = errno;
  pending.store(true);
  const unsigned char byte = static_cast<unsigned char>(sig);
  [[maybe_unused]] const ssize_t n = ::write(pipeFds[1], &byte, 1);
  errno = saved;
}

struct Handler {
  QPointer<QObject> context;
  std::function<void(int)> quit;
  QSocketNotifier* notifier = nullptr;
};

Handler& handler() {
  static Handler h;
  return h;
}

}  // namespace

bool CallOnQuitSignals(QObject* context, std::function<void(int signal)> quit) {
  Handler& h = handler();
  if (pipeFds[0] < 0) {
    if (::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) {
      qCWarning(lcPlatform) << "quit signals: no pipe:" << strerror(errno);
      pipeFds[0] = pipeFds[1] = -1;
      return false;
    }
  }
  // The earlier notifier is deleted first; the destroyed hook below nulls the pointer once the
  // context deletes it, so it is never deleted twice.
  delete h.notifier;
  h.context = context;
  h.quit = std::move(quit);
  h.notifier = new QSocketNotifier(pipeFds[0], QSocketNotifier::Read, context);
  QObject::connect(h.notifier, &QSocketNotifier::activated, context, [] {
    Handler& hh = handler();
    unsigned char byte = 0;
    int last = 0;
    while (::read(pipeFds[0], &byte, 1) == 1) last = byte;
    pending.store(false);
    if (last != 0 && hh.quit) hh.quit(last);
  });
  QObject::connect(h.notifier, &QObject::destroyed, [] { handler().notifier = nullptr; });

  struct sigaction action = {};
  action.sa_handler = onQuitSignal;
  sigemptyset(&action.sa_mask);
  // SA_RESTART makes interrupted system calls resume instead of failing with EINTR.
  action.sa_flags = SA_RESTART;
  bool ok = true;
  for (const int sig : {SIGTERM, SIGINT, SIGHUP}) {
    if (::sigaction(sig, &action, nullptr) != 0) {
      qCWarning(lcPlatform) << "quit signals: handler for" << sig << "not set:" << strerror(errno);
      ok = false;
    }
  }
  return ok;
}

bool QuitSignalPending() { return pending.load(); }

}  // namespace platform
