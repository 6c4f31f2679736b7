#pragma once
// The one way the program asks a server for something: every request goes to the server
// itself, never to a cache, and follows redirects that do not lower security.
#include <QNetworkRequest>
#include <QUrl>

namespace platform {

QNetworkRequest serverRequest(const QUrl& url);

// Whether a and b are of one origin: the same scheme, host and port, a port not written being
// its scheme's own ("http://h:443" and "https://h" are two servers).
bool SameOrigin(const QUrl& a, const QUrl& b);

}  // namespace platform
