// The start of a process, the stage driver and the browsers' events.
#include "retrieval/windows/refresh_process.h"

#include <QFileInfo>

#include "app/form1_controls/form1_controls.h"  // the status bar's panel numbers
#include "app/state/app_state.h"
#include "app/windows/show_msg_wind.h"
#include "platform/inet/connection.h"
#include "platform/inet/inet_errors.h"
#include "platform/inet/url_cache.h"
#include "platform/inet/url_download.h"
#include "platform/system/dates.h"
#include "platform/timing/clock.h"

#include <algorithm>
#include "retrieval/logic/dir_page_files.h"
#include "retrieval/logic/dir_page_parser.h"
#include "retrieval/logic/download_step.h"
#include "retrieval/logic/get_site_name.h"
#include "retrieval/logic/local_pages.h"
#include "retrieval/logic/loop_shift.h"
#include "retrieval/logic/product_table.h"
#include "retrieval/logic/server_urls.h"
#include "retrieval/windows/dir_page_read.h"
#include "retrieval/logic/process_texts.h"
#include "retrieval/logic/retrieval_log.h"
#include "retrieval/windows/go_online.h"

namespace retrieval {

namespace {

// The local page a browser was sent to, in either of its two spellings.
bool IsLocalPage(const QString& url, const QString& path, const QString& fileUrl) {
  // An empty address never counts as the local page, even when the path or file URL is empty too,
  // so a browser that reports no address matches nothing.
  return !url.isEmpty() && (url == path || url == fileUrl);
}

}  // namespace

// The newest image time the directory page may offer is taken from the current UTC time; both the
// start's read and each refresh's read pass this same limit to ReadDirPage.
std::optional<Date> LatestImageTimeTaken() {
  return LatestStampAllowed(platform::clock().nowUtc().toUTC());
}

// The dial-up, overlay pass, image pass and back-fill helpers all work on the same state.process,
// so a change one of them makes is seen at once by the stage driver and the refresh cycle.
RefreshProcess::RefreshProcess(ProcessControls ui, ProcessStateParts state, ProcessHooks hooks)
    : ui_(ui),
      st_(state),
      hooks_(std::move(hooks)),
      dialUp_(DialUpControls{.watchdog = ui.dialWatchdog, .redial = ui.redial, .owner = ui.form1},
              state.process),
      panelNote_(ui.statusBar, app::PanelStatus),
      overlayPass_(state.paths, state.settings, state.process),
      imagePass_(state.paths, state.settings, state.process),
      backFill_(BackFillControls{.backFill = ui.backFill,
                                 .downloadStep = ui.downloadStep,
                                 .statusNote = ui.statusNote},
                state.process, state.form1) {
  // However the interval hold ends, IntervalHoldEnded is told which button it was through
  // intervalDown_.
  intervalHold_.onEnd = [this](platform::HoldEnd) { IntervalHoldEnded(intervalDown_); };
  startWatch_.onTimer = [this] { StartStepOverdue(); };
  // The shift-removal timer switches itself off before it works, so each time it is enabled it
  // removes the finished shifts once only.
  shiftRemoval_.onTimer = [this] {
    shiftRemoval_.setEnabled(false);
    RemoveFinishedShifts(st_.paths.LoopSetPath, st_.paths.CurrSetRecPath);
  };
}

// onEnd is cleared before End is called, so ending the hold as the window closes cannot call
// IntervalHoldEnded on an object that is being destroyed.
RefreshProcess::~RefreshProcess() {
  intervalHold_.onEnd = nullptr;
  intervalHold_.End(platform::HoldEnd::WindowClosed);
  // The controls outlive this object: nothing it wired may call into it any more. The map
  // browser is the map's (SiteChoice), which hands its loads on through its hooks.
  platform::WebBrowser& wb1 = ui_.stageBrowser.browser();
  // Each handler that Wire set on the stage browser is cleared here; they all capture this and
  // would otherwise call into a destroyed object.
  wb1.DownloadBegin = nullptr;
  wb1.DocumentComplete = nullptr;
  wb1.NavigateError = nullptr;
  wb1.ProgressChange = nullptr;
  wb1.StatusTextChange = nullptr;
  wb1.NewWindow2 = nullptr;
  platform::WebBrowser& wb3 = ui_.dirPageBrowser.browser();
  wb3.DocumentComplete = nullptr;
  wb3.NavigateError = nullptr;
  ui_.shutDownRestart.Click = nullptr;
  ui_.pauseResume.Click = nullptr;
  ui_.refreshNow.Click = nullptr;
  ui_.replaceLast.Click = nullptr;
  ui_.intervalDown.MouseDown = nullptr;
  ui_.intervalUp.MouseDown = nullptr;
  ui_.intervalDown.MouseUp = nullptr;
  ui_.intervalUp.MouseUp = nullptr;
}

// Wire connects the browsers and buttons to this object; the destructor clears exactly the
// handlers set here, so a handler added here must also be cleared there.
void RefreshProcess::Wire() {
  platform::WebBrowser& wb1 = ui_.stageBrowser.browser();
  // The stage browser is made silent again at the start of every download.
  wb1.DownloadBegin = [&wb1] { wb1.setSilent(true); };
  wb1.DocumentComplete = [this](const QString& url) { WebBrowser1_DocumentComplete(url); };
  wb1.NavigateError = [this](const QString& url, const QString&, Long status, bool&) {
    WebBrowser1_NavigateError(url, status);
  };
  wb1.ProgressChange = [this](Long p, Long max) { WebBrowser1_ProgressChange(p, max); };
  wb1.StatusTextChange = [this](const QString& text) { WebBrowser1_StatusTextChange(text); };
  // Every request to open a new window is cancelled, so pages never open outside the stage
  // browser.
  wb1.NewWindow2 = [](platform::WebBrowser*&, bool& cancel) { cancel = true; };

  platform::WebBrowser& wb3 = ui_.dirPageBrowser.browser();
  wb3.DocumentComplete = [this](const QString& url) { WebBrowser3_DocumentComplete(url); };
  wb3.NavigateError = [this](const QString& url, const QString&, Long status, bool&) {
    WebBrowser3_NavigateError(url, status);
  };

  ui_.shutDownRestart.Click = [this] { Command7_Click(); };
  ui_.pauseResume.Click = [this] { Command9_Click(); };
  ui_.refreshNow.Click = [this] { mnuRefresh_Click(); };
  ui_.replaceLast.Click = [this] { mnuReplace_Click(); };
  ui_.intervalDown.MouseDown = [this](Integer b, Integer, Single, Single) {
    Command20_MouseDown(b);
  };
  ui_.intervalUp.MouseDown = [this](Integer b, Integer, Single, Single) { Command21_MouseDown(b); };
  ui_.intervalDown.MouseUp = [this](Integer, Integer, Single, Single) { Command20_MouseUp(); };
  ui_.intervalUp.MouseUp = [this](Integer, Integer, Single, Single) { Command21_MouseUp(); };
}

// With no Display hook, calls go to one shared, default-built DisplayServices, so callers never
// need to check for a null hook.
app::DisplayServices& RefreshProcess::display() {
  static app::DisplayServices none;
  return hooks_.Display ? hooks_.Display() : none;
}

// Once cutShort_ or givenUp_ is set, every later call returns E_ABORT at once and fetches nothing.
Long RefreshProcess::download(const QString& url, const QString& path) {
  // Once the pass is cut short, given up or the program closes, nothing more is fetched.
  if (st_.form1.Closing) cutShort_ = true;
  if (cutShort_ || givenUp_) return platform::E_ABORT;
  // No timer runs while a download blocks: the count-down makes up the time afterwards.
  const qint64 began = platform::clock().tickMs();
  // A world file is a few lines: a larger answer at its address is refused unread.
  const qint64 most =
      url == st_.process.WorldFileUrl ? app::WorldFileMaxBytes : platform::kMaxDownloadBody;
  // With no Download hook, each call fails with INET_E_DOWNLOAD_FAILURE.
  const Long code =
      hooks_.Download ? hooks_.Download(url, path, most) : platform::INET_E_DOWNLOAD_FAILURE;
  // A tick reading that goes backwards adds nothing rather than a negative time.
  blockedMs_ += std::max<qint64>(platform::clock().tickMs() - began, 0);
  // An abort that comes from the download itself cuts the pass short, unless the pass was already
  // given up.
  if (code == platform::E_ABORT && !givenUp_) cutShort_ = true;
  // Only the first local write failure is kept, with the folder of its target file; later failures
  // leave both unchanged.
  if (platform::IsLocalWriteFailure(code) && localFailure_ == 0) {
    localFailure_ = code;
    localFailureFolder_ = QFileInfo(path).absolutePath();
  }
  return code;
}

// Raising generation_ makes every wait that captured the old value, such as a refresh's page poll
// or a directory-page read, see a mismatch and drop its work.
void RefreshProcess::ClearNavigationFlags() {
  st_.process.NavActive = app::NavChain::Off;
  awaitingRef3_ = false;
  ++generation_;
}

void RefreshProcess::SetStatusPicture(int index) {
  ui_.statusBar.Panels(app::PanelStatus).setPicture(ui_.modePictures.ListImages(index));
}

void RefreshProcess::SetRunningColours(bool running) {
  // One fixed colour marks a running process and the other a stopped one; both the interval and
  // count-down boxes take the same colour.
  const Long colour = static_cast<Long>(running ? 0x80000005u : 0x8000000Fu);
  ui_.interval.setBackColor(colour);
  ui_.countDown.setBackColor(colour);
}

void RefreshProcess::ShowShutDownCaption() {
  ui_.shutDownRestart.setCaption(QStringLiteral("Shut-Down"));
  // The tooltip is set only while ToolTipsOff is 0.
  if (st_.settings.ToolTipsOff == 0) {
    ui_.shutDownRestart.setToolTipText(QStringLiteral("Shut-Down Auto-Refresh Process"));
  }
  ui_.shutDownRestart.setEnabled(true);
}

void RefreshProcess::MoveMapAside() {
  // The MapMovedAside hook fires only on the first move after MapMoved was 0, so later calls do
  // not repeat it.
  const bool wasShown = st_.process.MapMoved == 0;
  st_.process.MapMoved = 1;
  st_.form1.MapParked = 1;
  // The map's left edge is put at 1800 plus the side pane's width plus the main pane's width.
  ui_.mapBrowser.setLeft(1800 + st_.settings.SidePaneWidth + ui_.mainPane.Width());
  if (wasShown && hooks_.MapMovedAside) hooks_.MapMovedAside();
}

void RefreshProcess::SetSkipBox(int n, Integer value, bool enabled) {
  // The mute hook runs only when the value really changes, and always before the new value is set;
  // the enabled state is set either way.
  if (ui_.skipBoxes(n).Value() != value) {
    if (hooks_.MuteSkipClick) hooks_.MuteSkipClick();
    ui_.skipBoxes(n).setValue(value);
  }
  ui_.skipBoxes(n).setEnabled(enabled);
}

void RefreshProcess::StartRefreshProcess(const QString& host, const QString& siteUrl,
                                         const QString& productCode, const QString& siteId) {
  app::ProcessState& p = st_.process;
  // A start asked for while the program closes does nothing, with no message.
  if (st_.form1.Closing) return;

  // 1. Connection.
  Long flags = 0;
  // When the system reports offline work, going online is tried once; if that fails the user is
  // told and nothing of a running process is touched.
  platform::InternetGetConnectedState(flags, 0);
  p.WorkOffline = (flags & platform::INTERNET_CONNECTION_OFFLINE) ? -1 : 0;
  if (p.WorkOffline != 0) p.WorkOffline = GoOnline() ? 0 : -1;
  if (p.WorkOffline != 0) {
    app::ShowMsgWind(app::MsgOkay, NotConnectedText(false), 0, &ui_.form1);
    return;
  }

  // 2. A running process stops first; every step it had in flight ends with it.
  ++generation_;
  waiting_ = Waiting::None;
  passCutOff_ = false;
  // A live process is shown as stopped first; the start then sets it running again at the end.
  if (p.NavActive == app::NavChain::Live) {
    p.NavActive = app::NavChain::Off;
    ui_.pauseResume.setCaption(QStringLiteral("ll"));
    p.ProcRunning = app::ProcRun::Stopped;
    SetStatusPicture(1);
    SetRunningColours(false);
  }
  ui_.refreshTrigger.setEnabled(false);
  ui_.downloadStep.setEnabled(false);
  ui_.backFill.setEnabled(false);
  ui_.dirPageBrowser.Stop();
  p.Wb3State = app::Wb3Status::Idle;
  awaitingRef3_ = false;
  p.RefreshCountDown = 0;
  blockedMs_ = 0;
  p.DirPageFailures = 0;

  // 3 and 4.
  p.ProcStage = app::StageOverlays;
  // The newest image time starts 36 months back; if the date cannot be converted, the old value
  // stays.
  if (const auto back = platform::DateTimeToDate(platform::clock().nowUtc().addMonths(-36))) {
    p.NewestImageTime = *back;
  }
  ui_.form1.setCaption(app::AppTitle());
  p.SiteId = siteId;
  p.ProductCode = productCode;
  p.SiteUrl = siteUrl;
  p.ServerBase = host;
  p.CitiesChanged = 0;
  // A start fetches up to MaxStartImages images, whereas a refresh asks for one.
  p.ToFetch = st_.settings.MaxStartImages;
  p.ReplaceReady = 0;
  p.FillInPending = 0;

  // 5 and 6.
  BuildOverlayUrls(p, p.ServerBase, p.ProductCode, p.SiteId);
  ClearLoop();

  // 7 and 8.
  p.NavActive = app::NavChain::Live;
  ShowShutDownCaption();
  ui_.statusNote.setText(QStringLiteral("Navigating"));
  ui_.statusNote.setVisible(true);
  BuildWorldFileUrl(p, p.ServerBase, p.ProductCode, p.SiteId);

  // 9 and 10.
  ui_.mapPicture.setPicture(QImage());
  // The map browser loads the world file; its completion writes Orig5img.htm and sends the stage
  // browser there, and each step is watched by WatchStartStep against StartStepLimitMs.
  MoveMapAside();
  ui_.mapBrowser.NavigateWithin(p.WorldFileUrl, app::WorldFileMaxBytes);
  WatchStartStep(StartStep::WorldFile);

  // 11.
  ShowShutDownCaption();
  ui_.pauseResume.setCaption(QStringLiteral("ll"));
  p.RefreshCountDown = 0;
  // Timer2 counts down only while ProcRunning is not Stopped, so the refresh cycle begins from
  // here.
  p.ProcRunning = app::ProcRun::Running;
  SetStatusPicture(2);
  SetRunningColours(true);
}

void RefreshProcess::ClearLoop() {
  // The loop is stopped before the set's names are cleared.
  display().StopLoop();
  ui_.previousFrame.setEnabled(true);
  ui_.nextFrame.setEnabled(true);
  st_.sets.CurrSetPath.clear();
  st_.sets.CurrSetFile.clear();
  st_.settings.LastSetPath.clear();
  st_.settings.LastSetFile.clear();
  if (hooks_.ClearLatestFiles) hooks_.ClearLatestFiles();
  // Frames run from MaxFrames down to 1, so the tab strip ends with tab 1 selected; every frame
  // loses its image, stamp, times and skip mark.
  for (int n = app::MaxFrames; n >= 1; --n) {
    ui_.tabImages(n).setPicture(QImage());
    ui_.stamps(n).setPicture(QImage());
    st_.process.TabUsed[n] = 0;
    st_.process.TabTime[n] = 0;
    ui_.tabs.setSelectedIndex(n);
    SetSkipBox(n, 0, false);
  }
}

// The stage driver.
void RefreshProcess::WebBrowser1_DocumentComplete(const QString& URL) {
  app::ProcessState& p = st_.process;
  bool moved = false;
  // A completion counts only for a live process while the program is open; any other completion
  // just resets the progress display below.
  if (p.NavActive == app::NavChain::Live && !st_.form1.Closing) {
    // Only the last URL that completes while held is kept in heldStageUrl_, and the progress
    // display is left as it is.
    if (heldDepth_ > 0) {
      // Held: the completion is taken up when the timers come back.
      heldStageUrl_ = URL;
      return;
    }
    // At the overlay stage only the Orig5 page counts: it starts the download step after 500 ms,
    // and moved keeps the progress bar showing.
    if (p.ProcStage == app::StageOverlays) {
      if (IsLocalPage(URL, st_.paths.Orig5Path, st_.paths.Orig5Url)) {
        ui_.downloadStep.setInterval(500);
        ui_.downloadStep.setEnabled(true);
        WatchStartStep(StartStep::OverlayPass);
        moved = true;
      }
    } else if (p.ProcStage == app::StageDirPage) {
      const QString dirPage = DirPageUrl(p);
      if (URL.compare(dirPage, Qt::CaseInsensitive) == 0) {
        // The directory page's cache entry is unlocked and deleted as soon as the page is
        // complete, before the page is read.
        platform::UnlockUrlCacheEntryFile(dirPage, 0);
        platform::DeleteUrlCacheEntry(dirPage);
        p.DirStamps.clear();
        QString ignoredAhead;
        // The read gives up when a restart, a close or a change of stage comes while it waits;
        // std::nullopt then means nothing more is done here.
        const unsigned gen = generation_;
        const std::optional<platform::Result<QString>> read = ReadDirPage(
            ParseStart, ui_.stageBrowser.Document(), p, st_.settings, hooks_.BuildLatestFiles,
            LatestImageTimeTaken(), &ignoredAhead, [&] {
              return gen != generation_ || st_.form1.Closing || p.ProcStage != app::StageDirPage;
            });
        if (!read) return;  // a restart, a shut-down or the close came while the page was read
        const platform::Result<QString>& r = *read;
        panelNote_.Show(ignoredAhead.isEmpty() ? QString() : IgnoredAheadText(ignoredAhead));
        // The first stamp holds the index of the stamp to use; it must lie from 1 to size minus 1,
        // so {"3", a, b, c} uses c, while {"4", a, b, c} or {"0", ...} gives no image.
        const int count = p.DirStamps.isEmpty() ? 0 : p.DirStamps.at(0).toInt();
        if (r.ok() && !r->isEmpty() && count >= 1 && count < p.DirStamps.size()) {
          BuildImageUrls(p, p.ServerBase, p.ProductCode, p.SiteId, p.DirStamps.at(count));
          const platform::Result<> written = WriteRef3ImgPage(p, st_.paths.Ref3Path);
          if (written.ok()) {
            // Stage 0 marks the first image pass: the Ref3 page's completion, taken by the last
            // branch below, then sets the site caption and watches the image pass.
            p.ProcStage = 0;
            awaitingRef3_ = true;
            ui_.stageBrowser.Navigate(st_.paths.Ref3Url);
            WatchStartStep(StartStep::Ref3Page);
            return;
          }
          // The user is told the page gave no image; the cause goes to the log.
          qCWarning(lcRetrieval) << "Ref3img.htm not written:" << written.error();
        }
        // The page gave no image: the process cannot go on.
        ui_.statusNote.setVisible(false);
        ui_.downloadStep.setEnabled(false);
        // A page that was read but gave no usable stamp, or whose Ref3 page could not be written,
        // gets the generic DirPageErrorText; a failed read shows its own error.
        FailAndShutDown(r.ok() ? QString::fromLatin1(DirPageErrorText) : r.error());
        return;
      }
    } else if (p.ProcStage > app::StageDirPage &&
               IsLocalPage(ui_.stageBrowser.LocationURL(), st_.paths.Ref3Path, st_.paths.Ref3Url) &&
               IsLocalPage(URL, st_.paths.Ref3Path, st_.paths.Ref3Url)) {
      if (p.ProcStage == 0) {
        st_.process.SiteCaption = GetSiteName(p.SiteId);
        ui_.form1.setCaption(p.SiteCaption + QStringLiteral(" - ") +
                             ProductCaptionName(p.ProductCode) + QStringLiteral(" - ") +
                             app::AppTitle());
      }
      MoveMapAside();
      ui_.statusNote.setText(QStringLiteral("Loading"));
      awaitingRef3_ = false;
      ui_.downloadStep.setInterval(500);
      ui_.downloadStep.setEnabled(true);
      if (p.ProcStage == 0) WatchStartStep(StartStep::ImagePass);
    }
  }
  // Every completion except the Orig5 page at the overlay stage hides and resets the progress bar
  // and its panel.
  if (!moved) {
    ui_.progressBar.setVisible(false);
    ui_.progressBar.setValue(0);
    ui_.statusBar.Panels(app::PanelProgress).setText(QString());
    panelNote_.Reset();
  }
  if (!ui_.stageBrowser.Silent()) ui_.stageBrowser.setSilent(true);
}

void RefreshProcess::WebBrowser1_NavigateError(const QString& URL, Long StatusCode) {
  app::ProcessState& p = st_.process;
  if (st_.form1.Closing) return;
  // Only the pages of the process itself end it; the blank page of a shut-down does not.
  const bool processPage = IsLocalPage(URL, st_.paths.Orig5Path, st_.paths.Orig5Url) ||
                           IsLocalPage(URL, st_.paths.Ref3Path, st_.paths.Ref3Url) ||
                           URL.compare(DirPageUrl(p), Qt::CaseInsensitive) == 0;
  if (StatusCode == platform::INET_E_RESOURCE_NOT_FOUND) {
    if (URL.toLower() == u"http:///") return;
    if (URL.compare(p.SiteUrl, Qt::CaseInsensitive) == 0 && !p.SiteUrl.isEmpty()) {
      ui_.statusNote.setVisible(false);
      p.SiteUrl.clear();
    } else if (!processPage) {
      return;
    }
  }
  // A directory page refused for its size gets its own message that names the size, instead of the
  // general navigation error.
  const qint64 tooLarge = ui_.stageBrowser.RefusedPageBytes();
  if (p.NavActive == app::NavChain::Live && tooLarge > 0 && p.ProcStage == app::StageDirPage &&
      URL.compare(DirPageUrl(p), Qt::CaseInsensitive) == 0) {
    // Not a connection fault: the page came, and was too large to take.
    qCWarning(lcRetrieval) << "the directory page was refused:" << ui_.stageBrowser.FailureReason();
    awaitingRef3_ = false;
    ui_.downloadStep.setEnabled(false);
    ui_.statusNote.setVisible(false);
    FailAndShutDown(DirPageTooLargeText(tooLarge));
    return;
  }
  // Reaching here with a live process means a process page failed, or the site's address was not
  // found; both end the process and press the map button.
  if (p.NavActive == app::NavChain::Live &&
      (processPage || StatusCode == platform::INET_E_RESOURCE_NOT_FOUND)) {
    awaitingRef3_ = false;
    ui_.downloadStep.setEnabled(false);
    ui_.statusNote.setVisible(false);
    FailAndShutDown(Wb1NavigateErrorText());
    MoveMapAside();
    if (hooks_.PressMapButton) hooks_.PressMapButton();
  }
}

// Progress below 1 hides the bar; otherwise the maximum is at least 1 and the value is capped at
// it: 150 of 100 shows 100 of 100, and 5 of 0 shows 1 of 1.
void RefreshProcess::WebBrowser1_ProgressChange(Long Progress, Long ProgressMax) {
  if (Progress < 1) {
    ui_.progressBar.setVisible(false);
    ui_.progressBar.setValue(0);
    ui_.statusBar.Panels(app::PanelProgress).setText(QString());
    panelNote_.Reset();
    return;
  }
  ui_.progressBar.setVisible(true);
  ui_.statusBar.Panels(app::PanelProgress).setText(QStringLiteral("1"));
  const float max = ProgressMax < 1 ? 1.0f : static_cast<float>(ProgressMax);
  ui_.progressBar.setMax(max);
  ui_.progressBar.setValue(std::min(static_cast<float>(Progress), max));
}

void RefreshProcess::WebBrowser1_StatusTextChange(const QString& Text) {
  // A "done" status in any case is not shown, so the panel keeps the last text before it.
  if (Text.toLower() != u"done") ui_.statusBar.Panels(app::PanelStatus).setText(Text);
}

void RefreshProcess::WebBrowser2_DocumentComplete(const QString& URL) {
  app::ProcessState& p = st_.process;
  // The map browser leaves silent mode after every completion.
  if (ui_.mapBrowser.Silent()) ui_.mapBrowser.setSilent(false);
  if (p.ProcStage != app::StageOverlays || p.NavActive != app::NavChain::Live || st_.form1.Closing)
    return;
  // Only the world file's completion at the overlay stage of a live process goes on to write
  // Orig5img.htm.
  if (URL.compare(p.WorldFileUrl, Qt::CaseInsensitive) != 0 && URL != p.WorldFileUrlLower) return;
  const platform::Result<> written = WriteOrig5ImgPage(p, st_.paths.Orig5Path);
  if (!written.ok()) {
    ui_.statusNote.setVisible(false);
    FailAndShutDown(
        StepShutDownText(QStringLiteral("Orig5img.htm Not Written: ") + written.error()));
    return;
  }
  // The stage browser is sent to the blank start page first and then to the Orig5 page; the watch
  // then moves to the overlay page step.
  ui_.stageBrowser.Navigate(st_.paths.StartBlankPath);
  ui_.stageBrowser.Navigate(st_.paths.Orig5Url);
  WatchStartStep(StartStep::OverlayPage);
}

void RefreshProcess::WebBrowser2_NavigateError(const QString& URL, Long StatusCode) {
  app::ProcessState& p = st_.process;
  if (st_.form1.Closing) return;
  const bool worldFile =
      p.ProcStage == app::StageOverlays &&
      (URL.compare(p.WorldFileUrl, Qt::CaseInsensitive) == 0 || URL == p.WorldFileUrlLower);
  // For any page but the world file, a not-found error while the system has no connection means
  // offline work: WorkOffline becomes -1 only if GoOffline succeeds, and no message is shown.
  if (!worldFile) {
    // A page that is not found while the system has no connection: offline work, no message.
    Long flags = 0;
    if (StatusCode == platform::INET_E_RESOURCE_NOT_FOUND &&
        platform::InternetGetConnectedState(flags) == 0) {
      if (p.WorkOffline == 0 && GoOffline()) p.WorkOffline = -1;
      return;
    }
  }
  // Any other error of the map browser ends a running process.
  if (p.NavActive != app::NavChain::Live) return;
  // A failed world file has its cause logged; the user gets only the general map-browser error.
  if (worldFile)
    qCWarning(lcRetrieval) << "the world file failed:" << ui_.mapBrowser.FailureReason();
  ui_.statusNote.setVisible(false);
  FailAndShutDown(Wb2NavigateErrorText());
}

void RefreshProcess::WebBrowser3_DocumentComplete(const QString& URL) {
  app::ProcessState& p = st_.process;
  // Only the directory page of the current site is taken; a refresh polling in the Waiting state
  // sees Complete before the latest-files hook runs.
  if (p.SiteId.isEmpty() || URL.compare(DirPageUrl(p), Qt::CaseInsensitive) != 0) return;
  // The waiting refresh hears of the page first: the list's build may wait on events.
  if (p.Wb3State == app::Wb3Status::Waiting) p.Wb3State = app::Wb3Status::Complete;
  if (hooks_.RebuildLatestFiles) hooks_.RebuildLatestFiles();
}

void RefreshProcess::WebBrowser3_NavigateError(const QString& URL, Long /*StatusCode*/) {
  app::ProcessState& p = st_.process;
  if (p.SiteId.isEmpty() || URL.compare(DirPageUrl(p), Qt::CaseInsensitive) != 0) return;
  // While a refresh waits for the page, an error only sets Error for its poll to find; with no
  // refresh waiting, the user gets a message instead.
  if (p.Wb3State != app::Wb3Status::Idle) {
    p.Wb3State = app::Wb3Status::Error;
    return;
  }
  app::ShowMsgWind(app::MsgOkay,
                   QStringLiteral("\r\n\r\n\r\nAn Error Occurred Navigating\r\n"
                                  "To The Directory Page. (WB3)"),
                   0, &ui_.form1);
}

// Each step restarts the watch timer, so it gets the full StartStepLimitMs; None only stops the
// watch.
void RefreshProcess::WatchStartStep(StartStep step) {
  startStep_ = step;
  startWatch_.setEnabled(false);
  if (step == StartStep::None) return;
  startWatch_.setInterval(StartStepLimitMs);
  startWatch_.setEnabled(true);
}

void RefreshProcess::StartStepOverdue() {
  app::ProcessState& p = st_.process;
  startWatch_.setEnabled(false);
  const StartStep step = startStep_;
  // A step that ended, a process no longer live or a closing program clears the watch without any
  // error.
  if (step == StartStep::None || p.NavActive != app::NavChain::Live || st_.form1.Closing) {
    startStep_ = StartStep::None;
    return;
  }
  // The same step is watched again for a full period rather than failed.
  if (inPass_ || heldDepth_ > 0) {
    // A pass that waits for the user's answer, or timers held by a window: not overdue.
    WatchStartStep(step);
    return;
  }
  qCWarning(lcRetrieval) << "a step of the start got no answer in" << StartStepLimitMs
                         << "ms:" << static_cast<int>(step);
  startStep_ = StartStep::None;
  awaitingRef3_ = false;
  ui_.downloadStep.setEnabled(false);
  ui_.statusNote.setVisible(false);
  ui_.stageBrowser.Stop();
  // An overdue world file stops the map browser and shows the map browser's error; every other
  // overdue step shows the stage browser's error, moves the map aside and presses the map button.
  if (step == StartStep::WorldFile) {
    ui_.mapBrowser.Stop();
    FailAndShutDown(Wb2NavigateErrorText());
    return;
  }
  FailAndShutDown(Wb1NavigateErrorText());
  MoveMapAside();
  if (hooks_.PressMapButton) hooks_.PressMapButton();
}

void RefreshProcess::FailAndShutDown(const QString& message) {
  app::ProcessState& p = st_.process;
  // The generation is taken before the message, since ShowMsgWind can return after a new start has
  // begun.
  const unsigned gen = generation_;
  p.NavActive = app::NavChain::Live;
  ShowShutDownCaption();
  app::ShowMsgWind(app::MsgOkay, message, 0, &ui_.form1);
  // A new start made while the message was open is not shut down.
  if (gen != generation_) return;
  // ShutDownNoAsk is set just before Command7_Click, the shut-down button's handler as wired in
  // Wire.
  p.ShutDownNoAsk = 1;
  Command7_Click();
}

}  // namespace retrieval
