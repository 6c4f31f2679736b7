#include "sets/windows/sets_objects.h"

#include "app/state/app_state.h"
#include "sets/logic/loop_record.h"
#include "sets/logic/set_files.h"

namespace sets {

SetsObjects::SetsObjects(app::Form1Controls& form) : form_(form) {}

void SetsObjects::WriteSetRecord() {
  app::AppState& st = app::State();
  const SetRecord record = CurrentSetRecord(st);
  const platform::Result<> written = WriteSetRecordFile(st.paths.CurrSetRecPath, record);
  platform::StatusPanel& panel = form_.StatusBar1.Panels(app::PanelStatus);
  if (written) {
    lastWriteError_.clear();
    // Only our own message goes; a newer one from elsewhere stays.
    if (!shownText_.isEmpty() && panel.Text() == shownText_) panel.setText(QString());
    shownText_.clear();
    return;
  }
  lastWriteError_ = written.error();
  shownText_ = QStringLiteral("The loop's record was not saved: %1").arg(written.error());
  panel.setText(shownText_);
}

QString SetsObjects::CurrSetPath() const { return app::State().sets.CurrSetPath; }
QString SetsObjects::CurrSetFile() const { return app::State().sets.CurrSetFile; }

}  // namespace sets
