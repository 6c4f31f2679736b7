/*
 * Renders the radar and warnings pictures of one image time from the storms that StormsAt gives
 * for the frame's area. SampleField turns the storms into a grid that holds the strongest
 * reflectivity of each cell and the storm that gave it. The rain products sum several such grids
 * over past times through RainField. The velocity products turn each cell's storm into a radial
 * speed with RadialKnots. A pixel is coloured only when ColorFor gives a colour for it and it lies
 * within the radar's reach; every other pixel keeps the white background.
 */
#include "draw_radar.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "product_palette.h"
#include "retrieval/logic/product_table.h"
#include "noise.h"
#include "storm_field.h"

namespace radar_server {

namespace {

// Kilometres per degree of latitude; for longitude it is scaled by the cosine of the latitude.
constexpr double kKmPerDeg = 111.2;
constexpr double kKnotsPerKmh = 0.539957;

// Reflectivity of the storms over the frame, sampled every `step` pixels; owner = the storm
// giving the value (-1 where none).
struct Field {
  // Grid size in cells, each cell covering step x step pixels; the last row and column may reach
  // past the frame's edge.
  int w = 0, h = 0, step = 1;
  std::vector<float> dbz;
  std::vector<int> owner;
};

// Each storm is evaluated only inside a box around its centre that reaches 1.3 times its stretched
// radius: a 20 km storm of aspect 1 reaches 26 km, about 0.23 degrees of latitude. A cell keeps
// the highest value of any storm and that storm's index, and since the test is strictly greater,
// an earlier storm keeps a tie. dbzBoost and radiusScale change only the local copy.
Field SampleField(const GeoFrame& frame, const std::vector<StormState>& storms, int step,
                  double dbzBoost, double radiusScale) {
  ClearUpperVectorState();
  Field f;
  f.step = step;
  // Rounds up so a partial cell covers the frame's last pixels: 600 pixels at step 2 give 300
  // cells, and 550 at step 3 give 184.
  f.w = (frame.width + step - 1) / step;
  f.h = (frame.height + step - 1) / step;
  // -1 marks cells that no storm reaches; RainField skips values below 15 and DrawRadarImage
  // values below 5, so these cells stay blank.
  f.dbz.assign(static_cast<std::size_t>(f.w) * f.h, -1.0f);
  f.owner.assign(f.dbz.size(), -1);
  const double dpp = frame.geometry.degPerPixel;
  for (int i = 0; i < static_cast<int>(storms.size()); ++i) {
    StormState s = storms[i];
    s.dbz += dbzBoost;
    s.radiusKm *= radiusScale;
    const double reachDegLat = s.radiusKm * s.aspect * 1.3 / kKmPerDeg;
    // The floor of 0.2 on the cosine keeps the longitude reach finite at high latitudes.
    const double reachDegLon =
        reachDegLat / std::max(0.2, std::cos(s.lat * std::numbers::pi / 180));
    const QPointF c = frame.ToPixel(s.lat, s.lon);
    // The box is clipped to the grid, with one extra cell on the far side to cover truncation.
    const int x0 = std::max(0, static_cast<int>((c.x() - reachDegLon / dpp) / step));
    const int x1 = std::min(f.w - 1, static_cast<int>((c.x() + reachDegLon / dpp) / step) + 1);
    const int y0 = std::max(0, static_cast<int>((c.y() - reachDegLat / dpp) / step));
    const int y1 = std::min(f.h - 1, static_cast<int>((c.y() + reachDegLat / dpp) / step) + 1);
    for (int y = y0; y <= y1; ++y) {
      const double lat = frame.LatAt((y + 0.5) * step);
      for (int x = x0; x <= x1; ++x) {
        // Sampled at the cell centre, (x + 0.5) * step pixels.
        const double v = StormDbzAt(s, lat, frame.LonAt((x + 0.5) * step));
        const std::size_t k = static_cast<std::size_t>(y) * f.w + x;
        if (v > f.dbz[k]) f.dbz[k] = static_cast<float>(v), f.owner[k] = i;
      }
    }
  }
  return f;
}

// Rain in inches over `hours` before `time`, from `samples` evenly spaced looks at the storms.
std::vector<float> RainField(const GeoFrame& frame, const QDateTime& time, double hours,
                             int samples, int step, int* w, int* h) {
  std::vector<float> inches;
  // Each look stands for dt hours centred on its time: 1 hour in 4 looks gives dt = 0.25, with
  // looks 52.5, 37.5, 22.5 and 7.5 minutes before time.
  const double dt = hours / samples;
  for (int k = 0; k < samples; ++k) {
    const QDateTime t = time.addSecs(static_cast<qint64>(-(hours - (k + 0.5) * dt) * 3600));
    const Field f = SampleField(frame, StormsAt(frame.Bounds(0.5), t), step, 0, 1);
    // The grid size comes from the first look and is passed back through w and h; with zero
    // samples they stay untouched and the result is empty.
    if (inches.empty()) inches.assign(f.dbz.size(), 0.0f), *w = f.w, *h = f.h;
    for (std::size_t i = 0; i < f.dbz.size(); ++i) {
      if (f.dbz[i] < 15) continue;
      // Rain rate from reflectivity (Z = 200 R^1.6), mm per hour: R = (10^(dBZ/10) / 200)^(1/1.6).
      const double mmPerHour =
          std::exp((f.dbz[i] / 10.0 * std::numbers::ln10 - std::log(200.0)) / 1.6);
      // Worked: 40 dBZ gives 10^4 / 200 = 50, and 50^(1/1.6) is about 11.5 mm/h, which adds about
      // 0.11 inch over 0.25 h.
      inches[i] += static_cast<float>(mmPerHour * dt / 25.4);
    }
  }
  return inches;
}

// Site-relative east and north in km of a point.
QPointF OffsetKm(const retrieval::RadarSite& site, double lat, double lon) {
  // A flat offset that uses the cosine of the site's latitude for every point.
  return {(lon - site.lon) * kKmPerDeg * std::cos(site.lat * std::numbers::pi / 180),
          (lat - site.lat) * kKmPerDeg};
}

// Radial velocity in knots (positive away from the radar) at a point of a storm.
double RadialKnots(const StormState& s, const retrieval::RadarSite& site, double lat, double lon,
                   bool stormRelative) {
  const QPointF r = OffsetKm(site, lat, lon);
  const double dist = std::hypot(r.x(), r.y());
  // Within half a kilometre of the radar there is no direction to project on, so the speed is 0.
  if (dist < 0.5) return 0;
  const double ux = r.x() / dist, uy = r.y() / dist;
  // The wind carries the storm; relative to the storm only a little of it is left.
  const double carry = stormRelative ? 0.25 : 1.3;
  // A storm moving at 40 km/h gives about 28 kt of wind with 1.3, and about 5 kt storm-relative
  // with 0.25.
  const double windKt = s.speedKmh * kKnotsPerKmh * carry;
  // The heading is measured from east toward north.
  double vx = windKt * std::cos(s.headingRad), vy = windKt * std::sin(s.headingRad);
  if (s.rotationKt > 0) {
    const QPointF c = OffsetKm(site, s.lat, s.lon);
    const double dx = r.x() - c.x(), dy = r.y() - c.y();
    const double d = std::hypot(dx, dy);
    const double core = std::max(1.5, 0.35 * s.radiusKm);
    if (d > 0.01) {
      // Rotation grows linearly to rotationKt at the core radius and falls off as core / d beyond
      // it; (-dy, dx) turns it counterclockwise around the storm centre.
      const double spin = s.rotationKt * (d < core ? d / core : core / d);
      vx += spin * (-dy / d);
      vy += spin * (dx / d);
    }
  }
  // Projecting onto the unit vector from the radar gives the speed away from it.
  return vx * ux + vy * uy;
}

}  // namespace

double RadarReachKm(bool longRange) { return longRange ? 460.0 : 230.0; }

QImage DrawRadarImage(const GeoFrame& frame, const retrieval::RadarSite& site,
                      const QString& productCode, const QDateTime& time) {
  QImage image(frame.width, frame.height, QImage::Format_RGB32);
  image.fill(Qt::white);
  ClearUpperVectorState();
  const ProductScale& scale = ScaleFor(productCode);
  const auto index = retrieval::ProductIndexForCode(productCode);
  // An unknown product code counts as short range.
  const bool longRange = index && retrieval::ProductTable()[*index].longRange;
  const double reach = RadarReachKm(longRange);
  const double coslat = std::cos(site.lat * std::numbers::pi / 180);

  // The same flat distance as OffsetKm, measured at the pixel centre.
  auto inReach = [&](int x, int y) {
    const double ex = (frame.LonAt(x + 0.5) - site.lon) * kKmPerDeg * coslat;
    const double ny = (frame.LatAt(y + 0.5) - site.lat) * kKmPerDeg;
    return ex * ex + ny * ny <= reach * reach;
  };

  if (scale.quantity == ProductQuantity::OneHourRain ||
      scale.quantity == ProductQuantity::StormTotalRain) {
    const bool total = scale.quantity == ProductQuantity::StormTotalRain;
    int w = 0, h = 0;
    const int step = 2;
    // Storm total sums 6 hours in 12 looks and one-hour rain sums 1 hour in 4, both on a 2-pixel
    // grid.
    const std::vector<float> rain =
        RainField(frame, time, total ? 6.0 : 1.0, total ? 12 : 4, step, &w, &h);
    ClearUpperVectorState();
    for (int y = 0; y < frame.height; ++y) {
      auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < frame.width; ++x) {
        QRgb c;
        // Each pixel reads the cell of its 2 x 2 block.
        if (ColorFor(scale, rain[static_cast<std::size_t>(y / step) * w + x / step], &c) &&
            inReach(x, y))
          line[x] = c;
      }
    }
    return image;
  }

  // The composite shows storms 4 dBZ stronger and 15 percent wider than the other products.
  const bool composite = productCode.compare(QLatin1String("NCR"), Qt::CaseInsensitive) == 0;
  const std::vector<StormState> storms = StormsAt(frame.Bounds(0.5), time);
  const Field f = SampleField(frame, storms, 1, composite ? 4 : 0, composite ? 1.15 : 1);
  ClearUpperVectorState();
  const bool velocity = scale.quantity == ProductQuantity::Velocity ||
                        scale.quantity == ProductQuantity::StormRelativeVelocity;
  for (int y = 0; y < frame.height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < frame.width; ++x) {
      const std::size_t k = static_cast<std::size_t>(y) * f.w + x;
      const double dbz = f.dbz[k];
      // Past this test the owner index is valid, because any value of 5 or more was written
      // together with a storm index.
      if (dbz < 5 || !inReach(x, y)) continue;
      QRgb c;
      if (velocity) {
        if (dbz < 10) continue;
        const double kt = RadialKnots(storms[static_cast<std::size_t>(f.owner[k])], site,
                                      frame.LatAt(y + 0.5), frame.LonAt(x + 0.5),
                                      scale.quantity == ProductQuantity::StormRelativeVelocity);
        if (ColorFor(scale, kt, &c)) line[x] = c;
      } else if (ColorFor(scale, dbz, &c)) {
        line[x] = c;
      }
    }
  }
  return image;
}

// Storms are gathered with a margin of 1.5 degrees, so the box of a storm just outside the frame
// can still reach into it.
QImage DrawWarningsImage(const GeoFrame& frame, const QDateTime& time) {
  QImage image(frame.width, frame.height, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing, false);
  for (const StormState& s : StormsAt(frame.Bounds(1.5), time)) {
    QColor color;
    // Order matters: a rotating storm of 55 dBZ or more is red although it also meets the yellow
    // test, and green takes only storms of 45 up to 52 dBZ that move slower than 30 km/h.
    if (s.rotationKt > 0 && s.dbz >= 55)
      color = QColor(255, 0, 0);
    else if (s.dbz >= 52)
      color = QColor(255, 255, 0);
    else if (s.dbz >= 45 && s.speedKmh < 30)
      color = QColor(0, 255, 0);
    else
      continue;
    // A box over the storm that widens along its path for the next 45 minutes.
    const double ahead = s.speedKmh * 0.75 + s.radiusKm;
    // Worked: with radius 10 km, aspect 1 and 40 km/h, the box runs from 6 km behind to 40 km
    // ahead, 26 km wide at the back and 64 km at the front.
    const double back = -s.radiusKm * s.aspect * 0.6;
    const double wBack = s.radiusKm * 1.3, wFront = s.radiusKm * 2 + s.speedKmh * 0.3;
    const double c = std::cos(s.headingRad), sn = std::sin(s.headingRad);
    const double coslat = std::cos(s.lat * std::numbers::pi / 180);
    // along runs with the heading and across to its left; the km offsets become degrees at the
    // storm's latitude.
    auto corner = [&](double along, double across) {
      const double ex = along * c - across * sn, ny = along * sn + across * c;
      return frame.ToPixel(s.lat + ny / kKmPerDeg, s.lon + ex / (kKmPerDeg * coslat));
    };
    const QPolygonF poly{corner(back, -wBack), corner(back, wBack), corner(ahead, wFront),
                         corner(ahead, -wFront)};
    p.setPen(QPen(color, 2));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(poly);
  }
  return image;
}

}  // namespace radar_server
