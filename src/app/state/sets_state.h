#pragma once
// Fields of the image sets that several subsystems read or write.
#include <QString>

#include "platform/system/types.h"

namespace app {

struct SetsState {
  // The ".sis" record of the set shown now (or to open next) and its file name; empty when the
  // loop is no saved set. Written into the last-set fields of the settings at close.
  QString CurrSetPath;
  QString CurrSetFile;
  // Bytes 20 to 23 of the last set record a reload read, carried into every later write
  // unchanged; 0 before any reload.
  Long Carry20 = 0;
  // Set when this session took frames out of the loop that CurrSetRec.sis describes (a delete
  // of frames): only then may an empty loop's record replace it. Cleared by each write of a
  // record.
  bool RecordedFramesRemoved = false;
};

}  // namespace app
