/*
 * Carries out the main window's image-set menu commands: opening a saved set through the file
 * dialog or the image-sets window, saving over the loaded set, saving as a new set, and keeping
 * the caption and the process controls in step. Wire attaches the pop-up menu entries to their
 * handlers. An open goes through RememberShownSet and PrepareOpenSet, which stops the process,
 * clears every frame and queues the open on the deferred timer; OpenSavedSet then opens the set
 * and reloads the loop, restoring the earlier set name on failure. Every save runs through SaveTo,
 * which refuses or asks at each check before SaveSet writes. OpenSavedSet and SaveTo snapshot the
 * clean-up journals first, and RemoveWorkLater hands the new ones to a one-shot timer that passes
 * them to the remover; all file access goes through fs_.
 */
#include "sets/windows/set_commands.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "app/logic/message_flags.h"
#include "app/windows/show_msg_wind.h"
#include "platform/dialogs/file_dialog.h"
#include "sets/logic/loop_record.h"
#include "sets/logic/reload_record.h"
#include "sets/logic/set_folder.h"
#include "sets/logic/set_journal.h"
#include "sets/logic/set_list.h"
#include "sets/logic/set_layout.h"
#include "sets/logic/set_open.h"
#include "sets/logic/set_recovery.h"
#include "sets/logic/set_save.h"
#include "sets/logic/sets_log.h"
#include "sets/windows/form10_image_sets.h"

namespace sets {

namespace {

// Used only by the open dialog, so records with any of the three spellings of the extension can be
// picked; the save-as dialog filters on the lowercase one only.
const QString kFilter = QStringLiteral("Saved Image Sets (*.sis *.Sis *.SIS)");

// Text before the last '/': "C:/Sets/Storm/Storm.sis" gives "C:/Sets/Storm". Without any '/',
// lastIndexOf gives -1 and left(-1) returns the whole string.
QString FolderOf(const QString& path) { return path.left(path.lastIndexOf(QLatin1Char('/'))); }

}  // namespace

// Each entry calls its handler through `this`, so the menu items must not outlive this object. The
// delete-checked entry runs mnuDelete_Click and the delete-above entry runs mnuReset_Click.
void SetCommands::Wire() {
  c_.reloadCurrentSet.Click = [this] { mnuReOpenCurrSet_Click(); };
  c_.setsWindow.Click = [this] { mnuOpenSetWind_Click(); };
  c_.save.Click = [this] { mnuSave_Click(); };
  c_.openSet.Click = [this] { mnuOpenSet_Click(); };
  c_.saveSetAs.Click = [this] { mnuSaveSet_Click(); };
  c_.deleteSet.Click = [this] { mnuDeleteSet_Click(); };
  c_.deleteChecked.Click = [this] { mnuDelete_Click(); };
  c_.deleteAbove.Click = [this] { mnuReset_Click(); };
}

SetCommands::SetCommands(SetControls controls, SetHooks hooks, SetStateParts state,
                         std::unique_ptr<SetsObjects> record)
    : c_(controls), hooks_(std::move(hooks)), state_(state), record_(std::move(record)) {
  // The default window reads LoadedSetDir and *fs_ when it is shown, not when this lambda is made,
  // so a file system set later by setFileSystem is the one it gets.
  showSetsWindow = [this] {
    Form10 window(state_, hooks_.GetSiteName, hooks_.ProductListName, hooks_.IsKnownSite,
                  LoadedSetDir(), *fs_, &c_.form1);
    window.ShowModal();
  };
  // The removal runs off the window thread: the window does not wait on the disk for it.
  workRemoval_.onTimer = [this] {
    // Disabled first so the timer fires once per arming; RemoveWorkLater re-arms it.
    workRemoval_.setEnabled(false);
    remover_.Remove(*fs_, ChangePlacesOf(state_.paths), ownCleanUps_);
    // Cleared after the hand-over so the next change collects only its own journals; journals
    // still on disk then appear in that change's `before` list and are not taken again.
    ownCleanUps_.clear();
  };
}

// The journals of the clean-up stage lying in the user's application folder now; callers take this
// list before and after a change and compare.
QStringList SetCommands::CleanUpJournals() const {
  return JournalFiles(*fs_, state_.paths.UserAppDir, JournalStage::CleanUp);
}

void SetCommands::RemoveWorkLater(const QStringList& before) {
  // The clean-up journals the change left are its own; any other waits for the next start.
  for (const QString& journal : CleanUpJournals())
    if (!before.contains(journal) && !ownCleanUps_.contains(journal)) ownCleanUps_ << journal;
  // A change that left no new journal arms no timer. Example: before {a}, after {a, b}: b is added
  // and removal runs about 1000 ms later; setting the interval again pushes back a removal already
  // waiting.
  if (ownCleanUps_.isEmpty()) return;
  workRemoval_.setInterval(1000);
  workRemoval_.setEnabled(true);
}

void SetCommands::WriteSetRecord() {
  if (record_) record_->WriteSetRecord();
}

// True when at least one frame's TabUsed entry counts as used; save and the sets window use it to
// tell an empty loop.
bool SetCommands::AnyFrameUsed() const { return CountUsedFrames(state_.process.TabUsed).count > 0; }

QString SetCommands::LoadedSetDir() const {
  const QString& path = state_.sets.CurrSetPath;
  return path.isEmpty() ? QString() : SetDirOfPath(*fs_, path);
}

// The mute hook runs only when the value really changes, and just before setValue; the enabled
// state is applied every time, changed or not.
void SetCommands::SetSkipBox(int n, Integer value, bool enabled) {
  if (c_.skipBoxes(n).Value() != value) {
    if (hooks_.MuteSkipClick) hooks_.MuteSkipClick();
    c_.skipBoxes(n).setValue(value);
  }
  c_.skipBoxes(n).setEnabled(enabled);
}

// Puts the auto-refresh process into its stopped state: navigation off, the shut-down button
// turned into an enabled Restart, the download step timer off and the countdown zeroed and
// blanked. The tooltip is only set while tooltips are on (ToolTipsOff == 0).
void SetCommands::StopBlock() {
  app::ProcessState& p = state_.process;
  p.NavActive = app::NavChain::Off;
  c_.shutDownRestart.setEnabled(true);
  c_.shutDownRestart.setCaption(QStringLiteral("Restart"));
  if (state_.settings.ToolTipsOff == 0)
    c_.shutDownRestart.setToolTipText(
        QStringLiteral("Restart The Previous, Shut-Down, Auto-Refresh Process"));
  c_.pauseResume.setCaption(QStringLiteral("ll"));
  p.ProcRunning = app::ProcRun::Stopped;
  c_.statusBar.Panels(app::PanelStatus).setPicture(c_.modePictures.ListImages(1));
  c_.downloadStep.setEnabled(false);
  c_.interval.setBackColor(static_cast<Long>(0x8000000Fu));
  c_.countDown.setBackColor(static_cast<Long>(0x8000000Fu));
  p.RefreshCountDown = 0;
  c_.countDown.setText(QString());
}

void SetCommands::ClearFrames() {
  if (hooks_.ClearLatestFiles) hooks_.ClearLatestFiles();
  // Runs from MaxFrames down to 1, selecting each tab as it goes, so the strip ends with tab 1
  // selected; each frame loses its image, stamp, used flag and time, and its skip box is unchecked
  // and disabled.
  for (int i = app::MaxFrames; i >= 1; --i) {
    c_.tabImages(i).setPicture(QImage());
    state_.process.TabUsed[i] = 0;
    state_.process.TabTime[i] = 0;
    c_.stampStrips(i).setPicture(QImage());
    c_.tabs.setSelectedIndex(i);
    SetSkipBox(i, 0, false);
  }
}

// " - " and the record file name only while that record still lies in the loaded set's folder; a
// set deleted or moved since leaves the caption without a set part.
QString SetCommands::SetCaptionPart() const {
  const QString& path = state_.sets.CurrSetPath;
  if (path.isEmpty()) return {};
  const QString dir = LoadedSetDir();
  if (dir.isEmpty() || !fs_->isFile(dir + QLatin1Char('/') + state_.sets.CurrSetFile)) return {};
  return QStringLiteral(" - ") + state_.sets.CurrSetFile;
}

// The caption reads site caption, " - ", product name, the set part (which brings its own " - "),
// then the fixed program suffix; an empty product name still leaves its separator.
void SetCommands::SetCaption(const QString& productName, const QString& setPart) {
  c_.form1.setCaption(state_.process.SiteCaption + QStringLiteral(" - ") + productName + setPart +
                      QStringLiteral(" - Cumulor"));
}

QString SetCommands::DialogDir() const {
  // The folder last used, else the sets folder: never the program's working directory.
  const QString& last = state_.settings.SetsDir;
  return !last.isEmpty() && fs_->isDir(last) ? last : state_.paths.SetsRoot;
}

// Must run before CurrSetPath and CurrSetFile are changed for an open: OpenSavedSet puts these
// values back when the open fails.
void SetCommands::RememberShownSet() {
  shownPath_ = state_.sets.CurrSetPath;
  shownFile_ = state_.sets.CurrSetFile;
}

// The open itself does not run here: after the process is stopped, clicks and frames cleared and
// "Loading" shown, it is queued as DeferredCode::OpenSet on the deferred timer.
void SetCommands::PrepareOpenSet() {
  StopBlock();
  if (hooks_.ClearClicks) hooks_.ClearClicks();
  ClearFrames();
  c_.statusNote.setText(QStringLiteral("Loading"));
  c_.statusNote.setVisible(true);
  c_.deferred.Defer(app::DeferredCode::OpenSet);
}

void SetCommands::OpenSavedSet(const QString& SetPath, const QString& SetFile) {
  (void)SetFile;
  // An empty path returns before anything is stopped or changed.
  if (SetPath.isEmpty()) return;  // the path handed over, not an older one
  StopBlock();
  // Taken before OpenSet so the journals the open leaves count as its own in RemoveWorkLater.
  const QStringList cleanUps = CleanUpJournals();
  const auto opened =
      OpenSet(*fs_, SetPath, StoreDirOf(state_.paths), state_.paths.UserAppDir, hooks_.IsKnownSite);
  RemoveWorkLater(cleanUps);
  // Lets pending window events run after the open and before the error message or the reload.
  QCoreApplication::processEvents();
  if (!opened) {
    qCWarning(lcSets) << "open failed:" << opened.error();
    app::ShowMsgWind(app::MsgOkay,
                     QStringLiteral("\r\n\r\n\r\nAn Error Occurred Loading Saved Image Set\r\n") +
                         opened.error(),
                     0, &c_.form1);
    // The store still holds the loop shown before: bring it back on screen.
    state_.sets.CurrSetPath = shownPath_;
    state_.sets.CurrSetFile = shownFile_;
  }
  // Runs on success and on failure alike: after a failure the restored name goes with the loop the
  // store still holds.
  ReloadImageSet();
}

// AskedBefore: only a place whose `exists` is set gets the overwrite question; otherwise
// ConfirmReplacing may still ask about site, product or image count.
bool SetCommands::SaveImageSet(const QString& SetPath, const QString& SetFile) {
  return SaveTo(SetPath, SetFile, OverASet::AskedBefore);
}

// The checks run in a fixed order and the first one that fails ends the save with a message and
// false: empty loop, an unresolvable place, a place that is not the program's set, a set loaded
// only in part, a record that would not reload. Only then does it ask and write.
bool SetCommands::SaveTo(const QString& SetPath, const QString& SetFile, OverASet over) {
  auto fail = [this](const QString& why) {
    app::ShowMsgWind(app::MsgOkay,
                     QStringLiteral("\r\nAn Error Occurred Saving The Image Set\r\n") + why, 0,
                     &c_.form1);
    return false;
  };
  // A place that cannot take the set: the user picks another.
  auto refuse = [&fail](const QString& why) {
    return fail(why + QStringLiteral("\r\nChoose Another Name Or Folder."));
  };
  if (!AnyFrameUsed()) return fail(QStringLiteral("There Are No Images In The Loop To Save."));
  const auto place = ResolveSavePlace(*fs_, SetPath, SetFile);
  if (!place) return refuse(place.error());
  // A folder that is not the program's set (a link, the user's files, another program's record,
  // the working store) is refused before any question: no answer replaces it.
  SaveContent content;
  content.storeDir = StoreDirOf(state_.paths);
  content.setsRoot = state_.paths.SetsRoot;
  if (auto checked = CheckSavePlace(*fs_, *place, content); !checked)
    return refuse(checked.error());
  const SetRecord record = SetRecordFromLoop(state_.process, state_.settings, state_.sets);
  // Canonical paths are compared so two spellings of the same folder still count as the loaded
  // set.
  if (state_.sets.LoadedInPart && !LoadedSetDir().isEmpty() &&
      fs_->canonical(place->setDir()) == fs_->canonical(LoadedSetDir()))
    return fail(QStringLiteral("The Set \"%1\" Was Loaded Only In Part (An Image File Is Bad).\r\n"
                               "It Is Not Saved Over, So Its Other Images Stay.\r\n"
                               "Use -Save Current Image Set As- For A New Set.")
                    .arg(place->name));
  // Whatever is saved opens again (the reload's checks take in the site address too).
  if (auto checked = CheckReloadRecord(record, hooks_.IsKnownSite); !checked)
    return fail(QStringLiteral("The Loop Would Not Open Again As A Set:\r\n") + checked.error());
  // Past the check, a folder that holds anything holds a set: a save as never replaces it
  // unasked, whichever file was chosen beside it and whatever it shows.
  auto holdsASet = [&] {
    const QString dir = place->setDir();
    return fs_->isDir(dir) && (!fs_->files(dir).isEmpty() || !fs_->dirs(dir).isEmpty());
  };
  // Asked when the place's `exists` is set, or, for a save as, when the target folder holds any
  // file or folder. Example: a save as into a folder holding only one stray image asks; the plain
  // save into the same folder does not.
  const bool ask = place->exists || (over == OverASet::Ask && holdsASet());
  if (ask) {
    // The notes from ReplacingNotes go into the one overwrite question; the extra line break is
    // added only when there is a note, so an empty list leaves no blank line.
    QString notes = ReplacingNotes(*place, record).join(QStringLiteral("\r\n"));
    if (!notes.isEmpty()) notes += QStringLiteral("\r\n");
    const Integer answer = app::ShowMsgWind(
        app::MsgYesNo,
        QStringLiteral("\r\n\r\nThe Set: \r\n%1\r\nAlready Exists. . .Overwrite It?\r\n%2%3")
            .arg(place->name, notes, QDir::toNativeSeparators(place->setDir())),
        0, &c_.form1);
    if (answer != app::MsgAnswerYes) return false;
  }
  // When the overwrite question was shown, its notes already covered site, product and image
  // count, so ConfirmReplacing is skipped and the user is asked only once.
  if (!ask && !ConfirmReplacing(*place, record)) return false;
  content.journalDir = state_.paths.UserAppDir;
  // Every save makes the loop that set.
  content.loopName = LoopName{place->setDir() + QStringLiteral(".sis"), place->recordFile};
  content.record = EncodeSetRecord(record);
  content.tabUsed = record.TabUsed;
  // Snapshot taken just before SaveSet so the journals it leaves, the set's old copy among them,
  // are this save's own.
  const QStringList cleanUps = CleanUpJournals();
  const auto saved = SaveSet(*fs_, *place, content);
  // Runs before the result is checked, so journals a failed save left are handed on too.
  RemoveWorkLater(cleanUps);
  if (!saved) return fail(saved.error());
  QString productName;
  // The product name is filled only when the hooks exist and ProductIndex knows the code;
  // otherwise the caption gets an empty name. The site caption is refreshed from the site id
  // before composing.
  if (hooks_.ProductIndex && hooks_.ProductIndex(state_.process.ProductCode) &&
      hooks_.ProductCaptionName)
    productName = hooks_.ProductCaptionName(state_.process.ProductCode);
  if (hooks_.GetSiteName) state_.process.SiteCaption = hooks_.GetSiteName(state_.process.SiteId);
  SetCaption(productName, SetCaptionPart());
  return true;
}

// Empty when the record file is missing or cannot be read. Example: a set holding 12 images
// against a loop of 8 gives the note "It Holds 12 Images, The Loop Only 8."; 8 against 12 gives
// none.
QStringList SetCommands::ReplacingNotes(const SavePlace& place, const SetRecord& loop) const {
  const QString recordPath = place.setDir() + QLatin1Char('/') + place.recordFile;
  if (!fs_->isFile(recordPath)) return {};
  const auto set = ReadSetRecord(*fs_, recordPath);
  if (!set) return {};
  QStringList notes;
  if (View(*set) != View(loop))
    notes << QStringLiteral("It Shows %1, The Loop Shows %2.").arg(View(*set), View(loop));
  const Integer held = CountUsedFrames(set->TabUsed).count;
  const Integer kept = CountUsedFrames(loop.TabUsed).count;
  if (held > kept)
    notes << QStringLiteral("It Holds %1 Images, The Loop Only %2.")
                 .arg(QString::number(held), QString::number(kept));
  return notes;
}

// Site name from GetSiteName (the raw id without the hook) and the product code parsed from the
// site URL, or empty when it does not parse; the final trim drops the space left when the code is
// empty.
QString SetCommands::View(const SetRecord& r) const {
  const auto site = ParseSiteUrl(r.SiteUrl.trimmed());
  const QString code = site ? site->productCode : QString();
  const QString name =
      hooks_.GetSiteName ? hooks_.GetSiteName(r.SiteId.trimmed()).trimmed() : r.SiteId.trimmed();
  return QStringLiteral("%1 %2").arg(name, code).trimmed();
}

// Up to two questions, site and product first, then image count; each is asked only when it
// differs, and any answer but Yes ends with false. No record file means nothing to replace, so the
// save goes on.
bool SetCommands::ConfirmReplacing(const SavePlace& place, const SetRecord& loop) {
  const QString recordPath = place.setDir() + QLatin1Char('/') + place.recordFile;
  if (!fs_->isFile(recordPath)) return true;
  const auto set = ReadSetRecord(*fs_, recordPath);
  if (!set) return false;  // refused before (WhyNotReplaced): no set of the program's
  auto ask = [this](const QString& text) {
    return app::ShowMsgWind(app::MsgYesNo, text, 0, &c_.form1) == app::MsgAnswerYes;
  };
  if (View(*set) != View(loop) &&
      !ask(QStringLiteral("\r\n\r\nThe Set: %1\r\nShows %2,\r\nThe Loop Shows %3.\r\n"
                          "Replace The Set With The Loop?\r\n%4")
               .arg(place.name, View(*set), View(loop), QDir::toNativeSeparators(place.setDir()))))
    return false;
  const Integer held = CountUsedFrames(set->TabUsed).count;
  const Integer kept = CountUsedFrames(loop.TabUsed).count;
  if (held > kept &&
      !ask(QStringLiteral("\r\n\r\nThe Set: %1\r\nHolds %2 Images, The Loop Only %3.\r\n"
                          "Replace It With Fewer Images?\r\n%4")
               .arg(place.name, QString::number(held), QString::number(kept),
                    QDir::toNativeSeparators(place.setDir()))))
    return false;
  return true;
}

void SetCommands::mnuSave_Click() {
  const QString& path = state_.sets.CurrSetPath;
  const QString dir = LoadedSetDir();
  // Saves only when a set path of at least eight characters is current and its record still lies
  // in the loaded folder; anything else gets the message at the end on how to name a new set.
  if (path.size() >= 8 && !dir.isEmpty() &&
      fs_->isFile(dir + QLatin1Char('/') + state_.sets.CurrSetFile)) {
    if (!AnyFrameUsed()) {
      // Saving an empty loop would wipe the set's images.
      app::ShowMsgWind(app::MsgOkay,
                       QStringLiteral("\r\n\r\n\r\nThe Loop Holds No Images.\r\nThe Set \"%1\" "
                                      "Was Not Saved Over.")
                           .arg(SetNameOfRecordFile(state_.sets.CurrSetFile)),
                       0, &c_.form1);
      return;
    }
    const QString name = SetNameOfRecordFile(state_.sets.CurrSetFile);
    if (QDir(dir).dirName() != name) {
      // Its folder was renamed by hand since: the folder is named, the record it holds is not.
      app::ShowMsgWind(app::MsgOkay,
                       QStringLiteral("\r\nAn Error Occurred Saving The Image Set\r\n") +
                           NotNamedAfterItsFolder(dir + QLatin1Char('/') + state_.sets.CurrSetFile,
                                                  QStringLiteral("Save")),
                       0, &c_.form1);
      return;
    }
    // The path is the set folder plus ".sis", the same form a save as leaves in CurrSetPath.
    SaveImageSet(dir + QStringLiteral(".sis"), state_.sets.CurrSetFile);
    return;
  }
  app::ShowMsgWind(app::MsgOkay,
                   QStringLiteral("\r\nNo Existing Saved Set Is Loaded.\r\n\r\nTo Name And Save A "
                                  "New Set:\r\nUse The -Image Sets Window- Menu Click  \r\nOr The "
                                  "-Save Current Image Set As- Menu Click"),
                   0, &c_.form1);
}

void SetCommands::mnuSaveSet_Click() {
  if (state_.process.NavActive == app::NavChain::Live) {
    const Integer answer = app::ShowMsgWind(
        app::MsgYesNo,
        QStringLiteral("\r\nDo You Want To Save With The\r\nThe Current Process Running?\r\n "
                       "\r\n(to avoid errors you can use the Shut-Down\r\n    button to "
                       "temporarily shut-down, then, \r\nsave the image set)\r\n"),
        0, &c_.form1);
    // Only an explicit No stops here; any other answer goes on with the process still running.
    if (answer == app::MsgAnswerNo) return;
  }
  // An empty loop returns without a message.
  if (!AnyFrameUsed()) return;
  if (!app::MessageSilenced(state_.settings, app::MsgSaveSetHelp)) {
    const Integer answer = app::ShowMsgWind(
        app::MsgOkayCancelStop,
        QStringLiteral("\r\nAfter You Close This Message Window\r\nAnd The Save-File Dialog "
                       "Window Appears,\r\nEnter A Name For The Set You Want To Save.\r\nA "
                       "directory with a .sis record file in it will be\r\ncreated, both with the "
                       "same name,\r\nin the selected directory."),
        app::MsgSaveSetHelp, &c_.form1);
    // The help message can be silenced through MessageSilenced; when shown, only Okay goes on to
    // the dialog.
    if (answer != app::MsgAnswerOkay) return;
  }
  platform::FileDialogRequest request;
  request.mode = platform::FileDialogRequest::Mode::Save;
  request.title = QStringLiteral("Save Current Image Set As");
  request.filter = QStringLiteral("Saved Image Sets (*.sis)");
  request.initialDir = DialogDir();
  platform::FileDialogAnswer chosen = platform::ShowFileDialog(request, &c_.form1);
  if (chosen.cancelled()) return;
  // A typed name is kept as the save uses it, without blanks at either end, so that the caption
  // and "&Save" name the set written.
  if (!fs_->isFile(chosen.fileName)) {
    const QString typed = chosen.fileTitle;
    const QString name = SetNameOfRecordFile(typed);
    chosen.fileTitle = name.trimmed() + typed.mid(name.size()).trimmed();
    chosen.fileName = FolderOf(chosen.fileName) + QLatin1Char('/') + chosen.fileTitle;
  }
  // A name typed without an extension gets ".sis"; another extension is refused.
  if (QFileInfo(chosen.fileTitle).suffix().isEmpty()) {
    chosen.fileName += QStringLiteral(".sis");
    chosen.fileTitle += QStringLiteral(".sis");
  }
  // The lowercase comparison accepts ".SIS" too. Example: "Storm" became "Storm.sis" above and
  // passes; "Storm.jpg" kept its suffix and is refused here.
  if (!chosen.fileName.right(4).toLower().endsWith(QStringLiteral(".sis"))) {
    app::ShowMsgWind(app::MsgOkay,
                     QStringLiteral("\r\n\r\n\r\nAn Error Occurred Saving The Image Set\r\n"
                                    "Filename extention should Be .sis"),
                     0, &c_.form1);
    return;
  }
  // Ask mode: a save as asks before writing into any folder that already holds something.
  if (!SaveTo(chosen.fileName, chosen.fileTitle, OverASet::Ask)) return;
  // "&Save" now saves to the set just written; the next dialog starts beside it (a save that
  // was declined or refused leaves the dialogs' folder as it was).
  const auto place = ResolveSavePlace(*fs_, chosen.fileName, chosen.fileTitle);
  if (place) state_.settings.SetsDir = place->parent;
  state_.sets.CurrSetPath = place ? place->setDir() + QStringLiteral(".sis") : QString();
  state_.sets.CurrSetFile = chosen.fileTitle;
  // The last-set settings are cleared once the set has been saved or opened by hand.
  state_.settings.LastSetPath.clear();
  state_.settings.LastSetFile.clear();
  QString productName;
  if (hooks_.ProductIndex && hooks_.ProductIndex(state_.process.ProductCode) &&
      hooks_.ProductCaptionName)
    productName = hooks_.ProductCaptionName(state_.process.ProductCode);
  SetCaption(productName, SetCaptionPart());
}

void SetCommands::mnuOpenSet_Click() {
  if (!app::MessageSilenced(state_.settings, app::MsgOpenSetHelp)) {
    const Integer answer = app::ShowMsgWind(
        app::MsgOkayCancelStop,
        QStringLiteral("\r\n\r\nSelect The Directory Name For The \r\nSet You Want To Open. "
                       "\r\nThen Choose The .sis File In That Directory."),
        app::MsgOpenSetHelp, &c_.form1);
    if (answer != app::MsgAnswerOkay) return;
  }
  platform::FileDialogRequest request;
  request.mode = platform::FileDialogRequest::Mode::Open;
  request.title = QStringLiteral("Open A Saved Image Set");
  request.filter = kFilter;
  request.initialDir = DialogDir();
  request.fileMustExist = true;
  const platform::FileDialogAnswer chosen = platform::ShowFileDialog(request, &c_.form1);
  if (chosen.cancelled()) return;
  QString detail;
  // The checks run in order and the first one that fails fills `detail`; nothing shown is changed
  // until all have passed.
  if (!fs_->isFile(chosen.fileName)) {
    detail =
        QStringLiteral("File Does Not Exist...\r\n") + QDir::toNativeSeparators(chosen.fileName);
  } else if (chosen.fileName.right(4).toLower() != QStringLiteral(".sis")) {
    detail = QStringLiteral("Filename extention should Be .sis");
  } else if (!IsOwnRecordPath(*fs_, chosen.fileName)) {
    // A set's record is named after its folder: the set is then saved back and deleted where it
    // came from.
    detail = NotNamedAfterItsFolder(chosen.fileName, QStringLiteral("Open"));
  } else if (auto checked = CheckSetToOpen(*fs_, chosen.fileName, hooks_.IsKnownSite); !checked) {
    // Refused before the loop shown is cleared.
    detail = checked.error() +
             (WhyNotASetToDelete(*fs_, FolderOf(chosen.fileName)).isEmpty()
                  ? QStringLiteral("\r\nDelete It In The Image Sets Window If It Is Not Needed.")
                  : QStringLiteral("\r\nIt Is No Set: Move Or Remove It With Your File Manager."));
  }
  if (!detail.isEmpty()) {
    app::ShowMsgWind(app::MsgOkay,
                     QStringLiteral("\r\nAn Error Occurred Loading Saved Image Set\r\n") + detail,
                     0, &c_.form1);
    return;
  }
  // Two levels up from the record: "C:/Sets/Storm/Storm.sis" gives "C:/Sets", so the next dialog
  // opens among the sets, not inside this one.
  state_.settings.SetsDir = FolderOf(FolderOf(chosen.fileName));
  RememberShownSet();
  state_.sets.CurrSetPath = chosen.fileName;
  state_.sets.CurrSetFile = chosen.fileTitle;
  state_.settings.LastSetPath.clear();
  state_.settings.LastSetFile.clear();
  PrepareOpenSet();
}

void SetCommands::mnuOpenSetWind_Click() {
  // SetsLoaded is 1 only while the window is open over a loop that has frames, and is back to 0
  // once it closes.
  if (AnyFrameUsed()) state_.sets.SetsLoaded = 1;
  RememberShownSet();
  if (showSetsWindow) showSetsWindow();
  state_.sets.SetsLoaded = 0;
  // The window leaves its request in SetRequest; it is read and reset to None at once, so each
  // request is acted on only once.
  const app::SetRequestKind request = state_.sets.SetRequest;
  state_.sets.SetRequest = app::SetRequestKind::None;
  if (request == app::SetRequestKind::Open) {
    PrepareOpenSet();
  } else if (request == app::SetRequestKind::SaveAs) {
    // The window names a new set; until it is written the set shown stays the old one.
    const QString path = state_.sets.CurrSetPath, file = state_.sets.CurrSetFile;
    state_.sets.CurrSetPath = shownPath_;
    state_.sets.CurrSetFile = shownFile_;
    if (SaveImageSet(path, file)) {
      state_.sets.CurrSetPath = path;
      state_.sets.CurrSetFile = file;
      QString productName;
      if (hooks_.ProductIndex && hooks_.ProductIndex(state_.process.ProductCode) &&
          hooks_.ProductCaptionName)
        productName = hooks_.ProductCaptionName(state_.process.ProductCode);
      SetCaption(productName, SetCaptionPart());
    }
  }
}

}  // namespace sets
