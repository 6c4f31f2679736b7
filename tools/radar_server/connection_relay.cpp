#include "connection_relay.h"

#include <algorithm>

#include <errno.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include "refusal.h"

namespace radar_server {

namespace {

// What each direction holds at most: more of a side waits in the system until this is written.
constexpr qsizetype kHeldBytes = 64 * 1024;
// A closing connection has this long to take its last bytes and close its side.
constexpr qint64 kLingerMs = 2000;

bool WouldBlock() { return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR; }

}  // namespace

ConnectionRelay::ConnectionRelay(int client, int library, qint64 now, int idleTimeoutMs)
    : client_(client), library_(library), idleTimeoutMs_(idleTimeoutMs), lastMovedMs_(now) {
  // Answers go out as they come from the library, which can no longer set this itself.
  const int on = 1;
  ::setsockopt(client_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

ConnectionRelay::~ConnectionRelay() {
  CloseClient();
  CloseLibrary();
}

void ConnectionRelay::Events(pollfd& client, pollfd& library) const {
  client = {client_, 0, 0};
  if (client_ >= 0) {
    // Requests are taken only while the library takes them: a client that sends request after
    // request and reads no answer is held back by its own unread answers.
    const bool read = closing_ || (!clientEnded_ && refusal_ == 0 && ClientRoom() > 0);
    if (read) client.events |= POLLIN | POLLRDHUP;
    if (!closing_ && !toClient_.isEmpty()) client.events |= POLLOUT;
  }
  library = {library_, 0, 0};
  if (library_ >= 0) {
    if (toClient_.size() < kHeldBytes) library.events |= POLLIN;
    if (!toLibrary_.isEmpty()) library.events |= POLLOUT;
  }
}

bool ConnectionRelay::Turn(short clientEvents, short libraryEvents, qint64 now) {
  // A client that is gone takes nothing more: its requests are dropped too.
  if (client_ < 0 || (clientEvents & (POLLERR | POLLHUP))) return false;
  if (closing_) {
    // What the client still sends is read off until it closes: unread bytes at the close
    // would reset the connection, and could take the last answer with them.
    char sink[4096];
    ssize_t n = 0;
    while ((n = ::recv(client_, sink, sizeof sink, MSG_DONTWAIT)) > 0) {}
    const bool closed = n == 0 || (n < 0 && !WouldBlock());
    return !closed && now - closingSinceMs_ < kLingerMs;
  }

  if (clientEvents & (POLLIN | POLLRDHUP)) ReadClient(now);
  Frame();
  WriteLibrary(now);
  // Nothing more comes for the library: it answers what it has, then closes.
  if (!libraryShut_ && library_ >= 0 && toLibrary_.isEmpty() && (clientEnded_ || refusal_)) {
    ::shutdown(library_, SHUT_WR);
    libraryShut_ = true;
    gaveLibrary_ = true;
  }
  if (library_ >= 0 && (libraryEvents & (POLLIN | POLLHUP | POLLERR)))
    ReadLibrary(now, (libraryEvents & (POLLHUP | POLLERR)) != 0);
  WriteClient(now);
  if (libraryEnded_ && toClient_.isEmpty() && refusal_ != 0 && !refusalQueued_) {
    // The answers before the refused request are out: now its refusal.
    toClient_ = RefusalAnswer(refusal_, RefusalReason(refusal_));
    refusalQueued_ = true;
    WriteClient(now);
  }
  if (client_ < 0) return false;

  if (libraryEnded_ && toClient_.isEmpty()) {
    ::shutdown(client_, SHUT_WR);
    closing_ = true;
    closingSinceMs_ = now;
    return true;
  }
  // While the library holds the connection, its own time limits apply (an answer may wait
  // long); once it has closed, a client that takes nothing of what is left loses it.
  return !libraryEnded_ || now - lastMovedMs_ < idleTimeoutMs_;
}

void ConnectionRelay::ReadClient(qint64 now) {
  char buffer[16 * 1024];
  while (ClientRoom() > 0 && !clientEnded_) {
    const auto want =
        static_cast<size_t>(std::min<qsizetype>(ClientRoom(), qsizetype{sizeof buffer}));
    const ssize_t n = ::recv(client_, buffer, want, MSG_DONTWAIT);
    if (n > 0) {
      fromClient_.append(buffer, n);
      lastMovedMs_ = now;
      // Less than asked for: nothing more has come yet (the next poll tells when it does).
      if (static_cast<size_t>(n) < want) return;
    } else if (n == 0) {
      clientEnded_ = true;
    } else {
      if (!WouldBlock()) CloseClient();
      return;
    }
  }
}

qsizetype ConnectionRelay::ClientRoom() const {
  return kHeldBytes - fromClient_.size() - toLibrary_.size();
}

void ConnectionRelay::Frame() {
  if (refusal_ != 0 || (fromClient_.isEmpty() && !clientEnded_)) return;
  const RequestFraming::Verdict verdict = framing_.Take(fromClient_, clientEnded_);
  toLibrary_.append(fromClient_.first(verdict.pass));
  fromClient_.remove(0, verdict.pass);
  if (verdict.refusal != 0) refusal_ = verdict.refusal;
  // Nothing can complete what is left once the client has stopped, or after a refusal.
  if (verdict.refusal != 0 || clientEnded_) fromClient_.clear();
}

void ConnectionRelay::WriteLibrary(qint64 now) {
  while (library_ >= 0 && !toLibrary_.isEmpty()) {
    const ssize_t n = ::send(library_, toLibrary_.constData(),
                             static_cast<size_t>(toLibrary_.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      toLibrary_.remove(0, n);
      lastMovedMs_ = now;
      gaveLibrary_ = true;
    } else {
      // The library has closed: what it has not read is of no use now.
      if (n < 0 && !WouldBlock()) toLibrary_.clear();
      return;
    }
  }
}

void ConnectionRelay::ReadLibrary(qint64 now, bool hungUp) {
  // Once the library has hung up, what it left in the pair (bounded by the pair's buffer) is
  // all taken at once: its end would be reported again and again otherwise.
  char buffer[16 * 1024];
  while (library_ >= 0 && (hungUp || toClient_.size() < kHeldBytes)) {
    const ssize_t n = ::recv(library_, buffer, sizeof buffer, MSG_DONTWAIT);
    if (n > 0) {
      toClient_.append(buffer, n);
      lastMovedMs_ = now;
      if (!hungUp && static_cast<size_t>(n) < sizeof buffer) return;
    } else if (n < 0 && WouldBlock()) {
      return;
    } else {
      CloseLibrary();
    }
  }
}

void ConnectionRelay::WriteClient(qint64 now) {
  while (client_ >= 0 && !toClient_.isEmpty()) {
    const ssize_t n = ::send(client_, toClient_.constData(), static_cast<size_t>(toClient_.size()),
                             MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      toClient_.remove(0, n);
      lastMovedMs_ = now;
    } else {
      if (n < 0 && !WouldBlock()) CloseClient();
      return;
    }
  }
}

void ConnectionRelay::CloseLibrary() {
  if (library_ >= 0) ::close(library_);
  library_ = -1;
  libraryEnded_ = true;
}

void ConnectionRelay::CloseClient() {
  if (client_ >= 0) ::close(client_);
  client_ = -1;
}

}  // namespace radar_server
