/*
 * Fetches one page from disk or over HTTP(S) and reports it once through the Done callback. The
 * constructor picks the path: other schemes queue readFile, an address with no host or an unusable
 * network queues a failure, and http(s) starts a reply whose signals feed take, the time-out timer
 * and replyFinished. Every ending goes through finish, which hands the Outcome to the callback
 * taken from onDone_ and then calls cancel(), so later signals find reply_ empty and return. body_
 * gathers pieces up to maxBytes_ and is emptied when the page is refused.
 */
#include "platform/web/page_request.h"

#include "platform/inet/connection.h"
#include "platform/inet/inet_errors.h"
#include "platform/inet/server_request.h"
#include "platform/system/bounded_read.h"
#include "platform/timing/clock.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <algorithm>

namespace platform {
namespace {

// What the network layer holds of an answer before the request takes it: it stops reading the
// server meanwhile, so that a body never piles up beyond the request's bound.
constexpr qint64 kReadBufferBytes = 256 * 1024;

// Gives 0 when the reply carries no HTTP status yet, so the callers' >= 300 and >= 400 tests treat
// that case as no error.
int HttpStatusOf(const QNetworkReply& reply) {
  const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
  return status.isValid() ? status.toInt() : 0;
}

QString TooLargeReason(qint64 bytes, qint64 bound) {
  return QStringLiteral("the page is too large (%1 bytes, more than %2)").arg(bytes).arg(bound);
}

// Only http and https go through the network manager; file:, about: and every other scheme go to
// readFile.
bool isNetwork(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

}  // namespace

// The time-out is kept at 1 ms or more and the bound within 0..MaxPageBytes: a 100 MB bound
// becomes 64 MB, and a negative one becomes 0, which lets only an empty body through.
PageRequest::PageRequest(QNetworkAccessManager& manager, const QUrl& url, qint64 timeoutMs,
                         Progress onProgress, Done onDone, QObject* parent, qint64 maxBytes,
                         const QUrl& origin)
    : QObject(parent),
      url_(url),
      origin_(origin),
      timeoutMs_(timeoutMs < 1 ? 1 : timeoutMs),
      maxBytes_(std::clamp<qint64>(maxBytes, 0, MaxPageBytes)),
      onProgress_(std::move(onProgress)),
      onDone_(std::move(onDone)) {
  // Queued so that Done never runs inside this constructor, before the caller even holds the
  // request.
  if (!isNetwork(url_)) {
    QMetaObject::invokeMethod(
        this, [this] { readFile(); }, Qt::QueuedConnection);
  } else if (url_.host().isEmpty() || !connection().networkUsable()) {
    Outcome out;
    out.status = INET_E_RESOURCE_NOT_FOUND;
    out.reason = url_.host().isEmpty()
                     ? QStringLiteral("no server in the address")
                     : QStringLiteral("not connected (working offline or the line is down)");
    // out is captured by value because the lambda runs after this scope has ended.
    QMetaObject::invokeMethod(
        this, [this, out] { finish(out); }, Qt::QueuedConnection);
  } else {
    startNetwork(manager);
  }
}

PageRequest::~PageRequest() { cancel(); }

// The callbacks are cleared and reply_ emptied first, so anything abort() emits reaches no caller
// and the lambdas return early.
void PageRequest::cancel() {
  onProgress_ = nullptr;
  onDone_ = nullptr;
  timeout_.reset();
  if (QNetworkReply* reply = reply_.data()) {
    reply_.clear();
    reply->disconnect(this);
    reply->abort();
    // deleteLater rather than delete, because cancel can run from inside one of this reply's own
    // signal handlers.
    reply->deleteLater();
  }
}

void PageRequest::startNetwork(QNetworkAccessManager& manager) {
  QNetworkRequest request = serverRequest(url_);
  // With an origin, each redirect waits for redirectAllowed from the redirected handler below
  // instead of being followed on its own.
  if (!origin_.isEmpty())
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
  QNetworkReply* reply = manager.get(request);
  reply_ = reply;
  // No more than the bound is taken from the server before the body is judged.
  reply->setReadBufferSize(std::clamp<qint64>(maxBytes_ + 1, 1, kReadBufferBytes));
  if (!origin_.isEmpty()) {
    connect(reply, &QNetworkReply::redirected, this, [this](const QUrl& to) {
      QNetworkReply* r = reply_.data();
      if (!r) return;
      // Resolved against the reply's current URL, so that a relative Location is compared with
      // origin_ as a full address.
      const QUrl target = r->url().resolved(to);
      if (SameOrigin(target, origin_)) {
        // Emitting redirectAllowed lets Qt follow this hop; the other branch finishes instead,
        // which aborts the reply without following it.
        emit r->redirectAllowed();
        return;
      }
      Outcome out;
      out.status = INET_E_DOWNLOAD_FAILURE;
      out.reason = QStringLiteral("redirected to another server: %1")
                       .arg(target.toString(QUrl::RemoveUserInfo));
      finish(std::move(out));
    });
  }
  connect(reply, &QNetworkReply::metaDataChanged, this, [this] {
    QNetworkReply* r = reply_.data();
    if (!r) return;
    // The size the server declares: a page known to be too large is not fetched at all.
    const int httpStatus = HttpStatusOf(*r);
    if (httpStatus >= 300) return;  // a redirect's or an error's own body is not the page
    bool known = false;
    // known guards against a missing header, for which toLongLong gives 0. A Content-Length of
    // 70000000 against the default 64 MB bound fails here before any body is read.
    const qint64 declared = r->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
    if (known && declared > maxBytes_) tooLarge(declared);
  });
  connect(reply, &QNetworkReply::readyRead, this, [this] { take(); });
  connect(reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
    // Each progress event restarts the timer, so timeoutMs_ bounds the silence between bytes, not
    // the whole download.
    if (timeout_) timeout_->start(timeoutMs_);
    if (received > 0 && onProgress_) {
      // A copy is called so the function stays alive if the callback cancels or destroys this
      // request.
      Progress progress = onProgress_;
      progress(received, total);
    }
  });
  connect(reply, &QNetworkReply::finished, this, [this] { replyFinished(); });
  timeout_ = clock().createTimerSource([this] { timedOut(); });
  timeout_->start(timeoutMs_);
}

bool PageRequest::take() {
  QNetworkReply* reply = reply_.data();
  if (!reply) return false;
  // Read even for an error answer, so the bounded buffer drains and the reply can run to its end.
  const QByteArray piece = reply->readAll();
  // The body of an error answer is not kept: the status says it all.
  if (HttpStatusOf(*reply) >= 400) return true;
  // With a bound of 100, 80 bytes held and a 30-byte piece, 110 > 100 fails. The size reported is
  // the declared length when that is larger, so a server declaring 500 reports 500.
  if (body_.size() + piece.size() > maxBytes_) {
    tooLarge(std::max(reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(),
                      qint64{body_.size()} + piece.size()));
    return false;
  }
  body_ += piece;
  return true;
}

void PageRequest::tooLarge(qint64 bytes) {
  Outcome out;
  out.status = INET_E_DOWNLOAD_FAILURE;
  out.url = url_;
  out.reason = TooLargeReason(bytes, maxBytes_);
  out.tooLargeBytes = bytes;
  // Nothing of a refused page is kept after the failure.
  body_ = QByteArray();
  finish(std::move(out));
}

void PageRequest::readFile() {
  Outcome out;
  const QString scheme = url_.scheme().toLower();
  if (scheme == QLatin1String("about")) {
    // about:blank finishes with status 0 and an empty body; any other about: page is unknown.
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
  // An oversize file is reported through refusedSize, which is checked before the read result so
  // that "too large" is told apart from "not found".
  qint64 refusedSize = 0;
  Result<QByteArray> read =
      ReadWholeFile(url_.toLocalFile(), maxBytes_, AtLink::Follow, &refusedSize);
  if (refusedSize > 0) {
    out.status = INET_E_DOWNLOAD_FAILURE;
    out.reason = TooLargeReason(refusedSize, maxBytes_);
    out.tooLargeBytes = refusedSize;
  } else if (!read) {
    out.status = INET_E_OBJECT_NOT_FOUND;
    out.reason = read.error();
  } else {
    out.body = std::move(read).value();
    if (!out.body.isEmpty() && onProgress_) {
      // The progress callback may destroy or cancel this request. The QPointer shows destruction
      // and an empty onDone_ shows cancel; in either case nothing more is reported.
      QPointer<PageRequest> self(this);
      Progress progress = onProgress_;
      progress(out.body.size(), out.body.size());
      if (!self || !onDone_) return;
    }
  }
  finish(out);
}

void PageRequest::timedOut() {
  // Fields in Outcome order: status, an empty body, url, reason.
  finish({INET_E_RESOURCE_NOT_FOUND,
          {},
          url_,
          QStringLiteral("no answer from the server within %1 ms").arg(timeoutMs_)});
}

void PageRequest::replyFinished() {
  QNetworkReply* reply = reply_.data();
  // An empty reply_ means the request has already finished (time-out, refusal or cancel), so a
  // late finished signal is dropped.
  if (!reply) return;
  Outcome out;
  const int httpStatus = HttpStatusOf(*reply);
  // An HTTP error status takes precedence over Qt's own error, so a 404 reports 404 rather than a
  // network code.
  if (httpStatus >= 400) {
    out.status = httpStatus;
    out.reason = QStringLiteral("the server answered HTTP %1").arg(httpStatus);
  } else if (reply->error() != QNetworkReply::NoError) {
    out.status = INET_E_RESOURCE_NOT_FOUND;
    out.reason = reply->errorString();
  } else {
    // The last piece may still go over the bound; take() has then already finished the request.
    if (!take()) return;
    out.body = std::move(body_);
    body_ = QByteArray();
    // The final URL after redirects, which the caller uses as the base of the page's links.
    out.url = reply->url();
  }
  finish(std::move(out));
}

void PageRequest::finish(Outcome outcome) {
  if (outcome.url.isEmpty()) outcome.url = url_;
  // The callback is moved out before cancel() clears it and is called last, so it may destroy this
  // request without any member being touched afterwards.
  Done done = std::move(onDone_);
  cancel();  // stops the time-out and lets go of the reply; nothing more comes from here
  if (done) done(outcome);
}

}  // namespace platform
