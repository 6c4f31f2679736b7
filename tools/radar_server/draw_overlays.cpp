/*
 * Paints the map layers for a GeoFrame, each a full opaque RGB image of the frame's size.
 * Topography is shaded from GroundHeight, a sum of ridge bumps and noise. Rivers come from hashed
 * grid cells, county and state lines from given polylines, highways from pairs of nearby radar
 * sites, and city marks from the sites' captions. Each drawn layer starts from a single background
 * colour and draws without smoothing, so its pixels are either that background or an exact line
 * colour. Rivers, roads and terrain depend only on fixed seeds and geographic positions, never on
 * the frame.
 */
#include "draw_overlays.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <utility>

#include "noise.h"

namespace radar_server {

namespace {

constexpr std::uint64_t kTerrainSeed = 0x546F706Full;
constexpr std::uint64_t kRiverSeed = 0x52697665ull;

// Format_RGB32 has no alpha, so the fill colour is the whole of the background.
QImage Blank(const GeoFrame& frame, QRgb color) {
  QImage image(frame.width, frame.height, QImage::Format_RGB32);
  image.fill(color);
  return image;
}

void Plain(QPainter& p) {
  // Exact colours only: smoothing would blend line colours into the transparent key.
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setRenderHint(QPainter::TextAntialiasing, false);
}

// Closed intervals on both axes, so rectangles that only touch count as overlapping; both rects
// must have left <= right and top <= bottom.
bool Overlaps(const QRectF& a, const QRectF& b) {
  return a.left() <= b.right() && b.left() <= a.right() && a.top() <= b.bottom() &&
         b.top() <= a.bottom();
}

void DrawLines(QPainter& p, const GeoFrame& frame, const std::vector<GeoLine>& lines,
               const QPen& pen) {
  // A line is skipped only when its bounding box misses the widened frame. A line that reaches the
  // frame is drawn whole and the painter cuts it at the image edge. Points hold longitude in x and
  // latitude in y, hence ToPixel(y, x).
  const QRectF view = frame.Bounds(0.05);
  p.setPen(pen);
  for (const GeoLine& line : lines) {
    if (!Overlaps(line.bounds, view)) continue;
    QPolygonF poly;
    poly.reserve(static_cast<int>(line.points.size()));
    for (const QPointF& pt : line.points) poly << frame.ToPixel(pt.y(), pt.x());
    p.drawPolyline(poly);
  }
}

double Ridge(double value, double centre, double width) {
  // A bell curve of width `width`: 1 at the centre, exp(-1), about 0.37, one width away, and 0
  // beyond sqrt(30), about 5.5 widths.
  const double d2 = (value - centre) * (value - centre) / (width * width);
  // Far from the ridge the value is nil; exp of a large negative number is slow as well.
  return d2 > 30 ? 0.0 : std::exp(-d2);
}

QRgb HeightColor(double m) {
  struct Stop {
    double m;
    int r, g, b;
  };
  static constexpr Stop stops[] = {{0, 80, 130, 70},     {400, 120, 160, 90},
                                   {900, 170, 175, 110}, {1600, 185, 160, 115},
                                   {2400, 150, 120, 90}, {3200, 235, 235, 235}};
  // Linear between stops: 650 m lies halfway from 400 to 900 and gives (145, 167, 100). Anything
  // at or below 0 takes the first stop, and anything above 3200 the last.
  if (m <= stops[0].m) return qRgb(stops[0].r, stops[0].g, stops[0].b);
  for (std::size_t i = 1; i < std::size(stops); ++i) {
    if (m <= stops[i].m) {
      const double t = (m - stops[i - 1].m) / (stops[i].m - stops[i - 1].m);
      auto mix = [t](int a, int b) { return static_cast<int>(a + (b - a) * t); };
      return qRgb(mix(stops[i - 1].r, stops[i].r), mix(stops[i - 1].g, stops[i].g),
                  mix(stops[i - 1].b, stops[i].b));
    }
  }
  const Stop& top = stops[std::size(stops) - 1];
  return qRgb(top.r, top.g, top.b);
}

// Pairs of sites joined by a highway: each site to its three nearest neighbours within reach.
std::vector<std::pair<int, int>> HighwayPairs(const std::vector<retrieval::RadarSite>& sites) {
  std::set<std::pair<int, int>> set;
  for (int i = 0; i < static_cast<int>(sites.size()); ++i) {
    std::vector<std::pair<double, int>> near;
    // Longitude differences are scaled by the cosine of site i's latitude.
    const double coslat = std::cos(sites[i].lat * std::numbers::pi / 180);
    for (int j = 0; j < static_cast<int>(sites.size()); ++j) {
      if (i == j) continue;
      // Flat-earth distance in degrees of latitude: enough to rank neighbours.
      const double dx = (sites[j].lon - sites[i].lon) * coslat, dy = sites[j].lat - sites[i].lat;
      const double d2 = dx * dx + dy * dy;
      // Only sites closer than 6 degrees count. Each site joins its three nearest; the set stores
      // each pair once as (smaller, larger), so A to B and B to A make one road. A site can still
      // end up with more than three roads when other sites pick it.
      if (d2 < 6.0 * 6.0) near.emplace_back(d2, j);
    }
    std::sort(near.begin(), near.end());
    for (std::size_t k = 0; k < near.size() && k < 3; ++k)
      set.insert({std::min(i, near[k].second), std::max(i, near[k].second)});
  }
  return {set.begin(), set.end()};
}

// A road between two points that wanders a little, the same wherever it is drawn from.
void RoadPoints(QPointF a, QPointF b, std::uint64_t seed, int depth, std::vector<QPointF>& out) {
  // Each level splits the segment at a midpoint pushed sideways by (Unit - 0.5) * 0.25 of its
  // length, so depth 5 gives 32 segments. Only end points are pushed; the caller puts in the
  // start. Each half takes its own seed from Hash64(seed, 1) or Hash64(seed, 2).
  if (depth == 0) {
    out.push_back(b);
    return;
  }
  const QPointF mid = (a + b) / 2;
  const QPointF d = b - a;
  const double shift = (Unit(seed, static_cast<std::uint64_t>(depth)) - 0.5) * 0.25;
  const QPointF m(mid.x() - d.y() * shift, mid.y() + d.x() * shift);
  RoadPoints(a, m, Hash64(seed, 1), depth - 1, out);
  RoadPoints(m, b, Hash64(seed, 2), depth - 1, out);
}

QFont SmallFont(int pixelSize) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(pixelSize);
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

}  // namespace

// The second and third ridges have longitude centres that move with latitude, so those ranges run
// slanted. The plains term adds 900 * 0.6 = 540 between -104 and -100, falling linearly to 0 at
// -94: at -97 it adds 270.
double GroundHeight(double lat, double lon) {
  // Rockies, Sierra Nevada and Cascades, Appalachians, then rolling detail.
  double base = 150 + 2300 * Ridge(lon, -107.5, 4.5) * Ridge(lat, 40, 14) +
                1500 * Ridge(lon, -120.5 + (lat - 40) * 0.35, 1.3) * Ridge(lat, 42, 9) +
                700 * Ridge(lon, -81 - (35 - lat) * 1.1, 1.6) * Ridge(lat, 38, 7) +
                900 * Ridge(lon, -113, 6) * Ridge(lat, 38, 6);
  // The plains rise towards the mountains.
  if (lon > -104 && lon < -94) base += (lon < -100 ? 900 : 900 * (-94 - lon) / 6.0) * 0.6;
  const double detail = FractalNoise(lon * 2.2, lat * 2.2, kTerrainSeed, 5);
  // The detail is scaled by the base, so higher ground gets rougher; the result never goes below
  // 0.
  return std::max(0.0, base + (base * 0.45 + 120) * detail);
}

QImage DrawTopography(const GeoFrame& frame) {
  // Heights on a grid of every other pixel, interpolated to every pixel (with a border of one
  // pixel for the slopes); the shade from the slope towards a light in the north-west.
  ClearUpperVectorState();
  constexpr int step = 2;
  // Grid point g lies at pixel (g - 1) * 2, so the grid runs from pixel -2 past the right and
  // bottom edges. For a width of 600, gw is 303 and covers pixels -2 to 602.
  const int gw = frame.width / step + 3, gh = frame.height / step + 3;
  std::vector<double> grid(static_cast<std::size_t>(gw) * gh);
  for (int gy = 0; gy < gh; ++gy)
    for (int gx = 0; gx < gw; ++gx)
      grid[static_cast<std::size_t>(gy) * gw + gx] =
          GroundHeight(frame.LatAt((gy - 1) * step), frame.LonAt((gx - 1) * step));
  const int w = frame.width + 2, h = frame.height + 2;  // pixel -1 .. width
  std::vector<double> hgt(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    // Row y of hgt holds pixel y - 1, which sits at grid coordinate (y - 1 + 2) / 2: pixel -1
    // gives 0.5, halfway between grid 0 and grid 1. iy is capped at gh - 2 so that the row below,
    // g1, exists.
    const double fy = (y - 1 + step) / static_cast<double>(step);
    const int iy = std::min(static_cast<int>(fy), gh - 2);
    const double ty = fy - iy;
    for (int x = 0; x < w; ++x) {
      const double fx = (x - 1 + step) / static_cast<double>(step);
      const int ix = std::min(static_cast<int>(fx), gw - 2);
      const double tx = fx - ix;
      const double* g0 = &grid[static_cast<std::size_t>(iy) * gw + ix];
      const double* g1 = g0 + gw;
      hgt[static_cast<std::size_t>(y) * w + x] =
          (g0[0] * (1 - tx) + g0[1] * tx) * (1 - ty) + (g1[0] * (1 - tx) + g1[1] * tx) * ty;
    }
  }
  // About 111.2 km per degree converts both slopes to metres per metre.
  const double metresPerPixel = frame.geometry.degPerPixel * 111200;
  QImage image = Blank(frame, qRgb(0, 0, 0));
  ClearUpperVectorState();
  for (int y = 0; y < frame.height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    // row points at pixel (0, y) inside the one-pixel border, so the four neighbours at x ± 1 and
    // ±w exist even at the image edges.
    const double* row = &hgt[static_cast<std::size_t>(y + 1) * w + 1];
    for (int x = 0; x < frame.width; ++x) {
      const double dzdx = (row[x + 1] - row[x - 1]) / (2 * metresPerPixel);
      const double dzdy = (row[x + w] - row[x - w]) / (2 * metresPerPixel);
      // Light from the north-west, 45 degrees up; exaggerated so that hills show.
      const double nx = -dzdx * 8, ny = -dzdy * 8;
      // The normal (nx, ny, 1) is dotted with the unit light (-0.5, -0.5, 0.7071) and divided by
      // the normal's length. Dividing by 0.7071 then makes flat ground 1.0, and the clamp keeps
      // the shade between 0.35 and 1.25.
      const double shade = std::clamp(
          (nx * -0.5 + ny * -0.5 + 0.7071) / std::sqrt(nx * nx + ny * ny + 1) / 0.7071, 0.35, 1.25);
      const QRgb c = HeightColor(row[x]);
      line[x] = qRgb(std::min(255, static_cast<int>(qRed(c) * shade)),
                     std::min(255, static_cast<int>(qGreen(c) * shade)),
                     std::min(255, static_cast<int>(qBlue(c) * shade)));
    }
  }
  return image;
}

QImage DrawRivers(const GeoFrame& frame) {
  QImage image = Blank(frame, qRgb(255, 255, 255));
  QPainter p(&image);
  Plain(p);
  constexpr double cell = 1.25, stepDeg = 0.03;
  constexpr int steps = 90;
  // One possible river per 1.25-degree cell. The view is widened by the longest path, 90 * 0.03 =
  // 2.7 degrees, so a river that starts outside the frame can still wander in.
  const QRectF view = frame.Bounds(steps * stepDeg);
  for (int cy = static_cast<int>(std::floor(view.top() / cell));
       cy <= static_cast<int>(std::floor(view.bottom() / cell)); ++cy) {
    for (int cx = static_cast<int>(std::floor(view.left() / cell));
         cx <= static_cast<int>(std::floor(view.right() / cell)); ++cx) {
      const std::uint64_t h =
          Hash64(static_cast<std::uint64_t>(cx), static_cast<std::uint64_t>(cy), kRiverSeed);
      // Cells where Unit(h, 1) is above 0.7 have no river. Unit(h, 2) to Unit(h, 5) give the start
      // inside the cell, the heading and the width.
      if (Unit(h, 1) > 0.7) continue;
      double lat = (cy + Unit(h, 2)) * cell, lon = (cx + Unit(h, 3)) * cell;
      double heading = Unit(h, 4) * 2 * std::numbers::pi;
      QPolygonF poly;
      poly << frame.ToPixel(lat, lon);
      for (int i = 0; i < steps; ++i) {
        heading += 0.45 * ValueNoise(i * 0.12, 0.5, h);
        lat += stepDeg * std::sin(heading);
        // The longitude step is divided by cos(lat), so each step covers about 0.03 degrees of
        // ground in any heading.
        lon += stepDeg * std::cos(heading) / std::cos(lat * std::numbers::pi / 180);
        poly << frame.ToPixel(lat, lon);
      }
      p.setPen(QPen(QColor(0, 64, 255), Unit(h, 5) < 0.3 ? 2 : 1));
      p.drawPolyline(poly);
    }
  }
  return image;
}

QImage DrawCounties(const GeoFrame& frame, const BoundaryLines& lines) {
  QImage image = Blank(frame, qRgb(255, 255, 255));
  QPainter p(&image);
  Plain(p);
  DrawLines(p, frame, lines.counties, QPen(QColor(192, 192, 192), 1));
  DrawLines(p, frame, lines.states, QPen(QColor(255, 255, 128), 2));
  return image;
}

QImage DrawHighways(const GeoFrame& frame, const std::vector<retrieval::RadarSite>& sites) {
  QImage image = Blank(frame, qRgb(255, 255, 255));
  QPainter p(&image);
  Plain(p);
  p.setPen(QPen(QColor(255, 64, 0), 2));
  // The span is the pair's longitude and latitude box, tested with a one-degree margin, because
  // the wandering road can leave that box.
  const QRectF view = frame.Bounds(1);
  for (const auto& [i, j] : HighwayPairs(sites)) {
    const auto& a = sites[static_cast<std::size_t>(i)];
    const auto& b = sites[static_cast<std::size_t>(j)];
    const QRectF span = QRectF(QPointF(std::min(a.lon, b.lon), std::min(a.lat, b.lat)),
                               QPointF(std::max(a.lon, b.lon), std::max(a.lat, b.lat)));
    if (!Overlaps(span, view)) continue;
    std::vector<QPointF> pts{QPointF(a.lon, a.lat)};
    RoadPoints(QPointF(a.lon, a.lat), QPointF(b.lon, b.lat),
               Hash64(static_cast<std::uint64_t>(i), static_cast<std::uint64_t>(j)), 5, pts);
    QPolygonF poly;
    for (const QPointF& pt : pts) poly << frame.ToPixel(pt.y(), pt.x());
    p.drawPolyline(poly);
  }
  return image;
}

QString PlaceOfCaption(const QString& caption) {
  QString place = caption.section(QStringLiteral(" - "), 1);
  const int comma = static_cast<int>(place.lastIndexOf(u','));
  // "ATX - Austin, TX" gives "Austin, TX", and the comma 4 from the end removes ", TX". A caption
  // without " - " gives an empty place.
  if (comma > 0 && place.size() - comma == 4) place = place.left(comma);  // ", ST"
  return place.trimmed();
}

QImage DrawCities(const GeoFrame& frame, const std::vector<retrieval::RadarSite>& sites) {
  QImage image = Blank(frame, qRgb(0, 0, 0));
  QPainter p(&image);
  Plain(p);
  // A 10-pixel font when zoomed out past 0.015 degrees per pixel, 11 otherwise.
  const QFont font = SmallFont(frame.geometry.degPerPixel > 0.015 ? 10 : 11);
  p.setFont(font);
  const QRectF view = frame.Bounds(0.2);
  for (const auto& site : sites) {
    if (site.lon < view.left() || site.lon > view.right() || site.lat < view.top() ||
        site.lat > view.bottom())
      continue;
    const QPointF at = frame.ToPixel(site.lat, site.lon);
    // A 5 x 5 white square centred on the site, with the name starting 5 pixels to its right and
    // its baseline 3 pixels above.
    p.fillRect(QRectF(at.x() - 2, at.y() - 2, 5, 5), QColor(255, 255, 255));
    p.setPen(QColor(255, 255, 255));
    p.drawText(QPointF(at.x() + 5, at.y() - 3), PlaceOfCaption(site.caption));
  }
  return image;
}

}  // namespace radar_server
