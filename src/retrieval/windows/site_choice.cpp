#include "retrieval/windows/site_choice.h"

#include <algorithm>

#include <QDesktopServices>
#include <QRegularExpression>
#include <QUrl>
#include <QWidget>

#include "app/form1_controls/form1_controls.h"  // the status bar's panel numbers
#include "app/state/app_state.h"
#include "platform/graphics/load_picture.h"
#include "platform/system/bounded_read.h"
#include "platform/system/twips.h"
#include "platform/web/page_view.h"
#include "platform/web/web_browser.h"
#include "retrieval/logic/nav_window_question.h"
#include "retrieval/logic/path_variables.h"
#include "retrieval/logic/retrieval_log.h"
#include "retrieval/windows/frm_msg_wind_nav.h"

namespace retrieval {

namespace {

constexpr Integer kButtonRight = 2;

bool AnyFrameInUse(const app::ProcessState& process) {
  for (int n = 1; n <= app::MaxFrames; ++n) {
    if (process.TabUsed[n] == 1) return true;
  }
  return false;
}

// The server root the links of a map page point to ("http://host/ridge/"), from its first site
// link; empty when the page is missing or has none.
QString MapPageRoot(const QString& path) {
  // The first site link lies near the top: the rest of a page however large is not read.
  constexpr qint64 kMapPageLookBytes = 1 << 20;
  const platform::Result<platform::FileStart> start =
      platform::ReadFileStart(path, kMapPageLookBytes, platform::AtLink::Follow);
  if (!start) return QString();
  static const QRegularExpression link(QStringLiteral(R"(href="(https?://[^"?]*/)[^"/?]*\?)"),
                                       QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = link.match(QString::fromUtf8(start->bytes));
  return m.hasMatch() ? m.captured(1) : QString();
}

}  // namespace

SiteChoice::SiteChoice(SiteChoiceControls ui, SiteChoiceStateParts state, SiteChoiceHooks hooks)
    : ui_(ui), st_(state), hooks_(std::move(hooks)) {}

SiteChoice::~SiteChoice() {
  platform::WebBrowser& wb2 = ui_.mapBrowser.browser();
  wb2.BeforeNavigate2 = nullptr;
  wb2.NewWindow2 = nullptr;
  wb2.OpenOutside = nullptr;
  wb2.ProgressChange = nullptr;
  wb2.StatusTextChange = nullptr;
  wb2.DownloadBegin = nullptr;
  wb2.DocumentComplete = nullptr;
  wb2.NavigateError = nullptr;
  if (view_) view_->StatusText = nullptr;
  ui_.mapButton.Click = nullptr;
  ui_.mapButton.MouseDown = nullptr;
  for (int i = 0; i <= 2; ++i) ui_.variantPages(i).Click = nullptr;
  ui_.variantClose.MouseDown = nullptr;
}

void SiteChoice::Wire() {
  platform::WebBrowser& wb2 = ui_.mapBrowser.browser();
  auto* view = new platform::PageView;
  view->setBrowser(&wb2);
  view->StatusText = [this](const QString& text) { WebBrowser2_StatusTextChange(text); };
  ui_.mapBrowser.setPageView(view);
  view_ = view;

  wb2.BeforeNavigate2 = [this](const QString& url, const QString&, bool& cancel) {
    WebBrowser2_BeforeNavigate2(url, cancel);
  };
  wb2.DownloadBegin = [this] { WebBrowser2_DownloadBegin(); };
  wb2.NewWindow2 = [this](platform::WebBrowser*& other, bool& cancel) {
    WebBrowser2_NewWindow2(other, cancel);
  };
  wb2.OpenOutside = [this](const QString& url) {
    if (hooks_.OpenOutside) {
      hooks_.OpenOutside(url);
      return;
    }
    const QUrl address(url);
    const QString scheme = address.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
      QDesktopServices::openUrl(address);
    }
  };
  wb2.ProgressChange = [this](Long p, Long max) { WebBrowser2_ProgressChange(p, max); };
  wb2.StatusTextChange = [this](const QString& text) { WebBrowser2_StatusTextChange(text); };
  wb2.DocumentComplete = [this](const QString& url) {
    if (hooks_.DocumentComplete) hooks_.DocumentComplete(url);
  };
  wb2.NavigateError = [this](const QString& url, const QString&, Long status, bool&) {
    if (hooks_.NavigateError) hooks_.NavigateError(url, status);
  };

  ui_.mapButton.Click = [this] { Command1_Click(); };
  ui_.mapButton.MouseDown = [this](Integer button, Integer, Single, Single) {
    Command1_MouseDown(button);
  };
  for (int i = 0; i <= 2; ++i) ui_.variantPages(i).Click = [this, i] { Option1_Click(i); };
  // The panel's close box.
  ui_.variantClose.MouseDown = [this](Integer button, Integer, Single, Single) {
    if (button == 1) ui_.variantPanel.setVisible(false);
  };
  ShowMapRoots();
}

void SiteChoice::ShowMapRoots() {
  const QString appDir = st_.paths.AppDir;
  for (Integer page = 0; page <= 2; ++page) {
    const QString root = MapPageRoot(appDir + QLatin1Char('/') + SiteMapFileName(page));
    ui_.variantNotes(page + 3).setCaption(root.isEmpty() ? QStringLiteral("(page missing)") : root);
  }
}

bool SiteChoice::IsMapPage(const QString& url) const {
  const app::Paths& paths = st_.paths;
  return (!paths.SiteMapPath.isEmpty() &&
          url.compare(paths.SiteMapPath, Qt::CaseInsensitive) == 0) ||
         (!paths.SiteMapUrl.isEmpty() && url.compare(paths.SiteMapUrl, Qt::CaseInsensitive) == 0);
}

bool SiteChoice::MapShown() const { return st_.process.MapMoved == 0 && mapPageLoaded_; }

void SiteChoice::LoadSiteMap() {
  // Unless a process has moved it aside meanwhile, the map stands over the image.
  if (st_.process.MapMoved == 0) MoveMapOverImage();
  ui_.mapBrowser.Navigate(st_.paths.SiteMapPath);
  ShowSidePicture(st_.paths.AppDir + QStringLiteral("/Images/NWSGmap.gif"));
}

void SiteChoice::WebBrowser2_BeforeNavigate2(const QString& URL, bool& Cancel) {
  const QString alt = ui_.mapBrowser.Document()->activeElement().alt;
  const MapNavigationDecision d =
      ClassifyMapNavigation(URL, alt, OwnPagesFromState(st_.paths, st_.process));
  if (d.action == MapNavigation::Follow) {
    mapPageLoaded_ = IsMapPage(URL);
    return;
  }
  // A second pick while the window asks about the first one goes nowhere.
  if (d.action == MapNavigation::Refuse || asking_) {
    Cancel = true;
    return;
  }
  asking_ = true;
  const app::NavWindowMode mode = st_.process.NavActive == app::NavChain::Live
                                      ? app::NavWindowMode::ShutDownAndNavigate
                                      : app::NavWindowMode::Navigate;
  const app::NavWindowMode answer = ShowNavWindow(mode, d.target, &ui_.form1, &ui_.interval);
  asking_ = false;
  if (answer != app::NavWindowMode::Okay) {
    Cancel = true;
    return;
  }
  const std::optional<SiteStart> start = SiteStartFor(URL, d.site, st_.settings.ProductIndex);
  if (!start) {
    // Not a link to a radar server: an ordinary page.
    mapPageLoaded_ = false;
    return;
  }
  Cancel = true;
  // Navigations the start asks of the browsers run once this handler has returned.
  if (hooks_.StartRefreshProcess) hooks_.StartRefreshProcess(*start);
}

void SiteChoice::WebBrowser2_DownloadBegin() { ui_.mapBrowser.setSilent(true); }

void SiteChoice::WebBrowser2_NewWindow2(platform::WebBrowser*& ppDisp, bool& Cancel) {
  // No browser of the program takes the page: it opens outside (OpenOutside).
  ppDisp = nullptr;
  Cancel = false;
}

void SiteChoice::WebBrowser2_ProgressChange(Long Progress, Long ProgressMax) {
  if (Progress < 1) {
    ui_.progressBar.setVisible(false);
    ui_.progressBar.setValue(0);
    ui_.statusBar.Panels(app::PanelProgress).setText(QString());
    return;
  }
  ui_.progressBar.setVisible(true);
  ui_.statusBar.Panels(app::PanelProgress).setText(QStringLiteral("2"));
  const Long max = ProgressMax < 1 ? 1 : ProgressMax;
  ui_.progressBar.setMax(static_cast<float>(max));
  ui_.progressBar.setValue(static_cast<float>(Progress > max ? max : Progress));
}

void SiteChoice::WebBrowser2_StatusTextChange(const QString& Text) {
  const bool done = Text.compare(QLatin1String("done"), Qt::CaseInsensitive) == 0;
  ui_.statusBar.Panels(app::PanelStatus).setText(done ? QString() : Text);
}

void SiteChoice::MoveMapOverImage() {
  st_.process.MapMoved = 0;
  st_.form1.MapParked = 0;
  ui_.mapBrowser.Move(ui_.viewport.Left() + ui_.mainPane.Left(),
                      ui_.viewport.Top() + ui_.mainPane.Top(), ui_.mapBrowser.Width(),
                      ui_.mapBrowser.Height());
  // Over the image stack, which lies in the same place.
  if (QWidget* host = ui_.mapBrowser.viewHost()) host->raise();
}

void SiteChoice::ShowSidePicture(const QString& path) {
  // A picture shipped with the program, which an installation may link.
  const platform::LoadedPicture loaded =
      platform::LoadPictureFile(path, ui_.sidePane.BackColor(), platform::AtLink::Follow);
  if (!loaded.ok()) {
    qCWarning(lcRetrieval) << "side picture" << path << "not shown:" << loaded.error;
    ui_.mapPicture.setPicture(QImage());
    return;
  }
  ui_.mapPicture.setStretch(false);
  ui_.mapPicture.setWidth(platform::PixelsToTwips(loaded.image.width()));
  ui_.mapPicture.setHeight(platform::PixelsToTwips(loaded.image.height()));
  ui_.mapPicture.setPicture(loaded.image);
  ui_.mapPicture.setLeft((ui_.sidePane.Width() - ui_.mapPicture.Width()) / 2);
  // Centred down the pane as it is now (the picture shown before may have had another height),
  // a picture longer than the pane from its top.
  ui_.mapPicture.setTop(
      std::max((ui_.sidePane.Height() - ui_.mapPicture.Height()) / 2, static_cast<Single>(0)));
}

void SiteChoice::Command1_Click() {
  if (st_.process.NavActive == app::NavChain::Live && st_.process.ProcStage == app::StageOverlays) {
    // The map browser fetches the site's world file for the start: a map page now would take
    // its place, and the start would wait for it for ever.
    ui_.statusBar.Panels(app::PanelStatus).setText(MapWaitsForStartText());
    return;
  }
  if (st_.process.MapMoved == 1) {
    MoveMapOverImage();
    ui_.mapBrowser.Navigate(st_.paths.SiteMapPath);
    ShowSidePicture(st_.paths.AppDir + QStringLiteral("/Images/NWSGmap.gif"));
    return;
  }
  if (mapPageLoaded_) {
    // The map is shown: move it out of the image area.
    st_.process.MapMoved = 1;
    st_.form1.MapParked = 1;
    ui_.mapBrowser.setLeft(st_.settings.SidePaneWidth + 1800 + ui_.mainPane.Width());
    ui_.statusNote.setVisible(false);
  } else {
    // The closing page (or nothing yet) stands there: put the map in its place.
    MoveMapOverImage();
    ui_.mapBrowser.Navigate(st_.paths.SiteMapPath);
  }
  ShowLoopSidePicture();
}

void SiteChoice::ShowLoopSidePicture() {
  if (AnyFrameInUse(st_.process)) {
    ShowSidePicture(st_.paths.UserAppDir + QStringLiteral("/NWSGsite.gif"));
  } else {
    ui_.mapPicture.setPicture(QImage());
  }
}

QString SiteChoice::MapWaitsForStartText() {
  return QStringLiteral("The Map Is Available Again When The Site's Overlays Are In");
}

void SiteChoice::Command1_MouseDown(Integer Button) {
  if (Button != kButtonRight) return;
  const Integer page = st_.settings.SiteMapPage;
  if (page >= 0 && page <= 2) ui_.variantPages(page).setValue(true);
  if (!ui_.variantPanel.Visible()) {
    ui_.variantPanel.Move(180, ui_.miscGroup.Top() + ui_.miscGroup.Height() + 45,
                          ui_.variantPanel.Width(), ui_.variantPanel.Height());
    ui_.variantPanel.setVisible(true);
  }
}

void SiteChoice::Option1_Click(int index) {
  if (ui_.variantPages(index).Value()) st_.settings.SiteMapPage = static_cast<Integer>(index);
}

}  // namespace retrieval
