// The user's handles on the process: Shut-Down/Restart, pause, refresh now, replace the last
// image, the refresh-interval buttons, and DisableEnableTimers.
#include "app/state/app_state.h"
#include "app/windows/show_msg_wind.h"
#include "platform/inet/connection.h"
#include "retrieval/logic/process_texts.h"
#include "retrieval/logic/refresh_cycle.h"
#include "retrieval/windows/go_online.h"
#include "retrieval/windows/refresh_process.h"

namespace retrieval {

namespace {

app::ProcessState& Proc() { return app::State().process; }

bool MessageSilenced(int number) {
  const QString& flags = app::State().settings.MsgStopFlags;
  return number >= 1 && number <= flags.size() && flags.at(number - 1) == u'1';
}

int FramesLoaded() {
  int n = 0;
  for (int i = 1; i <= app::MaxFrames; ++i)
    n += Proc().TabUsed[static_cast<size_t>(i)] == 1 ? 1 : 0;
  return n;
}

}  // namespace

void RefreshProcess::Command7_Click() {
  app::ProcessState& p = Proc();
  if (app::State().form1.Closing) return;
  if (p.ShutDownNoAsk == 1) {
    p.ShutDownNoAsk = 0;
  } else if (p.NavActive != 0) {
    if (!MessageSilenced(app::MsgShutDownRefresh)) {
      const Integer answer = app::ShowMsgWind(app::MsgYesNoStop, ShutDownConfirmText(),
                                              app::MsgShutDownRefresh, &form_);
      if (answer != app::MsgAnswerYes) return;
    }
  } else {
    Long flags = 0;
    platform::InternetGetConnectedState(flags, 0);
    p.WorkOffline = (flags & platform::INTERNET_CONNECTION_OFFLINE) ? -1 : 0;
    if (p.WorkOffline != 0) {
      if (GoOnline()) {
        p.WorkOffline = 0;
      } else {
        app::ShowMsgWind(app::MsgOkay, NotConnectedText(true), 0, &form_);
        return;
      }
    }
  }
  if (p.NavActive > 0) {
    ShutDown();
  } else {
    Restart();
  }
}

void RefreshProcess::ShutDown() {
  app::AppState& st = app::State();
  app::ProcessState& p = st.process;
  // Every step in flight ends: a waiting refresh or a pass that asks a question stops there.
  ++generation_;
  p.ToFetch = 1;
  p.NavActive = 0;
  awaitingRef3_ = false;
  heldStageUrl_.reset();
  form_.Command7.setCaption(QStringLiteral("Restart"));
  if (st.settings.ToolTipsOff == 0) {
    form_.Command7.setToolTipText(
        QStringLiteral("Restart The Previous, Shut-Down, Auto-Refresh Process"));
  }
  form_.Command9.setCaption(QStringLiteral("ll"));
  p.ProcRunning = 0;
  SetStatusPicture(1);
  for (platform::Timer* timer :
       {&form_.Timer1, &form_.Timer3, &form_.Timer9, &form_.Timer7, &form_.Timer8}) {
    timer->setEnabled(false);
  }
  // A timer held by DisableEnableTimers is not brought back by the restore.
  for (HeldTimer& held : heldTimers_) {
    if (held.timer != &form_.Timer2 && held.timer != &form_.Timer4) held.wasOn = false;
  }
  heldRunning_ = false;
  p.DialTicks = 0;
  p.RedialTicks = 0;
  form_.WebBrowser3.Stop();
  p.Wb3State = 0;
  form_.WebBrowser1.Navigate(st.paths.StartBlankPath);
  MoveMapAside();
  SetRunningColours(false);
  p.RefreshCountDown = 0;
  form_.Text2.setText(QString());
  if (p.AutoConnect == 1) {
    p.AutoConnect = 0;
    form_.mnuAutoConnect.setChecked(false);
  }
}

void RefreshProcess::Restart() {
  app::AppState& st = app::State();
  app::ProcessState& p = st.process;
  const int n = FramesLoaded();
  if (n < 1) {
    app::ShowMsgWind(app::MsgOkay, RestartNoFramesText(), 0, &form_);
    return;
  }
  const Integer answer = hooks_.ShowRestartWindow ? hooks_.ShowRestartWindow() : app::MsgAnswerYes;
  if (answer != app::MsgAnswerYes || p.NavActive != 0) return;
  ++generation_;
  ShowShutDownCaption();
  form_.Command9.setCaption(QStringLiteral("ll"));
  p.ProcRunning = -1;
  SetStatusPicture(2);
  p.RefreshCountDown = 0;
  SetRunningColours(true);
  p.NavActive = 1;
  const RestartPlan plan = PlanRestart(n, st.settings.RestartOption, st.settings.MaxStartImages);
  if (!plan.refreshNow) return;
  form_.Text5.setText(QStringLiteral("Navigating"));
  form_.Text5.setVisible(true);
  p.ToFetch = plan.ToFetch;
  p.FillInPending = plan.FillInPending;
  if (RefreshNow() == Refresh::Dropped) form_.Text5.setVisible(false);
}

void RefreshProcess::Command9_Click() {
  app::ProcessState& p = Proc();
  if (p.NavActive <= 0) return;
  if (form_.Command9.Caption() == u"ll") {
    p.ProcRunning = 0;
    SetStatusPicture(3);
    form_.Text2.setBackColor(static_cast<Long>(0x80000018u));
    form_.Command9.setCaption(QStringLiteral("="));
  } else {
    p.ProcRunning = -1;
    form_.Text2.setBackColor(static_cast<Long>(0x80000005u));
    form_.Command9.setCaption(QStringLiteral("ll"));
    SetStatusPicture(p.AutoConnect == 1 ? 4 : 2);
  }
}

void RefreshProcess::mnuRefresh_Click() {
  app::ProcessState& p = Proc();
  if (p.NavActive != 1 || Busy()) return;
  p.ToFetch = 1;
  RefreshNow();
}

void RefreshProcess::mnuReplace_Click() {
  app::ProcessState& p = Proc();
  if (p.NavActive != 1 || p.ReplaceReady != 1) return;
  if (!MessageSilenced(app::MsgReplaceLast)) {
    const Integer answer =
        app::ShowMsgWind(app::MsgYesNoStop, ReplaceConfirmText(), app::MsgReplaceLast, &form_);
    if (answer != app::MsgAnswerYes) return;
  }
  if (FramesLoaded() < 1) {
    app::ShowMsgWind(app::MsgOkay, ReplaceNoFrameText(), 0, &form_);
    return;
  }
  // A refresh or pass under way would write the frame meant to be replaced: not now.
  if (p.NavActive != 1 || p.ReplaceReady != 1 || Busy()) return;
  const Integer ready = p.ReplaceReady;
  p.ProcStage = static_cast<Integer>(p.ProcStage - ready);
  p.ReplaceReady = 0;
  p.ToFetch = 1;
  if (RefreshNow() == Refresh::Dropped) {
    p.ProcStage = static_cast<Integer>(p.ProcStage + ready);
    p.ReplaceReady = ready;
  }
}

void RefreshProcess::Command20_MouseDown(Integer Button) {
  if (Button != 1) return;
  intervalDown_ = true;
  intervalHold_.Press(
      [this]() -> Long {
        IntervalStep(true);
        return 0;
      },
      platform::HoldTiming{750, 50});
}

void RefreshProcess::Command21_MouseDown(Integer Button) {
  if (Button != 1) return;
  intervalDown_ = false;
  intervalHold_.Press(
      [this]() -> Long {
        IntervalStep(false);
        return 0;
      },
      platform::HoldTiming{750, 50});
}

void RefreshProcess::Command20_MouseUp() { intervalHold_.End(platform::HoldEnd::Release); }
void RefreshProcess::Command21_MouseUp() { intervalHold_.End(platform::HoldEnd::Release); }

void RefreshProcess::IntervalStep(bool down) {
  app::AppState& st = app::State();
  const IntervalChange c =
      down ? IntervalDownStep(st.settings.RefreshInterval, st.process.RefreshCountDown)
           : IntervalUpStep(st.settings.RefreshInterval, st.process.RefreshCountDown);
  st.settings.RefreshInterval = c.interval;
  st.process.RefreshCountDown = c.count;
  form_.Text4.setText(QString::number(c.interval));
}

void RefreshProcess::IntervalHoldEnded(bool down) {
  app::AppState& st = app::State();
  app::ProcessState& p = st.process;
  if (down && p.ProcRunning != 0 && p.RefreshCountDown >= st.settings.RefreshInterval * 60 &&
      !Busy()) {
    p.ToFetch = 1;
    RefreshNow();
  }
  if (hooks_.WriteSetRecord) hooks_.WriteSetRecord();
}

void RefreshProcess::DisableEnableTimers(bool Enabl) {
  app::ProcessState& p = Proc();
  if (!Enabl) {
    // Nested brackets: only the outermost one stops and restores.
    if (heldDepth_++ > 0) return;
    form_.Label8.setVisible(false);
    form_.Command3.setEnabled(false);
    heldOptions_ = hooks_.OptionsOpen && hooks_.OptionsOpen();
    if (heldOptions_ && hooks_.ShowOptionsWindow) hooks_.ShowOptionsWindow(false);
    heldRunning_ = p.ProcRunning != 0;
    if (heldRunning_) p.ProcRunning = 0;
    heldTimers_.clear();
    for (platform::Timer* timer : {&form_.Timer1, &form_.Timer2, &form_.Timer3, &form_.Timer4,
                                   &form_.Timer7, &form_.Timer8, &form_.Timer9}) {
      heldTimers_.push_back({timer, timer->Enabled()});
      if (timer->Enabled()) timer->setEnabled(false);
    }
    return;
  }
  if (heldDepth_ == 0 || --heldDepth_ > 0) return;
  form_.Label8.setVisible(true);
  form_.Command3.setEnabled(true);
  if (heldOptions_ && hooks_.ShowOptionsWindow) {
    hooks_.ShowOptionsWindow(true);
    form_.activateWindow();
  }
  if (heldRunning_ && p.NavActive == 1) p.ProcRunning = -1;
  for (const HeldTimer& held : heldTimers_) {
    if (held.wasOn) held.timer->setEnabled(true);
  }
  heldTimers_.clear();
  if (heldStageUrl_) {
    const QString url = *heldStageUrl_;
    heldStageUrl_.reset();
    WebBrowser1_DocumentComplete(url);
  }
}

}  // namespace retrieval
