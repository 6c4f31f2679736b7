#pragma once
// The accepting side of the server, in front of the HTTP library: it owns the listening socket
// on 127.0.0.1, looks at each new connection's first request line before the library reads it
// (JudgeRequestLine: a line that can be no request is refused here, with its status), and hands
// the connection over in turn, through a ConnectionRelay that judges every later request of the
// connection as the first one was:
//  - each client address holds maxPerAddress connections whose first line is still coming:
//    one more of that address takes the place of its oldest that has had a second for its
//    line, which is closed (one that has just connected may have its request on the way);
//  - at most maxWaiting connections wait or are being looked at: one more takes the place of
//    the oldest first line still coming of the address holding most of them, so that slow
//    first lines of some addresses never keep another address out. Only when every place
//    holds a judged request do new ones wait in the system's queue;
//  - each client address holds at most maxPerAddress of the library's connections, and all
//    addresses together maxConnections;
//  - a connection over a limit waits here until one closes: it is not refused. Every local
//    client, the program's too, comes from 127.0.0.1, so a refusal would lock the program out
//    as soon as anyone else held its address's share. When a place frees, the waiting
//    connection whose address holds fewest places goes first;
//  - while connections of an address wait for its share, and while all places are taken and
//    the address holds more than an even share of them, that address's connections give way
//    (WaitingFor): an answer closes its connection, and a connection that waits for a request
//    is cut soon (HttpFront), so that the waiting ones get their turn. For a connection of an
//    address holding less than an even share, a place is asked for at once (MakeRoom).
// Everything runs on a thread of its own; handOver and makeRoom are called there, and the
// library runs there too when it is given one (RunLibrary).
#include <QtGlobal>

#include <atomic>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include <netinet/in.h>

#include "connection_relay.h"

namespace radar_server {

class ConnectionGate {
 public:
  struct Limits {
    unsigned maxConnections = 256;
    unsigned maxPerAddress = 64;
    unsigned maxWaiting = 1024;
    // A first line not in whole within this long (from the connection's start) is closed, as
    // is one with nothing coming for idleMs.
    int headTimeoutMs = 10000;
    int idleTimeoutMs = 30000;
  };
  // Hands a connection (the library's end of the relay's socket pair) to the library; false
  // when it did not take it (it closes it then).
  using HandOver = std::function<bool(int fd, const sockaddr_in& from)>;
  // Asks the library to close one connection of `address` that waits for a request (on the
  // gate's thread); false when none does.
  using MakeRoom = std::function<bool(quint32 address)>;

  ConnectionGate(Limits limits, HandOver handOver, MakeRoom makeRoom = {});
  ~ConnectionGate();
  ConnectionGate(const ConnectionGate&) = delete;
  ConnectionGate& operator=(const ConnectionGate&) = delete;

  // A library that runs on the gate's thread (before Listen): the descriptor that becomes
  // readable when it has work, the longest wait before it must run again (-1: none), and its
  // run. Requests the relays give it are run in the same turn, and the answers it makes at once
  // go back in that turn too: no other thread stands between a request and its answer.
  struct Library {
    int fd = -1;
    std::function<int()> waitMs;
    std::function<void()> run;
  };
  void RunLibrary(Library library);

  // Listens on 127.0.0.1 (port 0 picks a free one) and starts the gate's thread; false when the
  // port is taken.
  bool Listen(quint16 port);
  quint16 Port() const { return port_; }
  // Ends the gate's thread: nothing more is accepted, handed over or carried; the connections
  // stay open until the gate goes. Closed() and WaitingFor() may still be called.
  void Stop();

  // A connection handed over has closed (any thread).
  void Closed(quint32 address);
  // Whether connections from this address (IPv4, host order) wait for a place (any thread).
  bool WaitingFor(quint32 address) const;

 private:
  struct Pending {
    int fd = -1;
    sockaddr_in from{};
    qint64 sinceMs = 0;     // accepted
    qint64 lastDataMs = 0;  // bytes last came
    qsizetype seen = 0;     // bytes seen of its first line
  };
  struct Lingering {
    int fd = -1;
    qint64 untilMs = 0;
  };

  void Run();
  void Accept(qint64 now);
  // Makes room for a new connection of `address`: closes the oldest of its connections whose
  // first line is still coming (and has had a moment to come) when the address holds its share
  // of them, and when all places are held, the oldest of the address holding most of them.
  void MakeRoomFor(quint32 address, qint64 now);
  // Closes the oldest connection of `address` whose first line is still coming, only one that
  // has had a moment to come unless `evenYoung`; false when there was none.
  bool CloseOldest(quint32 address, qint64 now, bool evenYoung);
  // The connections looked at or waiting.
  std::size_t Held() const;
  // Looks at a connection's first line; false when it is done with here (refused or closed).
  bool Look(Pending& p, bool ended, qint64 now);
  void Refuse(int fd, int status, qint64 now);
  void HandOverWaiting();
  void AskForRoom();
  static quint32 AddressOf(const Pending& p) { return ntohl(p.from.sin_addr.s_addr); }

  Limits limits_;
  HandOver handOver_;
  MakeRoom makeRoom_;
  Library library_;
  int listenFd_ = -1;
  int wakeFd_ = -1;
  quint16 port_ = 0;
  std::atomic<bool> stop_ = false;
  std::thread thread_;

  std::vector<Pending> looking_;      // first line not judged yet (fd -1: closed meanwhile)
  std::deque<Pending> waiting_;       // judged, waiting for a place, in the order they came
  std::vector<Lingering> lingering_;  // refused: their answer goes out, then they close
  std::vector<std::unique_ptr<ConnectionRelay>> relays_;  // handed over

  mutable std::mutex mutex_;                      // guards what follows
  std::unordered_map<quint32, unsigned> active_;  // handed over, per address
  std::unordered_map<quint32, unsigned> waitingPerAddress_;
  unsigned activeTotal_ = 0;
  // While all places are taken and connections wait: the even share of places, above which an
  // address gives way (the largest count otherwise); and the places asked for and not yet free.
  unsigned crowdedAbove_ = std::numeric_limits<unsigned>::max();
  unsigned roomAsked_ = 0;
};

}  // namespace radar_server
