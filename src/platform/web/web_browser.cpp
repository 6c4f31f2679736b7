/*
 * Carries each navigation from its request to its events: navigate runs BeforeNavigate2 and takes
 * in any Navigate made inside it, start gives the navigation a fresh id and queues begin, and
 * begin swaps in a new document and opens a PageRequest whose progress and end come back through
 * progress and finished. Every callback and raise checks its id against current_, so a Stop, a
 * newer navigation or a destroyed browser silences the old one. A large page is parsed by a
 * DocumentLoad and rejoins at arrived; complete clears current_ before documentChanged, so a slot
 * that navigates is seen.
 */
#include "platform/web/web_browser.h"

#include "platform/web/document_load.h"
#include "platform/web/page_request.h"

#include <QFileInfo>
#include <QNetworkAccessManager>

#include <algorithm>
#include <climits>

namespace platform {
namespace {

// A handler that keeps asking for another page from BeforeNavigate2 must not hang the program.
constexpr int kMaxChainedNavigations = 64;

// Case and surrounding spaces are ignored: " _SELF " stays in this window, "main" asks for a new
// one.
bool isSameWindow(const QString& frame) {
  const QString f = frame.trimmed().toLower();
  return f.isEmpty() || f == QLatin1String("_self") || f == QLatin1String("_top") ||
         f == QLatin1String("_parent");
}

// Clamped to 0..INT_MAX: a total of 3 GiB is reported as INT_MAX, a negative one as 0.
Long toLong(qint64 value) { return static_cast<Long>(std::clamp<qint64>(value, 0, INT_MAX)); }

QString nameOf(const QUrl& address, const QString& url, const QString& title) {
  if (!title.isEmpty()) return title;
  const QString file = QFileInfo(address.path()).fileName();
  return file.isEmpty() ? url : file;
}

}  // namespace

WebBrowser::WebBrowser(QObject* parent)
    : QObject(parent),
      manager_(new QNetworkAccessManager(this)),
      document_(std::make_shared<HtmlDocument>()) {}

WebBrowser::~WebBrowser() {
  // Silence the request before the members it calls back into go.
  delete request_;
  request_ = nullptr;
  // The DocumentLoad's callback reaches into this object, so it goes before the members it
  // touches.
  delete load_;
  load_ = nullptr;
}

// False when the handler destroyed the browser or started or stopped a navigation, which changes
// current_. The handler is copied before the call, so one that replaces itself still runs to its
// end.
template <typename Handler, typename... Args>
bool WebBrowser::raise(quint64 id, const Handler& event, Args&&... args) {
  if (event) {
    QPointer<WebBrowser> self(this);
    const auto call = event.handler();  // the handler may replace itself
    call(std::forward<Args>(args)...);
    if (!self) return false;
  }
  return id == current_;
}

QUrl WebBrowser::resolve(const QString& url) const {
  const QString text = url.trimmed();
  // "/home/a.htm" is a local file; "//host/a.htm" has an authority and is parsed as an address.
  if (text.startsWith(QLatin1Char('/')) && !text.startsWith(QLatin1String("//"))) {
    return QUrl::fromLocalFile(text);
  }
  QUrl address(text, QUrl::TolerantMode);
  // Before the first page locationAddress_ is empty and a relative address stays relative.
  if (address.isRelative() && !locationAddress_.isEmpty())
    address = locationAddress_.resolved(address);
  return address;
}

void WebBrowser::Navigate(const QString& url, const QString& targetFrameName) {
  navigate(Request{url, targetFrameName, MaxPageBytes});
}

void WebBrowser::NavigateWithin(const QString& url, qint64 maxBytes) {
  navigate(Request{url, QString(), std::clamp<qint64>(maxBytes, 0, MaxPageBytes)});
}

void WebBrowser::navigate(Request next) {
  // Only the last request made inside the handler is kept; an earlier one from the same handler is
  // replaced.
  if (inBeforeNavigate_ > 0) {
    deferred_ = std::move(next);
    return;
  }
  // After 64 chained requests the loop ends and nothing is started.
  for (int hop = 0; hop < kMaxChainedNavigations; ++hop) {
    if (!isSameWindow(next.frame)) {
      openNewWindow(next.url);
      return;
    }
    bool cancel = false;
    if (BeforeNavigate2) {
      QPointer<WebBrowser> self(this);
      const auto handler = BeforeNavigate2.handler();
      ++inBeforeNavigate_;
      handler(next.url, next.frame, cancel);
      if (!self) return;
      // The count is not lowered when the browser was destroyed, since the object no longer
      // exists.
      --inBeforeNavigate_;
    }
    // A request made inside the handler replaces this one whether or not it was cancelled, and
    // gets its own BeforeNavigate2 on the next hop.
    if (deferred_) {
      next = *deferred_;
      deferred_.reset();
      continue;
    }
    if (!cancel) start(next.url, next.maxBytes);
    return;
  }
}

void WebBrowser::openNewWindow(const QString& url) {
  WebBrowser* other = nullptr;
  bool cancel = false;
  // Resolved before the handler runs, against this browser's page.
  const QString address = resolve(url).toString(QUrl::FullyEncoded);
  if (NewWindow2) {
    QPointer<WebBrowser> self(this);
    const auto handler = NewWindow2.handler();
    handler(other, cancel);
    if (!self) return;
  }
  if (cancel) return;
  if (other) {
    // The other browser has its own location: hand it a relative address made absolute here.
    const QString text = url.trimmed();
    const bool relative =
        QUrl(text, QUrl::TolerantMode).isRelative() && !text.startsWith(QLatin1Char('/'));
    other->Navigate(relative ? address : url);
    return;
  }
  if (OpenOutside) {
    const auto open = OpenOutside.handler();
    open(address);
  }
}

void WebBrowser::abandon() {
  if (request_) {
    request_->cancel();
    request_->deleteLater();
    request_ = nullptr;
  }
  delete load_;  // stops the read at once; nothing of it comes later
  load_ = nullptr;
  // The document is completed with what it had only when a navigation was pending and it was not
  // complete already.
  if (current_ != 0 && document_->ReadyState() != READYSTATE_COMPLETE) document_->complete();
  current_ = 0;
}

void WebBrowser::Stop() {
  if (current_ == 0) return;
  abandon();
  // abandon leaves readyState_ alone because start sets LOADING right after it.
  readyState_ = READYSTATE_COMPLETE;
}

void WebBrowser::start(const QString& url, qint64 maxBytes) {
  abandon();
  // lastId_ only grows from 0, so the first id is 1 and 0 stays free to mean no navigation.
  const quint64 id = ++lastId_;
  current_ = id;
  navUrl_ = url;
  navAddress_ = resolve(url);
  navMaxBytes_ = maxBytes;
  failureReason_.clear();
  refusedBytes_ = 0;
  lastTotal_ = 0;
  readyState_ = READYSTATE_LOADING;
  // Queued, so Navigate returns before DownloadBegin; a navigation replaced before the loop runs
  // is dropped by begin's id check.
  QMetaObject::invokeMethod(
      this, [this, id] { begin(id); }, Qt::QueuedConnection);
}

void WebBrowser::begin(quint64 id) {
  if (id != current_) return;
  // A fresh document, so a reference taken earlier keeps its content.
  document_ = std::make_shared<HtmlDocument>(navAddress_);
  locationUrl_ = navUrl_;
  locationAddress_ = navAddress_;
  locationName_ = nameOf(navAddress_, navUrl_, QString());
  emit documentChanged();
  // A slot of documentChanged may have navigated or stopped.
  if (id != current_) return;
  if (!raise(id, DownloadBegin)) return;
  request_ = new PageRequest(
      *manager_, navAddress_, timeoutMs_,
      [this, id](qint64 received, qint64 total) { progress(id, received, total); },
      [this, id](const PageRequest::Outcome& out) { finished(id, out); }, this, navMaxBytes_);
}

void WebBrowser::progress(quint64 id, qint64 received, qint64 total) {
  if (id != current_) return;
  // With an unknown total of -1 and 500 bytes received this keeps 500, reported at the end as
  // ProgressChange(-1, 500).
  lastTotal_ = std::max(total, received);
  raise(id, ProgressChange, toLong(received), toLong(total < 0 ? 0 : total));
}

void WebBrowser::arrived(quint64 id) {
  const QString url = navUrl_;
  readyState_ = READYSTATE_INTERACTIVE;
  locationName_ = nameOf(navAddress_, navUrl_, document_->title());
  const QString name = locationName_;
  if (!raise(id, StatusTextChange, QStringLiteral("Done"))) return;
  if (!raise(id, TitleChange, name)) return;
  if (!complete(id)) return;
  raise(id, DocumentComplete, url);
}

// Ends navigation id: DownloadComplete, then the document complete and shown. False when the
// browser is gone or a handler or a slot asked for another page.
bool WebBrowser::complete(quint64 id) {
  if (!raise(id, DownloadComplete)) return false;
  document_->complete();
  readyState_ = READYSTATE_COMPLETE;
  current_ = 0;
  QPointer<WebBrowser> self(this);
  emit documentChanged();
  return self && current_ == 0;
}

void WebBrowser::finished(quint64 id, const PageRequest::Outcome& out) {
  if (id != current_) return;
  const Long status = out.status;
  const QByteArray& body = out.body;
  const QUrl& from = out.url;
  if (request_) {
    request_->deleteLater();
    request_ = nullptr;
  }
  const QString url = navUrl_;
  // The closing ProgressChange comes first for success and failure alike; a handler that navigates
  // ends this one here.
  if (!raise(id, ProgressChange, Long(-1), toLong(lastTotal_))) return;

  if (status == 0) {
    // Links are relative to where the page came from, after any redirect ("dir" to "dir/").
    if (body.size() < ThreadedLoadBytes) {
      document_->load(body, from);
      arrived(id);
      return;
    }
    // A large page is read off the event loop; the navigation stays pending (Busy, loading)
    // meanwhile, and a Stop, a new navigation or the browser's end drops the read.
    load_ = new DocumentLoad(
        body, from,
        [this, id](HtmlDocument&& document) {
          // deleteLater, since this runs inside the load's own callback; the id check comes after
          // so a stale load is still freed.
          load_->deleteLater();
          load_ = nullptr;
          if (id != current_) return;
          *document_ = std::move(document);
          arrived(id);
        },
        this);
    return;
  }

  // Set before complete so that handlers of DownloadComplete and NavigateError can read them.
  failureReason_ = out.reason;
  refusedBytes_ = out.tooLargeBytes;
  if (!complete(id)) return;
  bool cancel = false;
  // Raised after complete: Busy() is false and ReadyState() is COMPLETE; Cancel is not read.
  raise(id, NavigateError, url, QString(), status, cancel);
}

bool WebBrowser::clickElement(int linkIndex) {
  const std::shared_ptr<HtmlDocument> doc = document_;
  if (!doc->setActiveElement(linkIndex)) return false;
  const HtmlElement link = doc->links()[static_cast<size_t>(linkIndex)];
  // A "javascript:" link becomes the active element but is not followed, and still counts as
  // clicked.
  if (link.href.startsWith(QLatin1String("javascript:"), Qt::CaseInsensitive)) return true;
  Navigate(link.href, link.target);
  return true;
}

}  // namespace platform
