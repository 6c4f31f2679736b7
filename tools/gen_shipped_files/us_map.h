#pragma once
// The national map picture: the state lines of the lower 48 states drawn on a plain
// equirectangular grid (longitudes shrunk by the cosine of a middle latitude), with insets for
// Alaska, Hawaii, Puerto Rico and Guam, and a marker for each radar site.
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <optional>
#include <vector>

#include "retrieval/logic/site_table.h"

namespace shipped {

// One polyline of lon, lat pairs (degrees).
using Polyline = std::vector<QPointF>;

// The lines of a "lon,lat lon,lat ..." file, one polyline a line; lines starting with "#" are
// skipped. Nothing, with the reason in `error`, when the file cannot be read or a pair is not
// two numbers.
std::optional<std::vector<Polyline>> ReadPolylines(const QString& path, QString* error);

// A part of the map: the box it fills on the picture and how lon, lat map into it.
struct MapRegion {
  QString name;     // shown in the corner of an inset; empty for the lower 48
  QRectF box;       // picture pixels
  double lonMin;    // degrees at the left edge of the box
  double latMax;    // degrees at the top edge of the box
  double scale;     // pixels per degree of latitude
  double lonScale;  // pixels per degree of longitude
  // The point of lon, lat on the picture (may lie outside the box).
  QPointF project(double lat, double lon) const;
  bool contains(double lat, double lon) const;
};

struct UsMapLayout {
  QSize size;
  std::vector<MapRegion> regions;  // the lower 48 first, then the insets
};

// The layout of the selector map picture: 640 x 497 pixels, so that it fits the image viewport
// of the main window's first-run size; 13.4 pixels to a degree of latitude over the lower 48.
UsMapLayout SelectorMapLayout();
// The side pane's small map: the lower 48 only, 118 pixels wide.
UsMapLayout SidePaneMapLayout();

// The region that shows a site, or nullptr when none does.
const MapRegion* RegionOf(const UsMapLayout& layout, double lat, double lon);

// A site's marker on the picture.
struct SiteMarker {
  const retrieval::RadarSite* site;
  QPoint centre;
};

// The markers of every site on the layout; nothing, with the site named in `error`, when a site
// lies in no region.
std::optional<std::vector<SiteMarker>> PlaceSites(const UsMapLayout& layout, QString* error);

// The picture: state lines, inset frames and names, site markers (with their ids when
// `labels`). Drawn with the colours of the GIF writer's cube, without smoothing, so that the GIF
// keeps them exactly.
QImage DrawUsMap(const UsMapLayout& layout, const std::vector<Polyline>& lines,
                 const std::vector<SiteMarker>& markers, bool labels, int markerRadius);

}  // namespace shipped
