/*
 * Builds the program's server requests and compares origins. serverRequest only sets attributes
 * and headers on a fresh request; SameOrigin is a pure comparison.
 */
#include "platform/inet/server_request.h"

namespace platform {

QNetworkRequest serverRequest(const QUrl& url) {
  QNetworkRequest request(url);
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::NoLessSafeRedirectPolicy);
  // Caches between us and the server must not answer for it either.
  request.setRawHeader("Cache-Control", "no-cache");
  request.setRawHeader("Pragma", "no-cache");
  request.setHeader(QNetworkRequest::UserAgentHeader, QByteArrayLiteral("Cumulor"));
  return request;
}

namespace {

int DefaultPort(const QUrl& url) {
  return url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80;
}

}  // namespace

bool SameOrigin(const QUrl& a, const QUrl& b) {
  // An address without a host, such as a file path, is of no origin at all, not even its own.
  return !a.host().isEmpty() && a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
         a.host().compare(b.host(), Qt::CaseInsensitive) == 0 &&
         a.port(DefaultPort(a)) == b.port(DefaultPort(b));
}

}  // namespace platform
