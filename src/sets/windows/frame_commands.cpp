// The pop-up menu's frame entries: delete the ticked frames and pack, delete the frames above
// the selected tab, and delete a saved set.
#include <QDir>

#include "app/logic/message_flags.h"
#include "app/windows/show_msg_wind.h"
#include "platform/dialogs/file_dialog.h"
#include "platform/system/dates.h"
#include "platform/timing/clock.h"
#include "sets/logic/frame_pack.h"
#include "sets/logic/loop_record.h"
#include "sets/logic/set_layout.h"
#include "sets/logic/set_list.h"
#include "sets/logic/set_save.h"
#include "sets/logic/sets_log.h"
#include "sets/windows/set_commands.h"

namespace sets {

namespace {

// Only a box whose Value is exactly 1 counts as ticked; any other value gives 0 for that frame
// number.
app::FrameArray<Integer> Ticks(platform::ControlArray<platform::CheckBox>& boxes) {
  app::FrameArray<Integer> ticked;
  for (int n = 1; n <= app::MaxFrames; ++n) ticked[n] = boxes(n).Value() == 1 ? 1 : 0;
  return ticked;
}

}  // namespace

// Turns off the button and the timers for the whole run. Every return goes through done(), which
// turns them back on. counts reads the loop and the boxes again each time it is called.
void SetCommands::mnuDelete_Click() {
  app::ProcessState& p = state_.process;
  c_.deleteChecked.setEnabled(false);
  if (hooks_.DisableEnableTimers) hooks_.DisableEnableTimers(false);
  auto done = [&] {
    c_.deleteChecked.setEnabled(true);
    if (hooks_.DisableEnableTimers) hooks_.DisableEnableTimers(true);
  };
  auto counts = [&] {
    int ticked = 0;
    for (const Integer t : Ticks(c_.skipBoxes)) ticked += t;
    return std::pair{CountUsedFrames(p.TabUsed).count, ticked};
  };
  // An empty loop has nothing to delete and shows no message.
  if (counts().first == 0) return done();
  if (counts().second == 0) {
    app::ShowMsgWind(app::MsgOkay,
                     QStringLiteral("\r\n\r\n\r\nCheck The CheckBoxes Of The Images That\r\nYou "
                                    "Want To Delete, Before You Click The Delete Button."),
                     0, &c_.form1);
    return done();
  }
  if (!app::MessageSilenced(state_.settings, app::MsgDeleteImages)) {
    const Integer answer = app::ShowMsgWind(
        app::MsgYesNoStop,
        QStringLiteral("\r\nConfirm: \r\nDo You Want To Delete The Images Which\r\nHave Their "
                       "Check-Boxes Checked?\r\n(Will Pack-Down)"),
        app::MsgDeleteImages, &c_.form1);
    if (answer != app::MsgAnswerYes) return done();
  }
  // Taken again: the loop may have changed while the question was open.
  const PackPlan plan = PlanPack(p.TabUsed, Ticks(c_.skipBoxes));
  // An empty deleted list means the plan removes nothing, so no files are touched.
  if (plan.deleted.empty()) return done();
  // The loop as it will be, and its record, written with the files in one change.
  app::ProcessState packed = p;
  for (int n = 1; n <= app::MaxFrames; ++n) {
    const bool kept = n <= plan.remaining;
    packed.TabUsed[n] = kept ? 1 : (p.TabUsed[n] == 1 ? 0 : p.TabUsed[n]);
    packed.TabTime[n] = kept ? p.TabTime[plan.source[n]] : (p.TabUsed[n] == 1 ? 0 : p.TabTime[n]);
  }
  // ProcStage becomes the number of frames kept, and NewestImageTime becomes the last kept frame's
  // time. With no frame left, it is set to 36 months before the local time now, or 0 when that
  // date cannot be converted.
  const int u = plan.remaining;
  if (u > 0) {
    packed.ProcStage = static_cast<Integer>(u);
    packed.NewestImageTime = packed.TabTime[u];
  } else {
    packed.ProcStage = 0;
    packed.NewestImageTime =
        platform::DateTimeToDate(platform::clock().nowUtc().toLocalTime().addMonths(-36))
            .value_or(0);
  }
  const QByteArray record =
      EncodeSetRecord(SetRecordFromLoop(packed, state_.settings, state_.sets));
  // When this fails, only a warning and a message follow. p and the tabs on screen have not been
  // touched yet, so they still match the files.
  if (auto carried =
          CarryOutPack(*fs_, StoreDirOf(state_.paths), plan, record, state_.paths.UserAppDir);
      !carried) {
    qCWarning(lcSets) << "delete and pack failed:" << carried.error();
    app::ShowMsgWind(app::MsgOkay,
                     QStringLiteral("\r\nThe Delete Process Was Aborted:\r\n") + carried.error(), 0,
                     &c_.form1);
    return done();
  }
  // The files and the record moved; now the loop on screen follows the same plan.
  app::FrameArray<QImage> pictures;
  for (int k = 1; k <= plan.remaining; ++k) pictures[k] = c_.tabImages(plan.source[k]).Picture();
  app::DisplayServices* display = hooks_.Display ? &hooks_.Display() : nullptr;
  for (int n = 1; n <= app::MaxFrames; ++n) {
    const bool kept = n <= plan.remaining;
    // Slots past the kept frames that were not in use are left exactly as they are.
    if (!kept && p.TabUsed[n] != 1) continue;
    c_.tabImages(n).setPicture(kept ? pictures[n] : QImage());
    // The time stamp image is loaded again from the frame's folder only when the stamp box is
    // shown and a display hook exists. A cleared slot gets an empty path.
    if (state_.settings.StampBoxHidden == 0 && display)
      display->LodTimStmpImg(kept ? state_.paths.LoopSetPath + QString::number(n) +
                                        QStringLiteral("/file7") + state_.paths.GifExt
                                  : QString(),
                             static_cast<Integer>(n), 0);
    SetSkipBox(n, 0, kept);
  }
  // The process state takes the packed values only after the files and the screen have both moved.
  p.TabUsed = packed.TabUsed;
  p.TabTime = packed.TabTime;
  p.ProcStage = packed.ProcStage;
  p.NewestImageTime = packed.NewestImageTime;
  // Selects the last kept tab, or tab 1 when none are left.
  c_.tabs.setSelectedIndex(u > 0 ? u : 1);
  state_.sets.RecordedFramesRemoved = false;
  if (!app::MessageSilenced(state_.settings, app::MsgDeletePacked)) {
    app::ShowMsgWind(app::MsgOkayStop, QStringLiteral("\r\n\r\n\r\nDelete And Pack Completed."),
                     app::MsgDeletePacked, &c_.form1);
  }
  done();
}

void SetCommands::mnuReset_Click() {
  app::ProcessState& p = state_.process;
  // Refused while the loop runs, because the selected tab keeps changing then.
  if (!AnyFrameUsed()) return;
  if (c_.loop.Enabled()) {
    app::ShowMsgWind(
        app::MsgOkay,
        QStringLiteral("\r\nThis Menu Click Deletes All Images \r\nAbove The Currently "
                       "Selected Tab.\r\nWith The Loop Running, The Selected "
                       "Tab\r\nIs Continuously Changing, So, You Must\r\nHave Made A "
                       "Mistake.  Delete Cancelled."),
        0, &c_.form1);
    return;
  }
  if (!app::MessageSilenced(state_.settings, app::MsgDeleteAll)) {
    const Integer answer = app::ShowMsgWind(
        app::MsgYesNoStop,
        QStringLiteral("\r\n\r\n\r\nDo You Want To Delete All Images \r\nAbove The Currently "
                       "Selected Tab?"),
        app::MsgDeleteAll, &c_.form1);
    if (answer != app::MsgAnswerYes) return;
  }
  const int s = c_.tabs.SelectedIndex();
  // A selection on the last tab has nothing above it to delete.
  if (s < 1 || s >= app::MaxFrames) return;
  // Every tab from the selection down to 1 must hold an image. A gap means the selection is not
  // the last frame to keep.
  for (int i = s; i >= 1; --i) {
    if (p.TabUsed[i] == 0) {
      app::ShowMsgWind(app::MsgOkay,
                       QStringLiteral("\r\n\r\nSelect The Last Image You Want To Keep.\r\n(There "
                                      "Should Be No Tabs Without Images\r\nBelow Your Selection)"),
                       0, &c_.form1);
      return;
    }
  }
  if (hooks_.DisableEnableTimers) hooks_.DisableEnableTimers(false);
  // Clears from the top down to s+1: with s = 5, tabs MaxFrames down to 6. Each tab loses its
  // picture, its used flag, its time, its stamp strip and its skip box.
  for (int j = app::MaxFrames; j >= s + 1; --j) {
    c_.tabImages(j).setPicture(QImage());
    p.TabUsed[j] = 0;
    p.TabTime[j] = 0;
    c_.stampStrips(j).setPicture(QImage());
    c_.tabs.setSelectedIndex(j);
    SetSkipBox(j, 0, false);
  }
  // The loop now ends at s, so ProcStage is s and the newest time is tab s's. WriteSetRecord then
  // records the shortened loop.
  c_.tabs.setSelectedIndex(s);
  p.ProcStage = static_cast<Integer>(s);
  p.NewestImageTime = p.TabTime[s];
  state_.sets.RecordedFramesRemoved = true;
  WriteSetRecord();
  if (hooks_.DisableEnableTimers) hooks_.DisableEnableTimers(true);
}

void SetCommands::mnuDeleteSet_Click() {
  // Our own choose, confirm and delete: the file dialog offers no delete of its own here.
  if (!app::MessageSilenced(state_.settings, app::MsgDeleteSetHelp)) {
    const Integer answer = app::ShowMsgWind(
        app::MsgOkayCancelStop,
        QStringLiteral("\r\nClick -Okay- To Show The Files Dialog Window.\r\nThen Choose The .sis "
                       "File Of The Set\r\nYou Want To Delete."),
        app::MsgDeleteSetHelp, &c_.form1);
    if (answer != app::MsgAnswerOkay) return;
  }
  platform::FileDialogRequest request;
  request.mode = platform::FileDialogRequest::Mode::Open;
  request.title = QStringLiteral("Delete A Saved Image Set");
  request.filter = QStringLiteral("Saved Image Sets (*.sis *.Sis *.SIS)");
  request.initialDir = DialogDir();
  request.fileMustExist = true;
  const platform::FileDialogAnswer chosen = platform::ShowFileDialog(request, &c_.form1);
  if (chosen.cancelled()) return;
  auto fail = [this](const QString& why) {
    app::ShowMsgWind(app::MsgOkay,
                     QStringLiteral("\r\nAn Error Occurred Deleting The Image Set\r\n") + why, 0,
                     &c_.form1);
  };
  // "/data/Sets/Storm/Storm.sis" gives dir "/data/Sets/Storm" and name "Storm".
  const QString dir = chosen.fileName.left(chosen.fileName.lastIndexOf(QLatin1Char('/')));
  const QString name = dir.mid(dir.lastIndexOf(QLatin1Char('/')) + 1);
  if (!chosen.fileName.endsWith(QStringLiteral(".sis"), Qt::CaseInsensitive))
    return fail(QStringLiteral("\"%1\" Is Not The Record Of A Set.\r\nNothing Was Changed. "
                               "Choose The .sis File Of A Set.")
                    .arg(chosen.fileTitle));
  // Only a set's own folder goes: <name>/<name>.sis.
  if (!IsOwnRecordPath(*fs_, chosen.fileName))
    return fail(NotNamedAfterItsFolder(chosen.fileName, QStringLiteral("Delete")));
  // The paths are compared in canonical form, so links or different spellings of the same folder
  // still compare equal.
  const QString store = fs_->canonical(StoreDirOf(state_.paths));
  const QString setsRoot = fs_->canonical(state_.paths.SetsRoot);
  const QString where = fs_->canonical(dir);
  // The slash after where keeps a folder "/x/Storm" from being taken to hold "/x/Storm2". The sets
  // root is tested only when it is set, since an empty root would compare against nothing useful.
  auto holds = [&](const QString& inner) {
    return inner == where || inner.startsWith(where + QLatin1Char('/'));
  };
  if (holds(store) || (!state_.paths.SetsRoot.isEmpty() && holds(setsRoot)))
    return fail(QStringLiteral("The Folder \"%1\"\r\nIs The Program's Own, Not A Saved Set.\r\n"
                               "Nothing Was Changed. Choose A Set's Record.")
                    .arg(QDir::toNativeSeparators(dir)));
  // The window's rule: a folder whose record is no set record is not a set.
  if (const QString why = WhyNotASetToDelete(*fs_, dir); !why.isEmpty()) return fail(why);
  // The rule a save keeps before it replaces a folder: a set record with a server address,
  // nothing but a set's files beside it, no links. Anything else is the user's, and stays.
  if (const QString refused =
          WhyNotReplaced(*fs_, dir, name, chosen.fileTitle, SiteCheck::RecordOnly);
      !refused.isEmpty())
    return fail(refused + (fs_->isLink(dir)
                               ? QStringLiteral("\r\nChoose The Set Where The Link Leads.")
                               : QStringLiteral("\r\nMove What Is Not The Set's Out First.")));
  // Taken before the delete, while both folders still exist to be resolved. The confirmation here
  // has no silence flag.
  const bool loaded = fs_->canonical(dir) == fs_->canonical(LoadedSetDir());
  const Integer answer = app::ShowMsgWind(
      app::MsgYesNo,
      QStringLiteral("\r\n\r\nConfirm:\r\nDo You Want To Delete This Set \r\nOf Images From Your "
                     "Drive?\r\n\r\n%1\r\n%2")
          .arg(name, QDir::toNativeSeparators(dir)),
      0, &c_.form1);
  if (answer != app::MsgAnswerYes) return;
  const auto deleted = DeleteSet(*fs_, ChangePlacesOf(state_.paths), dir);
  if (!deleted) return fail(deleted.error());
  // A true result means the set is gone. False means it was deleted but the folder stayed, and
  // KeptFolderText explains this.
  if (!*deleted)
    app::ShowMsgWind(app::MsgOkay,
                     QStringLiteral("\r\n\r\nThe Image Set \"%1\" Was Deleted.\r\n").arg(name) +
                         KeptFolderText(dir),
                     0, &c_.form1);
  if (loaded) {
    // The images stay in the main window as an unnamed set.
    const int at = c_.form1.Caption().indexOf(state_.sets.CurrSetFile + QStringLiteral(" - "));
    if (at >= 0) {
      QString c = c_.form1.Caption();
      // Removes the file name together with " - ", whose 3 characters are the +3.
      c.remove(at, state_.sets.CurrSetFile.size() + 3);
      c_.form1.setCaption(c);
    }
    state_.sets.CurrSetPath.clear();
    state_.sets.CurrSetFile.clear();
  }
}

}  // namespace sets
