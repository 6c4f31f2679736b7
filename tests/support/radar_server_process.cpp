/*
 * Starts the built server as a child process and learns its port from the URL line it prints on
 * stdout, then checks how it ended once the test is done. It also offers three kinds of client.
 * Get goes through Qt's network stack. RawStatus and LoopbackSocket use plain sockets, and
 * LoopbackSocket keeps unread bytes in buffer_ so answers sent back to back can be read one at a
 * time. Slowloris keeps many such sockets dripping from its own thread. The free helpers build
 * requests and pick links out of the server's listing pages.
 */
#include "support/radar_server_process.h"
#include "support/child_end.h"
#include "support/faults.h"
#include "support/tied_child.h"

#include <QElapsedTimer>
#include <QFile>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <arpa/inet.h>
#include <errno.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace radar_server {

QString ServerBinary() { return QStringLiteral(CUMULOR_BUILD_DIR "/bin/cumulor-radar-server"); }

QString ProgramBinary() { return QStringLiteral(CUMULOR_BUILD_DIR "/bin/cumulor"); }

ServerProcess::ServerProcess(const QStringList& args) : process_(std::make_unique<QProcess>()) {
  process_->setProcessChannelMode(QProcess::SeparateChannels);
  // Its URL line comes on stdout; what it writes to stderr (warnings, a sanitizer's report) goes
  // to a file, read at its end.
  process_->setStandardErrorFile(dir_.filePath(QStringLiteral("stderr.txt")));
  // The server ends with the test, however the test ends.
  testsupport::TieToThisProcess(*process_);
  // Port 0 lets the system choose a free port; the real one is only known from the URL line read
  // below.
  process_->start(ServerBinary(),
                  QStringList{QStringLiteral("--port"), QStringLiteral("0")} + args);
  if (!process_->waitForStarted(5000)) {
    error_ = QStringLiteral("cannot start %1: %2").arg(ServerBinary(), process_->errorString());
    return;
  }
  QByteArray out;
  QElapsedTimer timer;
  timer.start();
  static const QRegularExpression url(QStringLiteral("http://127\\.0\\.0\\.1:(\\d+)/ridge/"));
  // A bound for a server that never comes up, not a time it must keep: the sanitizer build's
  // server beside busy cores takes more than ten seconds now and then.
  while (timer.elapsed() < 60000) {
    // A 200 ms wait with nothing read just loops again; the loop only gives up early once the
    // process has stopped. Output is accumulated because the URL line may arrive in pieces.
    if (!process_->waitForReadyRead(200) && process_->state() != QProcess::Running) break;
    out += process_->readAllStandardOutput();
    const auto m = url.match(QString::fromUtf8(out));
    if (m.hasMatch()) {
      port_ = static_cast<quint16>(m.captured(1).toUInt());
      base_ = QStringLiteral("http://127.0.0.1:%1").arg(port_);
      return;
    }
  }
  // base_ stays empty here, so ok() is false and error_ carries what the server wrote.
  QFile err(dir_.filePath(QStringLiteral("stderr.txt")));
  error_ = QStringLiteral("no URL line; stdout: %1; stderr: %2")
               .arg(QString::fromUtf8(out),
                    err.open(QIODevice::ReadOnly) ? QString::fromUtf8(err.readAll()) : QString());
}

ServerProcess::~ServerProcess() {
  // A process that never started has no end to check.
  if (!process_ || process_->error() == QProcess::FailedToStart) return;
  QString fault;
  if (process_->state() != QProcess::NotRunning) {
    process_->terminate();
    // SIGTERM gets 10 s; after that the server is killed, and the overrun itself is the fault
    // reported.
    if (!process_->waitForFinished(10000)) {
      fault = QStringLiteral("it did not end within 10 s of SIGTERM");
      process_->kill();
      process_->waitForFinished(3000);
    }
  }
  QFile err(dir_.filePath(QStringLiteral("stderr.txt")));
  const QByteArray written = err.open(QIODevice::ReadOnly) ? err.readAll() : QByteArray();
  // A server that never said where it serves is ended by the test, which reports its start.
  if (fault.isEmpty()) fault = testsupport::EndFault(*process_, written, !ok());
  if (!fault.isEmpty()) {
    testsupport::ReportFault(QStringLiteral("the radar server stand-in (%1): %2\n%3")
                                 .arg(base_.isEmpty() ? QStringLiteral("not up") : base_, fault,
                                      testsupport::Tail(written)));
  }
}

bool ServerProcess::running() const { return process_ && process_->state() == QProcess::Running; }

qint64 ServerProcess::pid() const { return process_ ? process_->processId() : 0; }

// A local event loop runs until the reply finishes or timeoutMs passes, whichever comes first. On
// a time-out the reply is aborted and the default answer, with status 0, is returned.
HttpAnswer ServerProcess::Get(const QString& pathAndQuery, int timeoutMs) const {
  QNetworkAccessManager nam;
  QNetworkRequest request(QUrl(base_ + pathAndQuery));
  // Always goes to the server, so a repeated path is never answered from Qt's cache.
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  QElapsedTimer timer;
  timer.start();
  QNetworkReply* reply = nam.get(request);
  QEventLoop loop;
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
  loop.exec();
  HttpAnswer answer;
  answer.elapsedMs = timer.elapsed();
  if (reply->isFinished()) {
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    answer.body = reply->readAll();
  } else {
    reply->abort();
  }
  // The reply is freed here, while its manager still exists.
  delete reply;
  return answer;
}

// Reads only until the first CRLF, the status line. The result is 0 when the connection fails, no
// line comes in time, or the line has no second word.
int ServerProcess::RawStatus(const QByteArray& requestBytes, int timeoutMs) const {
  QTcpSocket socket;
  socket.connectToHost(QStringLiteral("127.0.0.1"), port_);
  if (!socket.waitForConnected(timeoutMs)) return 0;
  socket.write(requestBytes);
  socket.flush();
  QByteArray got;
  QElapsedTimer timer;
  timer.start();
  while (!got.contains("\r\n") && timer.elapsed() < timeoutMs) {
    if (!socket.waitForReadyRead(100) && socket.state() != QAbstractSocket::ConnectedState) break;
    got += socket.readAll();
  }
  // "HTTP/1.1 404 Not Found"
  const QList<QByteArray> parts = got.left(got.indexOf("\r\n")).split(' ');
  return parts.size() >= 2 ? parts[1].toInt() : 0;
}

LoopbackSocket::LoopbackSocket(quint16 port, const char* fromAddress) {
  // Binding to fromAddress before connecting picks the client's source address. Its port is left
  // 0, so the system picks the source port.
  fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd_ < 0) return;
  sockaddr_in from{};
  from.sin_family = AF_INET;
  ::inet_pton(AF_INET, fromAddress, &from.sin_addr);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(port);
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // A connection the server has not accepted yet still completes, in the system's queue.
  if (::bind(fd_, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0 ||
      ::connect(fd_, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
    ::close(fd_);
    // fd_ of -1 makes Connected() false and every later call a no-op.
    fd_ = -1;
  }
}

LoopbackSocket::~LoopbackSocket() {
  if (fd_ >= 0) ::close(fd_);
}

// send may take only part of the bytes, so it repeats until all went. MSG_NOSIGNAL turns a closed
// peer into a failed send instead of SIGPIPE.
bool LoopbackSocket::Send(QByteArrayView bytes) {
  qsizetype sent = 0;
  while (fd_ >= 0 && sent < bytes.size()) {
    const ssize_t n =
        ::send(fd_, bytes.data() + sent, static_cast<size_t>(bytes.size() - sent), MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += n;
  }
  return fd_ >= 0;
}

qsizetype LoopbackSocket::SendUntilStalled(QByteArrayView bytes, int stallMs) {
  qsizetype sent = 0;
  while (fd_ >= 0 && sent < bytes.size()) {
    pollfd p{fd_, POLLOUT, 0};
    // A poll time-out means the server took nothing for stallMs: the stall that ends the sending.
    if (::poll(&p, 1, stallMs) <= 0) break;
    const ssize_t n = ::send(fd_, bytes.data() + sent, static_cast<size_t>(bytes.size() - sent),
                             MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) continue;
    if (n <= 0) break;
    sent += n;
  }
  return sent;
}

bool LoopbackSocket::Pull(int timeoutMs) {
  if (fd_ < 0 || ended_) return false;
  pollfd p{fd_, POLLIN, 0};
  // A negative remaining time is clamped to 0, so one last check is made without waiting.
  if (::poll(&p, 1, std::max(0, timeoutMs)) <= 0) return false;
  char chunk[64 * 1024];
  const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
  // recv answering 0 means the server closed its side; ended_ stays set, so later calls return
  // false at once.
  if (n <= 0) {
    ended_ = true;
    return false;
  }
  buffer_.append(chunk, n);
  return true;
}

// Loops until the buffer holds a whole head and body. For a head ending at offset 40 with
// Content-Length 10, 54 bytes are needed: the body is bytes 44 to 53, and those 54 bytes are
// removed, keeping any next answer.
HttpAnswer LoopbackSocket::ReadAnswer(int timeoutMs, bool afterHead) {
  QElapsedTimer timer;
  timer.start();
  for (;;) {
    const qsizetype end = buffer_.indexOf("\r\n\r\n");
    if (end >= 0) {
      HttpAnswer answer;
      const QList<QByteArray> lines = buffer_.left(end).split('\n');
      const QList<QByteArray> first = lines[0].split(' ');
      qsizetype length = 0;
      for (const QByteArray& line : lines) {
        const QByteArray lower = line.trimmed().toLower();
        // "content-length:" is 15 characters. The content type is cut from the original line so
        // its case is kept.
        if (lower.startsWith("content-length:")) length = lower.mid(15).trimmed().toLongLong();
        if (lower.startsWith("content-type:")) answer.contentType = line.mid(13).trimmed();
      }
      if (afterHead) length = 0;
      if (buffer_.size() >= end + 4 + length) {
        answer.status = first.size() >= 2 ? first[1].toInt() : 0;
        answer.body = buffer_.mid(end + 4, length);
        answer.elapsedMs = timer.elapsed();
        buffer_.remove(0, end + 4 + length);
        return answer;
      }
    }
    // When Pull fails, the empty answer (status 0) is returned.
    if (!Pull(static_cast<int>(timeoutMs - timer.elapsed()))) return {};
  }
}

bool LoopbackSocket::ClosedWithin(int timeoutMs) {
  QElapsedTimer timer;
  timer.start();
  // What arrives is dropped; only the close matters. A socket that never connected also counts as
  // closed.
  while (!ended_ && timer.elapsed() < timeoutMs) {
    Pull(static_cast<int>(timeoutMs - timer.elapsed()));
    buffer_.clear();
  }
  return ended_ || fd_ < 0;
}

Slowloris::Slowloris(quint16 port, int connections, const std::vector<QByteArray>& addresses,
                     int everyMs, bool reconnect, const QByteArray& opening)
    : dripper_([=, this] {
        const auto open = [&](int i) {
          auto socket = std::make_unique<LoopbackSocket>(
              port, addresses[static_cast<size_t>(i) % addresses.size()].constData());
          socket->Send(opening);
          return socket;
        };
        for (int i = 0; i < connections; ++i) sockets_.push_back(open(i));
        opened_ = true;
        while (!stop_) {
          for (size_t i = 0; i < sockets_.size(); ++i) {
            if (!sockets_[i]->Send("a") && reconnect) sockets_[i] = open(static_cast<int>(i));
          }
          // Sleeping in 20 ms steps lets the destructor's stop_ be seen within about 20 ms,
          // whatever everyMs is.
          for (int slept = 0; slept < everyMs && !stop_; slept += 20) QThread::msleep(20);
        }
      }) {
  while (!opened_) QThread::msleep(20);
}

// sockets_ is only destroyed after the join, once the thread has stopped using it.
Slowloris::~Slowloris() {
  stop_ = true;
  dripper_.join();
}

qint64 VmRssKb(qint64 pid) {
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  static const QRegularExpression rss(QStringLiteral("VmRSS:\\s*(\\d+) kB"));
  // With no VmRSS line the capture is empty and converts to 0.
  return rss.match(QString::fromLatin1(status.readAll())).captured(1).toLongLong();
}

QByteArray GetRequest(QByteArrayView path) {
  // HTTP/1.1 requires a Host header; its value here is arbitrary.
  return "GET " + path.toByteArray() + " HTTP/1.1\r\nHost: x\r\n\r\n";
}

std::vector<QByteArray> PictureLinks(const QByteArray& html) {
  // Only links ending in ".gif" are taken.
  static const QRegularExpression href(QStringLiteral("<a href=\"([^\"]*\\.gif)\""));
  std::vector<QByteArray> links;
  for (auto it = href.globalMatch(QString::fromUtf8(html)); it.hasNext();)
    links.push_back(it.next().captured(1).toLatin1());
  return links;
}

std::vector<QByteArray> SitePages(quint16 port, std::initializer_list<const char*> products) {
  std::vector<QByteArray> pages;
  for (const char* product : products) {
    const QByteArray listing = "/ridge/RadarImg/" + QByteArray(product) + '/';
    LoopbackSocket client(port);
    client.Send(GetRequest(listing));
    static const QRegularExpression href(QStringLiteral("<a href=\"([^\"]*/)\""));
    const QString html = QString::fromUtf8(client.ReadAnswer(10000).body);
    for (auto it = href.globalMatch(html); it.hasNext();) {
      const QByteArray page = it.next().captured(1).toLatin1();
      // For the listing "/ridge/RadarImg/N0R/", a link "/ridge/RadarImg/N0R/X/" is kept, while the
      // listing itself and links outside it are not.
      if (page.startsWith(listing) && page != listing) pages.push_back(page);
    }
  }
  return pages;
}

}  // namespace radar_server
