#pragma once
// The arithmetic and readout texts of the measurements: the distance of a click pair in the
// user's unit, the heading, distance, speed and ETA texts, the storm speed of two frames and the
// ETA instant. Numbers are written with a point, up to seven significant digits, no trailing
// zeros; roundings are half to even.
#include <QString>
#include <cstdint>
#include <optional>

#include "geo/logic/geodesy.h"
#include "platform/system/types.h"

namespace geo {

// The distance unit the user chose: units per mile and the abbreviation ("mi", "km", "nm").
struct DistanceUnit {
  Single Factor = 1.0f;
  QString Abbrev = QStringLiteral("mi");
};

// The distance of two positions in the unit, to 0.1; nothing when it cannot be computed.
std::optional<Single> PairDistance(Single lat1, Single lon1, Single lat2, Single lon2,
                                   const DistanceUnit& unit, const DegAdjust& adjust);

// " 123° SE"; empty for a heading below 0 (no heading).
QString HeadingText(Integer h);
// "12.3 mi 123° SE".
QString DistanceText(Single d, Integer h, const DistanceUnit& unit);
// "35 mi/hr 123° SE".
QString SpeedText(Single speed, Integer h, const DistanceUnit& unit);
// The pointer's live distance: "12.3 mi  123° SE" (two blanks before the heading); "0 mi" with
// no heading when the pointer is on the start.
QString LiveDistanceText(Single d, Integer h, const DistanceUnit& unit);

// Whole minutes between two UTC times (minute boundaries crossed), from the earlier to the
// later; nothing when either is not a usable time (not after the date value 0).
std::optional<std::int64_t> WholeMinutesBetween(Date t1, Date t2);

// Units per hour for a distance covered in that many minutes; nothing for no minutes, or a
// result that is not a finite Single.
std::optional<Single> StormSpeed(Single d, std::int64_t minutes);

// Seconds until arrival over distance d at the speed (rounded to whole seconds); nothing when
// not above 0 or not finite.
std::optional<std::int64_t> EtaSeconds(Single d, Single speed);

// base (UTC) plus seconds, in UTC; nothing when out of range.
std::optional<Date> AddSeconds(Date baseUtc, std::int64_t seconds);

// How the ETA's date and time read, by EtaTimeFormat.
enum class EtaTimeFormat : Integer { Utc = 0, Local24 = 1, LocalAmPm = 2 };

// "06/14/05 18:42 UTC", "06/14/05 12:42 LOC" or "06/14/05 12:42 PM" for a UTC instant, local
// times by the zone rules in force at that instant. Empty for another format value or a time
// that cannot be converted.
QString EtaDateText(Date etaUtc, Integer format);

// "ETA: " + date text + " " + speed text.
QString EtaText(Date etaUtc, Integer format, const QString& speedText);

}  // namespace geo
