#include "retrieval/windows/site_choice.h"

#include <QDesktopServices>
#include <QFile>
#include <QRegularExpression>
#include <QUrl>
#include <QWidget>

#include "app/state/app_state.h"
#include "platform/graphics/load_picture.h"
#include "platform/web/page_view.h"
#include "platform/web/web_browser.h"
#include "retrieval/logic/nav_window_question.h"
#include "retrieval/logic/path_variables.h"
#include "retrieval/windows/frm_msg_wind_nav.h"

namespace retrieval {

namespace {

constexpr Integer kButtonRight = 2;
constexpr int kTwipsPerPixel = 15;

bool AnyFrameInUse() {
  const auto& used = app::State().process.TabUsed;
  for (int n = 1; n <= 20; ++n) {
    if (used[static_cast<size_t>(n)] == 1) return true;
  }
  return false;
}

// The server root the links of a map page point to ("http://host/ridge/"), from its first site
// link; empty when the page is missing or has none.
QString MapPageRoot(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QString();
  static const QRegularExpression link(QStringLiteral(R"(href="(https?://[^"?]*/)[^"/?]*\?)"),
                                       QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = link.match(QString::fromUtf8(file.read(1 << 20)));
  return m.hasMatch() ? m.captured(1) : QString();
}

}  // namespace

SiteChoice::SiteChoice(app::Form1Controls& form, SiteChoiceHooks hooks)
    : form_(form), hooks_(std::move(hooks)) {}

SiteChoice::~SiteChoice() {
  platform::WebBrowser& wb2 = form_.WebBrowser2.browser();
  wb2.BeforeNavigate2 = nullptr;
  wb2.NewWindow2 = nullptr;
  wb2.OpenOutside = nullptr;
  wb2.ProgressChange = nullptr;
  wb2.StatusTextChange = nullptr;
  wb2.DownloadBegin = nullptr;
  if (view_) view_->StatusText = nullptr;
  form_.Command1.Click = nullptr;
  form_.Command1.MouseDown = nullptr;
  for (int i = 0; i <= 2; ++i) form_.Option1(i).Click = nullptr;
  form_.Label13.MouseDown = nullptr;
}

void SiteChoice::Wire() {
  platform::WebBrowser& wb2 = form_.WebBrowser2.browser();
  auto* view = new platform::PageView;
  view->setBrowser(&wb2);
  view->StatusText = [this](const QString& text) { WebBrowser2_StatusTextChange(text); };
  form_.WebBrowser2.setPageView(view);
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

  form_.Command1.Click = [this] { Command1_Click(); };
  form_.Command1.MouseDown = [this](Integer button, Integer, Single, Single) {
    Command1_MouseDown(button);
  };
  for (int i = 0; i <= 2; ++i) form_.Option1(i).Click = [this, i] { Option1_Click(i); };
  // The panel's close box.
  form_.Label13.MouseDown = [this](Integer button, Integer, Single, Single) {
    if (button == 1) form_.Picture13.setVisible(false);
  };
  ShowMapRoots();
}

void SiteChoice::ShowMapRoots() {
  const QString appDir = app::State().paths.AppDir;
  for (Integer page = 0; page <= 2; ++page) {
    const QString root = MapPageRoot(appDir + QLatin1Char('/') + SiteMapFileName(page));
    form_.Label11(page + 3).setCaption(root.isEmpty() ? QStringLiteral("(page missing)") : root);
  }
}

bool SiteChoice::IsMapPage(const QString& url) const {
  const app::Paths& paths = app::State().paths;
  return (!paths.SiteMapPath.isEmpty() &&
          url.compare(paths.SiteMapPath, Qt::CaseInsensitive) == 0) ||
         (!paths.SiteMapUrl.isEmpty() && url.compare(paths.SiteMapUrl, Qt::CaseInsensitive) == 0);
}

bool SiteChoice::MapShown() const { return app::State().process.MapMoved == 0 && mapPageLoaded_; }

void SiteChoice::LoadSiteMap() {
  const app::AppState& st = app::State();
  // Unless a process has moved it aside meanwhile, the map stands over the image.
  if (st.process.MapMoved == 0) MoveMapOverImage();
  form_.WebBrowser2.Navigate(st.paths.SiteMapPath);
  ShowSidePicture(st.paths.AppDir + QStringLiteral("/Images/NWSGmap.gif"));
}

void SiteChoice::WebBrowser2_BeforeNavigate2(const QString& URL, bool& Cancel) {
  app::AppState& st = app::State();
  const QString alt = form_.WebBrowser2.Document()->activeElement().alt;
  const MapNavigationDecision d = ClassifyMapNavigation(URL, alt, OwnPagesFromState(st));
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
  const Integer mode = st.process.NavActive > 0 ? 1 : 0;
  const Integer answer = ShowNavWindow(mode, d.target, &form_, &form_.Text4);
  asking_ = false;
  if (answer != NavAnswerOkay) {
    Cancel = true;
    return;
  }
  const std::optional<SiteStart> start = SiteStartFor(URL, d.site, st.settings.ProductIndex);
  if (!start) {
    // Not a link to a radar server: an ordinary page.
    mapPageLoaded_ = false;
    return;
  }
  Cancel = true;
  // Navigations the start asks of the browsers run once this handler has returned.
  if (hooks_.StartRefreshProcess) hooks_.StartRefreshProcess(*start);
}

void SiteChoice::WebBrowser2_DownloadBegin() { form_.WebBrowser2.setSilent(true); }

void SiteChoice::WebBrowser2_NewWindow2(platform::WebBrowser*& ppDisp, bool& Cancel) {
  // No browser of the program takes the page: it opens outside (OpenOutside).
  ppDisp = nullptr;
  Cancel = false;
}

void SiteChoice::WebBrowser2_ProgressChange(Long Progress, Long ProgressMax) {
  if (Progress < 1) {
    form_.ProgressBar1.setVisible(false);
    form_.ProgressBar1.setValue(0);
    form_.StatusBar1.Panels(app::PanelProgress).setText(QString());
    return;
  }
  form_.ProgressBar1.setVisible(true);
  form_.StatusBar1.Panels(app::PanelProgress).setText(QStringLiteral("2"));
  const Long max = ProgressMax < 1 ? 1 : ProgressMax;
  form_.ProgressBar1.setMax(static_cast<float>(max));
  form_.ProgressBar1.setValue(static_cast<float>(Progress > max ? max : Progress));
}

void SiteChoice::WebBrowser2_StatusTextChange(const QString& Text) {
  const bool done = Text.compare(QLatin1String("done"), Qt::CaseInsensitive) == 0;
  form_.StatusBar1.Panels(app::PanelStatus).setText(done ? QString() : Text);
}

void SiteChoice::MoveMapOverImage() {
  app::AppState& st = app::State();
  st.process.MapMoved = 0;
  st.form1.MapParked = 0;
  form_.WebBrowser2.Move(form_.Picture4.Left() + form_.Picture3.Left(),
                         form_.Picture4.Top() + form_.Picture3.Top(), form_.WebBrowser2.Width(),
                         form_.WebBrowser2.Height());
  // Over the image stack, which lies in the same place.
  if (QWidget* host = form_.WebBrowser2.viewHost()) host->raise();
}

void SiteChoice::ShowSidePicture(const QString& path) {
  const platform::LoadedPicture loaded =
      platform::LoadPictureFile(path, form_.Picture12.BackColor());
  if (!loaded.ok()) {
    form_.nImage4.setPicture(QImage());
    return;
  }
  form_.nImage4.setStretch(false);
  form_.nImage4.setWidth(static_cast<Single>(loaded.image.width() * kTwipsPerPixel));
  form_.nImage4.setHeight(static_cast<Single>(loaded.image.height() * kTwipsPerPixel));
  form_.nImage4.setPicture(loaded.image);
  form_.nImage4.setLeft((form_.Picture12.Width() - form_.nImage4.Width()) / 2);
}

void SiteChoice::Command1_Click() {
  app::AppState& st = app::State();
  if (st.process.MapMoved == 1) {
    MoveMapOverImage();
    form_.WebBrowser2.Navigate(st.paths.SiteMapPath);
    ShowSidePicture(st.paths.AppDir + QStringLiteral("/Images/NWSGmap.gif"));
    return;
  }
  if (mapPageLoaded_) {
    // The map is shown: move it out of the image area.
    st.process.MapMoved = 1;
    st.form1.MapParked = 1;
    form_.WebBrowser2.setLeft(st.settings.SidePaneWidth + 1800 + form_.Picture3.Width());
    form_.Text5.setVisible(false);
  } else {
    // The closing page (or nothing yet) stands there: put the map in its place.
    MoveMapOverImage();
    form_.WebBrowser2.Navigate(st.paths.SiteMapPath);
  }
  if (AnyFrameInUse()) {
    ShowSidePicture(st.paths.UserAppDir + QStringLiteral("/NWSGsite.gif"));
  } else {
    form_.nImage4.setPicture(QImage());
  }
}

void SiteChoice::Command1_MouseDown(Integer Button) {
  if (Button != kButtonRight) return;
  const Integer page = app::State().settings.SiteMapPage;
  if (page >= 0 && page <= 2) form_.Option1(page).setValue(true);
  if (!form_.Picture13.Visible()) {
    form_.Picture13.Move(180, form_.Frame4.Top() + form_.Frame4.Height() + 45,
                         form_.Picture13.Width(), form_.Picture13.Height());
    form_.Picture13.setVisible(true);
  }
}

void SiteChoice::Option1_Click(int index) {
  if (form_.Option1(index).Value()) app::State().settings.SiteMapPage = static_cast<Integer>(index);
}

}  // namespace retrieval
