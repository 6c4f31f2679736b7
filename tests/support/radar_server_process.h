#pragma once
// The built cumulor-radar-server, started as a separate process on a free loopback port, and a
// small blocking HTTP client for it.
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <atomic>
#include <initializer_list>
#include <memory>
#include <thread>
#include <vector>

namespace radar_server {

// The server's clock held at 2006-10-15 14:32 UTC.
inline const QStringList kFixedClock{QStringLiteral("--start-time"),
                                     QStringLiteral("2006-10-15T14:32:00Z"),
                                     QStringLiteral("--clock-speed"), QStringLiteral("0")};

struct HttpAnswer {
  int status = 0;  // 0 when no answer came
  QByteArray contentType;
  QByteArray body;
  qint64 elapsedMs = 0;
};

class ServerProcess {
 public:
  // Starts the server with --port 0 and the given further arguments; waits for the line that
  // names its URL. ok() tells whether it came up.
  explicit ServerProcess(const QStringList& args);
  // Asks the server to end (SIGTERM) and checks its end: status 0 and no sanitizer report in
  // what it wrote; a fault is reported (support/faults.h).
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  bool ok() const { return !base_.isEmpty(); }
  QString startError() const { return error_; }
  QString base() const { return base_; }  // "http://127.0.0.1:<port>"
  quint16 port() const { return port_; }
  bool running() const;
  qint64 pid() const;  // of the server process, for reading its /proc entries

  // GET of a path ("/ridge/..."), with the query if any.
  HttpAnswer Get(const QString& pathAndQuery, int timeoutMs = 10000) const;
  // Sends `requestBytes` as they are over a plain socket and answers the status of the reply
  // (0 when none came): for request lines that a client library would tidy up.
  int RawStatus(const QByteArray& requestBytes, int timeoutMs = 5000) const;

 private:
  QTemporaryDir dir_;  // what the server writes to stderr, in a file
  std::unique_ptr<QProcess> process_;
  QString base_;
  quint16 port_ = 0;
  QString error_;
};

// A client on a plain blocking socket, from a chosen loopback address: every 127.x.y.z reaches
// the server and counts as an address of its own, so one machine can play many clients. Every
// wait is bounded.
class LoopbackSocket {
 public:
  LoopbackSocket(quint16 port, const char* fromAddress = "127.0.0.1");
  ~LoopbackSocket();
  LoopbackSocket(const LoopbackSocket&) = delete;
  LoopbackSocket& operator=(const LoopbackSocket&) = delete;

  bool Connected() const { return fd_ >= 0; }
  bool Send(QByteArrayView bytes);
  // Sends as much of `bytes` as the server takes, giving up once nothing more went for
  // `stallMs`; what went.
  qsizetype SendUntilStalled(QByteArrayView bytes, int stallMs);
  // Reads one answer: its head, then its body by the Content-Length (none after a HEAD).
  // Status 0 when no whole answer came within `timeoutMs` or the server closed first.
  HttpAnswer ReadAnswer(int timeoutMs, bool afterHead = false);
  // Whether the server has closed the connection (what it still sends is dropped), waiting up
  // to `timeoutMs` for it.
  bool ClosedWithin(int timeoutMs);

 private:
  // Waits up to `timeoutMs` for bytes and adds them to buffer_; false when none came.
  bool Pull(int timeoutMs);

  int fd_ = -1;
  bool ended_ = false;  // the server closed its side
  QByteArray buffer_;
};

// Connections that each send `opening` and then a byte every `everyMs` and never finish, from the
// given loopback addresses in turn, while this lives. One the server closes stays closed, or,
// reconnecting, is opened again. By default the opening is a whole request line, so that the
// head is what drips.
class Slowloris {
 public:
  Slowloris(quint16 port, int connections, const std::vector<QByteArray>& addresses, int everyMs,
            bool reconnect = false, const QByteArray& opening = "GET /ridge/ HTTP/1.1\r\nX-Drip: ");
  ~Slowloris();
  Slowloris(const Slowloris&) = delete;
  Slowloris& operator=(const Slowloris&) = delete;

 private:
  std::atomic<bool> opened_ = false;
  std::atomic<bool> stop_ = false;
  std::vector<std::unique_ptr<LoopbackSocket>> sockets_;
  std::thread dripper_;
};

// Resident memory of a process in kB, 0 when it cannot be read.
qint64 VmRssKb(qint64 pid);

// "GET <path> HTTP/1.1" with a Host line, keeping the connection.
QByteArray GetRequest(QByteArrayView path);

// The pictures a directory page links to, in the page's order (oldest first).
std::vector<QByteArray> PictureLinks(const QByteArray& html);
// The directory pages of every site for each product ("N0R") in turn, as the server lists them.
std::vector<QByteArray> SitePages(quint16 port, std::initializer_list<const char*> products);

// Path of the built server.
QString ServerBinary();
// The built program itself.
QString ProgramBinary();

}  // namespace radar_server
