#pragma once
// The weather the server's images show: storm cells in earth coordinates that are born, move
// with the wind, grow, peak and die. Every site and range sees the same storms, so neighbouring
// sites and the long range agree, and each image time continues the one before.
#include <QDateTime>
#include <QRectF>

#include <cstdint>
#include <vector>

namespace radar_server {

// A storm at one moment.
struct StormState {
  double lat = 0, lon = 0;  // centre
  double dbz = 0;           // peak reflectivity now
  double radiusKm = 0;      // half the short axis of the echo
  double aspect = 1;        // long axis / short axis (long axis along the motion)
  double headingRad = 0;    // direction of motion, counter-clockwise from east
  double speedKmh = 0;
  double rotationKt = 0;   // peak spin of a rotating storm (0 for the others)
  std::uint64_t seed = 0;  // texture of the echo
};

// The storms alive at `time` whose echo may reach `bounds` (x = longitude, y = latitude).
std::vector<StormState> StormsAt(const QRectF& bounds, const QDateTime& time);

// Reflectivity in dBZ that a storm gives at a point (below 0 where it has no echo).
double StormDbzAt(const StormState& storm, double lat, double lon);

}  // namespace radar_server
