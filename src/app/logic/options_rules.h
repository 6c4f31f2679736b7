#pragma once
// The rules of the options window that need no window: the distance units, the steps of its
// spinners, the number formats of its boxes and the result list's titles by list mode.
#include <QString>

#include <optional>

#include "platform/system/types.h"

namespace app {

// The distance unit buttons Option1(0..2).
enum class DistanceUnit : Integer { Miles = 0, Kilometers = 1, NauticalMiles = 2 };

Single UnitFactorOf(DistanceUnit unit);
QString UnitAbbrevOf(DistanceUnit unit);
// The button a stored factor selects: exactly 1.0 or 0 Miles, above 1.0 Kilometers, below
// Nautical Miles.
DistanceUnit UnitOfFactor(Single unitFactor);

// The loop's extra delays on the first and last image (ms). A stored value outside the range is
// brought into it when the settings are read; the spinners never leave it.
inline constexpr Long kImageDelayMin = 0;
inline constexpr Long kImageDelayMax = 5000;
Long ClampImageDelay(Long ms);
// One step of a delay spinner: 10 ms, 50 with Ctrl alone (Shift exactly 2); clamped.
Long StepImageDelay(Long ms, bool increase, Integer shift);

// One step of a distance-per-degree spinner: left button 0.001 (Ctrl 0.1), any other button
// 0.01 (Ctrl 1.0). A decrease never goes below 0.0001; there is no upper limit.
inline constexpr Single kDegAdjustMin = 0.0001f;
Single DegAdjustStep(Integer button, Integer shift);
Single StepDegAdjust(Single factor, bool increase, Integer button, Integer shift);

// The per-degree readouts' latitude: CenterLat while it is above 0, else 38.0.
Single ReferenceLat(Single centerLat);

// "##.000": three decimals (ties to even), no digit before the point when the whole part is 0
// (0.5 shows as ".500").
QString FormatDegValue(double value);

// EtaListMode from the two list boxes: bit 1 ETA list (Check8), bit 2 distance list (Check9).
Integer EtaListModeOf(bool etaList, bool distanceList);

// The result list's caption and second column header for a list mode; nothing for 0 (no
// change).
struct ResultListTitles {
  QString caption;
  QString secondHeader;
};
std::optional<ResultListTitles> ResultListTitlesOf(Integer etaListMode);

// The ETA methods of Option3(0..2).
enum class EtaMethodKind : Integer { OneClick = 0, TwoClick = 1, Continuous = 2 };

// The texts of the window's two questions and its restore notice.
QString ReEnableMessagesQuestion();
QString RestoreDefaultsQuestion();
QString DefaultsRestoredNotice(const QString& appTitle);

}  // namespace app
