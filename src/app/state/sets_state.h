#pragma once
// Fields of the image sets that several subsystems read or write.
#include <QString>

#include "platform/system/types.h"

namespace app {

// What the image-sets window leaves for the main window when it closes.
enum class SetRequestKind : Integer { None = 0, Open = 1, SaveAs = 2 };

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
  // Set when the last reload met a frame it could not show: the loop is only a part of the set
  // it names, and "&Save" does not save it over that set.
  bool LoadedInPart = false;
  SetRequestKind SetRequest = SetRequestKind::None;
  // 1 while the image-sets window is open over a loop that holds images.
  Integer SetsLoaded = 0;
};

}  // namespace app
