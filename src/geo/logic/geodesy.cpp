/*
 * Converts differences of latitude and longitude into miles and formats positions for the readout.
 * MilesPerDegLat uses a constant per ten-degree band and MilesPerDegLon the cosine of the
 * latitude, each times the user's calibration. GeoDistance averages both scales over the two
 * points, splits the distance into north and west parts, and rounds it to a tenth of a mile,
 * answering -1 on failure. FormatLatLon writes decimal degrees or degrees, minutes and seconds
 * through ReadoutNumber. Each step passes through StoreSingle, and a rejected value ends the
 * computation.
 */
#include "geo/logic/geodesy.h"

#include <cmath>
#include <limits>
#include <optional>

#include "geo/logic/single_store.h"
#include "platform/system/numbers.h"

namespace geo {

namespace {

// Negative latitudes fall into the first band, so every southern latitude gets 68.72.
double LatBandConstant(Single Lat) {
  if (Lat < 10.0f) return 68.72;
  if (Lat < 20.0f) return 68.76;
  if (Lat < 30.0f) return 68.835;
  if (Lat < 40.0f) return 68.935;
  if (Lat < 50.0f) return 69.055;
  if (Lat < 60.0f) return 69.175;
  if (Lat < 70.0f) return 69.275;
  if (Lat < 80.0f) return 69.35;
  return 69.39;  // 80 up to 90, 90 included
}

struct Dms {
  double deg = 0;
  double min = 0;
  double sec = 0;
};

// Degrees, minutes and whole seconds of an angle, all with the sign of the angle. The seconds
// are rounded on the whole number of seconds within the degree, and a full minute or degree
// carries, so neither 60 seconds nor 60 minutes are ever answered.
std::optional<Dms> ToDms(Single value) {
  Dms dms;
  dms.deg = std::trunc(static_cast<double>(value));
  const auto fraction = StoreSingle((static_cast<double>(value) - dms.deg) * 3600.0);
  if (!fraction) return std::nullopt;
  double seconds = platform::RoundHalfEven(*fraction);
  // Example: 40.99999 gives 3599.964 seconds, which rounds to 3600, so the degree carries to 41
  // and the seconds become 0.
  if (std::fabs(seconds) >= 3600.0) {
    dms.deg += seconds > 0 ? 1.0 : -1.0;
    seconds -= std::copysign(3600.0, seconds);
  }
  // trunc moves toward zero, so minutes and seconds keep the sign: -3599 seconds give -59 minutes
  // and -59 seconds.
  dms.min = std::trunc(seconds / 60.0);
  dms.sec = seconds - dms.min * 60.0;
  return dms;
}

}  // namespace

Single MilesPerDegLat(Single Lat, Single LatDegAdjust) {
  const double adjust = LatDegAdjust;
  if (!std::isnan(Lat)) {
    // Above 90 degrees, 0 miles are answered. A NaN latitude skips straight to the fallback.
    if (Lat > 90.0f) return 0.0f;
    if (const auto miles = StoreSingle(LatBandConstant(Lat) * adjust)) return *miles;
  }
  // The fallback also covers a band constant times the adjustment that does not fit single
  // precision.
  const double fallback = 69.0549 * adjust;
  if (const auto miles = StoreSingle(fallback)) return *miles;
  // The fallback itself failed: hand on a value no caller takes as a distance.
  return std::isnan(fallback) ? std::numeric_limits<Single>::quiet_NaN()
                              : std::copysign(std::numeric_limits<Single>::infinity(), fallback);
}

Single MilesPerDegLon(Single Lat, Single LonDegAdjust) {
  constexpr Single kRadiansPerDegree = 0.017453294f;
  constexpr Single kMilesAtEquator = 69.0548f;
  constexpr Single kFailed = 60.0f;
  const auto radians = StoreSingle(static_cast<double>(Lat) * kRadiansPerDegree);
  // A failed step answers 60 miles rather than a failure value.
  if (!radians) return kFailed;
  // From 90 degrees up the cosine is taken as exactly 0. A negative latitude gives the same cosine
  // as its positive.
  const double cosine = Lat < 90.0f ? std::cos(static_cast<double>(*radians)) : 0.0;
  const auto miles = StoreSingle(cosine * kMilesAtEquator * static_cast<double>(LonDegAdjust));
  return miles ? *miles : kFailed;
}

Single GeoDistance(Single Lat1, Single Lon1, Single Lat2, Single Lon2, Single& NorthPart,
                   Single& WestPart, const DegAdjust& adjust) {
  constexpr Single kFailed = -1.0f;
  const Single lat = adjust.LatDegAdjust;
  const Single lon = adjust.LonDegAdjust;
  // Each scale is the mean of the two endpoints' values.
  const auto lonScale = StoreSingle(
      (static_cast<double>(MilesPerDegLon(Lat2, lon)) + MilesPerDegLon(Lat1, lon)) / 2.0);
  const auto latScale = StoreSingle(
      (static_cast<double>(MilesPerDegLat(Lat2, lat)) + MilesPerDegLat(Lat1, lat)) / 2.0);
  if (!lonScale || !latScale) return kFailed;

  const auto dLat = StoreSingle(static_cast<double>(Lat1) - Lat2);
  if (!dLat) return kFailed;
  const auto north = StoreSingle(static_cast<double>(*dLat) * *latScale * -1.0);
  if (!north) return kFailed;
  // NorthPart is written before the west part is worked out. A later failure therefore leaves a
  // new NorthPart beside the caller's old WestPart.
  NorthPart = *north;

  const auto dLon = StoreSingle(static_cast<double>(Lon1) - Lon2);
  if (!dLon) return kFailed;
  const auto west = StoreSingle(static_cast<double>(*lonScale) * *dLon);
  if (!west) return kFailed;
  WestPart = *west;

  const double n = NorthPart;
  const double w = WestPart;
  const auto distance = StoreSingle(std::sqrt(n * n + w * w));
  if (!distance) return kFailed;
  // Nearest tenth, halves up: the scaled value is stored in single precision before it is cut.
  const auto tenths = StoreSingle((static_cast<double>(*distance) + 0.05) * 10.0);
  if (!tenths) return kFailed;
  const auto rounded = StoreSingle(std::trunc(static_cast<double>(*tenths)) / 10.0);
  return rounded ? *rounded : kFailed;
}

QString ReadoutNumber(double value) {
  // Zero, negative zero included, and NaN print as 0. Other values print with up to seven
  // significant digits.
  if (value == 0.0 || std::isnan(value)) return QStringLiteral("0");
  return QString::number(value, 'g', 7);
}

QString FormatLatLon(Single Lat, Single Lon, Integer Format) {
  // A NaN or infinite coordinate gives an empty string.
  if (!std::isfinite(Lat) || !std::isfinite(Lon)) return {};
  const QChar degree(kDegreeSign);

  if (Format == 0) {
    // Coordinates are rounded to thousandths, half to even. The latitude prints with its sign, and
    // the longitude prints its size with E or W.
    const auto latR =
        StoreSingle(platform::RoundHalfEven(static_cast<double>(Lat) * 1000.0) / 1000.0);
    auto lonR = StoreSingle(platform::RoundHalfEven(static_cast<double>(Lon) * 1000.0) / 1000.0);
    if (!latR || !lonR) return {};
    QString hemisphere = QStringLiteral(" E");
    if (*lonR < 0.0f) {
      hemisphere = QStringLiteral(" W");
      *lonR = -*lonR;
    }
    return ReadoutNumber(*latR) + degree + QStringLiteral(" N Lat  ") + ReadoutNumber(*lonR) +
           degree + hemisphere + QStringLiteral(" Lon");
  }

  QString hemisphere = QStringLiteral(" E");
  // The longitude's sign is dropped before conversion, so all three of its parts print positive.
  if (Lon < 0.0f) {
    hemisphere = QStringLiteral(" W");
    Lon = -Lon;
  }
  const auto lat = ToDms(Lat);
  const auto lon = ToDms(Lon);
  if (!lat || !lon) return {};
  const auto part = [&degree](const Dms& dms) {
    return ReadoutNumber(dms.deg) + degree + u' ' + ReadoutNumber(dms.min) + QStringLiteral("' ") +
           ReadoutNumber(dms.sec) + u'"';
  };
  return part(*lat) + QStringLiteral(" N Lat  ") + part(*lon) + hemisphere + QStringLiteral(" Lon");
}

}  // namespace geo
