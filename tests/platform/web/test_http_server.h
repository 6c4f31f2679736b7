#pragma once
// A small HTTP server for the browser and download tests, on libmicrohttpd (as the radar server
// stand-in): it listens on 127.0.0.1 (or another loopback address given) on a free port, serves
// each connection on a thread of its own (so that it keeps answering while a download blocks the
// test's thread, and one slow answer holds only its own connection) and answers each path with a
// canned response. Unknown paths get a 404 page.
//
//   TestHttpServer server;
//   server.route("/dir/", {200, "text/html", "<a href='x.gif'>x</a>"});
//   browser.Navigate(server.url("/dir/"));
#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QString>
#include <QTcpServer>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>

#include <microhttpd.h>
#include <netinet/in.h>

namespace platform {

struct CannedResponse {
  int status = 200;
  QByteArray contentType = "text/html";
  QByteArray body;
  int delayMs = 0;           // answer this long after the request
  bool neverAnswer = false;  // read the request and keep silent, connection open
  QByteArray headers = {};   // more header lines, each ending in "\r\n"
  int dripMs = 0;            // the body goes out one byte every dripMs after the header
  // When set: the body is `body` repeated to this many bytes, made as it goes out (a huge answer
  // that costs the test nothing); declared in Content-Length unless unsized (then chunked).
  qint64 generatedBytes = 0;
  bool unsized = false;
};

class TestHttpServer {
 public:
  // loopbackHost: a host byte of 127.0.0.x, to stand for a second machine.
  explicit TestHttpServer(int loopbackHost = 1) : host_(loopbackHost) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK - 1 + static_cast<uint32_t>(loopbackHost));
    daemon_ = MHD_start_daemon(MHD_USE_THREAD_PER_CONNECTION | MHD_USE_INTERNAL_POLLING_THREAD, 0,
                               nullptr, nullptr, &OnRequest, this,                 //
                               MHD_OPTION_SOCK_ADDR, &address,                     //
                               MHD_OPTION_CONNECTION_TIMEOUT, 60u,                 //
                               MHD_OPTION_NOTIFY_COMPLETED, &OnRequestDone, this,  //
                               MHD_OPTION_END);
    if (const MHD_DaemonInfo* info =
            daemon_ ? MHD_get_daemon_info(daemon_, MHD_DAEMON_INFO_BIND_PORT) : nullptr)
      port_ = info->port;
  }

  ~TestHttpServer() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    stop_.notify_all();  // the silent and slow answers give up their connections
    if (daemon_) MHD_stop_daemon(daemon_);
  }

  TestHttpServer(const TestHttpServer&) = delete;
  TestHttpServer& operator=(const TestHttpServer&) = delete;

  quint16 port() const { return port_; }
  QString url(const QString& path) const {
    return QStringLiteral("http://127.0.0.%1:%2%3").arg(host_).arg(port_).arg(path);
  }

  void route(const QString& path, const CannedResponse& response) {
    std::lock_guard lock(mutex_);
    routes_.insert(path, response);
  }
  // Requests seen for a path (the query left off).
  int hits(const QString& path) const {
    std::lock_guard lock(mutex_);
    return hits_.value(path);
  }
  // Requests seen for every path.
  int allHits() const {
    std::lock_guard lock(mutex_);
    int all = 0;
    for (int n : hits_) all += n;
    return all;
  }
  // Bytes of generated bodies handed to the connections of a path so far.
  qint64 bytesSent(const QString& path) const {
    std::lock_guard lock(mutex_);
    return sent_.value(path);
  }
  // Requests for a path that the server is done with: the answer sent whole, or the connection
  // closed before (the client gave up).
  int finished(const QString& path) const {
    std::lock_guard lock(mutex_);
    return finished_.value(path);
  }
  // The head of the last request for a path: its request line and header lines as received.
  QByteArray lastRequest(const QString& path) const {
    std::lock_guard lock(mutex_);
    return lastRequest_.value(path);
  }

  // A loopback port where nothing listens: connecting to it is refused.
  static quint16 refusedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
  }

 private:
  // The body going out one byte at a time.
  struct Drip {
    TestHttpServer* server;
    QByteArray body;
    int everyMs;
  };

  // Waits `ms` or until the server stops; false when it stops.
  bool pause(int ms) {
    std::unique_lock lock(mutex_);
    if (ms < 0) {
      stop_.wait(lock, [this] { return stopping_; });
      return false;
    }
    return !stop_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping_; });
  }

  static MHD_Result AddHeaderLine(void* head, MHD_ValueKind, const char* name, const char* value) {
    auto* h = static_cast<QByteArray*>(head);
    *h += QByteArray(name) + ": " + QByteArray(value ? value : "") + "\r\n";
    return MHD_YES;
  }

  static ssize_t DripByte(void* cls, uint64_t pos, char* buf, size_t max) {
    auto* drip = static_cast<Drip*>(cls);
    if (max == 0) return 0;
    if (pos >= static_cast<uint64_t>(drip->body.size())) return MHD_CONTENT_READER_END_OF_STREAM;
    if (!drip->server->pause(drip->everyMs)) return MHD_CONTENT_READER_END_WITH_ERROR;
    buf[0] = drip->body.at(static_cast<qsizetype>(pos));
    return 1;
  }

  static void FreeDrip(void* cls) { delete static_cast<Drip*>(cls); }

  // A generated body going out.
  struct Generated {
    TestHttpServer* server;
    QString path;
    QByteArray pattern;
    qint64 size;
  };

  static ssize_t GenerateBytes(void* cls, uint64_t pos, char* buf, size_t max) {
    auto* g = static_cast<Generated*>(cls);
    if (pos >= static_cast<uint64_t>(g->size)) return MHD_CONTENT_READER_END_OF_STREAM;
    const qint64 n = std::min<qint64>(static_cast<qint64>(max), g->size - qint64(pos));
    const qsizetype length = g->pattern.size();
    for (qint64 i = 0; i < n; ++i) buf[i] = g->pattern.at(qsizetype((qint64(pos) + i) % length));
    {
      std::lock_guard lock(g->server->mutex_);
      g->server->sent_[g->path] += n;
    }
    return static_cast<ssize_t>(n);
  }

  static void FreeGenerated(void* cls) { delete static_cast<Generated*>(cls); }

  static MHD_Result OnRequest(void* self, MHD_Connection* connection, const char* url,
                              const char* method, const char* version, const char*,
                              size_t* uploadSize, void** requestContext) {
    // Called once when the head is in, then for each piece of a body (dropped), then once more.
    // The request's path (the query left off) is its context, until the request is done.
    if (!*requestContext) {
      *requestContext = new QString(QString::fromLatin1(url));
      return MHD_YES;
    }
    if (*uploadSize != 0) {
      *uploadSize = 0;
      return MHD_YES;
    }
    return static_cast<TestHttpServer*>(self)->answer(connection, url, method, version);
  }

  static void OnRequestDone(void* self, MHD_Connection*, void** requestContext,
                            MHD_RequestTerminationCode) {
    auto* path = static_cast<QString*>(*requestContext);
    if (!path) return;
    auto* server = static_cast<TestHttpServer*>(self);
    {
      std::lock_guard lock(server->mutex_);
      ++server->finished_[*path];
    }
    delete path;
    *requestContext = nullptr;
  }

  MHD_Result answer(MHD_Connection* connection, const char* url, const char* method,
                    const char* version) {
    const QString path = QString::fromLatin1(url);  // the library leaves the query off
    QByteArray head = QByteArray(method) + ' ' + url + ' ' + version + "\r\n";
    MHD_get_connection_values(connection, MHD_HEADER_KIND, &AddHeaderLine, &head);
    CannedResponse response;
    {
      std::lock_guard lock(mutex_);
      ++hits_[path];
      lastRequest_.insert(path, head);
      response = routes_.value(
          path, CannedResponse{404, "text/html", "<html><title>Not Found</title></html>"});
    }
    if (response.neverAnswer) {
      pause(-1);
      return MHD_NO;
    }
    if (response.delayMs > 0 && !pause(response.delayMs)) return MHD_NO;

    MHD_Response* reply = nullptr;
    if (response.generatedBytes > 0) {
      const QByteArray pattern = response.body.isEmpty() ? QByteArray("x") : response.body;
      reply = MHD_create_response_from_callback(
          response.unsized ? MHD_SIZE_UNKNOWN : static_cast<uint64_t>(response.generatedBytes),
          64 * 1024, &GenerateBytes, new Generated{this, path, pattern, response.generatedBytes},
          &FreeGenerated);
    } else if (response.dripMs > 0) {
      reply = MHD_create_response_from_callback(
          static_cast<uint64_t>(response.body.size()), 1, &DripByte,
          new Drip{this, response.body, response.dripMs}, &FreeDrip);
    } else {
      reply = MHD_create_response_from_buffer(static_cast<size_t>(response.body.size()),
                                              response.body.data(), MHD_RESPMEM_MUST_COPY);
    }
    if (!reply) return MHD_NO;
    MHD_add_response_header(reply, "Content-Type", response.contentType.constData());
    for (const QByteArray& line : response.headers.split('\n')) {
      const qsizetype colon = line.indexOf(':');
      if (colon <= 0) continue;
      MHD_add_response_header(reply, line.left(colon).trimmed().constData(),
                              line.mid(colon + 1).trimmed().constData());
    }
    MHD_add_response_header(reply, "Connection", "close");
    const MHD_Result queued =
        MHD_queue_response(connection, static_cast<unsigned>(response.status), reply);
    MHD_destroy_response(reply);
    return queued;
  }

  MHD_Daemon* daemon_ = nullptr;
  int host_ = 1;
  quint16 port_ = 0;
  mutable std::mutex mutex_;
  std::condition_variable stop_;
  bool stopping_ = false;
  QHash<QString, CannedResponse> routes_;
  QHash<QString, int> hits_;
  QHash<QString, int> finished_;
  QHash<QString, QByteArray> lastRequest_;
  QHash<QString, qint64> sent_;
};

}  // namespace platform
