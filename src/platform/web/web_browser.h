#pragma once
// The embedded-browser stand-in, headless part: navigation of file: and http: addresses, the
// browser's events and the loaded document. No engine, no script; the page view that shows a
// page to the user sits on top of this object and reads Document().
//
// Navigate(url) runs BeforeNavigate2 at once (the handler may cancel) and returns; the rest
// comes later from the event loop, in this order:
//
//   DownloadBegin
//   ProgressChange(received, total)   zero or more times while the page arrives
//   ProgressChange(-1, total)          the load has ended
//   then on success:                   StatusTextChange("Done"), TitleChange(LocationName),
//                                      DownloadComplete, DocumentComplete(url)
//   or on failure:                     DownloadComplete, NavigateError(url, frame, status)
//
// Each navigation ends in exactly one DocumentComplete or one NavigateError, with the url as
// Navigate was given it. status is the HTTP status (404, 500, ...) or INET_E_RESOURCE_NOT_FOUND
// (&H800C0005) when the server cannot be reached, refuses, does not answer within TimeoutMs
// (counted on the program's clock, from the request and again from each piece of data), or
// while working offline; INET_E_OBJECT_NOT_FOUND for a local file that cannot be read;
// INET_E_DOWNLOAD_FAILURE for a page larger than MaxPageBytes (64 MiB), which bounds what a page
// costs in memory (page_request.h), or than the smaller bound of NavigateWithin; then
// RefusedPageBytes tells its size.
//
// - A Navigate or Stop while a navigation is pending replaces it: the pending one raises
//   nothing more. A Navigate called inside BeforeNavigate2 runs when the handler has returned,
//   in place of the navigation being asked about (which is dropped, cancelled or not).
// - A target frame name other than "", "_self", "_top" or "_parent" (the pages have no frames)
//   asks for a new window: NewWindow2 is raised at once and no BeforeNavigate2 here. The handler
//   may cancel, or hand over another browser (ppDisp), which is then navigated to the page;
//   when it does neither, OpenOutside(url) is called (the desktop's browser; unset = nothing).
// - A plain absolute path ("/home/...") navigates to that local file; a relative address is
//   taken against LocationURL.
// - Handlers may navigate, stop or destroy the browser; nothing of the old navigation follows.
#include "platform/system/event.h"
#include "platform/system/types.h"
#include "platform/web/browser_codes.h"
#include "platform/web/html_document.h"
#include "platform/web/page_request.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace platform {

class DocumentLoad;

class WebBrowser : public QObject {
  Q_OBJECT

 public:
  explicit WebBrowser(QObject* parent = nullptr);
  ~WebBrowser() override;

  void Navigate(const QString& url, const QString& targetFrameName = QString());
  // Navigate to a page that is known to be small (a world file): a page larger than maxBytes
  // fails as a too large page does, before more than about maxBytes of it has been read.
  void NavigateWithin(const QString& url, qint64 maxBytes);
  // Drops the pending navigation (no more events from it); the document is complete with what
  // it had. Nothing happens when no navigation is pending.
  void Stop();

  // READYSTATE_UNINITIALIZED before the first navigation, READYSTATE_LOADING while one is
  // pending (a large page is read off the event loop, DocumentLoad, and is pending until read),
  // READYSTATE_INTERACTIVE from the page read to DocumentComplete, then
  // READYSTATE_COMPLETE (also after a failure or Stop).
  Long ReadyState() const { return readyState_; }
  bool Busy() const { return current_ != 0; }
  // The document of the page: never null. A new one, loading, takes over when a navigation
  // starts to load; a reference kept from earlier stays valid and keeps its content.
  std::shared_ptr<HtmlDocument> Document() const { return document_; }
  // The address of the page shown or loading, as Navigate was given it.
  const QString& LocationURL() const { return locationUrl_; }
  // The page's title; when it has none, its file name (e.g. "AppClose.htm"); when the address
  // has no file name, the address.
  const QString& LocationName() const { return locationName_; }
  // Why the last navigation failed, for logs (empty after a success).
  const QString& FailureReason() const { return failureReason_; }
  // When the last navigation failed on a page too large for it: the page's size in bytes, as the
  // server declared it or as far as it had come (a local file: its size); else 0.
  qint64 RefusedPageBytes() const { return refusedBytes_; }

  // Kept for the handlers that set it; there are no script-error dialogs to silence.
  bool Silent() const { return silent_; }
  void setSilent(bool on) { silent_ = on; }

  // The longest wait for the server, in milliseconds of the program's clock. Default 30000.
  qint64 TimeoutMs() const { return timeoutMs_; }
  void setTimeoutMs(qint64 ms) { timeoutMs_ = ms < 1 ? 1 : ms; }

  // A click on link linkIndex of Document()->links() (by the view, or a test): it becomes the
  // active element, and the link is followed with its target frame ("javascript:" links are
  // not followed). False when there is no such link.
  bool clickElement(int linkIndex);

  // Events. Arguments as the handlers of the program take them; Cancel starts false. Each has
  // one owner, the object that wires the browser (platform::Event).
  Event<void(const QString& URL, const QString& TargetFrameName, bool& Cancel)> BeforeNavigate2;
  Event<void()> DownloadBegin;
  Event<void(Long Progress, Long ProgressMax)> ProgressChange;
  Event<void(const QString& Text)> StatusTextChange;
  Event<void(const QString& Text)> TitleChange;
  Event<void()> DownloadComplete;
  Event<void(const QString& URL)> DocumentComplete;
  // Cancel is accepted and has no effect (there is no error page to suppress).
  Event<void(const QString& URL, const QString& Frame, Long StatusCode, bool& Cancel)>
      NavigateError;
  Event<void(WebBrowser*& ppDisp, bool& Cancel)> NewWindow2;
  // A page for a new window that no handler took.
  Event<void(const QString& URL)> OpenOutside;

 signals:
  // Document() was replaced or finished loading (for the view); before DocumentComplete.
  void documentChanged();

 private:
  struct Request {
    QString url;
    QString frame;
    qint64 maxBytes;
  };

  QUrl resolve(const QString& url) const;
  void navigate(Request next);
  void openNewWindow(const QString& url);
  void start(const QString& url, qint64 maxBytes);
  void begin(quint64 id);
  void progress(quint64 id, qint64 received, qint64 total);
  void finished(quint64 id, const PageRequest::Outcome& out);
  void arrived(quint64 id);
  bool complete(quint64 id);
  void abandon();
  template <typename Handler, typename... Args>
  bool raise(quint64 id, const Handler& handler, Args&&... args);

  QNetworkAccessManager* manager_;
  PageRequest* request_ = nullptr;
  DocumentLoad* load_ = nullptr;  // a large page being read into document_
  std::shared_ptr<HtmlDocument> document_;
  Long readyState_ = READYSTATE_UNINITIALIZED;
  QString locationUrl_;
  QUrl locationAddress_;  // locationUrl_ as an address, the base of relative ones
  QString locationName_;
  bool silent_ = false;
  qint64 timeoutMs_ = 30000;

  quint64 current_ = 0;  // id of the pending navigation; 0 = none
  quint64 lastId_ = 0;
  QString navUrl_;
  QUrl navAddress_;
  qint64 navMaxBytes_ = 0;
  qint64 lastTotal_ = 0;
  QString failureReason_;
  qint64 refusedBytes_ = 0;
  int inBeforeNavigate_ = 0;
  std::optional<Request> deferred_;
};

}  // namespace platform
