#include "http_connection.h"

#include <QThread>

#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

namespace radar_server {

namespace {

// After our last answer the client has this long to close its side before we close ours; a
// close with its bytes still unread would reset the connection and could lose the answer.
constexpr int kLingerMs = 2000;
constexpr qsizetype kReadChunk = 16 * 1024;

Reply TextReply(int status, QByteArrayView text) {
  return {status, "text/plain; charset=utf-8", text.toByteArray() + '\n', 0};
}

}  // namespace

HttpConnection::HttpConnection(qintptr fd, Handler handler, ConnectionLimits limits,
                               QObject* parent)
    : QObject(parent),
      fd_(static_cast<int>(fd)),
      handler_(std::move(handler)),
      limits_(limits),
      reader_(fd, QSocketNotifier::Read),
      writer_(fd, QSocketNotifier::Write) {
  writer_.setEnabled(false);
  connect(&reader_, &QSocketNotifier::activated, this, &HttpConnection::OnReadable);
  connect(&writer_, &QSocketNotifier::activated, this, &HttpConnection::OnWritable);
  idle_.setSingleShot(true);
  connect(&idle_, &QTimer::timeout, this, &HttpConnection::Close);
  idle_.start(limits_.idleTimeoutMs);
}

HttpConnection::~HttpConnection() {
  reader_.setEnabled(false);
  writer_.setEnabled(false);
  if (fd_ >= 0) ::close(fd_);
}

void HttpConnection::OnReadable() {
  if (fd_ < 0) return;
  char chunk[kReadChunk];
  while (lingering_ || in_.size() < kMaxInput) {
    const qsizetype room = lingering_ ? kReadChunk : std::min(kReadChunk, kMaxInput - in_.size());
    const ssize_t n = ::recv(fd_, chunk, static_cast<size_t>(room), 0);
    if (n > 0) {
      if (lingering_) continue;  // dropped; the linger time is not extended
      in_.append(chunk, n);
      idle_.start(limits_.idleTimeoutMs);
      if (n < room) break;
      continue;
    }
    if (n == 0) {
      inputEnded_ = true;
      break;
    }
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) break;
    Close();  // reset by the client
    return;
  }
  if (lingering_) {
    if (inputEnded_) Close();
    return;
  }
  Serve();
}

void HttpConnection::OnWritable() {
  Flush();
  Serve();
}

void HttpConnection::Serve() {
  while (fd_ >= 0 && answering_ && Queued() < limits_.maxQueuedOutput) {
    const HeadParse parse = ParseRequestHead(in_);
    if (parse.status == HeadStatus::Incomplete) {
      if (inputEnded_) {
        // The client is done sending; a request cut short gets its refusal.
        if (!in_.trimmed().isEmpty()) Answer(TextReply(400, "Bad Request"), false, true);
        answering_ = false;
      }
      break;
    }
    if (parse.status == HeadStatus::Bad) {
      Answer(TextReply(parse.errorStatus, StatusText(parse.errorStatus)), false, true);
      break;
    }
    const RequestHead& head = parse.head;
    const bool get = head.method == "GET", isHead = head.method == "HEAD";
    if (head.chunked) {
      // A body of unknown length: nothing after it could be read safely.
      Answer(TextReply(get || isHead ? 501 : 405,
                       get || isHead ? "Not Implemented" : "Method Not Allowed"),
             isHead, true);
      break;
    }
    if (head.contentLength > kMaxBody) {
      Answer(TextReply(413, StatusText(413)), isHead, true);
      break;
    }
    if (in_.size() < parse.consumed + head.contentLength) {
      if (inputEnded_) {
        Answer(TextReply(400, "Bad Request"), false, true);
      }
      break;  // the rest of the body is still on its way
    }
    in_.remove(0, parse.consumed + head.contentLength);
    const Reply reply = get || isHead ? handler_(head) : TextReply(405, "Method Not Allowed");
    Answer(reply, isHead, !head.keepAlive);
  }
  Settle();
}

void HttpConnection::Answer(const Reply& reply, bool head, bool close) {
  if (reply.delayMs > 0) {
    // The slow-answer fault holds the whole server, like a server that has stalled; answers
    // after it go out in order.
    QThread::msleep(static_cast<unsigned long>(reply.delayMs));
  }
  out_ += AnswerHead(reply.status, reply.contentType, reply.body.size(), close);
  if (!head) out_ += reply.body;
  if (close) answering_ = false;
  Flush();
}

void HttpConnection::Flush() {
  while (fd_ >= 0 && Queued() > 0) {
    const ssize_t n =
        ::send(fd_, out_.constData() + sent_, static_cast<size_t>(Queued()), MSG_NOSIGNAL);
    if (n > 0) {
      sent_ += n;
      idle_.start(limits_.idleTimeoutMs);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    Close();  // the client has gone
    return;
  }
  if (sent_ == out_.size()) {
    out_.clear();
    sent_ = 0;
  } else if (sent_ >= 64 * 1024) {
    out_.remove(0, sent_);
    sent_ = 0;
  }
}

void HttpConnection::Settle() {
  if (fd_ < 0) return;
  if (!answering_ && Queued() == 0 && !lingering_) {
    ::shutdown(fd_, SHUT_WR);
    lingering_ = true;
    in_.clear();
    if (inputEnded_) {
      Close();
      return;
    }
    idle_.start(kLingerMs);
  }
  reader_.setEnabled(!inputEnded_ && (lingering_ || (answering_ && in_.size() < kMaxInput &&
                                                     Queued() < limits_.maxQueuedOutput)));
  writer_.setEnabled(Queued() > 0);
}

void HttpConnection::Close() {
  if (fd_ < 0) return;
  reader_.setEnabled(false);
  writer_.setEnabled(false);
  idle_.stop();
  ::close(fd_);
  fd_ = -1;
  emit finished();
}

}  // namespace radar_server
