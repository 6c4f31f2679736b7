#include "refusal.h"

#include <QByteArray>

#include <sys/socket.h>

namespace radar_server {

void SendRefusal(int fd, int status, QByteArrayView reason) {
  const QByteArray body = reason.toByteArray() + '\n';
  const QByteArray answer = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason.toByteArray() +
                            "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " +
                            QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" +
                            body;
  (void)::send(fd, answer.constData(), static_cast<size_t>(answer.size()),
               MSG_NOSIGNAL | MSG_DONTWAIT);
}

}  // namespace radar_server
