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

#include "app/state/app_state.h"
#include "platform/forms/command_button.h"
#include "platform/forms/control_array.h"
#include "platform/forms/form.h"
#include "platform/forms/frame.h"
#include "platform/forms/image.h"
#include "platform/forms/label.h"
#include "platform/forms/option_button.h"
#include "platform/forms/picture_box.h"
#include "platform/forms/progress_bar.h"
#include "platform/forms/status_bar.h"
#include "platform/forms/text_box.h"
#include "platform/system/types.h"
#include "platform/web/browser_control.h"
#include "platform/web/page_view.h"
#include "retrieval/logic/site_pick.h"

namespace platform {
class WebBrowser;
}  // namespace platform

namespace retrieval {

// The main window's controls the map uses.
struct SiteChoiceControls {
  platform::Form& form1;                                         // Form1: owner of the question
  platform::CommandButton& mapButton;                            // Command1
  platform::TextBox& interval;                                   // Text4
  platform::TextBox& statusNote;                                 // Text5
  platform::Frame& miscGroup;                                    // Frame4
  platform::PictureBox& mainPane;                                // Picture3
  platform::PictureBox& viewport;                                // Picture4
  platform::PictureBox& sidePane;                                // Picture12
  platform::Image& mapPicture;                                   // nImage4
  platform::PictureBox& variantPanel;                            // Picture13
  platform::ControlArray<platform::Label>& variantNotes;         // Label11
  platform::ControlArray<platform::OptionButton>& variantPages;  // Option1
  platform::Label& variantClose;                                 // Label13
  platform::StatusBar& statusBar;                                // StatusBar1
  platform::ProgressBar& progressBar;                            // ProgressBar1
  platform::BrowserControl& mapBrowser;                          // WebBrowser2
};

// The shared state the map reads and writes.
struct SiteChoiceStateParts {
  app::ProcessState& process;  // MapMoved; the running process's pages and frames are read
  app::Settings& settings;     // SiteMapPage is set by the variant options
  const app::Paths& paths;
  app::Form1State& form1;  // MapParked
};

inline SiteChoiceStateParts SiteChoiceStatePartsOf(app::AppState& st) {
  return {st.process, st.settings, st.paths, st.form1};
}

struct SiteChoiceHooks {
  // Starts the process for the site (Form1::StartRefreshProcess).
  std::function<void(const SiteStart&)> StartRefreshProcess;
  // A page the map wants in a new window; unset: the desktop's browser for http(s) pages.
  std::function<void(const QString& url)> OpenOutside;
  // The map browser's loads that are not the map's own (a start's world file): handed on to
  // the process (RefreshProcess::WebBrowser2_DocumentComplete / _NavigateError).
  std::function<void(const QString& URL)> DocumentComplete;
  std::function<void(const QString& URL, Long StatusCode)> NavigateError;
};

class SiteChoice {
 public:
  SiteChoice(SiteChoiceControls ui, SiteChoiceStateParts state, SiteChoiceHooks hooks);
  ~SiteChoice();
  SiteChoice(const SiteChoice&) = delete;
  SiteChoice& operator=(const SiteChoice&) = delete;

  // Puts the page view on WebBrowser2 and hooks its events (all of them: the map is their one
  // owner), Command1, Option1 and Label13; the destructor unhooks them.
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

  // The Map button. While a start fetches its overlays it leaves the map browser alone and says
  // so in the status bar.
  void Command1_Click();
  static QString MapWaitsForStartText();
  void Command1_MouseDown(Integer Button);
  // The side pane's picture for the loop: the site's title while a frame is in use, else none.
  void ShowLoopSidePicture();
  void Option1_Click(int index);

 private:
  void MoveMapOverImage();
  void ShowSidePicture(const QString& path);
  void ShowMapRoots();
  bool IsMapPage(const QString& url) const;

  SiteChoiceControls ui_;
  SiteChoiceStateParts st_;
  SiteChoiceHooks hooks_;
  QPointer<platform::PageView> view_;
  bool mapPageLoaded_ = false;  // the browser's last followed navigation was the map page
  bool asking_ = false;         // the navigate window is open for a pick
};

}  // namespace retrieval
