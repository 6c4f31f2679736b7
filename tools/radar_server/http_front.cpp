#include "http_front.h"

#include <fcntl.h>

namespace radar_server {

HttpFront::HttpFront(RadarContent& content, ConnectionLimits limits, QObject* parent)
    : QTcpServer(parent), content_(content), limits_(limits) {
  started_.start();
}

void HttpFront::incomingConnection(qintptr fd) {
  const int flags = ::fcntl(static_cast<int>(fd), F_GETFL);
  ::fcntl(static_cast<int>(fd), F_SETFL, flags | O_NONBLOCK);
  auto* connection = new HttpConnection(
      fd, [this](const RequestHead& head) { return Answer(head); }, limits_, this);
  connect(connection, &HttpConnection::finished, this, [this, connection] {
    connection->deleteLater();
    if (--open_ < kMaxConnections) resumeAccepting();
  });
  if (++open_ >= kMaxConnections) pauseAccepting();
}

Reply HttpFront::Answer(const RequestHead& head) {
  return content_.Get(QString::fromLatin1(head.path), QString::fromLatin1(head.query),
                      started_.elapsed());
}

}  // namespace radar_server
