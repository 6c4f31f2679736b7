#pragma once
// A refusal written straight to a connection, past the HTTP library: for a request the library
// never reads (the gate's and the relay's) or cannot answer itself. The connection closes
// after it.
#include <QByteArray>
#include <QByteArrayView>

namespace radar_server {

// "HTTP/1.1 <status> <reason>" with the reason as a plain-text body and "Connection: close".
QByteArray RefusalAnswer(int status, QByteArrayView reason);
// The reason of the refusals the server makes itself: 400, 413, 414 and 431.
QByteArrayView RefusalReason(int status);

// Sends RefusalAnswer without waiting.
void SendRefusal(int fd, int status, QByteArrayView reason);

}  // namespace radar_server
