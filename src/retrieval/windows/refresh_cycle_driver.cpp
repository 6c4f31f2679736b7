// The refresh cycle: the one-second count-down (Timer2), the refresh trigger (Timer1),
// RefreshNow; the dial-up watchdog (Timer7) and redial (Timer8) are DialUp's.
#include "app/form1_controls/form1_controls.h"  // the status bar's panel numbers
#include "app/state/app_state.h"
#include "app/windows/show_msg_wind.h"
#include "platform/inet/connection.h"
#include "platform/timing/pause_ms.h"
#include "retrieval/logic/dir_page_parser.h"
#include "retrieval/logic/local_pages.h"
#include "retrieval/logic/process_texts.h"
#include "retrieval/logic/refresh_cycle.h"
#include "retrieval/logic/retrieval_log.h"
#include "retrieval/logic/server_urls.h"
#include "retrieval/windows/dir_page_read.h"
#include "retrieval/windows/go_online.h"
#include "retrieval/windows/refresh_process.h"

namespace retrieval {

bool RefreshProcess::Busy() const {
  const app::ProcessState& p = st_.process;
  return refreshing_ || inPass_ || awaitingRef3_ || ui_.downloadStep.Enabled() ||
         ui_.backFill.Enabled() ||
         (p.NavActive == app::NavChain::Live && p.ProcStage <= app::StageDirPage);
}

void RefreshProcess::Timer2_Timer() {
  app::ProcessState& p = st_.process;
  Long flags = 0;
  platform::InternetGetConnectedState(flags, 0);
  p.WorkOffline = (flags & platform::INTERNET_CONNECTION_OFFLINE) ? -1 : 0;
  const QString caption = OfflineMarkedCaption(ui_.form1.Caption(), p.WorkOffline != 0);
  if (caption != ui_.form1.Caption()) ui_.form1.setCaption(caption);
  // A request of the menu that waited for a pass is carried out once the process is free, and
  // a pass cut short runs again.
  RunWaitingRequest();
  TakeUpCutPass();
  // The seconds the downloads blocked every timer are counted now.
  const Long lost = static_cast<Long>(blockedMs_ / 1000);
  blockedMs_ %= 1000;
  if (p.ProcRunning == app::ProcRun::Stopped) return;
  // A refresh or a pass under way puts the next refresh off, as a busy refresh does.
  const bool busy = p.RefreshBusy != 0 || Busy();
  CountDownStep step;
  for (Long i = 0; i <= lost && !step.fire; ++i) {
    step = CountDownTick(p.RefreshCountDown, st_.settings.RefreshInterval, busy);
    p.RefreshCountDown = step.count;
  }
  ui_.countDown.setText(FormatCountDown(step.shown));
  if (step.fire) {
    ui_.refreshTrigger.setInterval(500);
    ui_.refreshTrigger.setEnabled(true);
  }
}

void RefreshProcess::Timer1_Timer() {
  ui_.refreshTrigger.setEnabled(false);
  if (Busy()) {
    // Never cut a pass or back-fill short: try again a little later.
    st_.process.RefreshCountDown =
        std::max<Long>(st_.settings.RefreshInterval * 60 - BusyRetrySeconds, 0);
    return;
  }
  st_.process.ToFetch = 1;
  RefreshNow();
}

RefreshProcess::Refresh RefreshProcess::RefreshNow() {
  app::ProcessState& p = st_.process;
  if (Busy() || heldDepth_ > 0 || st_.form1.Closing || p.NavActive != app::NavChain::Live)
    return Refresh::Dropped;
  refreshing_ = true;
  const bool fill = p.FillInPending == 1;
  if (fill) p.FillInPending = 0;
  const Refresh result = RefreshNowInner(fill);
  refreshing_ = false;
  p.RefreshBusy = 0;
  return result;
}

RefreshProcess::Refresh RefreshProcess::RefreshNowInner(bool fill) {
  app::ProcessState& p = st_.process;
  const unsigned gen = generation_;
  const QString dirPage = DirPageUrl(p);
  // A line that is down is dialled before the page is asked for, not after.
  p.RefreshBusy = 1;
  if (dialUp_.RefreshDialDecision()) {
    dialUp_.WaitForLine([&] { return gen != generation_ || st_.form1.Closing; });
    if (gen != generation_ || st_.form1.Closing) return Refresh::Dropped;
  }
  p.Wb3State = app::Wb3Status::Waiting;
  ui_.dirPageBrowser.Navigate(dirPage);
  for (int i = 0; i < ReadyStateReadings &&
                  (p.Wb3State == app::Wb3Status::Idle || p.Wb3State == app::Wb3Status::Waiting);
       ++i) {
    platform::PauseMs(ReadyStatePauseMs);
    if (gen != generation_ || st_.form1.Closing) {
      // Shut down or restarted during the wait: the page is of no use any more.
      ui_.dirPageBrowser.Stop();
      p.Wb3State = app::Wb3Status::Idle;
      return Refresh::Dropped;
    }
  }
  if (p.Wb3State == app::Wb3Status::Complete) {
    p.Wb3State = app::Wb3Status::Idle;
    p.DirPageFailures = 0;
    p.DirStamps.clear();
    QString ignoredAhead;
    const std::optional<platform::Result<QString>> read =
        ReadDirPage(fill ? ParseFillIn : ParseRefresh, ui_.dirPageBrowser.Document(), p,
                    st_.settings, {}, LatestImageTimeTaken(), &ignoredAhead,
                    [&] { return gen != generation_ || st_.form1.Closing; });
    if (!read) return Refresh::Dropped;  // shut down or restarted while the page was read
    const platform::Result<QString>& r = *read;
    panelNote_.Show(ignoredAhead.isEmpty() ? QString() : IgnoredAheadText(ignoredAhead));
    // An unreadable page counts as one with no new image: the next refresh tries again.
    if (!r.ok()) qCWarning(lcRetrieval) << "refresh:" << r.error();
    const QString newest = r.valueOr(QString());
    if (fill && newest.isEmpty()) p.ToFetch = 1;
    const int count = p.DirStamps.isEmpty() ? 0 : p.DirStamps.at(0).toInt();
    if (!newest.isEmpty() && count >= 1 && count < p.DirStamps.size()) {
      BuildImageUrls(p, p.ServerBase, p.ProductCode, p.SiteId, p.DirStamps.at(count));
      const platform::Result<> written = WriteRef3ImgPage(p, st_.paths.Ref3Path);
      if (written.ok()) {
        p.RefreshCountDown = 0;
        if (p.NavActive == app::NavChain::Live) {
          awaitingRef3_ = true;
          ui_.stageBrowser.Navigate(st_.paths.Ref3Url);
        }
        return Refresh::HandedOver;
      }
      ui_.statusBar.Panels(app::PanelStatus)
          .setText(QStringLiteral("Ref3img.htm: ") + written.error());
    }
    p.ToFetch = 1;
    p.RefreshCountDown = RetryCountDown(st_.settings.RefreshInterval);
    ui_.statusNote.setVisible(false);
    return Refresh::NoNewImage;
  }
  const qint64 tooLarge =
      p.Wb3State == app::Wb3Status::Error ? ui_.dirPageBrowser.RefusedPageBytes() : 0;
  if (tooLarge > 0) {
    qCWarning(lcRetrieval) << "refresh: the directory page was refused:"
                           << ui_.dirPageBrowser.FailureReason();
  }
  ui_.dirPageBrowser.Stop();
  p.Wb3State = app::Wb3Status::Idle;
  p.ToFetch = 1;
  p.RefreshCountDown = RetryCountDown(st_.settings.RefreshInterval);
  const Long retry = RetryDelaySeconds(st_.settings.RefreshInterval);
  const QString text =
      tooLarge > 0 ? RefreshDirPageTooLargeText(tooLarge, retry) : RefreshPageFailedText(retry);
  ui_.statusNote.setVisible(false);
  // During an outage only the first failure opens a message; the later ones go to the status bar.
  if (p.DirPageFailures++ == 0) {
    app::ShowMsgWind(app::MsgOkay, text, 0, &ui_.form1);
  } else {
    ui_.statusBar.Panels(app::PanelStatus).setText(text.simplified());
  }
  return Refresh::Failed;
}

void RefreshProcess::Timer7_Timer() { dialUp_.Timer7_Timer(); }

void RefreshProcess::Timer8_Timer() { dialUp_.Timer8_Timer(); }

}  // namespace retrieval
