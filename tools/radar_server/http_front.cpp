#include "http_front.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QThread>

namespace radar_server {

HttpFront::HttpFront(RadarContent& content, QObject* parent)
    : QAbstractHttpServer(parent), content_(content) {
  started_.start();
}

bool HttpFront::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
  QHttpServerResponder responder = makeResponder(request, socket);
  const auto method = request.method();
  if (method != QHttpServerRequest::Method::Get && method != QHttpServerRequest::Method::Head) {
    responder.write(QByteArray("Method Not Allowed\n"), QByteArray("text/plain"),
                    QHttpServerResponder::StatusCode::MethodNotAllowed);
    return true;
  }
  const QUrl url = request.url();
  const Reply reply =
      content_.Get(url.path(QUrl::FullyEncoded), url.query(QUrl::FullyEncoded), started_.elapsed());
  if (reply.delayMs > 0) {
    // The slow-answer fault holds the whole server, like a server that has stalled; answers
    // after it go out in order.
    QThread::msleep(static_cast<unsigned long>(reply.delayMs));
  }
  const auto status = static_cast<QHttpServerResponder::StatusCode>(reply.status);
  const QByteArray body = method == QHttpServerRequest::Method::Head ? QByteArray() : reply.body;
  responder.write(body, {{"Content-Type", reply.contentType}, {"Cache-Control", "no-cache"}},
                  status);
  return true;
}

void HttpFront::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) {
  makeResponder(request, socket)
      .write(QByteArray("Not Found\n"), QByteArray("text/plain"),
             QHttpServerResponder::StatusCode::NotFound);
}

}  // namespace radar_server
