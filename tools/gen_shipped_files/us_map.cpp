/*
 * Draws the national map picture and places the radar sites on it. A layout is a list of regions,
 * each a box on the picture with a linear lon/lat projection built by MakeRegion. ReadPolylines
 * loads the state lines. PlaceSites gives each site to the first region whose box holds its
 * projected point. DrawUsMap draws the lines clipped to each region, frames and names the insets,
 * then draws the markers and, when asked, ids wherever they cover nothing already drawn. The
 * markers must come from PlaceSites on the same layout, since labelling looks each site's region
 * up again and relies on finding one.
 */
#include "us_map.h"

#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QRegularExpression>

#include <cmath>
#include <numbers>

namespace shipped {

namespace {

// Colours of the GIF writer's colour cube, so that the picture keeps them exactly.
const QColor kBackground(255, 255, 255);
const QColor kStateLine(128, 128, 128);
const QColor kInsetFrame(64, 64, 64);
const QColor kMarkerFill(255, 0, 0);
const QColor kMarkerEdge(128, 0, 0);
const QColor kLabel(0, 0, 128);
const QColor kRegionName(0, 0, 0);

struct RegionSpec {
  const char* name;
  QPointF origin;
  double lonMin, lonMax, latMin, latMax;
  double scale;   // pixels per degree of latitude
  double midLat;  // latitude whose cosine shrinks the longitudes
};

MapRegion MakeRegion(const RegionSpec& s) {
  // For the lower 48, 13.4 * cos 38° ≈ 10.56 pixels a degree of longitude, so 60.2 degrees give a
  // box about 636 wide, and 26.15 degrees of latitude give one about 350 high.
  const double lonScale = s.scale * std::cos(s.midLat * std::numbers::pi / 180.0);
  MapRegion r;
  r.name = QString::fromLatin1(s.name);
  r.box =
      QRectF(s.origin, QSizeF((s.lonMax - s.lonMin) * lonScale, (s.latMax - s.latMin) * s.scale));
  r.lonMin = s.lonMin;
  r.latMax = s.latMax;
  r.scale = s.scale;
  r.lonScale = lonScale;
  return r;
}

QFont LabelFont(int pixelSize) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(pixelSize);
  // Without antialiasing, glyphs are drawn in the pen colour alone, not in blended shades.
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

}  // namespace

QPointF MapRegion::project(double lat, double lon) const {
  // The Aleutians run past 180 degrees: east longitudes count on westward in a western region.
  if (lon > 0 && lonMin < -100) lon -= 360.0;
  // y grows downward from latMax. For the lower 48, lat 38 and lon -100 give x = 25.6 * 10.56 ≈
  // 270 and y = 12.2 * 13.4 ≈ 163.
  return {box.left() + (lon - lonMin) * lonScale, box.top() + (latMax - lat) * scale};
}

// Membership is tested on the projected point, so a site belongs to the region where it would be
// drawn.
bool MapRegion::contains(double lat, double lon) const { return box.contains(project(lat, lon)); }

std::optional<std::vector<Polyline>> ReadPolylines(const QString& path, QString* error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
    return std::nullopt;
  }
  std::vector<Polyline> lines;
  int number = 0;
  while (!file.atEnd()) {
    const QString line = QString::fromUtf8(file.readLine()).trimmed();
    // Blank and comment lines are counted too, so error messages give the file's own line number.
    ++number;
    if (line.isEmpty() || line.startsWith(u'#')) continue;
    Polyline polyline;
    for (const QString& pair : line.split(u' ', Qt::SkipEmptyParts)) {
      const QStringList parts = pair.split(u',');
      bool okLon = false, okLat = false;
      // A pair without exactly one comma leaves both flags false and so fails the check below.
      const double lon = parts.size() == 2 ? parts[0].toDouble(&okLon) : 0.0;
      const double lat = parts.size() == 2 ? parts[1].toDouble(&okLat) : 0.0;
      if (!okLon || !okLat || std::fabs(lat) > 90 || std::fabs(lon) > 180) {
        *error = QStringLiteral("%1:%2: not a lon,lat pair: %3").arg(path).arg(number).arg(pair);
        return std::nullopt;
      }
      polyline.emplace_back(lon, lat);
    }
    // A line with fewer than two pairs is dropped without an error. A file with no line left gives
    // the no-lines error.
    if (polyline.size() >= 2) lines.push_back(std::move(polyline));
  }
  if (lines.empty()) {
    *error = QStringLiteral("%1: no lines").arg(path);
    return std::nullopt;
  }
  return lines;
}

UsMapLayout SelectorMapLayout() {
  return {QSize(640, 497),
          {MakeRegion({"", {0, 0}, -125.6, -65.4, 24.05, 50.2, 13.4, 38.0}),
           MakeRegion({"Alaska", {8, 362}, -180.0, -129.0, 51.0, 72.0, 5.5, 61.5}),
           MakeRegion({"Hawaii", {165, 405}, -160.6, -154.6, 18.7, 22.4, 15.0, 20.5}),
           MakeRegion({"Puerto Rico", {470, 385}, -67.5, -64.4, 17.6, 18.8, 24.0, 18.2}),
           MakeRegion({"Guam", {575, 380}, 144.55, 145.05, 13.15, 13.75, 70.0, 13.45})}};
}

UsMapLayout SidePaneMapLayout() {
  // 116 pixels of longitude from 125.2 W to 66.6 W.
  const double scale = 116.0 / (58.6 * std::cos(38.0 * std::numbers::pi / 180.0));
  MapRegion lower48 = MakeRegion({"", {1, 1}, -125.2, -66.6, 24.3, 49.6, scale, 38.0});
  // The box bottom is 1 + 25.3 * 2.512 ≈ 64.55, rounded up to 65, plus one gives 66. The width of
  // 118 leaves a pixel on each side of the 116-pixel box.
  return {QSize(118, static_cast<int>(std::ceil(lower48.box.bottom())) + 1), {lower48}};
}

const MapRegion* RegionOf(const UsMapLayout& layout, double lat, double lon) {
  // The first region that holds the point wins, in layout order.
  for (const MapRegion& region : layout.regions)
    if (region.contains(lat, lon)) return &region;
  return nullptr;
}

std::optional<std::vector<SiteMarker>> PlaceSites(const UsMapLayout& layout, QString* error) {
  std::vector<SiteMarker> markers;
  for (const retrieval::RadarSite& site : retrieval::RadarSiteTable()) {
    const MapRegion* region = RegionOf(layout, site.lat, site.lon);
    if (!region) {
      *error = QStringLiteral("site %1 lies outside every part of the map").arg(site.id);
      return std::nullopt;
    }
    // Each marker keeps the table entry's address. toPoint rounds the projection to the nearest
    // pixel.
    markers.push_back({&site, region->project(site.lat, site.lon).toPoint()});
  }
  return markers;
}

QImage DrawUsMap(const UsMapLayout& layout, const std::vector<Polyline>& lines,
                 const std::vector<SiteMarker>& markers, bool labels, int markerRadius) {
  QImage image(layout.size, QImage::Format_RGB32);
  image.fill(kBackground);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setRenderHint(QPainter::TextAntialiasing, false);

  for (const MapRegion& region : layout.regions) {
    // Each region projects every line through its own mapping and clips to its box. Lines whose
    // bounds miss the box are skipped.
    painter.setClipRect(region.box);
    painter.setPen(QPen(kStateLine, 1));
    for (const Polyline& line : lines) {
      QPolygonF polygon;
      polygon.reserve(static_cast<int>(line.size()));
      // Polyline points hold lon in x and lat in y, while project takes lat first.
      for (const QPointF& p : line) polygon << region.project(p.y(), p.x());
      if (polygon.boundingRect().intersects(region.box)) painter.drawPolyline(polygon);
    }
    painter.setClipping(false);
    if (!region.name.isEmpty()) {
      painter.setPen(QPen(kInsetFrame, 1));
      // Shrinking the aligned rect by one keeps the 1-pixel outline on the box's own pixels.
      painter.drawRect(region.box.toAlignedRect().adjusted(0, 0, -1, -1));
      painter.setFont(LabelFont(10));
      painter.setPen(kRegionName);
      const QRectF nameBox(region.box.left(), region.box.bottom() + 1, 120, 12);
      painter.drawText(nameBox, Qt::AlignLeft | Qt::AlignTop, region.name);
    }
  }

  // Markers first, then the ids beside them where they fit without covering another.
  std::vector<QRect> taken;
  painter.setPen(QPen(kMarkerEdge, 1));
  painter.setBrush(kMarkerFill);
  for (const SiteMarker& m : markers) {
    // A square of side 2r + 1 centred on the marker: r = 2 gives 5 x 5 pixels starting at centre -
    // 2.
    const QRect dot(m.centre.x() - markerRadius, m.centre.y() - markerRadius, 2 * markerRadius + 1,
                    2 * markerRadius + 1);
    // A radius of 0 or 1 fills the 1- or 3-pixel square with the fill colour only, with no edge
    // colour.
    if (markerRadius <= 1) {
      painter.fillRect(dot, kMarkerFill);
    } else {
      // Shrunk by one because an outlined ellipse covers one pixel more than its rect.
      painter.drawEllipse(dot.adjusted(0, 0, -1, -1));
    }
    // Every dot is recorded before any label is placed, so no label covers a later site's dot.
    taken.push_back(dot);
  }
  if (!labels) return image;

  const QFont font = LabelFont(9);
  const QFontMetrics metrics(font);
  painter.setFont(font);
  painter.setPen(kLabel);
  for (const SiteMarker& m : markers) {
    const QString text = m.site->id.toUpper();
    const QSize size(metrics.horizontalAdvance(text) + 1, metrics.height());
    const MapRegion* region = RegionOf(layout, m.site->lat, m.site->lon);
    const int gap = markerRadius + 2;
    // Tried right, left, above, then below. With centre (100, 50), radius 2 and a 20 x 11 label,
    // the right-hand box starts at (104, 45).
    const QPoint candidates[] = {
        {m.centre.x() + gap, m.centre.y() - size.height() / 2},
        {m.centre.x() - gap - size.width(), m.centre.y() - size.height() / 2},
        {m.centre.x() - size.width() / 2, m.centre.y() - gap - size.height()},
        {m.centre.x() - size.width() / 2, m.centre.y() + gap},
    };
    for (const QPoint& at : candidates) {
      const QRect box(at, size);
      // A label must lie wholly inside its site's region box. When no candidate both fits and is
      // free, the id is left out.
      if (!region->box.toAlignedRect().contains(box)) continue;
      bool free = true;
      for (const QRect& t : taken) free = free && !t.intersects(box);
      if (!free) continue;
      painter.drawText(box, Qt::AlignLeft | Qt::AlignTop, text);
      taken.push_back(box);
      break;
    }
  }
  return image;
}

}  // namespace shipped
