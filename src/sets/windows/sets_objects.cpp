#include "sets/windows/sets_objects.h"

#include "app/form1_controls/form1_controls.h"
#include "sets/logic/loop_name.h"
#include "sets/logic/loop_record.h"
#include "sets/logic/set_files.h"
#include "sets/logic/sets_log.h"

namespace sets {

SetsObjects::SetsObjects(const SetsControls& controls, const SetsStateParts& state)
    : controls_(controls), state_(state) {}

void SetsObjects::WriteSetRecord() {
  const std::optional<SetRecord> record =
      CurrentSetRecord(state_.process, state_.settings, state_.setState);
  if (!record) return;
  // The name first: a loop that is no saved set any more (a new loop) loses the name before its
  // record changes, so that a kill between never names a set it is not.
  const QString& path = state_.paths.CurrSetRecPath;
  const QString store = path.left(path.lastIndexOf(QLatin1Char('/')));
  if (auto named = SyncLoopName(
          disk_, store,
          LoopNameOfShownSet(disk_, state_.setState.CurrSetPath, state_.setState.CurrSetFile));
      !named)
    qCWarning(lcSets).noquote() << "the loop's name was not kept:" << named.error();
  const platform::Result<> written = WriteSetRecordFile(state_.paths.CurrSetRecPath, *record);
  platform::StatusPanel& panel = controls_.statusBar.Panels(app::PanelStatus);
  if (written) {
    state_.setState.RecordedFramesRemoved = false;
    lastWriteError_.clear();
    // Only our own message goes; a newer one from elsewhere stays.
    if (!shownText_.isEmpty() && panel.Text() == shownText_) panel.setText(QString());
    shownText_.clear();
    return;
  }
  lastWriteError_ = written.error();
  qCWarning(lcSets).noquote() << "the loop's record was not saved:" << written.error();
  shownText_ = QStringLiteral("The loop's record was not saved: %1").arg(written.error());
  panel.setText(shownText_);
}

QString SetsObjects::CurrSetPath() const { return state_.setState.CurrSetPath; }
QString SetsObjects::CurrSetFile() const { return state_.setState.CurrSetFile; }

}  // namespace sets
