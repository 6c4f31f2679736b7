#pragma once
// The one way the program asks a server for something: every request goes to the server
// itself, never to a cache, and follows redirects that do not lower security.
#include <QNetworkRequest>
#include <QUrl>

namespace platform {

QNetworkRequest serverRequest(const QUrl& url);

}  // namespace platform
