#pragma once
// One client connection of the server, on its socket: reads requests (pipelined ones one after
// another), has them answered and writes the answers back, with bounds on what it holds.
//  - Input: at most kMaxInput bytes are read ahead; then the socket is left unread, so that a
//    client sending faster than it is answered waits in the system's buffers, not in ours.
//  - Output: no further request is answered while more than `maxQueuedOutput` bytes wait to go
//    out, so that a client that sends and never reads costs one answer, not one per request.
//  - "Connection: close", and HTTP/1.0 without keep-alive, close after the answer.
//  - A client that has shut its sending side still gets the answers to what it sent.
//  - A connection on which nothing moves either way for `idleTimeoutMs` is closed.
#include <QByteArray>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <functional>

#include "http_request.h"
#include "radar_content.h"

namespace radar_server {

struct ConnectionLimits {
  int idleTimeoutMs = 30000;
  qsizetype maxQueuedOutput = 256 * 1024;
};

class HttpConnection : public QObject {
  Q_OBJECT
 public:
  using Handler = std::function<Reply(const RequestHead&)>;

  static constexpr qsizetype kMaxInput = 64 * 1024;
  static constexpr qint64 kMaxBody = 16 * 1024;

  // Takes over the connected socket `fd`.
  HttpConnection(qintptr fd, Handler handler, ConnectionLimits limits, QObject* parent = nullptr);
  ~HttpConnection() override;

 signals:
  // The socket is closed; the connection may be deleted.
  void finished();

 private:
  void OnReadable();
  void OnWritable();
  // Answers the complete requests in the input while the output has room.
  void Serve();
  void Answer(const Reply& reply, bool head, bool close);
  void Flush();
  // After each step: shuts the connection when it is done, and sets what to wait for.
  void Settle();
  void Close();
  qsizetype Queued() const { return out_.size() - sent_; }

  int fd_;
  Handler handler_;
  ConnectionLimits limits_;
  QSocketNotifier reader_;
  QSocketNotifier writer_;
  QTimer idle_;
  QByteArray in_;
  QByteArray out_;
  qsizetype sent_ = 0;       // bytes of out_ already written
  bool inputEnded_ = false;  // the client shut its sending side
  bool answering_ = true;    // false once the last answer is queued
  bool lingering_ = false;   // our side is shut; what still comes is read off and dropped
};

}  // namespace radar_server
