#pragma once
// A small HTTP server for the browser and download tests: it listens on 127.0.0.1 on a free
// port, runs on a thread of its own (so that it keeps answering while a download blocks the
// test's thread) and answers each path with a canned response. Unknown paths get a 404 page.
//
//   TestHttpServer server;
//   server.route("/dir/", {200, "text/html", "<a href='x.gif'>x</a>"});
//   browser.Navigate(server.url("/dir/"));
#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <memory>

namespace platform {

struct CannedResponse {
  int status = 200;
  QByteArray contentType = "text/html";
  QByteArray body;
  int delayMs = 0;           // answer this long after the request
  bool neverAnswer = false;  // read the request and keep silent, connection open
  QByteArray headers = {};   // more header lines, each ending in "\r\n"
  int dripMs = 0;            // the body goes out one byte every dripMs after the header
};

class TestHttpServer {
 public:
  TestHttpServer() {
    host_ = new QObject;
    host_->moveToThread(&thread_);
    thread_.start();
    QMetaObject::invokeMethod(
        host_,
        [this] {
          server_ = new QTcpServer(host_);
          QObject::connect(server_, &QTcpServer::newConnection, server_, [this] { accept(); });
          if (server_->listen(QHostAddress::LocalHost, 0)) port_ = server_->serverPort();
        },
        Qt::BlockingQueuedConnection);
  }

  ~TestHttpServer() {
    QMetaObject::invokeMethod(
        host_, [this] { delete server_; }, Qt::BlockingQueuedConnection);
    thread_.quit();
    thread_.wait();
    delete host_;
  }

  TestHttpServer(const TestHttpServer&) = delete;
  TestHttpServer& operator=(const TestHttpServer&) = delete;

  quint16 port() const { return port_; }
  QString url(const QString& path) const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(path);
  }

  void route(const QString& path, const CannedResponse& response) {
    QMutexLocker lock(&mutex_);
    routes_.insert(path, response);
  }
  // Requests seen for a path (the query left off).
  int hits(const QString& path) const {
    QMutexLocker lock(&mutex_);
    return hits_.value(path);
  }
  // The head of the last request for a path, as received.
  QByteArray lastRequest(const QString& path) const {
    QMutexLocker lock(&mutex_);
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
  void accept() {
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
      auto buffer = std::make_shared<QByteArray>();
      QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
        buffer->append(socket->readAll());
        const qsizetype end = buffer->indexOf("\r\n\r\n");
        if (end < 0) return;
        const QByteArray head = buffer->left(end + 4);
        buffer->clear();
        answer(socket, head);
      });
    }
  }

  void answer(QTcpSocket* socket, const QByteArray& head) {
    const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
    QString path = requestLine.size() > 1 ? QString::fromLatin1(requestLine[1]) : QString();
    path = path.left(path.indexOf(QLatin1Char('?')) < 0 ? path.size()
                                                        : path.indexOf(QLatin1Char('?')));
    CannedResponse response;
    {
      QMutexLocker lock(&mutex_);
      ++hits_[path];
      lastRequest_.insert(path, head);
      response = routes_.value(
          path, CannedResponse{404, "text/html", "<html><title>Not Found</title></html>"});
    }
    if (response.neverAnswer) return;
    QByteArray bytes = "HTTP/1.1 " + QByteArray::number(response.status) + " " +
                       (response.status < 400 ? "OK" : "Error") + "\r\n";
    bytes += "Content-Type: " + response.contentType + "\r\n";
    bytes += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    bytes += response.headers;
    bytes += "Connection: close\r\n\r\n";
    bytes += response.body;
    QPointer<QTcpSocket> target(socket);
    if (response.dripMs > 0) {
      auto* drip = new QTimer(socket);
      auto sent = std::make_shared<qsizetype>(bytes.size() - response.body.size());
      socket->write(bytes.left(*sent));
      QObject::connect(drip, &QTimer::timeout, socket, [target, bytes, sent, drip] {
        if (!target || *sent >= bytes.size()) {
          drip->stop();
          return;
        }
        target->write(bytes.mid((*sent)++, 1));
      });
      drip->start(response.dripMs);
      return;
    }
    auto send = [target, bytes] {
      if (!target) return;
      target->write(bytes);
      target->disconnectFromHost();
    };
    if (response.delayMs > 0) {
      QTimer::singleShot(response.delayMs, socket, send);
    } else {
      send();
    }
  }

  QThread thread_;
  QObject* host_ = nullptr;       // lives on thread_
  QTcpServer* server_ = nullptr;  // child of host_
  quint16 port_ = 0;
  mutable QMutex mutex_;
  QHash<QString, CannedResponse> routes_;
  QHash<QString, int> hits_;
  QHash<QString, QByteArray> lastRequest_;
};

}  // namespace platform
