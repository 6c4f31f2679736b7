#include "http_front.h"

#include "refusal.h"
#include "request_line.h"

#include <QTimer>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstring>

#include <microhttpd.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>

namespace radar_server {

namespace {

Reply Text(int status, QByteArrayView text) {
  return {status, "text/plain; charset=utf-8", text.toByteArray() + '\n', 0, std::nullopt};
}

// The target must be printable ASCII; the server's paths are read from it as sent.
bool PrintableTarget(QByteArrayView target) {
  for (char c : target)
    if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7f)
      return false;
  return true;
}

}  // namespace

struct HttpFront::Client {
  MHD_Connection* connection = nullptr;
  int fd = -1;
  quint32 address = 0;  // the client's (IPv4, host order)
  // The request being read or answered: the target as on the request line, once that line
  // has come; whether its head was handed over; its answer once made.
  QByteArray target;
  // Where the target ends in the library's copy of the request line, as a C string; the
  // version follows one byte after a target that holds no NUL.
  const char* targetEnd = nullptr;
  bool holdsNul = false;
  bool presented = false;
  bool answered = false;  // the answer is made or being made
  bool ready = false;     // and may go out
  Reply reply;
  std::atomic<int> waits = 0;  // what the answer still waits for
  // Since when the connection waits for a request's head (-1 while one is answered), and
  // whether it was cut for taking too long; under the front's mutex.
  qint64 waitingSinceMs = -1;
  bool cut = false;

  void NextRequest() {
    target.clear();
    targetEnd = nullptr;
    holdsNul = false;
    presented = answered = ready = false;
    reply = {};
  }
};

struct HttpFront::Callbacks {
  static void* OnRequestLine(void* self, const char* uri, MHD_Connection* connection) {
    auto* front = static_cast<HttpFront*>(self);
    Client* client = front->clients_.value(connection);
    if (client) {
      client->target = QByteArray(uri);
      client->targetEnd = uri + std::strlen(uri);
    }
    return client;
  }

  static MHD_Result OnRequest(void* self, MHD_Connection* connection, const char* /*url*/,
                              const char* method, const char* version, const char* /*uploadData*/,
                              size_t* uploadSize, void** requestContext) {
    auto* front = static_cast<HttpFront*>(self);
    auto* client = static_cast<Client*>(*requestContext);
    if (!client) return MHD_NO;
    // The library calls once when the head is in, once per piece of a body, and once when the
    // request is in whole; an answer queued before that would close the connection.
    if (!client->presented) {
      client->presented = true;
      const MHD_ConnectionInfo* head =
          MHD_get_connection_info(connection, MHD_CONNECTION_INFO_REQUEST_HEADER_SIZE);
      if (head && head->header_size > kMaxHead) {
        if (client->target.size() > kMaxRequestLine) {
          SendRefusal(client->fd, 414, "URI Too Long");
        } else {
          SendRefusal(client->fd, 431, "Request Header Fields Too Large");
        }
        ::shutdown(client->fd, SHUT_WR);
        return MHD_NO;
      }
      client->holdsNul =
          version && *version && client->targetEnd && version != client->targetEnd + 1;
      return MHD_YES;
    }
    if (*uploadSize != 0) {
      *uploadSize = 0;  // a body is read and dropped
      return MHD_YES;
    }
    if (client->answered) return client->ready ? Queue(front, *client) : MHD_YES;
    // The request is in whole, its body too: the deadline for it no longer runs.
    front->SetWaiting(*client, false);
    client->answered = true;
    client->reply = front->Answer(*client, method);
    if (!client->reply.picture && client->reply.delayMs <= 0) {
      client->ready = true;
      return Queue(front, *client);
    }
    Await(front, client);
    return MHD_YES;
  }

  // The answer waits for its picture to be drawn, or for the time of the slow-answer fault, or
  // both; its connection waits meanwhile, the others go on.
  static void Await(HttpFront* front, Client* client) {
    MHD_Connection* connection = client->connection;
    const int delayMs = client->reply.delayMs;
    const bool picture = client->reply.picture.has_value();
    const std::shared_ptr<Waits> waits = front->waits_;
    {
      const std::lock_guard lock(waits->mutex);
      if (!waits->open) return;
      MHD_suspend_connection(connection);
      client->waits = (picture ? 1 : 0) + (delayMs > 0 ? 1 : 0);
    }
    auto oneDone = [client, connection, waits] {
      const std::lock_guard lock(waits->mutex);
      if (!waits->open || --client->waits > 0) return;
      client->ready = true;
      MHD_resume_connection(connection);
    };
    if (delayMs > 0) front->Later(delayMs, oneDone);
    if (picture) {
      front->content_.Finish(client->reply, [client, oneDone, waits](Reply reply) {
        {
          const std::lock_guard lock(waits->mutex);
          if (!waits->open) return;
          client->reply = std::move(reply);
        }
        oneDone();
      });
    }
  }

  static MHD_Result Queue(HttpFront* front, const Client& client) {
    MHD_Connection* connection = client.connection;
    const Reply& reply = client.reply;
    auto* body = new QByteArray(reply.body);
    MHD_Response* response = MHD_create_response_from_buffer_with_free_callback_cls(
        static_cast<size_t>(body->size()), body->data(),
        [](void* bytes) { delete static_cast<QByteArray*>(bytes); }, body);
    if (!response) {
      delete body;
      return MHD_NO;
    }
    MHD_set_response_options(response, MHD_RF_SEND_KEEP_ALIVE_HEADER, MHD_RO_END);
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, reply.contentType.constData());
    MHD_add_response_header(response, MHD_HTTP_HEADER_CACHE_CONTROL, "no-cache");
    if (reply.status == MHD_HTTP_METHOD_NOT_ALLOWED)
      MHD_add_response_header(response, MHD_HTTP_HEADER_ALLOW, "GET, HEAD");
    // A refusal ends its connection, as the library's own do; and while others of this address
    // wait for a place, this connection gives its place up.
    const bool refusal = reply.status == 400 || reply.status == 414;
    if (refusal || (front->gate_ && front->gate_->WaitingFor(client.address)))
      MHD_add_response_header(response, MHD_HTTP_HEADER_CONNECTION, "close");
    const MHD_Result queued =
        MHD_queue_response(connection, static_cast<unsigned>(reply.status), response);
    MHD_destroy_response(response);
    return queued;
  }

  static void OnRequestDone(void* self, MHD_Connection* /*connection*/, void** requestContext,
                            MHD_RequestTerminationCode /*how*/) {
    auto* client = static_cast<Client*>(*requestContext);
    if (!client) return;
    client->NextRequest();
    static_cast<HttpFront*>(self)->SetWaiting(*client, true);
  }

  static void OnConnection(void* self, MHD_Connection* connection, void** socketContext,
                           MHD_ConnectionNotificationCode what) {
    auto* front = static_cast<HttpFront*>(self);
    if (what == MHD_CONNECTION_NOTIFY_STARTED) {
      auto* client = new Client;
      client->connection = connection;
      const MHD_ConnectionInfo* info =
          MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
      client->fd = info ? info->connect_fd : -1;
      {
        const std::lock_guard lock(front->mutex_);
        client->address = front->handedOver_.take(client->fd);
        front->clients_.insert(connection, client);
      }
      front->SetWaiting(*client, true);
      *socketContext = client;
      return;
    }
    {
      const std::lock_guard lock(front->mutex_);
      front->clients_.remove(connection);
    }
    auto* client = static_cast<Client*>(*socketContext);
    if (client && front->gate_) front->gate_->Closed(client->address);
    delete client;
    *socketContext = nullptr;
  }

  // The library's messages tell of nothing the server acts on: a request that can go no
  // further never reaches it (the relay refuses it).
  static void OnLibraryMessage(void*, const char*, va_list) {}
};

HttpFront::HttpFront(RadarContent& content, ConnectionLimits limits, QObject* parent)
    : QObject(parent), content_(content), limits_(limits) {
  started_.start();
  headWatch_.setInterval(std::clamp(limits_.headTimeoutMs / 4, 10, 250));
  connect(&headWatch_, &QTimer::timeout, this, &HttpFront::CutLateHeads);
}

HttpFront::~HttpFront() {
  // No more connections handed over; the library still tells the gate of those it closes.
  if (gate_) gate_->Stop();
  if (!daemon_) return;
  {
    // The answers still waiting are given up: from now on their waits touch nothing, and their
    // connections are resumed, since the library closes every connection at its end but will
    // not end while one is suspended.
    const std::lock_guard waitsLock(waits_->mutex);
    waits_->open = false;
    const std::lock_guard clientsLock(mutex_);
    for (Client* client : std::as_const(clients_)) {
      if (client->waits > 0) MHD_resume_connection(client->connection);
    }
  }
  // The gate's thread, which ran the library, has ended: the library closes its connections
  // here, telling the gate of each, and then nothing reads the gate any more.
  MHD_stop_daemon(daemon_);
  gate_.reset();
}

bool HttpFront::Listen(quint16 port) {
  const auto idleSeconds =
      static_cast<unsigned>(std::max(1.0, std::ceil(limits_.idleTimeoutMs / 1000.0)));
  // The library has no thread of its own: it runs on the gate's, which hands it each request
  // and sends its answers on in the same turn.
  daemon_ = MHD_start_daemon(MHD_USE_EPOLL | MHD_ALLOW_SUSPEND_RESUME | MHD_USE_ERROR_LOG |
                                 MHD_USE_NO_LISTEN_SOCKET | MHD_USE_ITC,
                             0, nullptr, nullptr, &Callbacks::OnRequest, this,                //
                             MHD_OPTION_CONNECTION_LIMIT, kMaxConnections + kLibrarySlack,    //
                             MHD_OPTION_CONNECTION_MEMORY_LIMIT, kConnectionMemory,           //
                             MHD_OPTION_CONNECTION_TIMEOUT, idleSeconds,                      //
                             MHD_OPTION_URI_LOG_CALLBACK, &Callbacks::OnRequestLine, this,    //
                             MHD_OPTION_NOTIFY_COMPLETED, &Callbacks::OnRequestDone, this,    //
                             MHD_OPTION_NOTIFY_CONNECTION, &Callbacks::OnConnection, this,    //
                             MHD_OPTION_EXTERNAL_LOGGER, &Callbacks::OnLibraryMessage, this,  //
                             MHD_OPTION_END);
  if (!daemon_) return false;
  ConnectionGate::Limits gateLimits;
  gateLimits.maxConnections = kMaxConnections;
  gateLimits.maxPerAddress = kMaxPerAddress;
  gateLimits.headTimeoutMs = limits_.headTimeoutMs;
  gateLimits.idleTimeoutMs = limits_.idleTimeoutMs;
  gate_ = std::make_unique<ConnectionGate>(
      gateLimits,
      [this](int fd, const sockaddr_in& from) {
        // The library is told the connection is a local socket, which it is: it then leaves
        // the TCP options alone, which cannot be set on it. The client's address comes from
        // here.
        {
          const std::lock_guard lock(mutex_);
          handedOver_.insert(fd, ntohl(from.sin_addr.s_addr));
        }
        sockaddr_un local{};
        local.sun_family = AF_UNIX;
        if (MHD_add_connection(daemon_, fd, reinterpret_cast<const sockaddr*>(&local),
                               sizeof local) == MHD_YES)
          return true;
        const std::lock_guard lock(mutex_);
        handedOver_.remove(fd);
        return false;
      },
      [this](quint32 address) { return CutOneWaiting(address); });
  const MHD_DaemonInfo* epoll = MHD_get_daemon_info(daemon_, MHD_DAEMON_INFO_EPOLL_FD);
  if (!epoll) {
    gate_.reset();
    return false;
  }
  ConnectionGate::Library library;
  library.fd = epoll->epoll_fd;
  library.waitMs = [this] {
    MHD_UNSIGNED_LONG_LONG ms = 0;
    if (MHD_get_timeout(daemon_, &ms) != MHD_YES) return -1;
    return static_cast<int>(std::min<MHD_UNSIGNED_LONG_LONG>(ms, INT_MAX));
  };
  library.run = [this] { MHD_run(daemon_); };
  gate_->RunLibrary(std::move(library));
  if (!gate_->Listen(port)) {
    gate_.reset();
    return false;
  }
  headWatch_.start();
  return true;
}

quint16 HttpFront::Port() const { return gate_ ? gate_->Port() : 0; }

Reply HttpFront::Answer(const Client& client, const char* method) {
  const QByteArrayView m(method);
  if (m != "GET" && m != "HEAD") return Text(405, "Method Not Allowed");
  const QByteArray& target = client.target;
  if (client.holdsNul || !target.startsWith('/') || !PrintableTarget(target))
    return Text(400, "Bad Request");
  if (target.size() > kMaxRequestLine) return Text(414, "URI Too Long");
  const qsizetype question = target.indexOf('?');
  const QByteArray path = question < 0 ? target : target.left(question);
  QByteArray query = question < 0 ? QByteArray() : target.mid(question + 1);
  if (const qsizetype hash = query.indexOf('#'); hash >= 0) query.truncate(hash);
  return content_.Get(QString::fromLatin1(path), QString::fromLatin1(query), started_.elapsed());
}

void HttpFront::SetWaiting(Client& client, bool waiting) {
  const std::lock_guard lock(mutex_);
  client.waitingSinceMs = waiting ? started_.elapsed() : -1;
}

void HttpFront::CutLateHeads() {
  const qint64 now = started_.elapsed();
  const std::lock_guard lock(mutex_);
  for (Client* client : std::as_const(clients_)) {
    if (client->cut || client->waitingSinceMs < 0) continue;
    const qint64 waited = now - client->waitingSinceMs;
    const bool giveWay = waited >= kGiveWayMs && gate_ && gate_->WaitingFor(client->address);
    if (waited < limits_.headTimeoutMs && !giveWay) continue;
    // The library sees the connection end, and closes it.
    ::shutdown(client->fd, SHUT_RDWR);
    client->cut = true;
  }
}

bool HttpFront::CutOneWaiting(quint32 address) {
  const qint64 now = started_.elapsed();
  const std::lock_guard lock(mutex_);
  Client* longest = nullptr;
  for (Client* client : std::as_const(clients_)) {
    if (client->address != address || client->cut || client->waitingSinceMs < 0 ||
        now - client->waitingSinceMs < kMakeRoomAfterMs)
      continue;
    if (!longest || client->waitingSinceMs < longest->waitingSinceMs) longest = client;
  }
  if (!longest) return false;
  ::shutdown(longest->fd, SHUT_RDWR);
  longest->cut = true;
  return true;
}

void HttpFront::Later(int ms, std::function<void()> fn) {
  QMetaObject::invokeMethod(
      this, [this, ms, fn = std::move(fn)] { QTimer::singleShot(ms, Qt::PreciseTimer, this, fn); },
      Qt::QueuedConnection);
}

}  // namespace radar_server
