/*
 * Builds the raw HTTP text of a refusal and writes it to a socket without going through the HTTP
 * library. RefusalAnswer composes the whole answer, RefusalReason supplies the phrase for a
 * status, and SendRefusal makes a single send.
 */
#include "refusal.h"

#include <sys/socket.h>

namespace radar_server {

QByteArray RefusalAnswer(int status, QByteArrayView reason) {
  // Content-Length counts the added newline, so "Bad Request" gives a body of 12 bytes.
  const QByteArray body = reason.toByteArray() + '\n';
  return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason.toByteArray() +
         "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " +
         QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

QByteArrayView RefusalReason(int status) {
  switch (status) {
    case 413:
      return "Content Too Large";
    case 414:
      return "URI Too Long";
    case 431:
      return "Request Header Fields Too Large";
    default:
      return "Bad Request";
  }
}

// The send is made once and its result is ignored; MSG_DONTWAIT keeps a full buffer from blocking,
// and MSG_NOSIGNAL keeps a closed peer from raising SIGPIPE.
void SendRefusal(int fd, int status, QByteArrayView reason) {
  const QByteArray answer = RefusalAnswer(status, reason);
  (void)::send(fd, answer.constData(), static_cast<size_t>(answer.size()),
               MSG_NOSIGNAL | MSG_DONTWAIT);
}

}  // namespace radar_server
