#pragma once
// The radar sites the program knows: id, caption and position of each.
#include <QString>
#include <vector>

namespace retrieval {

struct RadarSite {
  QString id;       // three-letter site id in lower case, e.g. "atx"
  QString caption;  // e.g. "ATX - Seattle/Tacoma, WA" (at most 36 characters)
  double lat;       // degrees north (WGS84)
  double lon;       // degrees east (negative in the west)
};

// The 155 sites, in table order.
const std::vector<RadarSite>& RadarSiteTable();

// The site with this id, compared case-insensitively; nullptr when unknown.
const RadarSite* FindRadarSite(const QString& id);

}  // namespace retrieval
