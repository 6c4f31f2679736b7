#pragma once
// One client connection carried between the client's socket and the HTTP library, which holds
// the other end of a socket pair: the client's bytes go on request by request, each request's
// line and head judged first (RequestFraming), so that a later request of a kept connection is
// judged as its first one is; the library's answers go back as they come.
//
// A request that can go no further is refused once, in its turn: nothing of it reaches the
// library, which is told that the client has stopped sending, answers the requests before it and
// closes; then the refusal follows those answers, and the connection closes. Each direction
// holds a bounded amount; a side that does not take more holds the other back: a client that
// reads no answers fills the library's side, which then reads no more of its requests, and the
// relay reads none either.
//
// Driven by the connection gate's thread: Events() says what to wait for, Turn() moves what
// can be moved.
#include <QByteArray>

#include <utility>

#include <poll.h>

#include "request_framing.h"

namespace radar_server {

class ConnectionRelay {
 public:
  // Takes both sockets (non-blocking), and closes them when done. Once the library has closed,
  // a client that takes nothing of what is left for idleTimeoutMs loses it.
  ConnectionRelay(int client, int library, qint64 now, int idleTimeoutMs);
  ~ConnectionRelay();
  ConnectionRelay(const ConnectionRelay&) = delete;
  ConnectionRelay& operator=(const ConnectionRelay&) = delete;

  void Events(pollfd& client, pollfd& library) const;
  // Moves what the events allow; false once the relay is done (both sockets closed).
  bool Turn(short clientEvents, short libraryEvents, qint64 now);
  // Whether the library was given bytes (or the end of them) since the last call.
  bool TakeGaveLibrary() { return std::exchange(gaveLibrary_, false); }

 private:
  // What may still be read from the client: the bytes received and not yet written to the
  // library are held together, within one bound.
  qsizetype ClientRoom() const;
  void ReadClient(qint64 now);
  void Frame();
  void WriteLibrary(qint64 now);
  void ReadLibrary(qint64 now, bool hungUp);
  void WriteClient(qint64 now);
  void CloseLibrary();
  void CloseClient();

  int client_;
  int library_;
  int idleTimeoutMs_;
  qint64 lastMovedMs_;
  RequestFraming framing_;
  QByteArray fromClient_;       // received, not yet judged to go on
  QByteArray toLibrary_;        // judged, not yet written
  QByteArray toClient_;         // the library's answers, not yet written
  bool clientEnded_ = false;    // the client shut its sending side
  bool libraryShut_ = false;    // the library was told the client has stopped
  bool libraryEnded_ = false;   // the library closed its side
  int refusal_ = 0;             // the status of a request that goes no further
  bool refusalQueued_ = false;  // its answer is in toClient_
  bool gaveLibrary_ = false;
  bool closing_ = false;  // everything is written; the client's last bytes are read off
  qint64 closingSinceMs_ = 0;
};

}  // namespace radar_server
