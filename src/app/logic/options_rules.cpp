/*
 * Gives the options window's rules as stateless functions. The step functions build on the clamp
 * and step-size helpers. The list-mode bits feed the title lookup.
 */
#include "app/logic/options_rules.h"

#include <algorithm>

#include "app/logic/settings_record.h"
#include "platform/system/numbers.h"

namespace app {

// Miles breaks out of the switch to the shared return, so a value outside the enum also gets the
// miles factor.
Single UnitFactorOf(DistanceUnit unit) {
  switch (unit) {
    case DistanceUnit::Kilometers:
      return kUnitKilometres;
    case DistanceUnit::NauticalMiles:
      return kUnitNauticalMiles;
    case DistanceUnit::Miles:
      break;
  }
  return kUnitMiles;
}

QString UnitAbbrevOf(DistanceUnit unit) {
  switch (unit) {
    case DistanceUnit::Kilometers:
      return QStringLiteral("km");
    case DistanceUnit::NauticalMiles:
      return QStringLiteral("nm");
    case DistanceUnit::Miles:
      break;
  }
  return QStringLiteral("mi");
}

DistanceUnit UnitOfFactor(Single unitFactor) {
  // A factor of 0 selects Miles, just as 1.0 does. Any other factor picks by its side of 1.0.
  if (unitFactor == 1.0f || unitFactor == 0.0f) return DistanceUnit::Miles;
  return unitFactor > 1.0f ? DistanceUnit::Kilometers : DistanceUnit::NauticalMiles;
}

Long ClampImageDelay(Long ms) { return std::clamp(ms, kImageDelayMin, kImageDelayMax); }

// For example, 7000 ms stepped up with Shift 2 is first clamped to 5000, then 5050, then clamped
// to 5000. Shift 3 (Ctrl and Shift) steps by 10.
Long StepImageDelay(Long ms, bool increase, Integer shift) {
  const Long step = shift == 2 ? 50 : 10;
  // A value from outside the range (an old file) is taken in before the step.
  const Long from = ClampImageDelay(ms);
  return ClampImageDelay(increase ? from + step : from - step);
}

Single DegAdjustStep(Integer button, Integer shift) {
  const bool ctrl = shift == 2;
  // Ctrl counts only when shift is exactly 2.
  if (button == 1) return ctrl ? 0.1f : 0.001f;
  return ctrl ? 1.0f : 0.01f;
}

Single StepDegAdjust(Single factor, bool increase, Integer button, Integer shift) {
  const Single step = DegAdjustStep(button, shift);
  if (increase) return factor + step;
  const Single lowered = factor - step;
  // Only a decrease is clamped. For example, 0.005 lowered by 0.01 gives 0.0001.
  return lowered < kDegAdjustMin ? kDegAdjustMin : lowered;
}

// A latitude of 0 or below falls back to 38.0.
Single ReferenceLat(Single centerLat) { return centerLat > 0 ? centerLat : 38.0f; }

QString FormatDegValue(double value) {
  // Rounds at the third decimal by scaling by 1000 before formatting, so the text always has three
  // decimals.
  const double rounded = platform::RoundHalfEven(value * 1000.0) / 1000.0;
  QString text = platform::FormatFixed(rounded, 3);
  // Drops the zero before the point, e.g. "0.500" becomes ".500"; "-0.250" becomes "-.250" on the
  // next line.
  if (text.startsWith(QStringLiteral("0."))) text.remove(0, 1);
  if (text.startsWith(QStringLiteral("-0."))) text.remove(1, 1);
  return text;
}

Integer EtaListModeOf(bool etaList, bool distanceList) {
  // For example, both boxes ticked give 1 + 2 = 3.
  return static_cast<Integer>((etaList ? 1 : 0) + (distanceList ? 2 : 0));
}

std::optional<ResultListTitles> ResultListTitlesOf(Integer etaListMode) {
  switch (etaListMode) {
    case 1:
      return ResultListTitles{QStringLiteral("ETA List"), QStringLiteral("ETA")};
    case 2:
      return ResultListTitles{QStringLiteral("Distance/Direction List"),
                              QStringLiteral("Distance/Direction")};
    case 3:
      return ResultListTitles{QStringLiteral("Distance/Direction and ETA List"),
                              QStringLiteral("Distance/Direction or ETA")};
    // Modes 0 and anything outside 1..3 give nothing.
    default:
      return std::nullopt;
  }
}

QString ReEnableMessagesQuestion() {
  // The lines are joined with CR LF.
  return QStringLiteral(
      "Click  -Yes-  If You Want To Re-Enable All\r\n"
      "Delete, Warning, And Other Messages Which\r\n"
      "You Have Previously Disabled By Checking The\r\n"
      "-Stop Showing Just This Message-  Check Box\r\n"
      "On Specific Message Windows.\r\n"
      "Later You Can Disable Any Message Window\r\n"
      "Which Appears, If It Has A Check Box.");
}

QString RestoreDefaultsQuestion() {
  return QStringLiteral("\r\n\r\nDo You Want To Restore The Default \r\nSettings For This Tab?");
}

// The title is appended after "You Close ".
QString DefaultsRestoredNotice(const QString& appTitle) {
  return QStringLiteral(
             "\r\n\r\nDefaults Restored...For This Tab Only\r\n"
             "Changes Are Applied Immediately\r\n"
             "And Will Be Saved When\r\n"
             "You Close ") +
         appTitle;
}

}  // namespace app
