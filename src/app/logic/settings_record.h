#pragma once
// The settings record: the layout of the 1923-byte record of "Cumulor.ini", the copies between
// it and the working copies (app::Settings), the first-run defaults and the start-up rules.
#include <QByteArray>
#include <QString>

#include "app/state/settings.h"
#include "platform/system/record_codec.h"

namespace app {

inline constexpr int kSettingsRecordSize = 1923;

// Distance units per mile, and their abbreviations.
inline constexpr Single kUnitMiles = 1.0f;
inline constexpr Single kUnitKilometres = 1.609344f;
inline constexpr Single kUnitNauticalMiles = 0.8689762f;

// The record's one table: offset, type and width of every field, bound to its working copy.
const platform::RecordLayout<Settings>& SettingsRecordLayout();

// Copy at read: every field into its working copy, strings up to their first NUL and trimmed
// (Reserved748 as it stands). No record, and the reason, unless there are exactly 1923 bytes.
// The derived working values keep their defaults until the start-up rules run.
platform::Result<Settings> DecodeSettingsRecord(const QByteArray& record);

// Copy at write: every working copy into its field, except Spare736 (0) and the last-set
// fields, which take the set shown now (when none is, the previous exit's set not yet used up).
// FrameOrder element 0 and Reserved748 go back as read. A path or file name too long for its field,
// or not writable in the record's code page, is stored empty. Always 1923 bytes.
QByteArray EncodeSettingsRecord(const Settings& settings, const QString& currSetPath,
                                const QString& currSetFile);

// The first start's write: the record exactly as read, with RecordState 0. A record of the
// wrong size comes back unchanged.
QByteArray FirstRunRecord(const QByteArray& recordAsRead);

// The first-run defaults, applied when the record's RecordState is negative; the working
// RecordState becomes 1. SetsDir becomes userAppDir + "/Saved Image Sets".
void ApplyFirstRunDefaults(Settings& settings, const QString& userAppDir);

// The rules every start applies, in their order, after the first-run defaults: values out of
// range become the rule's default; values in range stay as stored. Also sets ViewScaleRef,
// ViewScale, Zoom and UnitAbbrev.
void ApplyStartupRules(Settings& settings);

// Start-up's error path: every working copy with a first-run default gets it, and
// ViewScaleRef 31.1 (with ViewScale), Zoom 1.0, UnitFactor 1.0 with UnitAbbrev "mi".
void ApplyErrorPathDefaults(Settings& settings, const QString& userAppDir);

// The shipped template "Cumulor.ini": the defaults of Settings with RecordState negative.
QByteArray TemplateSettingsRecord();

}  // namespace app
