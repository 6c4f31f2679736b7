#pragma once
// A refusal written straight to a connection, past the HTTP library: for a request the library
// never reads (the gate's) or cannot answer itself. The connection closes after it.
#include <QByteArrayView>

namespace radar_server {

// Sends "HTTP/1.1 <status> <reason>" with the reason as a plain-text body, without waiting.
void SendRefusal(int fd, int status, QByteArrayView reason);

}  // namespace radar_server
