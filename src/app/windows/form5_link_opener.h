#pragma once
// The link-opener window: never shown; its browser hands pages to a program outside. A page
// goes to the sibling program when that is installed near the program (started with the page
// as its one argument, no shell), otherwise to the desktop's browser. Only http, https and file
// pages leave the program: a page's script address or a share path is refused, and a link on a
// page of the network opens only an http or https page. When neither program can be started
// the user is told so, with the page's address.
#include <QStringList>
#include <QUrl>
#include <functional>

#include "app/state/paths.h"
#include "platform/forms/form.h"
#include "platform/web/browser_control.h"

namespace app {

// The outside world the opener hands pages to, given at construction (tests give their own); a
// member left unset is the desktop's own. StartProcess starts a program with its arguments and
// does not wait for it; OpenInBrowser hands an address to the desktop; IsPlainFile answers
// whether a path is an existing file (not a directory).
struct LinkOpenerOutside {
  std::function<bool(const QString& program, const QStringList& arguments)> StartProcess;
  std::function<bool(const QUrl& address)> OpenInBrowser;
  std::function<bool(const QString& path)> IsPlainFile;
};

class Form5 : public platform::Form {
  Q_OBJECT

 public:
  // The paths it takes its blank page and the program's directory from; they must outlive it.
  explicit Form5(const Paths& paths, LinkOpenerOutside outside = {});
  platform::BrowserControl WebBrowser1;

  // The hand-over: OpenExternal = 1 marks the next navigation of WebBrowser1 as a page to open
  // outside; ExternalUrl is the page, emptied after every new-window request.
  Integer OpenExternal = 0;
  QString ExternalUrl;

  // A caller's hand-over: ExternalUrl, the window loaded when it is not, then WebBrowser1
  // navigates to the page with the target "_blank", which asks for a new window.
  void OpenPage(const QString& url);
  // A page another browser wants in a new window: marked with OpenExternal and navigated here,
  // where the navigation is taken over. `fromPage` is the address of the page the link stood
  // on (MayOpenOutside).
  void TakeOverNewWindow(const QString& url, const QString& fromPage);

  void WebBrowser1_BeforeNavigate2(const QString& URL, bool& Cancel);
  void WebBrowser1_NewWindow2(platform::WebBrowser*& ppDisp, bool& Cancel);

 protected:
  void Form_Load() override;
  void Form_QueryUnload(Integer& Cancel, Integer UnloadMode) override;
  void Form_Resize() override {}

 private:
  void openInBrowser(const QString& address);
  const Paths& paths_;
  // The page the link of ExternalUrl stood on ("" for the program's own pages), then, from the
  // new-window request to the hand-over that follows it, the page of the address opened.
  QString externalFrom_;
  QString outsideFrom_;
  LinkOpenerOutside outside_;
};

}  // namespace app
