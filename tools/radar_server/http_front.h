#pragma once
// The HTTP side of the server, on libmicrohttpd: listens on 127.0.0.1 (through a
// ConnectionGate, which takes the connections, refuses first lines that can be no request and
// hands the others over in turn per client address, each through a ConnectionRelay that judges
// every request's line and head before the library reads it: a request that can go no further
// is refused once, in its turn), reads the requests (pipelined ones one after another, HTTP/1.0
// and 1.1) and has RadarContent answer them; GET and HEAD only. The library runs on the gate's
// thread, which hands it each request and sends its answer on in the same turn; at the end
// that thread stops first, then the library, then the gate. The library bounds what a
// connection may hold; this class adds what the server needs on top:
//  - answers that must wait (a picture being drawn, the slow-answer fault) hold their
//    connection only, never the thread that serves every connection;
//  - a connection that waits for a request gets a time limit for the whole request, its head
//    and its body (which the relay bounds in bytes), so that clients who send one slowly, or
//    half of it, cannot hold every connection;
//  - a head too large to leave the library room for its answer is refused (431) rather than
//    closed without a word (the relay refuses such heads first), and a target holding a NUL
//    byte (which ends it for the library) is refused (400) rather than read short;
//  - while connections of a client address wait at the gate for the address's share, or while
//    all places are taken and the address holds more than an even share, that address's
//    connections give way: each answer closes its connection, and one waiting for a request is
//    cut after a second, or at once when the gate asks for a place for an address holding
//    less.
#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <mutex>

#include "connection_gate.h"
#include "radar_content.h"
#include "request_framing.h"

struct MHD_Connection;
struct MHD_Daemon;

namespace radar_server {

struct ConnectionLimits {
  // A connection with nothing moving either way for this long is closed (whole seconds,
  // rounded up).
  int idleTimeoutMs = 30000;
  // A connection that has waited this long for a whole request, head and body (since it was
  // opened or its previous answer went out), is closed.
  int headTimeoutMs = 10000;
};

class HttpFront : public QObject {
 public:
  // Connections beyond this wait at the gate until one closes.
  static constexpr unsigned kMaxConnections = 256;
  // What one client address may hold of them; the rest stays for the others, and that
  // address's further connections wait at the gate for their turn.
  static constexpr unsigned kMaxPerAddress = kMaxConnections / 4;
  // The gate keeps to kMaxConnections; the library allows this many more, since it counts a
  // connection a moment longer than it tells of its close, and would refuse one handed over
  // in that moment.
  static constexpr unsigned kLibrarySlack = 16;
  // What the library may hold of one connection: the request's head, and room to send.
  static constexpr size_t kConnectionMemory = 32 * 1024;
  // The largest head answered: the rest of the connection's memory is the answer's room.
  static constexpr size_t kMaxHead = kConnectionMemory / 2;
  static_assert(kMaxHead == kMaxRequestHead, "the relay refuses the heads this refuses");
  // How long a connection may wait for a request's head while others of its address wait.
  static constexpr int kGiveWayMs = 1000;
  // How long a connection of an address holding more than its share must have waited for a
  // request before it is closed at once for a connection of an address holding less: one just
  // handed over has its request on the way.
  static constexpr int kMakeRoomAfterMs = 100;

  HttpFront(RadarContent& content, ConnectionLimits limits, QObject* parent = nullptr);
  ~HttpFront() override;
  HttpFront(const HttpFront&) = delete;
  HttpFront& operator=(const HttpFront&) = delete;

  // Starts serving on 127.0.0.1 (port 0 picks a free one); false when the port is taken.
  bool Listen(quint16 port);
  quint16 Port() const;

  struct Client;  // one connection and the request it is reading or answering

 private:
  struct Callbacks;  // what the library calls, on the gate's thread
  friend struct Callbacks;

  // The answer to a request whose head has come in whole.
  Reply Answer(const Client& client, const char* method);
  void SetWaiting(Client& client, bool waiting);
  // Closes the connections that have waited too long for a request's head.
  void CutLateHeads();
  // Closes the connection of `address` that has waited longest for a request (head or body),
  // if one has waited kMakeRoomAfterMs; whether there was one. Any thread.
  bool CutOneWaiting(quint32 address);
  // Runs `fn` on this object's thread after `ms` milliseconds; any thread may ask.
  void Later(int ms, std::function<void()> fn);

  RadarContent& content_;
  ConnectionLimits limits_;
  QElapsedTimer started_;
  MHD_Daemon* daemon_ = nullptr;
  std::unique_ptr<ConnectionGate> gate_;
  std::mutex mutex_;                         // guards clients_ and the clients' waiting times
  QHash<MHD_Connection*, Client*> clients_;  // changed on the library's thread only
  QHash<int, quint32> handedOver_;           // the client's address of a connection handed over
  QTimer headWatch_;
  // What the answers that wait share with the front, which they may outlive (a picture drawn on
  // the content's thread after the front has gone): a connection is suspended and resumed
  // under its mutex, and once the front closes it the waits touch nothing of the front.
  struct Waits {
    std::mutex mutex;
    bool open = true;
  };
  std::shared_ptr<Waits> waits_ = std::make_shared<Waits>();
};

}  // namespace radar_server
