// The download step (Timer3), the back-fill (Timer9) and the shift of a full loop.
#include <QDir>
#include <algorithm>
#include <array>
#include <QFile>

#include "app/logic/working_store.h"
#include "app/state/app_state.h"
#include "app/windows/show_msg_wind.h"
#include "platform/inet/connection.h"
#include "platform/inet/inet_errors.h"
#include "platform/inet/url_cache.h"
#include "platform/system/atomic_file.h"
#include "platform/system/dates.h"
#include "retrieval/logic/download_step.h"
#include "retrieval/logic/loop_shift.h"
#include "retrieval/logic/process_texts.h"
#include "retrieval/logic/retrieval_log.h"
#include "retrieval/logic/radar_file_name.h"
#include "retrieval/logic/retrieval_log.h"
#include "retrieval/logic/server_urls.h"
#include "retrieval/windows/refresh_process.h"

namespace retrieval {

namespace {

// Overlays and the world file of a start are fetched beside the working files under this suffix
// and take their places only when the pass succeeds.
const QString kNewSuffix = QStringLiteral(".new");

QString FrameLegend(const app::Paths& paths, int tab) {
  return app::WorkingStoreFile(paths, 7, tab);
}

bool Disregarded(const app::Settings& settings, int fileNo) {
  const int entry = DisregardEntry(fileNo);
  return entry >= 0 && settings.DisregardMissing[static_cast<size_t>(entry)] == 1;
}

void ForgetCachedCopy(const QString& url) {
  platform::UnlockUrlCacheEntryFile(url, 0);
  platform::DeleteUrlCacheEntry(url);
}

// Replaces `target` by `fresh` when there is one, in one rename, so that a kill leaves either
// file whole in its place; without one the target goes too, so that no file of another site or
// time stays in the store.
void TakeOver(const QString& fresh, const QString& target) {
  if (!QFile::exists(fresh)) {
    QFile::remove(target);
    return;
  }
  const platform::Result<> moved = platform::RenameOver(fresh, target);
  if (!moved) {
    qCWarning(lcRetrieval) << moved.error();
    QFile::remove(fresh);
    QFile::remove(target);
  }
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
    OverlayPass();
  } else if (NextFrameTab(p) <= app::MaxFrames) {
    ImagePass();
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
    CommitOverlays(false);
  } else {
    for (int k = ImageFirst; k <= ImageLast; ++k)
      QFile::remove(LayerTargetPath(st_.paths, k, tab) + kNewSuffix);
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

void RefreshProcess::OverlayPass() {
  app::ProcessState& p = st_.process;
  const int tab = p.ProcStage + 1;
  int got = 0;
  bool worldOk = false;
  p.LayerText.clear();
  localFailure_ = 0;
  localFailureFolder_.clear();
  for (int k = OverlayFirst; k <= OverlayLast; ++k) {
    const QString fresh = LayerTargetPath(st_.paths, k, tab) + kNewSuffix;
    QFile::remove(fresh);
    bool ok = download(p.ImageUrls[static_cast<size_t>(k)], fresh) == 0 && IsLayerPicture(fresh, k);
    if (!ok) QFile::remove(fresh);
    if (k == OverlayFirst) {
      const QString world = st_.paths.CurrWorldPath + kNewSuffix;
      QFile::remove(world);
      worldOk = download(p.WorldFileUrl, world) == 0;
      if (worldOk) ++got;
      ForgetCachedCopy(p.WorldFileUrl);
      if (!worldOk) p.LayerText = QString::fromLatin1(WorldFileName) + QStringLiteral("\r\n");
    }
    ForgetCachedCopy(p.ImageUrls[static_cast<size_t>(k)]);
    if (ok) {
      ++got;
    } else {
      p.LayerText = LayerFileName(k) + QStringLiteral("\r\n");
      if (Disregarded(st_.settings, k)) ++got;
    }
  }
  ui_.downloadStep.setEnabled(false);
  if (cutShort_) {
    PassCutShort(tab, true);
    return;
  }
  const bool keep = got >= OverlayPassFiles || !PassAnsweredNo(got, true, tab);
  CommitOverlays(keep);
  if (!keep) return;
  if (hooks_.ComposeLatScales) hooks_.ComposeLatScales(worldOk ? 0 : 1);
  p.ProcStage = app::StageDirPage;
  ui_.stageBrowser.Navigate(DirPageUrl(p));
  WatchStartStep(StartStep::DirPage);
}

void RefreshProcess::CommitOverlays(bool keep) {
  std::vector<std::pair<QString, QString>> files;
  for (int k = OverlayFirst; k <= OverlayLast; ++k) {
    const QString target = LayerTargetPath(st_.paths, k, 0);
    files.emplace_back(target + kNewSuffix, target);
  }
  files.emplace_back(st_.paths.CurrWorldPath + kNewSuffix, st_.paths.CurrWorldPath);
  for (const auto& [fresh, target] : files) {
    if (keep) {
      TakeOver(fresh, target);
    } else {
      QFile::remove(fresh);
    }
  }
}

void RefreshProcess::ImagePass() {
  app::ProcessState& p = st_.process;
  const int tab = NextFrameTab(p);
  int got = 0;
  bool radarOk = false;
  p.LayerText.clear();
  localFailure_ = 0;
  localFailureFolder_.clear();
  // Each file comes in beside the frame's own and takes its place only when the pass goes on:
  // a pass given up, or a kill, leaves the frame as it was.
  for (int k = ImageFirst; k <= ImageLast; ++k) {
    const QString fresh = LayerTargetPath(st_.paths, k, tab) + kNewSuffix;
    QFile::remove(fresh);
    // A body that is no whole picture of the layer's size counts as missing and leaves nothing.
    const bool ok =
        download(p.ImageUrls[static_cast<size_t>(k)], fresh) == 0 && IsLayerPicture(fresh, k);
    if (!ok) QFile::remove(fresh);
    ForgetCachedCopy(p.ImageUrls[static_cast<size_t>(k)]);
    if (k == FileRadar) radarOk = ok;
    if (ok) {
      ++got;
    } else {
      p.LayerText = LayerFileName(k) + QStringLiteral("\r\n");
      if (Disregarded(st_.settings, k)) ++got;
    }
  }
  if (cutShort_) {
    PassCutShort(tab, false);
    return;
  }
  if (got < ImagePassFiles && PassAnsweredNo(got, false, tab)) {
    for (int k = ImageFirst; k <= ImageLast; ++k)
      QFile::remove(LayerTargetPath(st_.paths, k, tab) + kNewSuffix);
    return;
  }
  for (int k = ImageFirst; k <= ImageLast; ++k) {
    const QString target = LayerTargetPath(st_.paths, k, tab);
    TakeOver(target + kNewSuffix, target);
  }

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
  const Single zoom = st_.settings.Zoom;
  if (tab == 1) {
    // The display is sized from the first frame.
    p.ImgWidth = static_cast<Single>(frame->width() * 15);
    p.ImgHeight = static_cast<Single>(frame->height() * 15);
    st_.form1.ImageBaseWidth = p.ImgWidth;
    st_.form1.ImageBaseHeight = p.ImgHeight;
    if (hooks_.ClearClicks) hooks_.ClearClicks();
    for (int i = 1; i <= app::MaxFrames; ++i) {
      ui_.tabImages(i).Move(0, 0, zoom * p.ImgWidth, zoom * p.ImgHeight);
    }
    MoveMapAside();
    display().SetImageScrollBars();
    display().PlaceZoomImage(0, 0);
    if (ui_.fitToImage.Value() == 1 && hooks_.FitFormToImage) hooks_.FitFormToImage();
  }
  ui_.downloadStep.setEnabled(false);
  ui_.tabImages(tab).setPicture(*frame);
  p.TabUsed[tab] = 1;
  // A frame without its radar image keeps the newest time where it was, so that the image is
  // asked for again by the next refresh.
  if (radarOk) p.NewestImageTime = p.PendingImageTime;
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
    ui_.statusNote.setText(QStringLiteral("Loading"));
    ui_.statusNote.setVisible(true);
    ui_.backFill.setInterval(100);
    ui_.backFill.setEnabled(true);
  } else {
    dialUp_.HangUpAfterRefresh();
  }
}

void RefreshProcess::Timer9_Timer() {
  ui_.backFill.setEnabled(false);
  app::ProcessState& p = st_.process;
  if (p.NavActive != app::NavChain::Live || st_.form1.Closing) return;
  const int count = p.DirStamps.isEmpty() ? 0 : p.DirStamps.at(0).toInt();
  // The count in element 0 is never read as a stamp.
  if (p.ToFetch < 2 || p.ToFetch - 1 > count || p.ToFetch - 1 >= p.DirStamps.size()) {
    p.ToFetch = 1;
    ui_.statusNote.setVisible(false);
    return;
  }
  p.ToFetch -= 1;
  const QString s = p.DirStamps.at(p.ToFetch);
  const auto file = RadarFileFromLink(p.SiteId + QLatin1Char('_') + s + QLatin1Char('_') +
                                      p.ProductCode + QStringLiteral(".gif"));
  if (!file) {
    p.ToFetch = 1;
    ui_.statusNote.setVisible(false);
    return;
  }
  p.PendingImageTime = file->time;
  BuildImageUrls(p, p.ServerBase, p.ProductCode, p.SiteId, s);
  ui_.downloadStep.setInterval(100);
  ui_.downloadStep.setEnabled(true);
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
