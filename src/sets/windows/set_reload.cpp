// The reload of the current set: SetCommands::ReloadImageSet and the menu that asks for it.
#include <QCoreApplication>

#include "app/logic/message_flags.h"
#include "app/windows/show_msg_wind.h"
#include "sets/logic/loop_name.h"
#include "sets/logic/reload_record.h"
#include "sets/logic/set_folder.h"
#include "sets/logic/set_files.h"
#include "sets/logic/sets_log.h"
#include "sets/windows/set_commands.h"

namespace sets {

namespace {

QString LegendPath(const app::Paths& paths, int n) {
  return paths.LoopSetPath + QString::number(n) + QStringLiteral("/file7") + paths.GifExt;
}

}  // namespace

void SetCommands::ReleaseReloadHold() {
  if (!reloadHold_) return;
  reloadHold_ = false;
  if (hooks_.DisableEnableTimers) hooks_.DisableEnableTimers(true);
}

void SetCommands::ReloadError(const QString& stepText) {
  app::ShowMsgWind(
      app::MsgOkay,
      QStringLiteral("\r\n\r\n\r\nAn Error Occurred Reloading The Image Set\r\n") + stepText, 0,
      &c_.form1);
  state_.settings.LastSetPath.clear();
  state_.settings.LastSetFile.clear();
}

void SetCommands::ReloadImageSet() {
  app::ProcessState& p = state_.process;
  app::Settings& s = state_.settings;
  if (hooks_.DisableEnableTimers) hooks_.DisableEnableTimers(false);
  auto commonEnd = [&] {
    if (hooks_.DisableEnableTimers) hooks_.DisableEnableTimers(true);
    ReleaseReloadHold();
    c_.statusBar.Panels(app::PanelStatus).setText(QString());
  };

  // Reading never creates the file; a record of any other length, or with values the loop
  // cannot take, restores nothing.
  const auto read = ReadSetRecordFile(state_.paths.CurrSetRecPath);
  if (!read) {
    qCWarning(lcSets) << read.error();
    ReloadError(QStringLiteral(".sis Record File Was Contaminated.\r\n") + read.error());
    commonEnd();
    return;
  }
  const SetRecord& rec = *read;
  state_.sets.LoadedInPart = false;
  if (auto checked = CheckReloadRecord(rec, hooks_.IsKnownSite); !checked) {
    ReloadError(QStringLiteral(".sis Record File Was Contaminated.\r\n") + checked.error());
    commonEnd();
    return;
  }

  s.RefreshInterval = rec.RefreshInterval;
  p.ProcStage = rec.ProcStage;
  p.NewestImageTime = rec.NewestTime;
  state_.sets.Carry20 = rec.Carry20;
  p.SiteUrl = rec.SiteUrl.trimmed();
  p.SiteId = rec.SiteId.trimmed();
  if (state_.form1.KeepLayersOnReload == 1) {
    state_.form1.KeepLayersOnReload = 0;
  } else {
    s.LayerOn = rec.LayerOn;
  }
  c_.interval.setText(QString::number(s.RefreshInterval));

  const auto site = ParseSiteUrl(p.SiteUrl);
  if (!site) {
    // The frames stay cleared: say why instead of leaving an empty loop without a word.
    app::ShowMsgWind(
        app::MsgOkay,
        QStringLiteral("\r\n\r\n\r\nThe Image Set Could Not Be Reloaded\r\n") + site.error(), 0,
        &c_.form1);
    commonEnd();
    return;
  }
  p.ServerBase = site->serverBase;
  p.ProductCode = site->productCode;
  QString productName;
  if (const auto index = hooks_.ProductIndex ? hooks_.ProductIndex(p.ProductCode) : std::nullopt) {
    s.ProductIndex = *index;
    if (hooks_.ProductCaptionName) productName = hooks_.ProductCaptionName(p.ProductCode);
  }
  if (hooks_.BuildOverlayUrls) hooks_.BuildOverlayUrls(p.ServerBase, p.ProductCode, p.SiteId);
  c_.statusNote.setText(QStringLiteral("Loading  %1  Images").arg(rec.ImageCount));

  app::DisplayServices* display = hooks_.Display ? &hooks_.Display() : nullptr;
  for (int i = 1; i <= app::MaxFrames; ++i) {
    QCoreApplication::processEvents();
    const bool used = rec.TabUsed[i] == 1;
    platform::Result<QImage> picture = QImage();
    if (used) {
      if (i == 1 && hooks_.ComposeLatScales) hooks_.ComposeLatScales(1);
      if (hooks_.ComposeImageLayers) {
        picture = hooks_.ComposeImageLayers(static_cast<Integer>(i));
      } else {
        picture = platform::Failure{QStringLiteral("nothing composes the frames")};
      }
      if (!picture || picture->isNull()) {
        // The frames shown so far stay: the loop holds them and no more, and it is only a part
        // of the set it names.
        for (int j = i; j <= app::MaxFrames; ++j) {
          p.TabUsed[j] = 0;
          p.TabTime[j] = 0;
          c_.tabImages(j).setPicture(QImage());
          SetSkipBox(j, 0, false);
        }
        p.ProcStage = static_cast<Integer>(i - 1);
        if (i > 1) p.NewestImageTime = p.TabTime[i - 1];
        state_.sets.LoadedInPart = true;
        const QString why = picture ? QStringLiteral("the frame is empty") : picture.error();
        ReloadError(QStringLiteral("Image File Is Bad\r\nFrame %1\r\n").arg(i) + why);
        commonEnd();
        return;
      }
    }
    p.TabUsed[i] = used ? 1 : 0;
    if (i == 1) {
      if (hooks_.ClearClicks) hooks_.ClearClicks();
      if (display) display->SizeFromFirstFrame(picture->size());
      if (hooks_.ShowCenterReadout) hooks_.ShowCenterReadout();
    }
    c_.tabImages(i).setPicture(used ? *picture : QImage());
    p.TabTime[i] = rec.TabTimes[i];
    const QString legend = LegendPath(state_.paths, i);
    if (s.StampBoxHidden == 0 && display)
      display->LodTimStmpImg(used ? legend : QString(), static_cast<Integer>(i), 0);
    SetSkipBox(i, 0, used);
    // Legends of frames without an image would show an older loop's messages.
    if (used && display) {
      if (i == 1) {
        display->ComposeLegendPanel(legend);
      } else {
        display->LoadLegendImage(legend, static_cast<Integer>(i));
      }
    }
  }
  c_.tabs.setSelectedIndex(p.ProcStage);
  // The name before the record is written again: the write keeps the name it finds in memory.
  ResolveLoopName(rec);
  WriteSetRecord();
  if (c_.fitToImage.Value() == 1 && hooks_.FitFormToImage) hooks_.FitFormToImage();
  if (p.MapMoved == 0 && hooks_.MoveMapAside) hooks_.MoveMapAside();

  p.SiteCaption = hooks_.GetSiteName ? hooks_.GetSiteName(p.SiteId) : p.SiteId;
  SetCaption(productName, SetCaptionPart());
  commonEnd();
}

void SetCommands::ResolveLoopName(const SetRecord& rec) {
  app::Settings& s = state_.settings;
  // The set the loop is: the name kept with it in the store; a store of an older version keeps
  // none, and then the set shown now, or the set shown at the last close.
  LoopName named;
  if (const std::optional<LoopName> kept = ReadLoopName(*fs_, StoreDirOf(state_.paths))) {
    named = *kept;
  } else if (!state_.sets.CurrSetPath.isEmpty()) {
    named = LoopNameOfShownSet(*fs_, state_.sets.CurrSetPath, state_.sets.CurrSetFile);
  } else if (!s.LastSetPath.isEmpty()) {
    named = LoopNameOfShownSet(*fs_, s.LastSetPath, s.LastSetFile);
  }
  s.LastSetPath.clear();
  s.LastSetFile.clear();
  // Only a set of the loop's own site and product is the loop's set.
  if (!named.path.isEmpty() && !SameSiteAndProduct(named, rec)) {
    qCInfo(lcSets) << "the loop is not the set" << named.path << "any more";
    named = {};
  }
  state_.sets.CurrSetPath = named.path;
  state_.sets.CurrSetFile = named.file;
  if (auto kept = SyncLoopName(*fs_, StoreDirOf(state_.paths), named); !kept)
    qCWarning(lcSets) << "the loop's name was not kept:" << kept.error();
}

bool SetCommands::SameSiteAndProduct(const LoopName& named, const SetRecord& loop) const {
  const QString recordPath = named.setDir() + QLatin1Char('/') + named.file;
  if (!fs_->isFile(recordPath)) return false;
  const auto set = ReadSetRecord(*fs_, recordPath);
  if (!set) return false;
  const auto setSite = ParseSiteUrl(set->SiteUrl.trimmed());
  const auto loopSite = ParseSiteUrl(loop.SiteUrl.trimmed());
  return set->SiteId.trimmed() == loop.SiteId.trimmed() && setSite && loopSite &&
         setSite->productCode == loopSite->productCode;
}

void SetCommands::mnuReOpenCurrSet_Click() {
  app::ProcessState& p = state_.process;
  // Held before anything changes: a download running during the wait would otherwise record a
  // loop of one frame over the loop about to be reloaded.
  if (!reloadHold_) {
    if (hooks_.DisableEnableTimers) hooks_.DisableEnableTimers(false);
    reloadHold_ = true;
  }
  if (p.NavActive == app::NavChain::Off) {
    p.ToFetch = 1;
    StopBlock();
    if (hooks_.ParkWebBrowser1) hooks_.ParkWebBrowser1();
    if (hooks_.MoveMapAside) hooks_.MoveMapAside();
  }
  if (!app::MessageSilenced(state_.settings, app::MsgReloadSet)) {
    const Integer answer = app::ShowMsgWind(
        app::MsgYesNoStop,
        QStringLiteral(
            "\r\n\r\nConfirm:\r\nDo You Want To Reload\r\nThe Last Current Set Of Images."),
        app::MsgReloadSet, &c_.form1);
    if (answer != app::MsgAnswerYes) {
      ReleaseReloadHold();
      return;
    }
  }
  // A record the reload would refuse leaves the loop on screen as it is.
  const auto read = ReadSetRecordFile(state_.paths.CurrSetRecPath);
  const auto checked = read ? CheckReloadRecord(*read, hooks_.IsKnownSite)
                            : platform::Result<>(platform::Failure{read.error()});
  if (!checked) {
    qCWarning(lcSets) << "the loop's record is refused:" << checked.error();
    ReloadError(QStringLiteral(".sis Record File Was Contaminated.\r\n") + checked.error());
    ReleaseReloadHold();
    return;
  }
  if (hooks_.ClearClicks) hooks_.ClearClicks();
  ClearFrames();
  c_.deferred.Defer(app::DeferredCode::ReloadSet);
}

}  // namespace sets
