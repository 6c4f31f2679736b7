#pragma once
// A browser control on a form: a rectangle in twips that owns a WebBrowser (the headless
// stand-in) and forwards its navigation and properties. Hidden browsers need nothing more; a
// browser the user sees gets a page view placed on viewHost() (setPageView), which fills the
// control's rectangle.
#include <QPointer>
#include <QString>

#include "platform/forms/control.h"
#include "platform/web/web_browser.h"

namespace platform {

class BrowserControl : public Control {
  Q_OBJECT

 public:
  explicit BrowserControl(Container& parent);
  ~BrowserControl() override;

  WebBrowser& browser() { return browser_; }
  const WebBrowser& browser() const { return browser_; }

  void Navigate(const QString& url, const QString& targetFrameName = QString()) {
    browser_.Navigate(url, targetFrameName);
  }
  void NavigateWithin(const QString& url, qint64 maxBytes) {
    browser_.NavigateWithin(url, maxBytes);
  }
  void Stop() { browser_.Stop(); }
  QString LocationURL() const { return browser_.LocationURL(); }
  QString LocationName() const { return browser_.LocationName(); }
  Long ReadyState() const { return browser_.ReadyState(); }
  const QString& FailureReason() const { return browser_.FailureReason(); }
  qint64 RefusedPageBytes() const { return browser_.RefusedPageBytes(); }
  bool Busy() const { return browser_.Busy(); }
  bool Silent() const { return browser_.Silent(); }
  void setSilent(bool on) { browser_.setSilent(on); }
  std::shared_ptr<HtmlDocument> Document() const { return browser_.Document(); }

  // The widget a page view goes on (child of the control's widget).
  QWidget* viewHost() const { return widget(); }
  // Puts a page view over the whole control (its parent becomes viewHost()); null removes it.
  void setPageView(QWidget* view);
  QWidget* pageView() const { return view_; }

 private:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void fitView();

  WebBrowser browser_;
  QPointer<QWidget> view_;
};

}  // namespace platform
