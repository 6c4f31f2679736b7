#pragma once
// The image-set record: the 508 bytes of a ".sis" file ("CurrSetRec.sis" of the working image
// store, <name>.sis of a saved set), by a table of its fields.
#include <QByteArray>
#include <QString>

#include <array>

#include "app/state/process_state.h"
#include "platform/system/record_codec.h"

namespace sets {

inline constexpr int kSetRecordSize = 508;
inline constexpr int kSetRecordLayers = 7;

struct SetRecord {
  Integer ImageCount = 0;    // frames in use
  Long RefreshInterval = 0;  // minutes
  Integer Spare6 = 0;        // always written 0, never used
  Integer Spare8 = 0;
  Integer ProcStage = 0;
  Date NewestTime = 0;  // UTC time of the newest frame
  Long Carry20 = 0;     // four bytes carried from read to write, never computed with
  QString SiteUrl;      // 256 characters: cut when longer, read back trimmed
  QString SiteId;       // 4 characters: three letters, or blank
  // By frame. Each table has one slot before frame 1: always 0 in a record the program writes,
  // carried from read to write, never used.
  Date TabTimesSlot0 = 0;
  app::FrameArray<Date> TabTimes;
  Integer TabUsedSlot0 = 0;
  app::FrameArray<Integer> TabUsed;                 // 1 = the frame holds an image
  std::array<Integer, kSetRecordLayers> LayerOn{};  // by layer index
};

// The record's one table: offset, type and width of every field.
const platform::RecordLayout<SetRecord>& SetRecordLayout();

// No record, and the reason, unless there are exactly 508 bytes. Strings come back up to their
// first NUL and without blanks at either end. A layer flag of 2, which the previous version
// wrote for a drawn layer, reads as 1.
platform::Result<SetRecord> DecodeSetRecord(const QByteArray& bytes);

// Always 508 bytes. SiteUrl is cut to 256 characters; a character the code page lacks is
// written as '?'.
QByteArray EncodeSetRecord(const SetRecord& record);

}  // namespace sets
