#include "support/radar_server_process.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTimer>

namespace radar_server {

QString ServerBinary() { return QStringLiteral(CUMULOR_BUILD_DIR "/bin/cumulor-radar-server"); }

QString ProgramBinary() { return QStringLiteral(CUMULOR_BUILD_DIR "/bin/cumulor"); }

ServerProcess::ServerProcess(const QStringList& args) : process_(std::make_unique<QProcess>()) {
  process_->setProcessChannelMode(QProcess::SeparateChannels);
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
  while (timer.elapsed() < 10000) {
    if (!process_->waitForReadyRead(200) && process_->state() != QProcess::Running) break;
    out += process_->readAllStandardOutput();
    const auto m = url.match(QString::fromUtf8(out));
    if (m.hasMatch()) {
      port_ = static_cast<quint16>(m.captured(1).toUInt());
      base_ = QStringLiteral("http://127.0.0.1:%1").arg(port_);
      return;
    }
  }
  error_ = QStringLiteral("no URL line; stdout: %1; stderr: %2")
               .arg(QString::fromUtf8(out), QString::fromUtf8(process_->readAllStandardError()));
}

ServerProcess::~ServerProcess() {
  if (process_ && process_->state() != QProcess::NotRunning) {
    process_->terminate();
    if (!process_->waitForFinished(3000)) {
      process_->kill();
      process_->waitForFinished(3000);
    }
  }
}

bool ServerProcess::running() const { return process_ && process_->state() == QProcess::Running; }

qint64 ServerProcess::pid() const { return process_ ? process_->processId() : 0; }

HttpAnswer ServerProcess::Get(const QString& pathAndQuery, int timeoutMs) const {
  QNetworkAccessManager nam;
  QNetworkRequest request(QUrl(base_ + pathAndQuery));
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
  delete reply;
  return answer;
}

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

}  // namespace radar_server
