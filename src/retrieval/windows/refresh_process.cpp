// The start of a process, the stage driver and the browsers' events.
#include "retrieval/windows/refresh_process.h"

#include "app/state/app_state.h"
#include "app/windows/show_msg_wind.h"
#include "platform/inet/connection.h"
#include "platform/inet/inet_errors.h"
#include "platform/inet/url_cache.h"
#include "platform/inet/url_download.h"
#include "platform/system/dates.h"
#include "platform/timing/clock.h"
#include "retrieval/logic/dir_page_parser.h"
#include "retrieval/logic/download_step.h"
#include "retrieval/logic/get_site_name.h"
#include "retrieval/logic/local_pages.h"
#include "retrieval/logic/server_urls.h"
#include "retrieval/windows/browser_dir_page.h"
#include "retrieval/logic/process_texts.h"
#include "retrieval/windows/go_online.h"

namespace retrieval {

namespace {

app::ProcessState& Proc() { return app::State().process; }

// The local page a browser was sent to, in either of its two spellings.
bool IsLocalPage(const QString& url, const QString& path, const QString& fileUrl) {
  return !url.isEmpty() && (url == path || url == fileUrl);
}

}  // namespace

RefreshProcess::RefreshProcess(app::Form1Controls& form, ProcessHooks hooks)
    : form_(form), hooks_(std::move(hooks)) {
  download_ = [](const QString& url, const QString& path) {
    return platform::URLDownloadToFileA(url, path);
  };
  intervalHold_.onEnd = [this](platform::HoldEnd) { IntervalHoldEnded(intervalDown_); };
}

RefreshProcess::~RefreshProcess() {
  intervalHold_.onEnd = nullptr;
  intervalHold_.End(platform::HoldEnd::WindowClosed);
  // The browsers outlive this object: nothing of theirs may call into it any more.
  for (platform::BrowserControl* b : {&form_.WebBrowser1, &form_.WebBrowser2, &form_.WebBrowser3}) {
    b->browser().DocumentComplete = nullptr;
    b->browser().NavigateError = nullptr;
    b->browser().ProgressChange = nullptr;
    b->browser().StatusTextChange = nullptr;
    b->browser().DownloadBegin = nullptr;
  }
  form_.WebBrowser1.browser().NewWindow2 = nullptr;
}

void RefreshProcess::Wire() {
  platform::WebBrowser& wb1 = form_.WebBrowser1.browser();
  wb1.DownloadBegin = [&wb1] { wb1.setSilent(true); };
  wb1.DocumentComplete = [this](const QString& url) { WebBrowser1_DocumentComplete(url); };
  wb1.NavigateError = [this](const QString& url, const QString&, Long status, bool&) {
    WebBrowser1_NavigateError(url, status);
  };
  wb1.ProgressChange = [this](Long p, Long max) { WebBrowser1_ProgressChange(p, max); };
  wb1.StatusTextChange = [this](const QString& text) { WebBrowser1_StatusTextChange(text); };
  wb1.NewWindow2 = [](platform::WebBrowser*&, bool& cancel) { cancel = true; };

  platform::WebBrowser& wb2 = form_.WebBrowser2.browser();
  wb2.DocumentComplete = [this](const QString& url) { WebBrowser2_DocumentComplete(url); };
  wb2.NavigateError = [this](const QString& url, const QString&, Long status, bool&) {
    WebBrowser2_NavigateError(url, status);
  };

  platform::WebBrowser& wb3 = form_.WebBrowser3.browser();
  wb3.DocumentComplete = [this](const QString& url) { WebBrowser3_DocumentComplete(url); };
  wb3.NavigateError = [this](const QString& url, const QString&, Long status, bool&) {
    WebBrowser3_NavigateError(url, status);
  };

  form_.Command7.Click = [this] { Command7_Click(); };
  form_.Command9.Click = [this] { Command9_Click(); };
  form_.mnuRefresh.Click = [this] { mnuRefresh_Click(); };
  form_.mnuReplace.Click = [this] { mnuReplace_Click(); };
  form_.Command20.MouseDown = [this](Integer b, Integer, Single, Single) {
    Command20_MouseDown(b);
  };
  form_.Command21.MouseDown = [this](Integer b, Integer, Single, Single) {
    Command21_MouseDown(b);
  };
  form_.Command20.MouseUp = [this](Integer, Integer, Single, Single) { Command20_MouseUp(); };
  form_.Command21.MouseUp = [this](Integer, Integer, Single, Single) { Command21_MouseUp(); };
}

app::DisplayServices& RefreshProcess::display() {
  static app::DisplayServices none;
  return hooks_.Display ? hooks_.Display() : none;
}

Long RefreshProcess::download(const QString& url, const QString& path) {
  return download_ ? download_(url, path) : platform::INET_E_DOWNLOAD_FAILURE;
}

void RefreshProcess::ClearNavigationFlags() {
  Proc().NavActive = 0;
  awaitingRef3_ = false;
  ++generation_;
}

void RefreshProcess::SetStatusPicture(int index) {
  form_.StatusBar1.Panels(app::PanelStatus).setPicture(form_.ImageList1.ListImages(index));
}

void RefreshProcess::SetRunningColours(bool running) {
  const Long colour = static_cast<Long>(running ? 0x80000005u : 0x8000000Fu);
  form_.Text4.setBackColor(colour);
  form_.Text2.setBackColor(colour);
}

void RefreshProcess::ShowShutDownCaption() {
  form_.Command7.setCaption(QStringLiteral("Shut-Down"));
  if (app::State().settings.ToolTipsOff == 0) {
    form_.Command7.setToolTipText(QStringLiteral("Shut-Down Auto-Refresh Process"));
  }
  form_.Command7.setEnabled(true);
}

void RefreshProcess::MoveMapAside() {
  app::AppState& st = app::State();
  st.process.MapMoved = 1;
  st.form1.MapParked = 1;
  form_.WebBrowser2.setLeft(1800 + st.settings.SidePaneWidth + form_.Picture3.Width());
}

void RefreshProcess::SetSkipBox(int n, Integer value, bool enabled) {
  if (form_.Check4(n).Value() != value) {
    if (hooks_.MuteSkipClick) hooks_.MuteSkipClick();
    form_.Check4(n).setValue(value);
  }
  form_.Check4(n).setEnabled(enabled);
}

void RefreshProcess::StartRefreshProcess(const QString& host, const QString& siteUrl,
                                         const QString& productCode, const QString& siteId) {
  app::AppState& st = app::State();
  app::ProcessState& p = st.process;
  if (st.form1.Closing) return;

  // 1. Connection.
  Long flags = 0;
  platform::InternetGetConnectedState(flags, 0);
  p.WorkOffline = (flags & platform::INTERNET_CONNECTION_OFFLINE) ? -1 : 0;
  if (p.WorkOffline != 0) p.WorkOffline = GoOnline() ? 0 : -1;
  if (p.WorkOffline != 0) {
    app::ShowMsgWind(app::MsgOkay, NotConnectedText(false), 0, &form_);
    return;
  }

  // 2. A running process stops first; every step it had in flight ends with it.
  ++generation_;
  if (p.NavActive == 1) {
    p.NavActive = 0;
    form_.Command9.setCaption(QStringLiteral("ll"));
    p.ProcRunning = 0;
    SetStatusPicture(1);
    SetRunningColours(false);
  }
  form_.Timer1.setEnabled(false);
  form_.Timer3.setEnabled(false);
  form_.Timer9.setEnabled(false);
  form_.WebBrowser3.Stop();
  p.Wb3State = 0;
  awaitingRef3_ = false;
  p.RefreshCountDown = 0;
  p.DirPageFailures = 0;

  // 3 and 4.
  p.ProcStage = app::StageOverlays;
  if (const auto back = platform::DateTimeToDate(platform::clock().nowUtc().addMonths(-36))) {
    p.NewestImageTime = *back;
  }
  form_.setCaption(app::AppTitle());
  p.SiteId = siteId;
  p.ProductCode = productCode;
  p.SiteUrl = siteUrl;
  p.ServerBase = host;
  p.CitiesChanged = 0;
  p.ToFetch = st.settings.MaxStartImages;
  p.ReplaceReady = 0;
  p.FillInPending = 0;

  // 5 and 6.
  BuildOverlayUrls(p, p.ServerBase, p.ProductCode, p.SiteId);
  ClearLoop();

  // 7 and 8.
  p.NavActive = 1;
  ShowShutDownCaption();
  form_.Text5.setText(QStringLiteral("Navigating"));
  form_.Text5.setVisible(true);
  BuildWorldFileUrl(p, p.ServerBase, p.ProductCode, p.SiteId);

  // 9 and 10.
  form_.nImage4.setPicture(QImage());
  MoveMapAside();
  form_.WebBrowser2.Navigate(p.WorldFileUrl);

  // 11.
  ShowShutDownCaption();
  form_.Command9.setCaption(QStringLiteral("ll"));
  p.RefreshCountDown = 0;
  p.ProcRunning = -1;
  SetStatusPicture(2);
  SetRunningColours(true);
}

void RefreshProcess::ClearLoop() {
  app::AppState& st = app::State();
  display().StopLoop();
  form_.Command60.setEnabled(true);
  form_.Command61.setEnabled(true);
  st.sets.CurrSetPath.clear();
  st.sets.CurrSetFile.clear();
  st.settings.LastSetPath.clear();
  st.settings.LastSetFile.clear();
  if (hooks_.ClearLatestFiles) hooks_.ClearLatestFiles();
  for (int n = app::MaxFrames; n >= 1; --n) {
    form_.Image1(n).setPicture(QImage());
    form_.Picture8(n).setPicture(QImage());
    st.process.TabUsed[static_cast<size_t>(n)] = 0;
    st.process.TabTime[static_cast<size_t>(n)] = 0;
    form_.TabStrip1.setSelectedIndex(n);
    SetSkipBox(n, 0, false);
  }
}

// The stage driver.
void RefreshProcess::WebBrowser1_DocumentComplete(const QString& URL) {
  app::AppState& st = app::State();
  app::ProcessState& p = st.process;
  bool moved = false;
  if (p.NavActive == 1 && !st.form1.Closing) {
    if (heldDepth_ > 0) {
      // Held: the completion is taken up when the timers come back.
      heldStageUrl_ = URL;
      return;
    }
    if (p.ProcStage == app::StageOverlays) {
      if (IsLocalPage(URL, st.paths.Orig5Path, st.paths.Orig5Url)) {
        form_.Timer3.setInterval(500);
        form_.Timer3.setEnabled(true);
        moved = true;
      }
    } else if (p.ProcStage == app::StageDirPage) {
      const QString dirPage = DirPageUrl(p);
      if (URL.compare(dirPage, Qt::CaseInsensitive) == 0) {
        platform::UnlockUrlCacheEntryFile(dirPage, 0);
        platform::DeleteUrlCacheEntry(dirPage);
        p.DirStamps.clear();
        BrowserDirPage page(form_.WebBrowser1.Document());
        const DirPageParse r =
            ParseDirPage(ParseStart, page, p, st.settings, hooks_.BuildLatestFiles);
        const int count = p.DirStamps.isEmpty() ? 0 : p.DirStamps.at(0).toInt();
        if (!r.newest.isEmpty() && count >= 1 && count < p.DirStamps.size()) {
          BuildImageUrls(p, p.ServerBase, p.ProductCode, p.SiteId, p.DirStamps.at(count));
          const platform::Result<> written = WriteRef3ImgPage(p, st.paths.Ref3Path);
          if (written.ok()) {
            p.ProcStage = 0;
            awaitingRef3_ = true;
            form_.WebBrowser1.Navigate(st.paths.Ref3Url);
            return;
          }
        }
        // The page gave no image: the process cannot go on.
        form_.Text5.setVisible(false);
        form_.Timer3.setEnabled(false);
        FailAndShutDown(QString::fromLatin1(DirPageErrorText));
        return;
      }
    } else if (p.ProcStage >= 0 &&
               IsLocalPage(form_.WebBrowser1.LocationURL(), st.paths.Ref3Path, st.paths.Ref3Url) &&
               IsLocalPage(URL, st.paths.Ref3Path, st.paths.Ref3Url)) {
      if (p.ProcStage == 0) {
        st.process.SiteCaption = GetSiteName(p.SiteId);
        form_.setCaption(p.SiteCaption + QStringLiteral(" - ") + ProductLongName(p.ProductCode) +
                         QStringLiteral(" - ") + app::AppTitle());
      }
      MoveMapAside();
      form_.Text5.setText(QStringLiteral("Loading"));
      awaitingRef3_ = false;
      form_.Timer3.setInterval(500);
      form_.Timer3.setEnabled(true);
    }
  }
  if (!moved) {
    form_.ProgressBar1.setVisible(false);
    form_.ProgressBar1.setValue(0);
    form_.StatusBar1.Panels(app::PanelProgress).setText(QString());
    form_.StatusBar1.Panels(app::PanelStatus).setText(QString());
  }
  if (!form_.WebBrowser1.Silent()) form_.WebBrowser1.setSilent(true);
}

void RefreshProcess::WebBrowser1_NavigateError(const QString& URL, Long StatusCode) {
  app::AppState& st = app::State();
  app::ProcessState& p = st.process;
  if (st.form1.Closing) return;
  // Only the pages of the process itself end it; the blank page of a shut-down does not.
  const bool processPage = IsLocalPage(URL, st.paths.Orig5Path, st.paths.Orig5Url) ||
                           IsLocalPage(URL, st.paths.Ref3Path, st.paths.Ref3Url) ||
                           URL.compare(DirPageUrl(p), Qt::CaseInsensitive) == 0;
  if (StatusCode == platform::INET_E_RESOURCE_NOT_FOUND) {
    if (URL.toLower() == u"http:///") return;
    if (URL.compare(p.SiteUrl, Qt::CaseInsensitive) == 0 && !p.SiteUrl.isEmpty()) {
      form_.Text5.setVisible(false);
      p.SiteUrl.clear();
    } else if (!processPage) {
      return;
    }
  }
  if (p.NavActive > 0 && (processPage || StatusCode == platform::INET_E_RESOURCE_NOT_FOUND)) {
    awaitingRef3_ = false;
    form_.Timer3.setEnabled(false);
    form_.Text5.setVisible(false);
    FailAndShutDown(Wb1NavigateErrorText());
    MoveMapAside();
    if (hooks_.PressMapButton) hooks_.PressMapButton();
  }
}

void RefreshProcess::WebBrowser1_ProgressChange(Long Progress, Long ProgressMax) {
  if (Progress < 1) {
    form_.ProgressBar1.setVisible(false);
    form_.ProgressBar1.setValue(0);
    form_.StatusBar1.Panels(app::PanelProgress).setText(QString());
    form_.StatusBar1.Panels(app::PanelStatus).setText(QString());
    return;
  }
  form_.ProgressBar1.setVisible(true);
  form_.StatusBar1.Panels(app::PanelProgress).setText(QStringLiteral("1"));
  const float max = ProgressMax < 1 ? 1.0f : static_cast<float>(ProgressMax);
  form_.ProgressBar1.setMax(max);
  form_.ProgressBar1.setValue(std::min(static_cast<float>(Progress), max));
}

void RefreshProcess::WebBrowser1_StatusTextChange(const QString& Text) {
  if (Text.toLower() != u"done") form_.StatusBar1.Panels(app::PanelStatus).setText(Text);
}

void RefreshProcess::WebBrowser2_DocumentComplete(const QString& URL) {
  app::AppState& st = app::State();
  app::ProcessState& p = st.process;
  if (form_.WebBrowser2.Silent()) form_.WebBrowser2.setSilent(false);
  if (p.ProcStage != app::StageOverlays || p.NavActive != 1 || st.form1.Closing) return;
  if (URL.compare(p.WorldFileUrl, Qt::CaseInsensitive) != 0 && URL != p.WorldFileUrlLower) return;
  const platform::Result<> written = WriteOrig5ImgPage(p, st.paths.Orig5Path);
  if (!written.ok()) {
    form_.Text5.setVisible(false);
    FailAndShutDown(
        StepShutDownText(QStringLiteral("Orig5img.htm Not Written: ") + written.error()));
    return;
  }
  form_.WebBrowser1.Navigate(st.paths.StartBlankPath);
  form_.WebBrowser1.Navigate(st.paths.Orig5Url);
}

void RefreshProcess::WebBrowser2_NavigateError(const QString& URL, Long /*StatusCode*/) {
  app::AppState& st = app::State();
  app::ProcessState& p = st.process;
  if (st.form1.Closing) return;
  // The world file of a start that does not come would leave the process at "Navigating".
  const bool worldFile =
      p.ProcStage == app::StageOverlays &&
      (URL.compare(p.WorldFileUrl, Qt::CaseInsensitive) == 0 || URL == p.WorldFileUrlLower);
  if (!worldFile || p.NavActive <= 0) return;
  form_.Text5.setVisible(false);
  FailAndShutDown(Wb2NavigateErrorText());
}

void RefreshProcess::WebBrowser3_DocumentComplete(const QString& URL) {
  app::ProcessState& p = app::State().process;
  if (p.Wb3State != 1 || URL.compare(DirPageUrl(p), Qt::CaseInsensitive) != 0) return;
  p.Wb3State = 2;
}

void RefreshProcess::WebBrowser3_NavigateError(const QString& URL, Long /*StatusCode*/) {
  app::ProcessState& p = app::State().process;
  if (p.Wb3State != 1 || URL.compare(DirPageUrl(p), Qt::CaseInsensitive) != 0) return;
  p.Wb3State = 9;
}

void RefreshProcess::FailAndShutDown(const QString& message) {
  app::ProcessState& p = app::State().process;
  const unsigned gen = generation_;
  p.NavActive = 1;
  ShowShutDownCaption();
  app::ShowMsgWind(app::MsgOkay, message, 0, &form_);
  // A new start made while the message was open is not shut down.
  if (gen != generation_) return;
  p.ShutDownNoAsk = 1;
  Command7_Click();
}

}  // namespace retrieval
