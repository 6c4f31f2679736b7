#pragma once
// The image-set share of the main window: the record of the loop shown now and the set that
// loop came from.
#include <QString>

#include "app/state/paths.h"
#include "app/state/process_state.h"
#include "app/state/sets_state.h"
#include "app/state/settings.h"
#include "platform/forms/status_bar.h"
#include "sets/logic/set_file_system.h"

namespace sets {

// The main window's controls the set objects use.
struct SetsControls {
  platform::StatusBar& statusBar;  // StatusBar1: a failed write is shown in its status panel
};

// The parts of the shared state the set objects read and write.
struct SetsStateParts {
  const app::Paths& paths;           // CurrSetRecPath
  const app::ProcessState& process;  // the loop
  const app::Settings& settings;     // RefreshInterval, LayerOn
  app::SetsState& setState;          // CurrSetPath, CurrSetFile, Carry20, RecordedFramesRemoved
};

class SetsObjects {
 public:
  // The controls and state parts must outlive this object.
  SetsObjects(const SetsControls& controls, const SetsStateParts& state);

  // Rewrites CurrSetRecPath from the loop shown now. An empty loop leaves the file as it is,
  // unless this session deleted frames it describes (then a record with no frames, so that a
  // reload cannot bring them back). The old file stays whole when
  // the write fails, and the failure is shown in the status bar; a later write that succeeds
  // takes that text away again.
  void WriteSetRecord();

  QString CurrSetPath() const;
  QString CurrSetFile() const;

  // The failure of the last write; empty when it succeeded.
  const QString& lastWriteError() const { return lastWriteError_; }

 private:
  SetsControls controls_;
  SetsStateParts state_;
  QString lastWriteError_;
  QString shownText_;    // what the last failure put in the status bar
  DiskFileSystem disk_;  // the loop's name beside its record
};

}  // namespace sets
