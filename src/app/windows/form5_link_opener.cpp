#include "app/windows/form5_link_opener.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <utility>

#include "app/logic/app_log.h"
#include "app/logic/link_url.h"
#include "app/windows/show_msg_wind.h"

namespace app {

namespace {

// Tells the user that a page could not be shown outside the program, and why; a page of the
// program's own files is named by its path.
void SayNotOpened(const QString& page, const QString& why) {
  const QUrl url(page, QUrl::TolerantMode);
  const QString shown = url.isLocalFile() ? QDir::toNativeSeparators(url.toLocalFile()) : page;
  qCWarning(lcApp).noquote() << "Could not open" << shown << "-" << why;
  ShowMsgWind(MsgOkay,
              QStringLiteral("\r\nThe Page Could Not Be Opened:\r\n") + shown +
                  QStringLiteral("\r\n") + why,
              0, nullptr);
}

}  // namespace

Form5::Form5(const Paths& paths, LinkOpenerOutside outside)
    : WebBrowser1(*this), paths_(paths), outside_(std::move(outside)) {
  setCaption(QStringLiteral("Cumulor"));
  WebBrowser1.Move(0, 0, 4800, 3600);
  if (!outside_.StartProcess) {
    outside_.StartProcess = [](const QString& program, const QStringList& arguments) {
      return QProcess::startDetached(program, arguments);
    };
  }
  if (!outside_.OpenInBrowser)
    outside_.OpenInBrowser = [](const QUrl& address) { return QDesktopServices::openUrl(address); };
  if (!outside_.IsPlainFile) {
    outside_.IsPlainFile = [](const QString& path) {
      const QFileInfo info(path);
      return info.exists() && info.isFile();
    };
  }
  platform::WebBrowser& wb = WebBrowser1.browser();
  wb.BeforeNavigate2 = [this](const QString& url, const QString&, bool& cancel) {
    WebBrowser1_BeforeNavigate2(url, cancel);
  };
  wb.NewWindow2 = [this](platform::WebBrowser*& other, bool& cancel) {
    WebBrowser1_NewWindow2(other, cancel);
  };
  wb.OpenOutside = [this](const QString& address) { openInBrowser(address); };
}

void Form5::Form_Load() { WebBrowser1.Navigate(paths_.StartBlankPath); }

void Form5::Form_QueryUnload(Integer& Cancel, Integer UnloadMode) {
  // The close box only hides it; the program unloads it at its end.
  if (UnloadMode == platform::vbFormControlMenu) {
    Hide();
    Cancel = 1;
  }
}

void Form5::OpenPage(const QString& url) {
  ExternalUrl = url;
  externalFrom_.clear();
  if (!isLoaded()) Load();
  WebBrowser1.Navigate(url, QStringLiteral("_blank"));
}

void Form5::TakeOverNewWindow(const QString& url, const QString& fromPage) {
  // Loaded first: its own start page is no page to take over.
  if (!isLoaded()) Load();
  externalFrom_ = fromPage;
  OpenExternal = 1;
  WebBrowser1.Navigate(url);
}

void Form5::WebBrowser1_BeforeNavigate2(const QString& URL, bool& Cancel) {
  if (OpenExternal != 1) return;
  OpenExternal = 0;
  Cancel = true;
  WebBrowser1.Stop();
  ExternalUrl = URL;
  // Runs once this handler has returned, and asks for a new window.
  WebBrowser1.Navigate(URL, QStringLiteral("_blank"));
}

void Form5::WebBrowser1_NewWindow2(platform::WebBrowser*& ppDisp, bool& Cancel) {
  const QString url = ExternalUrl;
  ExternalUrl.clear();
  ppDisp = nullptr;
  // A link of this window's own page has no hand-over: that page is where it came from.
  outsideFrom_ = url.isEmpty() ? WebBrowser1.browser().LocationURL() : externalFrom_;
  externalFrom_.clear();
  if (url.isEmpty()) return;  // the page goes to the desktop's browser (OpenOutside)
  if (!MayOpenOutside(url, outsideFrom_)) {
    qCWarning(lcApp).noquote() << "Not opened outside the program:" << url
                               << "(the page of the link:" << outsideFrom_ << ")";
    Cancel = true;
    return;
  }
  for (const QString& candidate : SiblingProgramCandidates(paths_.AppDir)) {
    if (!outside_.IsPlainFile(candidate)) continue;
    Cancel = true;
    // The page is one argument, however many blanks, quotes or semicolons it holds.
    if (!outside_.StartProcess(candidate, QStringList{url})) {
      SayNotOpened(url, QStringLiteral("The Program To Show It Did Not Start:\r\n") +
                            QDir::toNativeSeparators(candidate));
    }
    return;
  }
}

void Form5::openInBrowser(const QString& address) {
  const QString from = outsideFrom_;
  outsideFrom_.clear();
  if (!MayOpenOutside(address, from)) {
    qCWarning(lcApp).noquote() << "Not opened outside the program:" << address
                               << "(the page of the link:" << from << ")";
    return;
  }
  QUrl url = address.startsWith(QLatin1Char('/')) ? QUrl::fromLocalFile(address)
                                                  : QUrl(address, QUrl::TolerantMode);
  if (!outside_.OpenInBrowser(url)) {
    SayNotOpened(address, QStringLiteral("No Web Browser Could Be Started:\r\n"
                                         "Set A Default Web Browser For The Desktop."));
  }
}

}  // namespace app
