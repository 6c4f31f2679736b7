// The download step (Timer3): the overlay pass of a start or a frame's image pass, what follows
// a pass cut short or answered No, and the shift of a full loop.
#include <QFile>

#include <algorithm>

#include "app/logic/working_store.h"
#include "app/state/app_state.h"
#include "app/windows/show_msg_wind.h"
#include "platform/inet/inet_errors.h"
#include "retrieval/logic/download_step.h"
#include "retrieval/logic/loop_shift.h"
#include "retrieval/logic/process_texts.h"
#include "retrieval/logic/retrieval_log.h"
#include "retrieval/logic/server_urls.h"
#include "retrieval/windows/refresh_process.h"

namespace retrieval {

namespace {

QString FrameLegend(const app::Paths& paths, int tab) {
  return app::WorkingStoreFile(paths, 7, tab);
}

}  // namespace

void RefreshProcess::Timer3_Timer() {
  ui_.downloadStep.setEnabled(false);
  app::ProcessState& p = st_.process;
  if (inPass_ || p.NavActive != app::NavChain::Live || st_.form1.Closing) return;
  inPass_ = true;
  cutShort_ = false;
  givenUp_ = false;
  struct Leave {
    bool& flag;
    bool& givenUp;
    ~Leave() { flag = givenUp = false; }
  } leave{inPass_, givenUp_};

  if (p.ProcStage == app::MaxFrames && NextFrameTab(p) > app::MaxFrames) {
    // A full loop that cannot make room ends the pass rather than write a 21st frame.
    if (const platform::Result<> shifted = ShiftLoopImages(); !shifted.ok()) {
      qCWarning(lcRetrieval) << "full loop not shifted:" << shifted.error();
      ui_.statusNote.setVisible(false);
      p.ToFetch = 1;
      app::ShowMsgWind(app::MsgOkay, ShiftFailedText(), 0, &ui_.form1);
      return;
    }
  }
  if (p.ProcStage <= app::StageDirPage) {
    RunOverlayPass();
  } else if (NextFrameTab(p) <= app::MaxFrames) {
    RunImagePass();
  }
  // A pass given up after the shift still records the shifted loop.
  if (shiftAside_) WriteLoopRecord();
}

bool RefreshProcess::PassAnsweredNo(int got, bool overlayPass, int tab) {
  app::ProcessState& p = st_.process;
  const unsigned gen = generation_;
  if (st_.form1.Closing) return true;
  // Files that came but could not be written here are no fault of the server.
  QString question = MissingFilesText(tab, p.LayerText);
  if (localFailure_ != 0) {
    const LocalCause cause = localFailure_ == platform::STG_E_MEDIUMFULL ? LocalCause::DiskFull
                                                                         : LocalCause::NotWritable;
    question = UnsavedFilesText(tab, p.LayerText, cause, localFailureFolder_);
  }
  const Integer answer = app::ShowMsgWind(app::MsgYesNo, question, 0, &ui_.form1);
  // Shut down, restarted or closed meanwhile: nothing more here.
  if (gen != generation_ || st_.form1.Closing) return true;
  if (answer == app::MsgAnswerYes) return false;
  ui_.statusNote.setVisible(false);
  ui_.downloadStep.setEnabled(false);
  FailAndShutDown(StepShutDownText(MissingStatusText(overlayPass, got)));
  return true;
}

void RefreshProcess::PassCutShort(int tab, bool overlayPass) {
  // Nothing of the pass is kept: the store stays as it was before it.
  if (overlayPass) {
    overlayPass_.Commit(false);
  } else {
    imagePass_.Drop(tab);
  }
  qCInfo(lcRetrieval) << "pass cut short" << (st_.form1.Closing ? "by the close" : "on request");
  // The close goes on; a shut-down asked for meanwhile ends it; otherwise it runs again.
  if (!st_.form1.Closing) passCutOff_ = true;
}

// A pass cut short runs again once the process is free and no message waits for an answer.
void RefreshProcess::TakeUpCutPass() {
  if (!passCutOff_) return;
  if (st_.process.NavActive != app::NavChain::Live || st_.form1.Closing) {
    passCutOff_ = false;
    return;
  }
  // Not Busy(): a start's own stage counts as busy until its passes are done.
  if (refreshing_ || inPass_ || awaitingRef3_ || ui_.downloadStep.Enabled() ||
      ui_.backFill.Enabled() || heldDepth_ > 0 || st_.msg.MsgKind > 0)
    return;
  passCutOff_ = false;
  ui_.downloadStep.setInterval(500);
  ui_.downloadStep.setEnabled(true);
}

Downloader RefreshProcess::passDownload() {
  return [this](const QString& url, const QString& path) { return download(url, path); };
}

void RefreshProcess::RunOverlayPass() {
  app::ProcessState& p = st_.process;
  const int tab = p.ProcStage + 1;
  localFailure_ = 0;
  localFailureFolder_.clear();
  const OverlayFetch fetched = overlayPass_.Fetch(tab, passDownload());
  ui_.downloadStep.setEnabled(false);
  if (cutShort_) {
    PassCutShort(tab, true);
    return;
  }
  const bool keep = fetched.got >= OverlayPassFiles || !PassAnsweredNo(fetched.got, true, tab);
  overlayPass_.Commit(keep);
  if (!keep) return;
  if (hooks_.ComposeLatScales) hooks_.ComposeLatScales(fetched.worldOk ? 0 : 1);
  p.ProcStage = app::StageDirPage;
  ui_.stageBrowser.Navigate(DirPageUrl(p));
  WatchStartStep(StartStep::DirPage);
}

void RefreshProcess::RunImagePass() {
  app::ProcessState& p = st_.process;
  const int tab = NextFrameTab(p);
  localFailure_ = 0;
  localFailureFolder_.clear();
  const ImageFetch fetched = imagePass_.Fetch(tab, passDownload());
  if (cutShort_) {
    PassCutShort(tab, false);
    return;
  }
  if (fetched.got < ImagePassFiles && PassAnsweredNo(fetched.got, false, tab)) {
    imagePass_.Drop(tab);
    return;
  }
  imagePass_.Commit(tab);

  const platform::Result<QImage> frame =
      hooks_.ComposeImageLayers ? hooks_.ComposeImageLayers(static_cast<Integer>(tab))
                                : platform::Failure{QStringLiteral("nothing composes the frames")};
  ui_.statusNote.setVisible(false);
  if (!frame || frame->isNull()) {
    ui_.downloadStep.setEnabled(false);
    const QString why = frame ? QStringLiteral("the frame is empty") : frame.error();
    FailAndShutDown(StepShutDownText(QStringLiteral("Image File Is Bad: ") + why));
    return;
  }
  if (tab == 1) {
    if (hooks_.ClearClicks) hooks_.ClearClicks();
    MoveMapAside();
    display().SizeFromFirstFrame(frame->size());
  }
  ui_.downloadStep.setEnabled(false);
  ui_.tabImages(tab).setPicture(*frame);
  p.TabUsed[tab] = 1;
  // A frame without its radar image keeps the newest time where it was, so that the image is
  // asked for again by the next refresh.
  if (fetched.radarOk) p.NewestImageTime = p.PendingImageTime;
  p.TabTime[tab] = p.PendingImageTime;
  p.ReplaceReady = 1;

  if (st_.settings.StampBoxHidden == 0)
    display().LodTimStmpImg(FrameLegend(st_.paths, tab), static_cast<Integer>(tab), 0);
  if (tab == 1) {
    display().ComposeLegendPanel(FrameLegend(st_.paths, 1));
    if (hooks_.ShowCenterReadout) hooks_.ShowCenterReadout();
  } else {
    // The new frame's own legend: a message it carries is shown under its own number.
    display().LoadLegendImage(FrameLegend(st_.paths, tab), static_cast<Integer>(tab));
  }
  p.ProcStage = static_cast<Integer>(tab);
  // The first frame is in: the start is over.
  if (startStep_ == StartStep::ImagePass) WatchStartStep(StartStep::None);
  if (ui_.autoClickTab.Value() == 1) ui_.tabs.setSelectedIndex(p.ProcStage);
  SetSkipBox(p.ProcStage, 0, true);
  WriteLoopRecord();

  if (p.ToFetch >= 2) {
    backFill_.Arm();
  } else {
    dialUp_.HangUpAfterRefresh();
  }
}

platform::Result<> RefreshProcess::ShiftLoopImages() {
  app::ProcessState& p = st_.process;
  app::FrameArray<Integer> ticked;
  int used = 0;
  for (int i = 1; i <= app::MaxFrames; ++i) {
    used += p.TabUsed[i] == 1 ? 1 : 0;
    ticked[i] = ui_.skipBoxes(i).Value() == 1 ? 1 : 0;
  }
  if (used < app::MaxFrames) {
    return platform::Failure{
        QStringLiteral("the loop holds %1 of %2 frames").arg(used).arg(app::MaxFrames)};
  }
  // The old first frame's directory stays aside until the pass has written the loop's record
  // (once, with the new frame): a kill before that is finished at the next start by the record's
  // tag in the directory's name.
  if (auto shifted = ShiftLoopDirs(st_.paths.LoopSetPath, st_.paths.CurrSetRecPath, app::MaxFrames);
      !shifted)
    return shifted;
  shiftAside_ = true;
  // The directories moved: the tabs, times, strips and skip boxes follow.
  const bool stamps = st_.settings.StampBoxHidden == 0;
  for (int j = 1; j < app::MaxFrames; ++j) {
    ui_.tabImages(j).takePicture(ui_.tabImages(j + 1));
    p.TabTime[j] = p.TabTime[j + 1];
    if (stamps) display().LodTimStmpImg(FrameLegend(st_.paths, j), static_cast<Integer>(j), 0);
  }
  ui_.tabImages(app::MaxFrames).setPicture(QImage());
  p.TabUsed[app::MaxFrames] = 0;
  p.TabTime[app::MaxFrames] = 0;
  if (stamps) display().LodTimStmpImg(QString(), app::MaxFrames, 0);
  for (int i = 1; i < app::MaxFrames; ++i) SetSkipBox(i, ticked[i + 1], true);
  SetSkipBox(app::MaxFrames, 0, false);
  p.ProcStage = app::MaxFrames - 1;
  // Never later than before: a newest frame that came without its radar image is asked for again.
  p.NewestImageTime = std::min(p.NewestImageTime, p.TabTime[app::MaxFrames - 1]);
  ui_.tabs.setSelectedIndex(app::MaxFrames - 1);
  return platform::Ok();
}

void RefreshProcess::WriteLoopRecord() {
  if (hooks_.WriteSetRecord) hooks_.WriteSetRecord();
  if (!shiftAside_) return;
  // The record follows the shift now: the old first frame's directory may go, when nothing
  // waits for the disk any more.
  shiftAside_ = false;
  shiftRemoval_.setInterval(1000);
  shiftRemoval_.setEnabled(true);
}

}  // namespace retrieval
