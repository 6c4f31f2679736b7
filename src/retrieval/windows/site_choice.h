#pragma once
// The national selector map in the main window: WebBrowser2 with its page view over the image
// viewport, the site pick of its before-navigate handler, its status and progress display, the
// Map button Command1 (show or hide the map; right button: the map-variant panel Picture13) and
// the map-variant options.
//
// A click on a site's area asks in the navigate window and, after Yes, starts a process for the
// site with the product the window left; the map never follows a site link itself. Only an area
// whose alternative text begins with a site id of the site table is a site; any other click on
// the map, and any "https://" link, goes nowhere.
//
// The Map button knows what it last put in the browser (the map page or not) from the
// navigations the browser went ahead with, not from the title of the page shown.
#include <QPointer>
#include <QString>

#include <functional>

#include "app/form1_controls/form1_controls.h"
#include "platform/system/types.h"
#include "platform/web/page_view.h"
#include "retrieval/logic/site_pick.h"

namespace platform {
class WebBrowser;
}  // namespace platform

namespace retrieval {

struct SiteChoiceHooks {
  // Starts the process for the site (Form1::StartRefreshProcess).
  std::function<void(const SiteStart&)> StartRefreshProcess;
  // A page the map wants in a new window; unset: the desktop's browser for http(s) pages.
  std::function<void(const QString& url)> OpenOutside;
};

class SiteChoice {
 public:
  SiteChoice(app::Form1Controls& form, SiteChoiceHooks hooks);
  ~SiteChoice();
  SiteChoice(const SiteChoice&) = delete;
  SiteChoice& operator=(const SiteChoice&) = delete;

  // Puts the page view on WebBrowser2 and hooks its events, Command1, Option1 and Label13.
  void Wire();

  platform::PageView* pageView() const { return view_; }

  // The map page and the map picture in the side pane (the first load after start-up).
  void LoadSiteMap();
  // True while the map page (not the closing page) stands over the image viewport.
  bool MapShown() const;

  // WebBrowser2's events.
  void WebBrowser2_BeforeNavigate2(const QString& URL, bool& Cancel);
  void WebBrowser2_DownloadBegin();
  void WebBrowser2_NewWindow2(platform::WebBrowser*& ppDisp, bool& Cancel);
  void WebBrowser2_ProgressChange(Long Progress, Long ProgressMax);
  void WebBrowser2_StatusTextChange(const QString& Text);

  // The Map button.
  void Command1_Click();
  void Command1_MouseDown(Integer Button);
  void Option1_Click(int index);

 private:
  void MoveMapOverImage();
  void ShowSidePicture(const QString& path);
  void ShowMapRoots();
  bool IsMapPage(const QString& url) const;

  app::Form1Controls& form_;
  SiteChoiceHooks hooks_;
  QPointer<platform::PageView> view_;
  bool mapPageLoaded_ = false;  // the browser's last followed navigation was the map page
  bool asking_ = false;         // the navigate window is open for a pick
};

}  // namespace retrieval
