#include "shell/store_recovery.h"

#include <QFileInfo>

#include <algorithm>

#include "app/logic/app_log.h"
#include "app/logic/store_leftovers.h"
#include "app/state/process_state.h"
#include "app/windows/show_msg_wind.h"
#include "retrieval/logic/loop_shift.h"
#include "sets/logic/loop_record.h"
#include "sets/logic/set_file_system.h"
#include "sets/logic/set_files.h"
#include "sets/logic/set_recovery.h"

namespace shell {

namespace {

// A loop shift a kill interrupted is finished, and the record follows it.
void FinishShift(const app::Paths& paths) {
  const platform::Result<retrieval::ShiftFinished> finished =
      retrieval::FinishInterruptedShift(paths.LoopSetPath, paths.CurrSetRecPath, app::MaxFrames);
  if (!finished) {
    qCWarning(app::lcApp) << "an interrupted loop shift could not be finished:" << finished.error();
  } else if (finished->recordBefore && QFileInfo::exists(paths.CurrSetRecPath)) {
    // The record was not written after the shift: it follows now.
    const platform::Result<sets::SetRecord> read = sets::ReadSetRecordFile(paths.CurrSetRecPath);
    if (read) {
      if (const auto shifted = sets::RecordAfterShift(*read)) {
        const platform::Result<> written = sets::WriteSetRecordFile(paths.CurrSetRecPath, *shifted);
        if (!written)
          qCWarning(app::lcApp) << "the loop's record was not put right:" << written.error();
      }
    }
  }
}

}  // namespace

void RecoverWorkingStore(const app::Paths& paths) {
  if (paths.LoopSetPath.isEmpty()) return;
  sets::DiskFileSystem disk;
  const QString store = QFileInfo(paths.CurrSetRecPath).path();
  // A change whose journal cannot be read may have left the store or a set half done: nothing
  // is guessed at, not even the files a write left, and the user is told. One whose journal names
  // what no change works on, or is none of the program's, holds back only what it names: where
  // that is the store, the store is left as it is (RecoverSetChanges tells the user).
  const std::vector<sets::JournalLeft> left =
      sets::JournalsNotCarriedOut(disk, paths.UserAppDir, store, paths.SetsRoot);
  if (std::any_of(left.begin(), left.end(),
                  [](const sets::JournalLeft& journal) { return !journal.folders; })) {
    for (const sets::JournalLeft& journal : left)
      qCWarning(app::lcApp).noquote()
          << "a journal is not carried out; nothing was put right:" << journal.path << journal.why;
    app::ShowMsgWind(app::MsgOkay,
                     sets::JournalsNotCarriedOutText(disk, left, store, paths.SetsRoot), 0,
                     nullptr);
    return;
  }
  const bool storeHeld = sets::HeldBack(left, store);
  if (!storeHeld) FinishShift(paths);
  // Changes of the store or of a saved set that a kill interrupted.
  const sets::SetRecovery recovery =
      sets::RecoverSetChanges(disk, paths.UserAppDir, store, paths.SetsRoot);
  for (const QString& done : recovery.done) qCInfo(app::lcApp).noquote() << done;
  if (!recovery.message.isEmpty()) app::ShowMsgWind(app::MsgOkay, recovery.message, 0, nullptr);
  if (storeHeld) return;
  for (const QString& removed : app::RemoveLeftoverFiles(paths))
    qCInfo(app::lcApp) << "removed a file left by an interrupted write:" << removed;
}

}  // namespace shell
