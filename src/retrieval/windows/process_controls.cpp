// The user's handles on the process: Shut-Down/Restart, pause, refresh now, replace the last
// image, the refresh-interval buttons, and DisableEnableTimers.
#include "app/logic/message_flags.h"
#include "app/form1_controls/form1_controls.h"  // the status bar's panel numbers
#include "app/state/app_state.h"
#include "app/windows/show_msg_wind.h"
#include "platform/inet/connection.h"
#include "retrieval/logic/process_texts.h"
#include "retrieval/logic/refresh_cycle.h"
#include "retrieval/windows/go_online.h"
#include "retrieval/windows/refresh_process.h"

namespace retrieval {

namespace {

// Counts the frames whose TabUsed is 1, over indices 1 to MaxFrames; index 0 is not counted.
int FramesLoaded(const app::ProcessState& process) {
  int n = 0;
  for (int i = 1; i <= app::MaxFrames; ++i) n += process.TabUsed[i] == 1 ? 1 : 0;
  return n;
}

}  // namespace

// The Shut-Down/Restart button. A set ShutDownNoAsk is consumed and skips any question; an active
// chain asks first; with no chain, the connection is brought online before a restart. Then a live
// chain shuts down and anything else restarts.
void RefreshProcess::Command7_Click() {
  app::ProcessState& p = st_.process;
  if (st_.form1.Closing) return;
  if (p.ShutDownNoAsk == 1) {
    p.ShutDownNoAsk = 0;
  } else if (p.NavActive != app::NavChain::Off) {
    if (!app::MessageSilenced(st_.settings, app::MsgShutDownRefresh)) {
      const Integer answer = app::ShowMsgWind(app::MsgYesNoStop, ShutDownConfirmText(),
                                              app::MsgShutDownRefresh, &ui_.form1);
      if (answer != app::MsgAnswerYes) return;
    }
  } else {
    Long flags = 0;
    platform::InternetGetConnectedState(flags, 0);
    // WorkOffline becomes -1 when the connection reports offline; GoOnline is tried before the
    // message and return.
    p.WorkOffline = (flags & platform::INTERNET_CONNECTION_OFFLINE) ? -1 : 0;
    if (p.WorkOffline != 0) {
      if (GoOnline()) {
        p.WorkOffline = 0;
      } else {
        app::ShowMsgWind(app::MsgOkay, NotConnectedText(true), 0, &ui_.form1);
        return;
      }
    }
  }
  // Only a live chain shuts down. One that is active but not live reaches Restart, which returns
  // at its NavActive check.
  if (p.NavActive == app::NavChain::Live) {
    ShutDown();
  } else {
    Restart();
  }
}

void RefreshProcess::ShutDown() {
  app::ProcessState& p = st_.process;
  // Every step in flight ends: a waiting refresh or a pass that asks a question stops there.
  ++generation_;
  waiting_ = Waiting::None;
  passCutOff_ = false;
  WatchStartStep(StartStep::None);
  p.ToFetch = 1;
  p.NavActive = app::NavChain::Off;
  awaitingRef3_ = false;
  heldStageUrl_.reset();
  ui_.shutDownRestart.setCaption(QStringLiteral("Restart"));
  if (st_.settings.ToolTipsOff == 0) {
    ui_.shutDownRestart.setToolTipText(
        QStringLiteral("Restart The Previous, Shut-Down, Auto-Refresh Process"));
  }
  ui_.pauseResume.setCaption(QStringLiteral("ll"));
  p.ProcRunning = app::ProcRun::Stopped;
  SetStatusPicture(1);
  for (platform::Timer* timer :
       {&ui_.refreshTrigger, &ui_.downloadStep, &ui_.backFill, &ui_.dialWatchdog, &ui_.redial}) {
    timer->setEnabled(false);
  }
  // A timer held by DisableEnableTimers is not brought back by the restore.
  for (HeldTimer& held : heldTimers_) {
    // Only the one-second and loop timers keep their saved state; every other held timer stays off
    // after DisableEnableTimers restores.
    if (held.timer != &ui_.oneSecond && held.timer != &ui_.loop) held.wasOn = false;
  }
  // Cleared so that the restore does not set ProcRunning back to Running.
  heldRunning_ = false;
  dialUp_.Stop();
  ui_.dirPageBrowser.Stop();
  p.Wb3State = app::Wb3Status::Idle;
  ui_.stageBrowser.Navigate(st_.paths.StartBlankPath);
  MoveMapAside();
  SetRunningColours(false);
  p.RefreshCountDown = 0;
  ui_.countDown.setText(QString());
  // AutoConnect ends with the process, and its check box is cleared to match.
  if (p.AutoConnect == 1) {
    p.AutoConnect = 0;
    ui_.autoConnect.setChecked(false);
  }
}

// Needs at least one loaded frame and Okay from the restart window; with no window hook set, the
// answer is Okay.
void RefreshProcess::Restart() {
  app::ProcessState& p = st_.process;
  const int n = FramesLoaded(st_.process);
  if (n < 1) {
    app::ShowMsgWind(app::MsgOkay, RestartNoFramesText(), 0, &ui_.form1);
    return;
  }
  const app::NavWindowMode answer =
      hooks_.ShowRestartWindow ? hooks_.ShowRestartWindow() : app::NavWindowMode::Okay;
  // The chain is checked again after the window: a restart runs only from Off.
  if (answer != app::NavWindowMode::Okay || p.NavActive != app::NavChain::Off) return;
  // Bumping generation_ ends steps still in flight, as in ShutDown.
  ++generation_;
  ShowShutDownCaption();
  ui_.pauseResume.setCaption(QStringLiteral("ll"));
  p.ProcRunning = app::ProcRun::Running;
  SetStatusPicture(2);
  p.RefreshCountDown = 0;
  SetRunningColours(true);
  p.NavActive = app::NavChain::Live;
  // PlanRestart turns the frame count, RestartOption and MaxStartImages into ToFetch and
  // FillInPending. Without refreshNow, the process is left running but no refresh starts here.
  const RestartPlan plan = PlanRestart(n, st_.settings.RestartOption, st_.settings.MaxStartImages);
  if (!plan.refreshNow) return;
  ui_.statusNote.setText(QStringLiteral("Navigating"));
  ui_.statusNote.setVisible(true);
  p.ToFetch = plan.ToFetch;
  p.FillInPending = plan.FillInPending;
  // The "Navigating" note is hidden again when RefreshNow drops the request.
  if (RefreshNow() == Refresh::Dropped) ui_.statusNote.setVisible(false);
}

// Pause and resume toggle on the button's caption: "ll" while running, "=" while paused. The
// button acts only on a live chain.
void RefreshProcess::Command9_Click() {
  app::ProcessState& p = st_.process;
  if (p.NavActive != app::NavChain::Live) return;
  if (ui_.pauseResume.Caption() == u"ll") {
    p.ProcRunning = app::ProcRun::Stopped;
    SetStatusPicture(3);
    ui_.countDown.setBackColor(static_cast<Long>(0x80000018u));
    ui_.pauseResume.setCaption(QStringLiteral("="));
  } else {
    p.ProcRunning = app::ProcRun::Running;
    ui_.countDown.setBackColor(static_cast<Long>(0x80000005u));
    ui_.pauseResume.setCaption(QStringLiteral("ll"));
    // On resume the status picture follows AutoConnect: 4 with it, 2 without.
    SetStatusPicture(p.AutoConnect == 1 ? 4 : 2);
  }
}

void RefreshProcess::mnuRefresh_Click() {
  app::ProcessState& p = st_.process;
  if (p.NavActive != app::NavChain::Live) return;
  // While a refresh or pass is busy, or timers are held, the request is parked, and
  // RunWaitingRequest serves it later.
  if (Busy() || heldDepth_ > 0) {
    WaitForFreeProcess(false);
    return;
  }
  p.ToFetch = 1;
  RefreshNow();
}

// For example, a waiting Refresh followed by a replace becomes Replace, while a waiting Replace
// followed by a refresh stays Replace.
void RefreshProcess::WaitForFreeProcess(bool replace) {
  // A replace asked for also refreshes: it is the stronger request of the two.
  if (replace || waiting_ == Waiting::None)
    waiting_ = replace ? Waiting::Replace : Waiting::Refresh;
  ui_.statusBar.Panels(app::PanelStatus).setText(RequestWaitsText(waiting_ == Waiting::Replace));
}

// Serves at most one parked request once the process is free. The request is dropped when the
// chain is no longer live or Form1 is closing, and kept while the process is still busy.
void RefreshProcess::RunWaitingRequest() {
  app::ProcessState& p = st_.process;
  if (waiting_ == Waiting::None) return;
  if (p.NavActive != app::NavChain::Live || st_.form1.Closing) {
    waiting_ = Waiting::None;
    return;
  }
  if (Busy() || heldDepth_ > 0) {
    // The browsers' status texts may have replaced the word: it stays in view while it waits.
    ui_.statusBar.Panels(app::PanelStatus).setText(RequestWaitsText(waiting_ == Waiting::Replace));
    return;
  }
  // The request is cleared before it runs, so a request made during the refresh is parked as a new
  // one.
  const Waiting request = waiting_;
  waiting_ = Waiting::None;
  ui_.statusBar.Panels(app::PanelStatus).setText(QString());
  if (request == Waiting::Replace) {
    ReplaceLast();
  } else {
    p.ToFetch = 1;
    RefreshNow();
  }
}

void RefreshProcess::mnuReplace_Click() {
  app::ProcessState& p = st_.process;
  if (p.NavActive != app::NavChain::Live || p.ReplaceReady != 1) return;
  if (!app::MessageSilenced(st_.settings, app::MsgReplaceLast)) {
    const Integer answer =
        app::ShowMsgWind(app::MsgYesNoStop, ReplaceConfirmText(), app::MsgReplaceLast, &ui_.form1);
    if (answer != app::MsgAnswerYes) return;
  }
  if (FramesLoaded(st_.process) < 1) {
    app::ShowMsgWind(app::MsgOkay, ReplaceNoFrameText(), 0, &ui_.form1);
    return;
  }
  // The chain is checked again after the modal questions.
  if (p.NavActive != app::NavChain::Live) return;
  // A refresh or pass under way would write the frame meant to be replaced: after it.
  if (Busy() || heldDepth_ > 0) {
    WaitForFreeProcess(true);
    return;
  }
  ReplaceLast();
}

void RefreshProcess::ReplaceLast() {
  app::ProcessState& p = st_.process;
  if (p.NavActive != app::NavChain::Live || p.ReplaceReady != 1 || FramesLoaded(p) < 1) return;
  // ReplaceReady is 1 here. ProcStage steps back by it and ReplaceReady is cleared before the
  // refresh. If RefreshNow drops the refresh, both are restored, so the replace stays available.
  const Integer ready = p.ReplaceReady;
  p.ProcStage = static_cast<Integer>(p.ProcStage - ready);
  p.ReplaceReady = 0;
  p.ToFetch = 1;
  if (RefreshNow() == Refresh::Dropped) {
    p.ProcStage = static_cast<Integer>(p.ProcStage + ready);
    p.ReplaceReady = ready;
  }
}

// Left button only. Command20 steps the interval down; intervalDown_ records the direction of the
// current hold, and HoldTiming{750, 50} matches kNavHold.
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

// Either release ends the one shared interval hold.
void RefreshProcess::Command20_MouseUp() { intervalHold_.End(platform::HoldEnd::Release); }
void RefreshProcess::Command21_MouseUp() { intervalHold_.End(platform::HoldEnd::Release); }

// IntervalDownStep and IntervalUpStep return the new interval and countdown together, so both
// change in one step and the interval box shows the result.
void RefreshProcess::IntervalStep(bool down) {
  const IntervalChange c =
      down ? IntervalDownStep(st_.settings.RefreshInterval, st_.process.RefreshCountDown)
           : IntervalUpStep(st_.settings.RefreshInterval, st_.process.RefreshCountDown);
  st_.settings.RefreshInterval = c.interval;
  st_.process.RefreshCountDown = c.count;
  ui_.interval.setText(QString::number(c.interval));
}

// After a downward hold, a running, free process whose countdown has reached RefreshInterval * 60
// refreshes at once. For example, with the interval lowered to 2 and a countdown of 150, 150 >=
// 120 and a refresh starts. The set record is written after every hold.
void RefreshProcess::IntervalHoldEnded(bool down) {
  app::ProcessState& p = st_.process;
  if (down && p.ProcRunning != app::ProcRun::Stopped &&
      p.RefreshCountDown >= st_.settings.RefreshInterval * 60 && !Busy()) {
    p.ToFetch = 1;
    RefreshNow();
  }
  if (hooks_.WriteSetRecord) hooks_.WriteSetRecord();
}

// With Enabl false, it hides layersApply, disables the pop-up menu, hides an open Options window,
// and pauses the process. It also turns off the seven timers, saving which ones were on. With
// Enabl true, it undoes all of this.
void RefreshProcess::DisableEnableTimers(bool Enabl) {
  app::ProcessState& p = st_.process;
  if (!Enabl) {
    // Nested brackets: only the outermost one stops and restores.
    if (heldDepth_++ > 0) return;
    ui_.layersApply.setVisible(false);
    ui_.popUpMenu.setEnabled(false);
    // Remembered so that the restore shows the Options window again and gives Form1 the focus
    // back.
    heldOptions_ = hooks_.OptionsOpen && hooks_.OptionsOpen();
    if (heldOptions_ && hooks_.ShowOptionsWindow) hooks_.ShowOptionsWindow(false);
    heldRunning_ = p.ProcRunning != app::ProcRun::Stopped;
    if (heldRunning_) p.ProcRunning = app::ProcRun::Stopped;
    heldTimers_.clear();
    for (platform::Timer* timer : {&ui_.refreshTrigger, &ui_.oneSecond, &ui_.downloadStep,
                                   &ui_.loop, &ui_.dialWatchdog, &ui_.redial, &ui_.backFill}) {
      heldTimers_.push_back({timer, timer->Enabled()});
      if (timer->Enabled()) timer->setEnabled(false);
    }
    return;
  }
  // An enable with no hold in place (depth 0) does nothing; inner enables only lower the depth.
  if (heldDepth_ == 0 || --heldDepth_ > 0) return;
  ui_.layersApply.setVisible(true);
  ui_.popUpMenu.setEnabled(true);
  if (heldOptions_ && hooks_.ShowOptionsWindow) {
    hooks_.ShowOptionsWindow(true);
    ui_.form1.activateWindow();
  }
  // The process runs again only if it ran before and the chain is still live, so a ShutDown during
  // the hold keeps it stopped.
  if (heldRunning_ && p.NavActive == app::NavChain::Live) p.ProcRunning = app::ProcRun::Running;
  for (const HeldTimer& held : heldTimers_) {
    if (held.wasOn) held.timer->setEnabled(true);
  }
  heldTimers_.clear();
  // A stage URL saved while timers were held goes to WebBrowser1_DocumentComplete now. It is
  // cleared first, so that call may store a new one.
  if (heldStageUrl_) {
    const QString url = *heldStageUrl_;
    heldStageUrl_.reset();
    WebBrowser1_DocumentComplete(url);
  }
}

}  // namespace retrieval
