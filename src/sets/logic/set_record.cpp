/*
 * Decodes and encodes the set record through one field table, so reading and writing always use
 * the same offsets. The table is built on first use and shared by every call. Decoding also turns
 * a layer flag of 2 into 1.
 */
#include "sets/logic/set_record.h"

namespace sets {

namespace {

// The stringized member name becomes the field's label, and the member pointer ties the entry to
// its SetRecord field.
#define FIELD(name, offset) platform::Field<&SetRecord::name>(#name, offset)
#define TEXT(name, offset, width) platform::StringField<&SetRecord::name>(#name, offset, width)

platform::RecordLayout<SetRecord> MakeLayout() {
  // Each field starts where the one before ends, e.g. TabTimes at 292 plus 20 × 8 gives 452, and
  // LayerOn at 494 plus 7 × 2 gives 508, which is kSetRecordSize.
  return platform::RecordLayout<SetRecord>(kSetRecordSize, {
                                                               FIELD(ImageCount, 0),       // 2
                                                               FIELD(RefreshInterval, 2),  // 4
                                                               FIELD(Spare6, 6),           // 2
                                                               FIELD(Spare8, 8),           // 2
                                                               FIELD(ProcStage, 10),       // 2
                                                               FIELD(NewestTime, 12),      // 8
                                                               FIELD(Carry20, 20),         // 4
                                                               TEXT(SiteUrl, 24, 256),     // 256
                                                               TEXT(SiteId, 280, 4),       // 4
                                                               FIELD(TabTimesSlot0, 284),  // 8
                                                               FIELD(TabTimes, 292),       // 20 x 8
                                                               FIELD(TabUsedSlot0, 452),   // 2
                                                               FIELD(TabUsed, 454),        // 20 x 2
                                                               FIELD(LayerOn, 494),        // 7 x 2
                                                           });
}

#undef FIELD
#undef TEXT

}  // namespace

const platform::RecordLayout<SetRecord>& SetRecordLayout() {
  // A function-local static, built once, even with threads.
  static const platform::RecordLayout<SetRecord> layout = MakeLayout();
  return layout;
}

platform::Result<SetRecord> DecodeSetRecord(const QByteArray& bytes) {
  platform::Result<SetRecord> record = SetRecordLayout().decode(bytes);
  // A failed decode returns its reason unchanged, before LayerOn is touched.
  if (!record) return record;
  // The previous version kept a layer's check box value, 2 (greyed) among them, for a drawn
  // layer; the loop takes 1. Any other value stays as it was, for the reload's checks.
  for (Integer& on : record.value().LayerOn)
    if (on == 2) on = 1;
  return record;
}

QByteArray EncodeSetRecord(const SetRecord& record) { return SetRecordLayout().encode(record); }

}  // namespace sets
