/*
 * Turns two clicks on the shown image into a compass heading by mapping each to latitude and
 * longitude and taking GeoDistance's north and west parts. The remaining functions compare two
 * headings, name a heading by compass point, stretch a measuring line across the viewport and size
 * markers by zoom. ClearClickState resets the shared ClickState between measurements.
 */
#include "geo/logic/click_state.h"

#include <cmath>

#include "geo/logic/geodesy.h"
#include "geo/logic/view_position.h"

namespace geo {

// Every field returns to its default except MarkerScale, which MarkerScaleFor derives from the
// zoom rather than from a click.
void ClearClickState(ClickState& s) {
  const Single scale = s.MarkerScale;
  s = ClickState{};
  s.MarkerScale = scale;
  s.EtaText = kClearedText;
}

Integer ComputeBearing(const ClickView& view, Single X1, Single Y1, Single X2, Single Y2,
                       double& ExactDeg) {
  const auto p1 = ViewPointLatLon(view.geo, X1, Y1, view.Zoom);
  const auto p2 = ViewPointLatLon(view.geo, X2, Y2, view.Zoom);
  if (!p1 || !p2) return -1;
  Single north = 0;
  Single west = 0;
  // Only the signed parts are used here. North is positive when point 2 lies north of point 1, and
  // west is positive when point 2 lies west of it. A negative return is GeoDistance's failure
  // value.
  if (GeoDistance(p1->Lat, p1->Lon, p2->Lat, p2->Lon, north, west, view.Adjust) < 0) return -1;
  double heading = 0;
  if (north == 0 && west == 0) return -1;
  if (north == 0) {
    heading = west >= 0 ? 270 : 90;
  } else if (west == 0) {
    heading = north >= 0 ? 0 : 180;
  } else {
    // The program has always used this value of pi; headings near a half degree depend on it.
    const double a = std::atan(static_cast<double>(west) / north) * 180 / 3.141592;
    // Example: north 1 and west -1 give a = -45 and a heading of 45. North -1 gives 180 - a, which
    // is 135 for west -1 and 225 for west 1. North 1 and west 1 give 360 - 45 = 315.
    if (north > 0 && west < 0) {
      heading = -a;
    } else if (north < 0) {
      heading = 180 - a;
    } else {
      heading = 360 - a;
    }
  }
  if (!std::isfinite(heading)) return -1;
  ExactDeg = heading;
  // Headings from 359.5 up would round to 360, so they are folded to north to keep the result
  // within 0..359.
  if (heading >= 359.5) heading = 0;
  // This uses the current rounding mode, which by default is half to even: 44.5 gives 44 and 45.5
  // gives 46.
  return static_cast<Integer>(std::nearbyint(heading));
}

namespace {

// Whether h lies strictly inside the 60-degree window around centre (centre 0..359).
bool InWindow(int centre, int h) {
  int hi = centre + 30;
  if (hi > 359) hi -= 360;
  int lo = centre - 30;
  if (lo < 0) lo += 360;
  if (lo < hi) return lo < h && h < hi;
  // When the window wraps past 0, a heading matches if it is above lo or below hi. Centre 10 gives
  // lo 340 and hi 40, so 350 and 5 match but 40 does not.
  return h > lo || (h >= 0 && h < hi);
}

}  // namespace

Single CompareHeadings(Integer H1, Integer H2) {
  int h = H1;
  if (h > 359) h -= 360;
  if (InWindow(h, H2)) return 1;
  // The reverse heading is folded twice. For example, H1 350 gives 530, which folds to 170.
  int o = H1 + 180;
  if (o > 359) o -= 360;
  if (o > 359) o -= 360;
  if (InWindow(o, H2)) return -1;
  return 0;
}

QString DirectNSEW(Integer Crse) {
  if (Crse < 22) return QStringLiteral("N");
  if (Crse < 68) return QStringLiteral("NE");
  if (Crse < 112) return QStringLiteral("E");
  if (Crse < 158) return QStringLiteral("SE");
  if (Crse < 202) return QStringLiteral("S");
  if (Crse < 248) return QStringLiteral("SW");
  if (Crse < 292) return QStringLiteral("W");
  if (Crse < 338) return QStringLiteral("NW");
  if (Crse < 360) return QStringLiteral("N");
  return QString();
}

LineEnds TrackLineEnds(Single x1, Single y1, Single x2, Single y2, Single SW, Single SH,
                       double Heading) {
  // Vertical and horizontal lines span the full height or width directly, which also keeps dx and
  // dy away from 0 in the divisions below.
  if (x1 == x2) return {x1, 0, x2, SH};
  if (y1 == y2) return {0, y1, SW, y2};
  const double dx = std::fabs(static_cast<double>(x2) - x1);
  const double dy = std::fabs(static_cast<double>(y2) - y1);
  const auto f = [](double v) { return static_cast<Single>(v); };
  Single sx = 0, sy = 0, ex = 0, ey = 0;
  // On these slants x grows as y shrinks. Where two candidates of an end both pass, the later one
  // wins. Example: x2 = y2 = 100, slope 1, SW 500, SH 400 gives the ends (0, 200) and (200, 0).
  const bool rising = Heading < 90 || (Heading >= 180 && Heading < 270);
  if (rising) {
    if (const Single x = f(x2 + y2 * dx / dy); x <= SW) ex = x, ey = 0;
    if (const Single y = f(y2 - (SW - x2) * dy / dx); y >= 0) ex = SW, ey = y;
    if (const Single y = f(y2 + x2 * dy / dx); y <= SH) sx = 0, sy = y;
    if (const Single x = f(x2 - (SH - y2) * dx / dy); x >= 0) sx = x, sy = SH;
  } else {
    if (const Single y = f(y2 + (SW - x2) * dy / dx); y <= SH) ex = SW, ey = y;
    if (const Single x = f(x2 + (SH - y2) * dx / dy); x <= SW) ex = x, ey = SH;
    if (const Single x = f(x2 - y2 * dx / dy); x >= 0) sx = x, sy = 0;
    if (const Single y = f(y2 - x2 * dy / dx); y >= 0) sx = 0, sy = y;
  }
  return {sx, sy, ex, ey};
}

Single MarkerScaleFor(Single Zoom, Integer ZoomMarks, Integer ViewIsN0Z) {
  if (ZoomMarks == 1) return 1.0f;
  const bool longRange = ViewIsN0Z == 1;
  // At short range the scale follows the zoom itself below 2.1 and then steps to 2, 3 and 4. N0Z
  // takes its own steps, so zoom 2.5 gives 2.0, or 1.5 for N0Z.
  if (Zoom < 1.1f) return longRange ? 0.6f : Zoom;
  if (Zoom < 1.6f) return longRange ? 0.8f : Zoom;
  if (Zoom < 2.1f) return longRange ? 1.0f : Zoom;
  if (Zoom < 3.1f) return longRange ? 1.5f : 2.0f;
  if (Zoom < 4.1f) return longRange ? 2.0f : 3.0f;
  return longRange ? 2.5f : 4.0f;
}

Integer LineWidthFor(Single MarkerScale) {
  const double w = std::nearbyint(static_cast<double>(MarkerScale));
  // Example: 2.5 gives 2 and 0.6 gives 1. Anything that rounds below 1 is raised to 1.
  return static_cast<Integer>(w < 1 ? 1 : w);
}

}  // namespace geo
