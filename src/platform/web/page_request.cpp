#include "platform/web/page_request.h"

#include "platform/inet/connection.h"
#include "platform/inet/inet_errors.h"
#include "platform/inet/server_request.h"
#include "platform/timing/clock.h"

#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace platform {
namespace {

bool isNetwork(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

}  // namespace

PageRequest::PageRequest(QNetworkAccessManager& manager, const QUrl& url, qint64 timeoutMs,
                         Progress onProgress, Done onDone, QObject* parent)
    : QObject(parent),
      url_(url),
      timeoutMs_(timeoutMs < 1 ? 1 : timeoutMs),
      onProgress_(std::move(onProgress)),
      onDone_(std::move(onDone)) {
  if (!isNetwork(url_)) {
    QMetaObject::invokeMethod(
        this, [this] { readFile(); }, Qt::QueuedConnection);
  } else if (url_.host().isEmpty() || !connection().networkUsable()) {
    Outcome out;
    out.status = INET_E_RESOURCE_NOT_FOUND;
    out.reason = url_.host().isEmpty()
                     ? QStringLiteral("no server in the address")
                     : QStringLiteral("not connected (working offline or the line is down)");
    QMetaObject::invokeMethod(
        this, [this, out] { finish(out); }, Qt::QueuedConnection);
  } else {
    startNetwork(manager);
  }
}

PageRequest::~PageRequest() { cancel(); }

void PageRequest::cancel() {
  onProgress_ = nullptr;
  onDone_ = nullptr;
  timeout_.reset();
  if (QNetworkReply* reply = reply_.data()) {
    reply_.clear();
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
  }
}

void PageRequest::startNetwork(QNetworkAccessManager& manager) {
  QNetworkReply* reply = manager.get(serverRequest(url_));
  reply_ = reply;
  connect(reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
    if (received > MaxPageBytes) {
      finish({INET_E_DOWNLOAD_FAILURE, {}, url_, QStringLiteral("the page is too large")});
      return;
    }
    if (timeout_) timeout_->start(timeoutMs_);
    if (received > 0 && onProgress_) {
      Progress progress = onProgress_;
      progress(received, total);
    }
  });
  connect(reply, &QNetworkReply::finished, this, [this] { replyFinished(); });
  timeout_ = clock().createTimerSource([this] { timedOut(); });
  timeout_->start(timeoutMs_);
}

void PageRequest::readFile() {
  Outcome out;
  const QString scheme = url_.scheme().toLower();
  if (scheme == QLatin1String("about")) {
    if (url_.path().compare(QLatin1String("blank"), Qt::CaseInsensitive) != 0) {
      out.status = INET_E_UNKNOWN_PROTOCOL;
      out.reason = QStringLiteral("unknown page %1").arg(url_.toString());
    }
    finish(out);
    return;
  }
  if (!url_.isLocalFile()) {
    out.status = INET_E_UNKNOWN_PROTOCOL;
    out.reason = QStringLiteral("cannot open addresses of this kind: %1").arg(url_.toString());
    finish(out);
    return;
  }
  const QString path = url_.toLocalFile();
  QFile file(path);
  if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) {
    out.status = INET_E_OBJECT_NOT_FOUND;
    out.reason = QStringLiteral("cannot read %1").arg(path);
  } else if (file.size() > MaxPageBytes) {
    out.status = INET_E_DOWNLOAD_FAILURE;
    out.reason = QStringLiteral("the page is too large");
  } else {
    out.body = file.readAll();
    if (!out.body.isEmpty() && onProgress_) {
      QPointer<PageRequest> self(this);
      Progress progress = onProgress_;
      progress(out.body.size(), out.body.size());
      if (!self || !onDone_) return;
    }
  }
  finish(out);
}

void PageRequest::timedOut() {
  finish({INET_E_RESOURCE_NOT_FOUND,
          {},
          url_,
          QStringLiteral("no answer from the server within %1 ms").arg(timeoutMs_)});
}

void PageRequest::replyFinished() {
  QNetworkReply* reply = reply_.data();
  if (!reply) return;
  Outcome out;
  const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  const int httpStatus = status.isValid() ? status.toInt() : 0;
  if (httpStatus >= 400) {
    out.status = httpStatus;
    out.reason = QStringLiteral("the server answered HTTP %1").arg(httpStatus);
  } else if (reply->error() != QNetworkReply::NoError) {
    out.status = INET_E_RESOURCE_NOT_FOUND;
    out.reason = reply->errorString();
  } else {
    out.body = reply->readAll();
    out.url = reply->url();
  }
  finish(std::move(out));
}

void PageRequest::finish(Outcome outcome) {
  if (outcome.url.isEmpty()) outcome.url = url_;
  Done done = std::move(onDone_);
  cancel();  // stops the time-out and lets go of the reply; nothing more comes from here
  if (done) done(outcome);
}

}  // namespace platform
