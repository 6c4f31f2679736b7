#pragma once
// The image-set share of the main window: the record of the loop shown now and the set that
// loop came from.
#include <QString>

#include "app/form1_controls/form1_controls.h"
#include "app/form1_controls/form1_services.h"

namespace sets {

class SetsObjects : public app::SetsServices {
 public:
  explicit SetsObjects(app::Form1Controls& form);

  // Rewrites CurrSetRecPath from the loop shown now (an empty loop too: a record with no
  // frames, so that a reload cannot bring deleted frames back). The old file stays whole when
  // the write fails, and the failure is shown in the status bar; a later write that succeeds
  // takes that text away again.
  void WriteSetRecord() override;

  QString CurrSetPath() const override;
  QString CurrSetFile() const override;

  // The failure of the last write; empty when it succeeded.
  const QString& lastWriteError() const { return lastWriteError_; }

 private:
  app::Form1Controls& form_;
  QString lastWriteError_;
  QString shownText_;  // what the last failure put in the status bar
};

}  // namespace sets
