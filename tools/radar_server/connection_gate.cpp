#include "connection_gate.h"

#include <QByteArray>

#include <algorithm>
#include <chrono>
#include <functional>
#include <limits>
#include <utility>

#include <arpa/inet.h>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include "refusal.h"
#include "request_line.h"

namespace radar_server {

namespace {

// A refused connection has this long to take its answer and close its side.
constexpr qint64 kLingerMs = 2000;
// The longest wait of the gate's thread between two looks at the time-outs.
constexpr int kTickMs = 100;
// A connection whose first line has not come is not closed to make room for another of its
// address before this long: a client may connect a moment before its request arrives.
constexpr qint64 kGraceMs = 1000;

qint64 NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

ConnectionGate::ConnectionGate(Limits limits, HandOver handOver, MakeRoom makeRoom)
    : limits_(limits), handOver_(std::move(handOver)), makeRoom_(std::move(makeRoom)) {}

ConnectionGate::~ConnectionGate() {
  Stop();
  relays_.clear();
  for (const Pending& p : looking_)
    if (p.fd >= 0) ::close(p.fd);
  for (const Pending& p : waiting_) ::close(p.fd);
  for (const Lingering& l : lingering_) ::close(l.fd);
  if (listenFd_ >= 0) ::close(listenFd_);
  if (wakeFd_ >= 0) ::close(wakeFd_);
}

void ConnectionGate::RunLibrary(Library library) { library_ = std::move(library); }

void ConnectionGate::Stop() {
  stop_ = true;
  if (wakeFd_ >= 0) {
    const quint64 one = 1;
    (void)::write(wakeFd_, &one, sizeof one);
  }
  if (thread_.joinable()) thread_.join();
}

bool ConnectionGate::Listen(quint16 port) {
  // Every connection that waits holds a descriptor: take what the system allows.
  rlimit files{};
  if (::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
    files.rlim_cur = files.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &files);
  }
  listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (listenFd_ < 0) return false;
  const int on = 1;
  ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(listenFd_, SOMAXCONN) != 0) {
    ::close(listenFd_);
    listenFd_ = -1;
    return false;
  }
  socklen_t length = sizeof address;
  ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
  wakeFd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (wakeFd_ < 0) return false;
  thread_ = std::thread([this] { Run(); });
  return true;
}

void ConnectionGate::Closed(quint32 address) {
  {
    const std::lock_guard lock(mutex_);
    if (roomAsked_ > 0) --roomAsked_;
    auto it = active_.find(address);
    if (it != active_.end() && it->second > 0 && --it->second == 0) active_.erase(it);
    if (activeTotal_ > 0) --activeTotal_;
  }
  const quint64 one = 1;
  (void)::write(wakeFd_, &one, sizeof one);
}

bool ConnectionGate::WaitingFor(quint32 address) const {
  const std::lock_guard lock(mutex_);
  const auto active = active_.find(address);
  const unsigned held = active == active_.end() ? 0 : active->second;
  if (held > crowdedAbove_) return true;
  return held >= limits_.maxPerAddress && waitingPerAddress_.count(address) > 0;
}

void ConnectionGate::Run() {
  std::vector<pollfd> fds;
  while (!stop_) {
    // New connections are taken while any connection whose first line is still coming can
    // make room for them; only when every place holds a judged request do they wait in the
    // system's queue.
    const bool room = !looking_.empty() || looking_.size() + waiting_.size() < limits_.maxWaiting;
    fds.clear();
    fds.push_back({wakeFd_, POLLIN, 0});
    fds.push_back({room ? listenFd_ : -1, POLLIN, 0});
    // A connection whose first bytes were seen stays readable while its line is looked at
    // (it is only peeked): it is looked at again on each turn, and only its end is waited for.
    for (const Pending& p : looking_)
      fds.push_back({p.fd, static_cast<short>(p.seen == 0 ? POLLIN | POLLRDHUP : POLLRDHUP), 0});
    const std::size_t relayFds = fds.size();
    const std::size_t relayed = relays_.size();
    fds.resize(relayFds + 2 * relayed);
    for (std::size_t i = 0; i < relayed; ++i)
      relays_[i]->Events(fds[relayFds + 2 * i], fds[relayFds + 2 * i + 1]);
    int waitMs = kTickMs;
    if (library_.run) {
      fds.push_back({library_.fd, POLLIN, 0});
      const int libraryMs = library_.waitMs();
      if (libraryMs >= 0) waitMs = std::min(waitMs, libraryMs);
    }
    ::poll(fds.data(), fds.size(), waitMs);
    if (stop_) break;
    const qint64 now = NowMs();
    if (fds[0].revents & POLLIN) {
      quint64 count = 0;
      (void)::read(wakeFd_, &count, sizeof count);
    }
    const std::size_t looked = looking_.size();
    if (fds[1].revents & POLLIN) Accept(now);  // looks at the new ones itself

    std::vector<Pending> still;
    for (std::size_t i = 0; i < looking_.size(); ++i) {
      Pending& p = looking_[i];
      if (p.fd < 0) continue;  // made room for a newer one of its address
      if (i >= looked) {
        still.push_back(p);
        continue;
      }
      const bool ended = (fds[i + 2].revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
      if (!Look(p, ended, now)) continue;
      if (now - p.sinceMs >= limits_.headTimeoutMs || now - p.lastDataMs >= limits_.idleTimeoutMs) {
        ::close(p.fd);  // as the library closes a connection whose head is late
        continue;
      }
      still.push_back(p);
    }
    looking_.swap(still);

    // Refused connections: what the client still sends is read off until it closes.
    std::vector<Lingering> keep;
    for (const Lingering& l : lingering_) {
      char sink[4096];
      ssize_t n = 0;
      while ((n = ::recv(l.fd, sink, sizeof sink, MSG_DONTWAIT)) > 0) {}
      if (n == 0 || now >= l.untilMs) {
        ::close(l.fd);
      } else {
        keep.push_back(l);
      }
    }
    lingering_.swap(keep);

    // The relays of this turn's poll; those handed over below are polled from the next.
    std::vector<bool> gaveLibrary(relayed, false);
    for (std::size_t i = 0; i < relayed; ++i) {
      if (!relays_[i]->Turn(fds[relayFds + 2 * i].revents, fds[relayFds + 2 * i + 1].revents, now))
        relays_[i].reset();
      else
        gaveLibrary[i] = relays_[i]->TakeGaveLibrary();
    }
    if (library_.run) {
      // The library reads what came for it and answers at once where it can: those answers go
      // on in this turn, without another wait.
      library_.run();
      for (std::size_t i = 0; i < relayed; ++i)
        if (relays_[i] && gaveLibrary[i] && !relays_[i]->Turn(0, POLLIN, now)) relays_[i].reset();
    }
    relays_.erase(std::remove(relays_.begin(), relays_.end(), nullptr), relays_.end());

    HandOverWaiting();
  }
}

void ConnectionGate::Accept(qint64 now) {
  for (;;) {
    // When every place holds a judged request, new ones wait in the system's queue.
    const std::size_t held = Held();
    if (held >= limits_.maxWaiting && held == waiting_.size()) return;
    Pending p;
    socklen_t length = sizeof p.from;
    p.fd = ::accept4(listenFd_, reinterpret_cast<sockaddr*>(&p.from), &length,
                     SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (p.fd < 0) return;
    p.sinceMs = p.lastDataMs = now;
    MakeRoomFor(AddressOf(p), now);
    if (Look(p, false, now)) looking_.push_back(p);
  }
}

std::size_t ConnectionGate::Held() const {
  std::size_t held = waiting_.size();
  for (const Pending& p : looking_)
    if (p.fd >= 0) ++held;
  return held;
}

bool ConnectionGate::CloseOldest(quint32 address, qint64 now, bool evenYoung) {
  // looking_ is in the order the connections came. One whose line has come meanwhile goes on
  // to wait for its place instead.
  for (const bool young : {false, true}) {
    if (young && !evenYoung) break;
    for (Pending& p : looking_) {
      if (p.fd < 0 || AddressOf(p) != address) continue;
      if (!young && now - p.sinceMs < kGraceMs) break;
      if (!Look(p, false, now)) {
        p.fd = -1;
        return true;
      }
      ::close(p.fd);  // as a connection whose first line is late is closed
      p.fd = -1;
      return true;
    }
  }
  return false;
}

void ConnectionGate::MakeRoomFor(quint32 address, qint64 now) {
  std::unordered_map<quint32, unsigned> held;
  for (const Pending& p : looking_)
    if (p.fd >= 0) ++held[AddressOf(p)];
  // The address's own share first: its connections that have had their time make room.
  if (held[address] >= limits_.maxPerAddress && CloseOldest(address, now, false)) --held[address];
  // Then all of them: the address holding most gives one up.
  while (Held() >= limits_.maxWaiting) {
    auto most = std::max_element(held.begin(), held.end(),
                                 [](const auto& a, const auto& b) { return a.second < b.second; });
    if (most == held.end() || most->second == 0 || !CloseOldest(most->first, now, true)) return;
    --most->second;
  }
}

bool ConnectionGate::Look(Pending& p, bool ended, qint64 now) {
  // Peeked, not taken: the library reads the line itself. A buffer larger than the longest line
  // taken, so that a line too long is seen to be.
  QByteArray seen(kMaxRequestLine + 2 * 1024, Qt::Uninitialized);
  const ssize_t n = ::recv(p.fd, seen.data(), static_cast<size_t>(seen.size()), MSG_PEEK);
  if (n < 0) {
    if (!ended && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return true;
    ::close(p.fd);
    return false;
  }
  seen.truncate(n);
  if (n == 0) ended = true;  // nothing in the queue and the client's side is shut
  if (n > p.seen) p.lastDataMs = now;
  p.seen = n;
  switch (JudgeRequestLine(seen, ended)) {
    case LineVerdict::Wait:
      // A full peek buffer without a line end is judged too long above; nothing more can be
      // seen of a connection whose client has shut its side.
      return true;
    case LineVerdict::Nothing:
      ::close(p.fd);
      return false;
    case LineVerdict::BadRequest:
      Refuse(p.fd, 400, now);
      return false;
    case LineVerdict::TooLong:
      Refuse(p.fd, 414, now);
      return false;
    case LineVerdict::Pass:
      break;
  }
  {
    const std::lock_guard lock(mutex_);
    ++waitingPerAddress_[AddressOf(p)];
  }
  waiting_.push_back(p);
  return false;
}

void ConnectionGate::Refuse(int fd, int status, qint64 now) {
  // What came is read off first: unread bytes at the close would reset the connection and
  // could take the answer with them.
  char sink[4096];
  while (::recv(fd, sink, sizeof sink, MSG_DONTWAIT) > 0) {}
  SendRefusal(fd, status, status == 414 ? "URI Too Long" : "Bad Request");
  ::shutdown(fd, SHUT_WR);
  lingering_.push_back({fd, now + kLingerMs});
}

void ConnectionGate::HandOverWaiting() {
  while (!waiting_.empty()) {
    // Of the connections that may have a place, the one whose address holds fewest goes first
    // (the earliest of them), so that an address holding many waits behind the others.
    auto chosen = waiting_.end();
    {
      const std::lock_guard lock(mutex_);
      if (activeTotal_ >= limits_.maxConnections) break;
      unsigned fewest = limits_.maxPerAddress;
      for (auto it = waiting_.begin(); it != waiting_.end() && fewest > 0; ++it) {
        const auto active = active_.find(AddressOf(*it));
        const unsigned held = active == active_.end() ? 0 : active->second;
        if (held < fewest) {
          fewest = held;
          chosen = it;
        }
      }
      if (chosen == waiting_.end()) break;
      const quint32 address = AddressOf(*chosen);
      ++active_[address];
      ++activeTotal_;
      if (--waitingPerAddress_[address] == 0) waitingPerAddress_.erase(address);
    }
    const Pending p = *chosen;
    waiting_.erase(chosen);
    // The library reads and answers on its end of a socket pair; the relay carries the bytes.
    int pair[2] = {-1, -1};
    const bool paired =
        ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, pair) == 0;
    if (paired && handOver_(pair[1], p.from)) {
      relays_.push_back(
          std::make_unique<ConnectionRelay>(p.fd, pair[0], NowMs(), limits_.idleTimeoutMs));
      continue;
    }
    // Not taken (the library closed its end); the place is free again.
    if (paired) ::close(pair[0]);
    ::close(p.fd);
    const quint32 address = AddressOf(p);
    const std::lock_guard lock(mutex_);
    if (--active_[address] == 0) active_.erase(address);
    --activeTotal_;
  }
  AskForRoom();
}

void ConnectionGate::AskForRoom() {
  // While every place is taken and connections wait for one, an address holding more than an
  // even share gives way; and for each connection waiting whose address holds less, one place
  // of an address above its share is asked for at once.
  std::vector<std::pair<unsigned, quint32>> above;  // active, address: most first
  {
    const std::lock_guard lock(mutex_);
    crowdedAbove_ = std::numeric_limits<unsigned>::max();
    if (activeTotal_ < limits_.maxConnections || waiting_.empty()) {
      roomAsked_ = 0;
      return;
    }
    std::size_t addresses = active_.size();
    for (const auto& [address, count] : waitingPerAddress_)
      if (!active_.count(address)) ++addresses;
    const unsigned share = std::max(
        1u, limits_.maxConnections / static_cast<unsigned>(std::max<std::size_t>(1, addresses)));
    crowdedAbove_ = share;
    unsigned starving = 0;
    for (const Pending& p : waiting_) {
      const auto active = active_.find(AddressOf(p));
      if (active == active_.end() || active->second < share) ++starving;
    }
    if (starving <= roomAsked_) return;
    for (const auto& [address, count] : active_)
      if (count > share) above.emplace_back(count, address);
  }
  std::sort(above.begin(), above.end(), std::greater<>());
  for (const auto& [count, address] : above) {
    if (makeRoom_ && makeRoom_(address)) {
      const std::lock_guard lock(mutex_);
      ++roomAsked_;
      return;
    }
  }
}

}  // namespace radar_server
