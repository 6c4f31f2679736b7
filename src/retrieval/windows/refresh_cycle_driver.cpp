// The refresh cycle: the one-second count-down (Timer2), the refresh trigger (Timer1),
// RefreshNow, and the dial-up watchdog (Timer7) and redial (Timer8).
#include "app/state/app_state.h"
#include "app/windows/show_msg_wind.h"
#include "platform/inet/connection.h"
#include "platform/timing/pause_ms.h"
#include "retrieval/logic/dir_page_parser.h"
#include "retrieval/logic/local_pages.h"
#include "retrieval/logic/refresh_cycle.h"
#include "retrieval/logic/server_urls.h"
#include "retrieval/windows/browser_dir_page.h"
#include "retrieval/windows/go_online.h"
#include "retrieval/windows/refresh_process.h"

namespace retrieval {

namespace {
app::ProcessState& Proc() { return app::State().process; }
}  // namespace

bool RefreshProcess::Busy() const {
  const app::ProcessState& p = app::State().process;
  return refreshing_ || inPass_ || awaitingRef3_ || form_.Timer3.Enabled() ||
         form_.Timer9.Enabled() || (p.NavActive == 1 && p.ProcStage < 0);
}

void RefreshProcess::Timer2_Timer() {
  app::AppState& st = app::State();
  app::ProcessState& p = st.process;
  Long flags = 0;
  platform::InternetGetConnectedState(flags, 0);
  p.WorkOffline = (flags & platform::INTERNET_CONNECTION_OFFLINE) ? -1 : 0;
  const QString caption = OfflineMarkedCaption(form_.Caption(), p.WorkOffline != 0);
  if (caption != form_.Caption()) form_.setCaption(caption);
  if (p.ProcRunning == 0) return;
  // A refresh or a pass under way puts the next refresh off, as a busy refresh does.
  const CountDownStep step =
      CountDownTick(p.RefreshCountDown, st.settings.RefreshInterval, p.RefreshBusy != 0 || Busy());
  p.RefreshCountDown = step.count;
  form_.Text2.setText(FormatCountDown(step.shown));
  if (step.fire) {
    form_.Timer1.setInterval(500);
    form_.Timer1.setEnabled(true);
  }
}

void RefreshProcess::Timer1_Timer() {
  form_.Timer1.setEnabled(false);
  app::AppState& st = app::State();
  if (Busy()) {
    // Never cut a pass or back-fill short: try again a little later.
    st.process.RefreshCountDown =
        std::max<Long>(st.settings.RefreshInterval * 60 - BusyRetrySeconds, 0);
    return;
  }
  st.process.ToFetch = 1;
  RefreshNow();
}

RefreshProcess::Refresh RefreshProcess::RefreshNow() {
  app::AppState& st = app::State();
  app::ProcessState& p = st.process;
  if (Busy() || heldDepth_ > 0 || st.form1.Closing || p.NavActive != 1) return Refresh::Dropped;
  refreshing_ = true;
  const bool fill = p.FillInPending == 1;
  if (fill) p.FillInPending = 0;
  const Refresh result = RefreshNowInner(fill);
  refreshing_ = false;
  p.RefreshBusy = 0;
  return result;
}

RefreshProcess::Refresh RefreshProcess::RefreshNowInner(bool fill) {
  app::AppState& st = app::State();
  app::ProcessState& p = st.process;
  const unsigned gen = generation_;
  const QString dirPage = DirPageUrl(p);
  p.Wb3State = 1;
  form_.WebBrowser3.Navigate(dirPage);
  for (int i = 0; i < ReadyStateReadings && p.Wb3State <= 1; ++i) {
    platform::PauseMs(ReadyStatePauseMs);
    if (gen != generation_ || st.form1.Closing) {
      // Shut down or restarted during the wait: the page is of no use any more.
      form_.WebBrowser3.Stop();
      p.Wb3State = 0;
      return Refresh::Dropped;
    }
  }
  if (p.Wb3State == 2) {
    p.Wb3State = 0;
    p.DirPageFailures = 0;
    p.DirStamps.clear();
    BrowserDirPage page(form_.WebBrowser3.Document());
    const DirPageParse r = ParseDirPage(fill ? ParseFillIn : ParseRefresh, page, p, st.settings);
    if (fill && r.newest.isEmpty()) p.ToFetch = 1;
    const int count = p.DirStamps.isEmpty() ? 0 : p.DirStamps.at(0).toInt();
    if (!r.newest.isEmpty() && count >= 1 && count < p.DirStamps.size()) {
      BuildImageUrls(p, p.ServerBase, p.ProductCode, p.SiteId, p.DirStamps.at(count));
      const platform::Result<> written = WriteRef3ImgPage(p, st.paths.Ref3Path);
      if (written.ok()) {
        p.RefreshBusy = 1;
        p.RefreshCountDown = 0;
        DialUpDecision();
        p.RefreshCountDown = 0;
        if (gen != generation_) return Refresh::Dropped;
        if (p.NavActive == 1) {
          awaitingRef3_ = true;
          form_.WebBrowser1.Navigate(st.paths.Ref3Url);
        }
        return Refresh::HandedOver;
      }
      form_.StatusBar1.Panels(app::PanelStatus)
          .setText(QStringLiteral("Ref3img.htm: ") + written.error());
    }
    p.ToFetch = 1;
    p.RefreshCountDown = RetryCountDown(st.settings.RefreshInterval);
    form_.Text5.setVisible(false);
    return Refresh::NoNewImage;
  }
  form_.WebBrowser3.Stop();
  p.Wb3State = 0;
  p.ToFetch = 1;
  p.RefreshCountDown = RetryCountDown(st.settings.RefreshInterval);
  const QString text = RefreshPageFailedText(RetryDelaySeconds(st.settings.RefreshInterval));
  form_.Text5.setVisible(false);
  // During an outage only the first failure opens a message; the later ones go to the status bar.
  if (p.DirPageFailures++ == 0) {
    app::ShowMsgWind(app::MsgOkay, text, 0, &form_);
  } else {
    form_.StatusBar1.Panels(app::PanelStatus).setText(text.simplified());
  }
  return Refresh::Failed;
}

void RefreshProcess::DialUpDecision() {
  app::ProcessState& p = Proc();
  Long flags = 0;
  const Long c = platform::InternetGetConnectedState(flags, 0);
  p.ModemConnection = static_cast<Integer>(flags & platform::INTERNET_CONNECTION_MODEM);
  if (p.ModemConnection != 1) return;
  if (p.AutoConnect == 0) {
    if (c == 0) platform::InternetAutodial(platform::INTERNET_AUTODIAL_FORCE_ONLINE, 0);
    platform::InternetGetConnectedState(flags, 0);
    p.WorkOffline = (flags & platform::INTERNET_CONNECTION_OFFLINE) ? -1 : 0;
    if (p.WorkOffline != 0) p.WorkOffline = GoOnline() ? 0 : -1;
  } else if (c == 0) {
    platform::InternetDial(0, QString(), platform::INTERNET_DIAL_UNATTENDED, p.DialHandle, 0);
    p.DialTicks = 0;
    form_.Timer7.setInterval(1000);
    form_.Timer7.setEnabled(true);
  }
}

void RefreshProcess::Timer7_Timer() {
  app::ProcessState& p = Proc();
  Long flags = 0;
  if (platform::InternetGetConnectedState(flags, 0) != 0) {
    form_.Timer7.setEnabled(false);
    p.DialTicks = 0;
    form_.Timer8.setEnabled(false);
    p.RedialTicks = 0;
    return;
  }
  if (++p.DialTicks > 5) {
    p.DialTicks = 0;
    form_.Timer7.setEnabled(false);
    platform::InternetHangUp(p.DialHandle, 0);
    p.RedialTicks = 0;
    form_.Timer8.setInterval(1000);
    form_.Timer8.setEnabled(true);
  }
}

void RefreshProcess::Timer8_Timer() {
  app::ProcessState& p = Proc();
  if (++p.RedialTicks <= 1) return;
  p.RedialTicks = 0;
  form_.Timer8.setEnabled(false);
  platform::InternetDial(0, QString(), platform::INTERNET_DIAL_UNATTENDED, p.DialHandle, 0);
  p.DialTicks = 0;
  form_.Timer7.setInterval(1000);
  form_.Timer7.setEnabled(true);
}

}  // namespace retrieval
