#pragma once
// The world file of an overlay: six lines, each ended by CR LF: degrees per pixel across, two
// rotation terms (0), minus the degrees per pixel down, the left longitude and the top latitude
// of the image, the same numbers as the site's row of "SiteDataMiLat.ini".
#include <QByteArray>

#include "retrieval/logic/site_geometry.h"

namespace radar_server {

QByteArray WorldFileText(const retrieval::SiteImageGeometry& geometry);

}  // namespace radar_server
