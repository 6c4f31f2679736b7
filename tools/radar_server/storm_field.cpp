/*
 * Storms are seeded deterministically: each one-degree cell and half-hour epoch is hashed, and the
 * hash decides whether a storm is born there and sets its place, birth, life and traits. StormsAt
 * scans every cell and epoch that could hold a storm alive at the time and reaching the bounds. It
 * moves each storm along its heading by its age and scales strength and size by its life phase.
 * StormDbzAt then evaluates one storm's elliptical echo at a point, so equal inputs give equal
 * storms with no shared state.
 */
#include "storm_field.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "noise.h"

namespace radar_server {

namespace {

constexpr double kCellDeg = 1.0;           // storms are seeded per cell of one degree
constexpr qint64 kEpochSeconds = 30 * 60;  // and per half hour
constexpr double kMaxLifeMin = 200;
constexpr double kMaxSpeedKmh = 60;
constexpr double kKmPerDegLat = 111.2;
constexpr std::uint64_t kSeed = 0x52616461ull;

// How stormy a region is on a day: large, slowly drifting patches.
double Activity(double lat, double lon, qint64 epoch) {
  // Epochs are half hours, so epoch 48 is one day.
  const double days = static_cast<double>(epoch) * kEpochSeconds / 86400.0;
  // Shifting the sample point with the days makes the stormy patches drift over time.
  const double n = ValueNoise(lon / 9.0 + days * 0.35, lat / 7.0 - days * 0.1, kSeed + 11);
  return std::clamp(0.5 + 0.8 * n, 0.0, 1.0);
}

}  // namespace

std::vector<StormState> StormsAt(const QRectF& bounds, const QDateTime& time) {
  std::vector<StormState> storms;
  const qint64 t = time.toSecsSinceEpoch();
  // A storm can have moved this far since its birth, and its echo reaches this far round it.
  const double travelDeg = kMaxSpeedKmh * kMaxLifeMin / 60.0 / kKmPerDegLat / 0.5;
  const double reachDeg = 1.0;
  // Only the low-longitude and low-latitude sides get the travel margin, because headings of 10 to
  // 50 degrees always move storms east and north.
  const int cx0 = static_cast<int>(std::floor((bounds.left() - travelDeg - reachDeg) / kCellDeg));
  const int cx1 = static_cast<int>(std::floor((bounds.right() + reachDeg) / kCellDeg));
  const int cy0 = static_cast<int>(std::floor((bounds.top() - travelDeg - reachDeg) / kCellDeg));
  const int cy1 = static_cast<int>(std::floor((bounds.bottom() + reachDeg) / kCellDeg));
  const qint64 e1 = t / kEpochSeconds;
  // Any birth at or after t minus 200 minutes lies in epoch e0+1 or later; the extra minus one
  // adds a spare epoch.
  const qint64 e0 = (t - static_cast<qint64>(kMaxLifeMin * 60)) / kEpochSeconds - 1;

  for (int cy = cy0; cy <= cy1; ++cy) {
    for (int cx = cx0; cx <= cx1; ++cx) {
      for (qint64 e = e0; e <= e1; ++e) {
        const std::uint64_t h =
            Hash64(static_cast<std::uint64_t>(cx), static_cast<std::uint64_t>(cy),
                   static_cast<std::uint64_t>(e), kSeed);
        const double lat0 = (cy + Unit(h, 1)) * kCellDeg;
        const double lon0 = (cx + Unit(h, 2)) * kCellDeg;
        const double chance = 0.03 + 0.22 * Activity(lat0, lon0, e);
        // The chance runs from 0.03 in calm regions to 0.25 in the most active.
        if (Unit(h, 3) >= chance) continue;
        const qint64 birth = e * kEpochSeconds + static_cast<qint64>(Unit(h, 4) * kEpochSeconds);
        const double lifeMin = 60 + Unit(h, 5) * (kMaxLifeMin - 60);
        const double ageMin = static_cast<double>(t - birth) / 60.0;
        // This skips storms not yet born or already past their life.
        if (ageMin < 0 || ageMin > lifeMin) continue;

        // Steering wind from the west-south-west, varying by storm.
        const double heading = (10 + Unit(h, 6) * 40) * std::numbers::pi / 180.0;
        const double speed = 20 + Unit(h, 7) * (kMaxSpeedKmh - 20);
        const double distKm = speed * ageMin / 60.0;
        StormState s;
        s.lat = lat0 + distKm * std::sin(heading) / kKmPerDegLat;
        s.lon = lon0 + distKm * std::cos(heading) /
                           (kKmPerDegLat * std::cos(s.lat * std::numbers::pi / 180.0));
        const double phase = ageMin / lifeMin;
        // The envelope is 0 at birth and death and 1 at mid-life; the exponent 0.6 broadens the
        // peak.
        const double envelope = std::pow(std::sin(std::numbers::pi * phase), 0.6);
        const double peak = 30 + Unit(h, 8) * 40;  // 30 to 70 dBZ at its height
        s.dbz = 10 + (peak - 10) * envelope;
        const double maxRadius = 6 + Unit(h, 9) * 22;
        // The radius grows from 3 km to its maximum at 60% of life, then holds.
        s.radiusKm = 3 + (maxRadius - 3) * std::min(1.0, phase / 0.6);
        s.aspect = 1.2 + Unit(h, 10) * 1.0;
        s.headingRad = heading;
        s.speedKmh = speed;
        s.rotationKt = (peak > 58 && Unit(h, 11) < 0.5) ? 35 + Unit(h, 12) * 30 : 0;
        s.seed = h;
        // Keep the storm only when its echo can reach the bounds.
        const double r = s.radiusKm * s.aspect * 1.3 / kKmPerDegLat / 0.5;
        if (s.lon + r < bounds.left() || s.lon - r > bounds.right() || s.lat + r < bounds.top() ||
            s.lat - r > bounds.bottom())
          continue;
        storms.push_back(s);
      }
    }
  }
  return storms;
}

double StormDbzAt(const StormState& s, double lat, double lon) {
  const double coslat = std::cos(s.lat * std::numbers::pi / 180.0);
  const double ex = (lon - s.lon) * kKmPerDegLat * coslat;
  const double ny = (lat - s.lat) * kKmPerDegLat;
  // Along and across the motion.
  const double c = std::cos(s.headingRad), sn = std::sin(s.headingRad);
  const double along = ex * c + ny * sn;
  const double across = -ex * sn + ny * c;
  const double a = s.radiusKm * s.aspect, b = s.radiusKm;
  const double q2 = (along * along) / (a * a) + (across * across) / (b * b);
  // Points beyond 1.3 times the ellipse get no echo.
  if (q2 > 1.69) return -1;
  const double texture = FractalNoise(along / 7.0, across / 7.0, s.seed, 3);
  // Reflectivity falls quadratically from the centre, so a storm of 50 dBZ gives 12 dBZ on the
  // ellipse edge (q2 = 1), before texture.
  return s.dbz - 38.0 * q2 + 7.0 * texture;
}

}  // namespace radar_server
