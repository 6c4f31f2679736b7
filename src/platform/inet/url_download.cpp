#include "platform/inet/url_download.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <atomic>
#include <memory>

#include "platform/inet/connection.h"
#include "platform/inet/inet_errors.h"
#include "platform/inet/server_request.h"
#include "platform/system/atomic_file.h"

namespace platform {
namespace {

constexpr qint64 kMaxBody = qint64(64) * 1024 * 1024;

std::atomic<int> timeoutMs{30000};

struct Fetched {
  Long code = 0;  // 0 = body received
  QByteArray body;
  QString reason;
};

// Runs on the download thread: its own network manager and event loop, so that the caller's
// thread stays blocked and dispatches nothing.
Fetched fetchHere(const QUrl& url, int idleMs) {
  Fetched out;
  QNetworkAccessManager manager;
  QEventLoop loop;
  QTimer idle;
  idle.setSingleShot(true);
  bool timedOut = false;
  bool tooLarge = false;

  QNetworkReply* reply = manager.get(serverRequest(url));
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  QObject::connect(reply, &QNetworkReply::downloadProgress, &loop, [&](qint64 received, qint64) {
    if (received > kMaxBody) {
      tooLarge = true;
      reply->abort();
      return;
    }
    idle.start(idleMs);
  });
  QObject::connect(&idle, &QTimer::timeout, &loop, [&] {
    timedOut = true;
    reply->abort();
  });
  idle.start(idleMs);
  if (!reply->isFinished()) loop.exec();

  const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  const int httpStatus = status.isValid() ? status.toInt() : 0;
  if (timedOut) {
    out.code = INET_E_RESOURCE_NOT_FOUND;
    out.reason = QStringLiteral("no answer within %1 ms").arg(idleMs);
  } else if (tooLarge) {
    out.code = INET_E_DOWNLOAD_FAILURE;
    out.reason = QStringLiteral("the file is larger than %1 bytes").arg(kMaxBody);
  } else if (httpStatus >= 400) {
    out.code = INET_E_DOWNLOAD_FAILURE;
    out.reason = QStringLiteral("the server answered HTTP %1").arg(httpStatus);
  } else if (reply->error() == QNetworkReply::ContentNotFoundError && url.isLocalFile()) {
    out.code = INET_E_OBJECT_NOT_FOUND;
    out.reason = reply->errorString();
  } else if (reply->error() != QNetworkReply::NoError) {
    out.code = INET_E_RESOURCE_NOT_FOUND;
    out.reason = reply->errorString();
  } else if (httpStatus >= 300) {
    out.code = INET_E_DOWNLOAD_FAILURE;
    out.reason = QStringLiteral("the server answered HTTP %1 without a usable redirect").arg(httpStatus);
  } else {
    out.body = reply->readAll();
  }
  delete reply;
  return out;
}

Fetched fetchBlocking(const QUrl& url) {
  Fetched out;
  const int idleMs = downloadTimeoutMs();
  std::unique_ptr<QThread> worker(QThread::create([&] { out = fetchHere(url, idleMs); }));
  worker->start();
  worker->wait();
  return out;
}

bool endsWith(const QString& path, const char* suffix) {
  return path.endsWith(QLatin1String(suffix), Qt::CaseInsensitive);
}

// The body must be the kind of picture the target's name asks for.
QString wrongKind(const QString& path, const QByteArray& body) {
  if (endsWith(path, ".gif")) {
    if (!body.startsWith("GIF87a") && !body.startsWith("GIF89a")) return QStringLiteral("the body is not a GIF picture");
  } else if (endsWith(path, ".jpg") || endsWith(path, ".jpeg")) {
    if (!body.startsWith(QByteArrayLiteral("\xFF\xD8\xFF"))) return QStringLiteral("the body is not a JPEG picture");
  }
  return QString();
}

}  // namespace

int downloadTimeoutMs() { return timeoutMs.load(); }

void setDownloadTimeoutMs(int ms) { timeoutMs.store(ms < 1 ? 1 : ms); }

Long URLDownloadToFileA(const QString& url, const QString& path, QString* reason) {
  QString why;
  const Long code = [&]() -> Long {
    const QUrl address(url.trimmed(), QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() ||
        !(scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("file"))) {
      why = QStringLiteral("not an address that can be downloaded: %1").arg(url);
      return INET_E_UNKNOWN_PROTOCOL;
    }
    if (scheme != QLatin1String("file") && address.host().isEmpty()) {
      why = QStringLiteral("no server in the address: %1").arg(url);
      return INET_E_RESOURCE_NOT_FOUND;
    }
    if (path.isEmpty()) {
      why = QStringLiteral("no file to write to");
      return INET_E_DOWNLOAD_FAILURE;
    }
    if (scheme != QLatin1String("file") && !connection().networkUsable()) {
      why = QStringLiteral("not connected (working offline or the line is down)");
      return INET_E_RESOURCE_NOT_FOUND;
    }

    Fetched fetched = fetchBlocking(address);
    if (fetched.code != 0) {
      why = fetched.reason;
      return fetched.code;
    }
    if (fetched.body.isEmpty()) {
      why = QStringLiteral("the server sent an empty file");
      return INET_E_DOWNLOAD_FAILURE;
    }
    why = wrongKind(path, fetched.body);
    if (!why.isEmpty()) return INET_E_DOWNLOAD_FAILURE;

    const QString written = WriteFileAtomically(path, fetched.body);
    if (!written.isEmpty()) {
      why = QStringLiteral("cannot write %1: %2").arg(path, written);
      return INET_E_DOWNLOAD_FAILURE;
    }
    return 0;
  }();
  if (reason) *reason = why;
  return code;
}

}  // namespace platform
