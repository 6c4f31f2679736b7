#pragma once
// One page fetch of the browser: a file read from disk or an HTTP request, with the browser's
// own time-out on the program's clock. Results always come later from the event loop, never
// from inside the constructor. Destroying the request (or cancel()) silences it.
#include "platform/system/types.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;

namespace platform {

class TimerSource;

// The largest page the browser takes (a file or a body); a larger one fails with
// INET_E_DOWNLOAD_FAILURE. A page's load takes at most about 2.5 times its size, and its document
// keeps at most about twice it (HtmlDocument): no page costs more than about 160 MB.
inline constexpr qint64 MaxPageBytes = qint64(64) * 1024 * 1024;

class PageRequest : public QObject {
 public:
  struct Outcome {
    // 0 = body received; else the HTTP status (e.g. 404) or an INET_E_* code.
    Long status = 0;
    QByteArray body;
    QUrl url;        // where the body came from after redirects: the base of its links
    QString reason;  // why it failed, for logs and messages
    // A page refused as larger than the request's bound: its size in bytes, as the server
    // declared it or as far as it had come (else 0).
    qint64 tooLargeBytes = 0;
  };
  using Progress = std::function<void(qint64 received, qint64 total)>;
  using Done = std::function<void(const Outcome&)>;

  // url: file:, about: (blank) or http(s):. timeoutMs: the longest wait for the next byte of an
  // HTTP answer, on the program's clock. Server requests fail at once (INET_E_RESOURCE_NOT_FOUND)
  // while the connection service says the network is not usable. A body larger than maxBytes
  // (at most MaxPageBytes) fails with INET_E_DOWNLOAD_FAILURE as soon as it is known to be: by
  // the size the server declares, else once that much has come; no more than about maxBytes is
  // ever held. A local file is read only when it is a regular file (a pipe or a device at the
  // path fails at once, INET_E_OBJECT_NOT_FOUND). With an origin, a redirect is followed only
  // within its scheme, host and port (SameOrigin); one elsewhere fails the request
  // (INET_E_DOWNLOAD_FAILURE) without a request to the other server.
  PageRequest(QNetworkAccessManager& manager, const QUrl& url, qint64 timeoutMs,
              Progress onProgress, Done onDone, QObject* parent = nullptr,
              qint64 maxBytes = MaxPageBytes, const QUrl& origin = QUrl());
  ~PageRequest() override;

  // No callback after this; an HTTP request under way is aborted.
  void cancel();

 private:
  void startNetwork(QNetworkAccessManager& manager);
  void readFile();
  void timedOut();
  void replyFinished();
  // Takes what the reply holds into body_; false (and the request failed) when it is too much.
  bool take();
  void tooLarge(qint64 bytes);
  void finish(Outcome outcome);

  QUrl url_;
  QUrl origin_;  // when set: redirects stay within it
  qint64 timeoutMs_;
  qint64 maxBytes_;
  QByteArray body_;
  Progress onProgress_;
  Done onDone_;
  QPointer<QNetworkReply> reply_;
  std::unique_ptr<TimerSource> timeout_;
};

}  // namespace platform
