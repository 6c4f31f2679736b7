/*
 * Turns raw measurements into rounded numbers and readout texts, and holds no state between calls.
 * PairDistance turns GeoDistance's miles into the user's unit. WholeMinutesBetween, StormSpeed,
 * EtaSeconds and AddSeconds form a chain from two frame times and a distance to an arrival
 * instant, which EtaDateText and EtaText render. Each numeric step returns nothing rather than a
 * value that is not finite or out of range, so callers can fall back to a plain distance readout.
 */
#include "geo/logic/measure_text.h"

#include <cmath>
#include <limits>

#include "geo/logic/click_state.h"
#include "geo/logic/geodesy.h"
#include "platform/system/dates.h"
#include "platform/system/local_time.h"

namespace geo {

namespace {

// In the default rounding mode nearbyint rounds half to even, so RoundTo(2.25, 1) scales to 22.5,
// rounds to 22 and gives 2.2.
double RoundTo(double v, int decimals) {
  const double scale = std::pow(10.0, decimals);
  return std::nearbyint(v * scale) / scale;
}

// A double can be finite yet too large for a Single, such as 1e39, so this check must pass before
// any narrowing cast.
bool FiniteSingle(double v) {
  return std::isfinite(v) && std::fabs(v) <= std::numeric_limits<Single>::max();
}

}  // namespace

// GeoDistance signals failure with -1, so any negative result counts as no distance. The product
// with Factor is narrowed to Single before rounding, so the tenth is taken from the
// single-precision value. For example, 10.26 mi times 1.609344 is about 16.51 and becomes 16.5 km.
std::optional<Single> PairDistance(Single lat1, Single lon1, Single lat2, Single lon2,
                                   const DistanceUnit& unit, const DegAdjust& adjust) {
  Single north = 0;
  Single west = 0;
  const Single miles = GeoDistance(lat1, lon1, lat2, lon2, north, west, adjust);
  if (miles < 0) return std::nullopt;
  const double d = RoundTo(static_cast<double>(static_cast<Single>(miles * unit.Factor)), 1);
  if (!FiniteSingle(d)) return std::nullopt;
  return static_cast<Single>(d);
}

// The leading blank lets callers append this text straight after the unit. A negative heading
// yields an empty string, so no trailing blank is left.
QString HeadingText(Integer h) {
  if (h < 0) return QString();
  return QStringLiteral(" %1%2 %3").arg(h).arg(QChar(kDegreeSign)).arg(DirectNSEW(h));
}

QString DistanceText(Single d, Integer h, const DistanceUnit& unit) {
  return ReadoutNumber(RoundTo(d, 1)) + QLatin1Char(' ') + unit.Abbrev + HeadingText(h);
}

QString SpeedText(Single speed, Integer h, const DistanceUnit& unit) {
  return ReadoutNumber(RoundTo(speed, 0)) + QLatin1Char(' ') + unit.Abbrev + QStringLiteral("/hr") +
         HeadingText(h);
}

// The blank added here, together with HeadingText's own leading blank, gives the two blanks before
// the heading.
QString LiveDistanceText(Single d, Integer h, const DistanceUnit& unit) {
  QString text = ReadoutNumber(RoundTo(d, 1)) + QLatin1Char(' ') + unit.Abbrev;
  if (h >= 0) text += QLatin1Char(' ') + HeadingText(h);
  return text;
}

// Values not above 0 are refused before conversion. Counting uses minute boundaries, not elapsed
// seconds: 18:42:59 to 18:43:00 counts 1 minute, while 18:42:00 to 18:42:59 counts 0.
std::optional<std::int64_t> WholeMinutesBetween(Date t1, Date t2) {
  if (!(t1 > 0) || !(t2 > 0)) return std::nullopt;
  const auto s1 = platform::DateToSeconds(t1);
  const auto s2 = platform::DateToSeconds(t2);
  if (!s1 || !s2) return std::nullopt;
  // Minute boundaries crossed: both counts are positive, so division truncates to the floor.
  const std::int64_t m1 = *s1 / 60;
  const std::int64_t m2 = *s2 / 60;
  return m2 >= m1 ? m2 - m1 : m1 - m2;
}

// Zero minutes would divide by zero, so it is refused. For example, 12 units in 20 minutes is 12 /
// (20/60) = 36 units per hour.
std::optional<Single> StormSpeed(Single d, std::int64_t minutes) {
  if (minutes <= 0) return std::nullopt;
  const double hours = static_cast<double>(minutes) / 60;
  const double speed = static_cast<double>(d) / hours;
  if (!FiniteSingle(speed)) return std::nullopt;
  return static_cast<Single>(speed);
}

// For example, 18 units at 36 per hour gives 0.5 h, which is 1800 s. A zero distance rounds to 0
// seconds and is refused, as is any span above 1e12 seconds.
std::optional<std::int64_t> EtaSeconds(Single d, Single speed) {
  if (!(speed > 0)) return std::nullopt;
  const double secs = std::nearbyint(static_cast<double>(d) / speed * 3600);
  if (!FiniteSingle(secs) || secs <= 0 || secs > 1e12) return std::nullopt;
  return static_cast<std::int64_t>(secs);
}

// The sum must also split into date parts, so a result that EtaDateText could not later render is
// refused here.
std::optional<Date> AddSeconds(Date baseUtc, std::int64_t seconds) {
  const auto base = platform::DateToSeconds(baseUtc);
  if (!base) return std::nullopt;
  const auto sum = platform::SecondsToDate(*base + seconds);
  if (!sum || !platform::DateToParts(*sum)) return std::nullopt;
  return sum;
}

// Local time is computed on seconds since 1970: the instant is shifted out of the Date epoch by
// kDateEpochTo1970 and shifted back after the zone conversion.
QString EtaDateText(Date etaUtc, Integer format) {
  const auto utc = platform::DateToSeconds(etaUtc);
  if (!utc) return QString();
  std::int64_t shown = *utc;
  if (format == static_cast<Integer>(EtaTimeFormat::Local24) ||
      format == static_cast<Integer>(EtaTimeFormat::LocalAmPm)) {
    const auto local = platform::UtcToLocalSeconds(*utc - platform::kDateEpochTo1970);
    if (!local) return QString();
    shown = *local + platform::kDateEpochTo1970;
  } else if (format != static_cast<Integer>(EtaTimeFormat::Utc)) {
    return QString();
  }
  const auto date = platform::SecondsToDate(shown);
  const auto parts = date ? platform::DateToParts(*date) : std::nullopt;
  if (!parts) return QString();
  const QString day = QStringLiteral("%1/%2/%3")
                          .arg(parts->month, 2, 10, QLatin1Char('0'))
                          .arg(parts->day, 2, 10, QLatin1Char('0'))
                          .arg(parts->year % 100, 2, 10, QLatin1Char('0'));
  if (format == static_cast<Integer>(EtaTimeFormat::LocalAmPm)) {
    // Hours 0 and 12 both show as 12. Hour 0 reads "12 AM" and hour 13 reads "1 PM". This hour has
    // no zero padding, unlike the 24-hour form.
    const int h12 = parts->hour % 12 == 0 ? 12 : parts->hour % 12;
    return QStringLiteral("%1 %2:%3 %4")
        .arg(day)
        .arg(h12)
        .arg(parts->minute, 2, 10, QLatin1Char('0'))
        .arg(parts->hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
  }
  return QStringLiteral("%1 %2:%3 %4")
      .arg(day)
      .arg(parts->hour, 2, 10, QLatin1Char('0'))
      .arg(parts->minute, 2, 10, QLatin1Char('0'))
      .arg(format == static_cast<Integer>(EtaTimeFormat::Utc) ? QStringLiteral("UTC")
                                                              : QStringLiteral("LOC"));
}

QString EtaText(Date etaUtc, Integer format, const QString& speedText) {
  return QStringLiteral("ETA: ") + EtaDateText(etaUtc, format) + QLatin1Char(' ') + speedText;
}

}  // namespace geo
